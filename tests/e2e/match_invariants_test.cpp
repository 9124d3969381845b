// The match checker of the fuzz targets and the soak, on the shipped match scene: a quick half left
// to play itself breaks nothing, and each rule broken by hand is named, and once only.
#include "support/match_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace tl {
namespace {

class MatchCheck {
 public:
  MatchCheck() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(engine().sceneManager(), ContentSettings{true});
    GameManager::SharedObject().isQuickMatch = true;
    PlayerPosition::PlayerTurn = false;  // the computer kicks off: play goes live by itself
    engine().sceneManager().LoadNow("MatchScene");
    checker_ = std::make_unique<MatchInvariants>(engine());
  }
  ~MatchCheck() {
    checker_.reset();
    runner_.reset();
    StaticState::ResetAll();
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  GameManager& match() { return GameManager::SharedObject(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      runner_->Step();
      checker_->AfterFrame();
    }
  }
  // The checker's look at the end of a frame, as if the frame had left the match as it is now.
  void Check() { checker_->AfterFrame(); }
  const MatchInvariants& checker() const { return *checker_; }
  bool Named(const std::string& rule) const {
    for (const std::string& fault : checker_->faults())
      if (fault.find(rule) != std::string::npos) return true;
    return false;
  }

 private:
  std::unique_ptr<HeadlessRunner> runner_;
  std::unique_ptr<MatchInvariants> checker_;
};

TEST(MatchInvariants, AMatchPlayingItselfBreaksNoRule) {
  MatchCheck m;
  m.Step(3000);  // the kick-off and more than a quick half's first minutes of live play
  EXPECT_EQ(m.checker().framesChecked(), 3000);
  for (const std::string& fault : m.checker().faults()) ADD_FAILURE() << fault;
}

TEST(MatchInvariants, EachRuleBrokenByHandIsNamedOnce) {
  const struct {
    const char* rule;  // as the checker names it
    std::function<void(MatchCheck&)> breakIt;
  } cases[] = {
      {"the ball owned by what is no player nor hand",
       [](MatchCheck& m) {
         m.scene().FindWithTag(contract::tags::kBall)->GetComponent<BallScript>()->ownerPlayer =
             &m.scene().Find(contract::names::kMainCamera)->transform();
       }},
      {"the ball owned by a player not in play",
       [](MatchCheck& m) {
         GameObject* player = m.scene().FindWithTag(contract::tags::kStriker);
         m.scene().FindWithTag(contract::tags::kBall)->GetComponent<BallScript>()->ownerPlayer =
             &player->transform();
         player->SetActive(false);
       }},
      {"a score fell",
       [](MatchCheck& m) {
         m.match().opponentTeamGoals = 2;
         m.Check();
         m.match().opponentTeamGoals = 1;
       }},
      {"the clock went back", [](MatchCheck& m) { m.match().GameTime -= 5; }},
      {"the clock jumped", [](MatchCheck& m) { m.match().GameTime += 2; }},
      {"the clock outside the half", [](MatchCheck& m) { m.match().GameTime = 2702; }},
      {"the half did not end on time",  // play live after the whistle
       [](MatchCheck& m) {
         m.match().GameTime = 2701;
         m.match().ShowHalfTimeDialog = true;
         m.match().IsGameReady = true;
       }},
      {"the half did not end on time",  // the whistle without the half's dialog
       [](MatchCheck& m) {
         m.match().GameTime = 2701;
         m.match().ShowHalfTimeDialog = false;
         m.match().IsGameReady = false;
       }},
      {"more than one set piece pending",
       [](MatchCheck& m) {
         m.match().PlayerMadeFoul = true;
         m.match().OpponentGotCornerKick = true;
       }},
      {"an object destroyed twice",
       [](MatchCheck& m) {
         // The engine freeing an object a second time: its witness hears of it twice.
         for (const auto& component : m.scene().Find(contract::names::kGameGui)->components())
           if (std::string(typeid(*component).name()).find("DestroyWitness") != std::string::npos) {
             auto& witness = static_cast<Behaviour&>(*component);
             witness.OnDestroy();
             witness.OnDestroy();
           }
       }},
      {"a player outside the stadium",
       [](MatchCheck& m) {
         m.scene().FindWithTag(contract::tags::kDefender)->transform().SetPosition({0.0f, 0.0f, 42.0f});
       }},
  };
  for (const auto& c : cases) {
    MatchCheck m;
    m.Step(400);  // play is live
    ASSERT_TRUE(m.checker().ok()) << c.rule << ": " << m.checker().faults().front();
    c.breakIt(m);
    m.Check();
    EXPECT_TRUE(m.Named(c.rule)) << c.rule << " went unseen";
    // Told once, however long it lasts.
    const size_t told = m.checker().faults().size();
    m.Check();
    EXPECT_EQ(m.checker().faults().size(), told) << c.rule;
  }
}

}  // namespace
}  // namespace tl
