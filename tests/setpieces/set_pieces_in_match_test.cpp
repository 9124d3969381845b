// Each restart played out in the game's own match scene: awarded by the ball crossing a line,
// taken by both teams' handlers (the user's with a press of the pass button, or the wait), and play
// handed back to every player's normal behaviour with the match camera's view, the clock running.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ai/ai_midfielder_script.h"
#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "setpieces/o_corner_kick_handler.h"
#include "setpieces/opponent_foul_handler.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/player.h"

namespace tl {
namespace {

// Drives one test body through a table of restarts, each on a freshly loaded match scene. A case
// places the ball, gives it a velocity and a last-touch tag, and the scene steps until the
// GameManager flag named by the case goes up; the same flag going down marks the restart as over.
// In between, the test either taps the pass button once or just waits, against the case's own time
// limit. The closing checks then look at flags, enabled behaviours, camera, clock and ball owner
// together, so a restart that ends but leaves something switched over still fails.
struct RestartCase {
  const char* name;
  Vector3 from;      // the ball is put here, just inside the pitch
  Vector3 velocity;  // and sent over the line this way
  const char* lastOwnerTag;
  // Pointer to a bool member, read as match.*flag, so one test body can watch any restart. The
  // throw-in flags name the side that put the ball out: the user's throw-ins raise
  // OpponentMadeFoul, the computer's raise PlayerMadeFoul.
  bool GameManager::*flag;
  bool pressPass;  // the user takes it with the pass button
  // Summed from the engine's deltaTime, starting after the tap when there is one and at the award
  // otherwise.
  float within;    // seconds in which it is over
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

class SetPiecesInMatch : public ::testing::TestWithParam<RestartCase> {
 protected:
  // Static state outlives a single test in the process, so it is reset before the engine is built.
  SetPiecesInMatch() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->Step();
  }
  ~SetPiecesInMatch() override {
    // The runner goes first, so anything its teardown still changes in static state is cleared by
    // the reset after it.
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_P(SetPiecesInMatch, TheRestartIsPlayedOutAndEveryoneGoesBackToPlay) {
  const RestartCase& c = GetParam();
  runner_->StepSeconds(8.0f);  // the kick-off is over and play is live
  GameManager& match = GameManager::SharedObject();
  match.IsGameReady = true;
  GameObject* ball = scene().FindWithTag("TheSoccerBall");
  BallScript& script = *ball->GetComponent<BallScript>();
  // Owner and last touch are set with no step in between, so the ball starts its run loose and
  // with the tag that decides who gets the restart.
  script.ownerPlayer = nullptr;
  script.lastOwnerTag = c.lastOwnerTag;
  ball->transform().SetPosition(c.from);
  ball->GetComponent<Rigidbody>()->SetVelocity(c.velocity);
  // Stops at the award, or after 60 frames. At 60 frames a second that is one second, in which a
  // ball sent from x = 54 at 8 units a second can get as far as about 62.
  for (int frame = 0; frame < 60 && !(match.*c.flag); ++frame) runner_->Step();
  // Must stop the test here: with a flag that never went up, the wait loop below would end at once
  // and the check that the restart is over would pass for nothing.
  ASSERT_TRUE(match.*c.flag) << "awarded";
  // Read after the award, so the comparison at the end covers the restart and not the kick-off
  // before it.
  const int clock = match.GameTime;

  if (c.pressPass) {
    // Gives the handlers time to be switched on, since the search below counts enabled ones.
    runner_->StepSeconds(0.5f);
    const PCornerKickHandler* corner = nullptr;
    const PlayerFoulHandler* foul = nullptr;
    for (GameObject* p : scene().FindAllWithTag("Player")) {
      if (auto* h = p->GetComponent<PCornerKickHandler>(); h != nullptr && h->enabled()) corner = h;
      if (auto* h = p->GetComponent<PlayerFoulHandler>(); h != nullptr && h->enabled()) foul = h;
    }
    ASSERT_TRUE(corner != nullptr || foul != nullptr) << "the user's players handed over";
    // The assertion above guarantees that foul is set whenever corner is null.
    const Rect button = corner != nullptr ? corner->passButtonRect : foul->passButtonRect;
    Input& input = runner_->engine().input();
    // The button's rectangle is in GUI coordinates and the touch needs screen ones. A frame runs
    // between down and up so that the press is there to be seen during an update.
    input.TouchDown(1, runner_->engine().screen().GuiToScreen(button.center()));
    runner_->Step();
    input.TouchUp(1);
  }
  float waited = 0.0f;
  // Ends on whichever comes first, the flag dropping or the time running out; the check after the
  // loop tells the two apart.
  while (match.*c.flag && waited < c.within) {
    runner_->Step();
    waited += runner_->engine().time().deltaTime;
  }
  EXPECT_FALSE(match.*c.flag) << "over within " << c.within << " s";
  // The flag can drop after some behaviours have had their update for that frame; two more frames
  // let them react.
  runner_->Step(2);

  // Checks the four flags together, so a restart that leads straight into another one fails too.
  EXPECT_FALSE(match.OpponentMadeFoul || match.PlayerMadeFoul || match.PlayerGotCornerKick ||
               match.OpponentGotCornerKick);
  // Both halves of the handover are checked, because a player whose normal behaviour is back could
  // still have a handler running beside it.
  for (GameObject* p : scene().FindAllWithTag("Player")) {
    SCOPED_TRACE(p->name());
    EXPECT_TRUE(p->GetComponent<Player>()->enabled());
    EXPECT_FALSE(p->GetComponent<PCornerKickHandler>()->enabled());
    EXPECT_FALSE(p->GetComponent<PlayerFoulHandler>()->enabled());
  }
  // The tag must match the one the midfielders carry letter for letter, or the loop finds nobody
  // and checks nothing.
  for (GameObject* m : scene().FindAllWithTag("AIMidfiielder")) {
    SCOPED_TRACE(m->name());
    EXPECT_TRUE(m->GetComponent<AI_MidfielderScript>()->enabled());
    EXPECT_FALSE(m->GetComponent<OCornerKickHandler>()->enabled());
    EXPECT_FALSE(m->GetComponent<OpponentFoulHandler>()->enabled());
  }
  const GameObject* rig = scene().Find("Main Camera");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(Camera::Current(scene()), rig->GetComponent<Camera>()) << "the match camera's view is back";
  EXPECT_GT(match.GameTime, clock) << "the clock ran on";
  // A loose ball or one at a player's feet is fine here; what fails is an owner tagged as a hand.
  EXPECT_FALSE(script.ownerPlayer && script.ownerPlayer->gameObject().CompareTag("Hand"))
      << "the ball left the thrower's hand";
}

// Corners leave along x and throw-ins along z, each with a velocity pointing out of the pitch. The
// limit is 1.5 s for the user's throw-in by the button but 6.5 s for the one nobody presses, which
// has to sit out the handler's own wait.
INSTANTIATE_TEST_SUITE_P(Restarts, SetPiecesInMatch,
                         ::testing::Values(RestartCase{"UsersCorner",
                                                       {54.0f, 0.16f, 20.0f},
                                                       {8.0f, 0.0f, 0.0f},
                                                       "AIDefender",
                                                       &GameManager::PlayerGotCornerKick,
                                                       true,
                                                       2.0f},
                                           RestartCase{"ComputersCorner",
                                                       {-54.0f, 0.16f, -20.0f},
                                                       {-8.0f, 0.0f, 0.0f},
                                                       "Player",
                                                       &GameManager::OpponentGotCornerKick,
                                                       false,
                                                       2.0f},
                                           RestartCase{"UsersThrowInByTheButton",
                                                       {10.0f, 0.16f, 36.5f},
                                                       {0.0f, 0.0f, 8.0f},
                                                       "AIStriker",
                                                       &GameManager::OpponentMadeFoul,
                                                       true,
                                                       1.5f},
                                           RestartCase{"UsersThrowInByItself",
                                                       {10.0f, 0.16f, -36.5f},
                                                       {0.0f, 0.0f, -8.0f},
                                                       "",
                                                       &GameManager::OpponentMadeFoul,
                                                       false,
                                                       6.5f},
                                           RestartCase{"ComputersThrowIn",
                                                       {-10.0f, 0.16f, -36.5f},
                                                       {0.0f, 0.0f, -8.0f},
                                                       "Player",
                                                       &GameManager::PlayerMadeFoul,
                                                       false,
                                                       1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
