// The end-to-end spectator read against the game's own match scene: a keeper's kick-out after a catch
// is not a goal kick, and a goal kick is one whichever way the ball went out and however often the
// ball has gone out before.
#include "e2e/match_watch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace tl {
namespace {

class MatchWatchInMatch : public ::testing::Test {
 protected:
  MatchWatchInMatch() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    watch_ = std::make_unique<MatchWatch>(runner_->engine());
    Seconds(1.0f);
    // Play is live and the clock runs, as after the kick-off.
    GameManager::SharedObject().IsGameReady = true;
    GameManager::SharedObject().isTimeActive = true;
  }
  ~MatchWatchInMatch() override {
    watch_.reset();
    runner_.reset();
    StaticState::ResetAll();
  }

  void Step() {
    runner_->Step();
    watch_->Watch();
  }
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += runner_->engine().time().deltaTime) Step();
  }
  Scene& scene() { return runner_->engine().scene(); }
  GameObject& ball() { return *scene().FindWithTag("TheSoccerBall"); }
  BallScript& ballScript() { return *ball().GetComponent<BallScript>(); }
  Behaviour& kickOut(const char* keeper) {
    GameObject* object = scene().Find(keeper);
    if (std::string(keeper) == "PlayerGoalkeeper") return *object->GetComponent<PlayerGolieKick>();
    return *object->GetComponent<OpponentGolieKick>();
  }

  // The ball, free, at `from` and moving at `velocity`; `shot` when it was struck at goal.
  void SendBall(const Vector3& from, const Vector3& velocity, bool shot, const char* lastOwnerTag) {
    BallScript& script = ballScript();
    script.ownerPlayer = nullptr;
    script.isKicked = shot;
    script.lastOwnerTag = lastOwnerTag;
    ball().transform().SetPosition(from);
    Rigidbody& body = *ball().GetComponent<Rigidbody>();
    body.SetAngularVelocity(vec3::zero);
    body.SetVelocity(velocity);
  }
  // Steps until `keeper` has started his kick-out and finished it again; false if he never did.
  bool KickOutPlayedBy(const char* keeper) {
    Behaviour& kick = kickOut(keeper);
    bool started = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
      Step();
      started |= kick.enabled();
      if (started && !kick.enabled()) return true;
    }
    return false;
  }

  std::unique_ptr<HeadlessRunner> runner_;
  std::unique_ptr<MatchWatch> watch_;
};

TEST_F(MatchWatchInMatch, AKickOutAfterACatchIsNoGoalKickAndEveryGoalKickCounts) {
  struct Restart {
    const char* what;
    Vector3 from, velocity;
    bool shot;
    const char* lastOwnerTag;
    const char* keeper;
    int goalKicks, kickOuts;  // the counts after it
  };
  const Restart restarts[] = {
      // A shot straight at the computer's keeper: caught, held, kicked out.
      {"a catch by the computer's keeper",
       {51.0f, 0.16f, 0.0f},
       {4.0f, 0.0f, 0.0f},
       true,
       "Player",
       "OpponentGoalkeeper",
       0,
       1},
      // Over the crossbar into the goal-miss volume: a goal kick that no flag of the record marks.
      {"over the computer's bar",
       {53.0f, 5.0f, 0.0f},
       {12.0f, 0.0f, 0.0f},
       true,
       "Player",
       "OpponentGoalkeeper",
       1,
       1},
      // Over the user's end line, last touched by the computer: the user's keeper's goal kick.
      {"over the user's end line",
       {-54.0f, 0.16f, 20.0f},
       {-8.0f, 0.0f, 0.0f},
       false,
       "AIStriker",
       "PlayerGoalkeeper",
       2,
       1},
      // Catches after the ball has gone out before are still no goal kicks.
      {"another catch by the computer's keeper",
       {51.0f, 0.16f, 0.0f},
       {4.0f, 0.0f, 0.0f},
       true,
       "Player",
       "OpponentGoalkeeper",
       2,
       2},
      {"a catch by the user's keeper",
       {-51.0f, 0.16f, 0.0f},
       {-4.0f, 0.0f, 0.0f},
       true,
       "AIStriker",
       "PlayerGoalkeeper",
       2,
       3},
  };
  for (const Restart& r : restarts) {
    SCOPED_TRACE(r.what);
    Seconds(2.5f);  // the ball's two seconds after the last kick-out are over
    SendBall(r.from, r.velocity, r.shot, r.lastOwnerTag);
    ASSERT_TRUE(KickOutPlayedBy(r.keeper));
    EXPECT_EQ(watch_->counts().goalKicks, r.goalKicks);
    EXPECT_EQ(watch_->counts().kickOutsAfterCatches, r.kickOuts);
  }
}

}  // namespace
}  // namespace tl
