// The two kinds of virtual player in the game's own match: the expert turns the stick the frame the
// ball moves; the casual player a quarter of a second later, as a person's thumb does, and plays a
// match of his own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/joystick.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace tl {
namespace {

namespace tags = contract::tags;

struct Reaction {
  const char* name;
  VirtualPlayer player;
  int fewestFrames, mostFrames;   // frames from the ball's move to the stick turning round
  float leastWander, mostWander;  // radians the stick's direction swings while it chases a still ball
};

void PrintTo(const Reaction& c, std::ostream* os) {
  *os << c.name;
}

class VirtualPlayerReaction : public ::testing::TestWithParam<Reaction> {};

// The user's team chases a free ball; the ball jumps to the other side of the chaser. The stick
// turns round after the player's reaction time.
TEST_P(VirtualPlayerReaction, TheStickTurnsAfterThePlayersReactionTime) {
  const Reaction& c = GetParam();
  StaticState::ResetAll();
  {
    HeadlessRunner runner;
    Engine& engine = runner.engine();
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    engine.sceneManager().LoadNow("MatchScene");
    VirtualUser user(engine, AutoplayMode::Quick, 3, c.player);
    auto step = [&] {
      user.BeforeFrame();
      runner.Step();
    };
    // The kick-off is long over, and so is the pause the virtual user makes once in a first half.
    for (int frame = 0; frame < 900; ++frame) step();
    GameObject* ball = engine.scene().FindWithTag(tags::kBall);
    ASSERT_NE(ball, nullptr);
    BallScript& ballScript = *ball->GetComponent<BallScript>();
    Rigidbody& body = *ball->GetComponent<Rigidbody>();
    const Joystick& stick = *engine.scene().Find(contract::names::kJoystick)->GetComponent<Joystick>();
    GameManager& match = GameManager::SharedObject();

    // A free ball lying a few units off the chaser, the nearest of the user's players, straight
    // along the pitch.
    GameObject* chaser = nullptr;
    float nearest = 1e9f;
    for (GameObject* p : engine.scene().FindAllWithTag(tags::kUserPlayer)) {
      const float d = glm::length(p->transform().position() - ball->transform().position());
      if (d < nearest) nearest = d, chaser = p;
    }
    ASSERT_NE(chaser, nullptr);
    auto place = [&](float side) {
      const Vector3 at = chaser->transform().position();
      ballScript.ownerPlayer = nullptr;
      ball->transform().SetPosition({at.x + side * 4.0f, contract::kBallRadius, at.z});
      body.SetVelocity(Vector3(0.0f));
    };
    match.IsGameReady = true;
    match.isTimeActive = true;
    // The view stands still, so that the stick's direction for a still ball holds still too.
    for (FollowCamera* follow : engine.scene().FindObjectsOfType<FollowCamera>()) follow->SetEnabled(false);
    place(1.0f);
    float lowest = 10.0f, highest = -10.0f;
    for (int frame = 0; frame < 40; ++frame) {
      step();
      place(1.0f);
      if (frame < 20) continue;  // the chase settles
      const float angle = std::atan2(stick.position().y, stick.position().x);
      lowest = std::min(lowest, angle);
      highest = std::max(highest, angle);
    }
    // The expert's thumb holds the way; the casual one drifts by some degrees, never more than 15
    // either side.
    EXPECT_GE(highest - lowest, c.leastWander);
    EXPECT_LE(highest - lowest, c.mostWander);
    ASSERT_GT(stick.position().x * stick.position().x + stick.position().y * stick.position().y, 0.25f)
        << "the user is not chasing the ball";
    const Vector2 before = stick.position();

    // The ball jumps to the other side of him and stays there.
    std::optional<int> turned;
    for (int frame = 1; frame <= 40 && !turned; ++frame) {
      place(-1.0f);
      step();
      if (glm::dot(stick.position(), before) < 0.0f) turned = frame;
    }
    ASSERT_TRUE(turned) << "the stick never turned";
    std::printf("  %s: the stick swung %.3f rad on the chase and turned %d frames after the ball moved\n",
                c.name, highest - lowest, *turned);
    EXPECT_GE(*turned, c.fewestFrames);
    EXPECT_LE(*turned, c.mostFrames);
  }
  StaticState::ResetAll();
}

INSTANTIATE_TEST_SUITE_P(BothPlayers, VirtualPlayerReaction,
                         ::testing::Values(Reaction{"expert", VirtualPlayer::Expert, 1, 3, 0.0f, 0.02f},
                                           Reaction{"casual", VirtualPlayer::Casual, 14, 19, 0.08f, 0.53f}),
                         [](const ::testing::TestParamInfo<Reaction>& info) {
                           return std::string(info.param.name);
                         });

// A whole quick match each: the same seed plays another game when the player is casual.
TEST(VirtualPlayer, TheCasualPlayerPlaysAMatchOfHisOwnToFullTime) {
  auto play = [](VirtualPlayer player) {
    StaticState::ResetAll();
    std::vector<std::string> events;
    {
      HeadlessRunner runner;
      Engine& engine = runner.engine();
      RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
      engine.sceneManager().LoadNow(FirstSceneName());
      VirtualUser user(engine, AutoplayMode::Quick, 5, player);
      for (int frame = 0; frame < 60 * 60 * 5 && !user.finished(); ++frame) {
        user.BeforeFrame();
        runner.Step();
      }
      EXPECT_TRUE(user.finished());
      events = user.events();
    }
    StaticState::ResetAll();
    return events;
  };
  const std::vector<std::string> expert = play(VirtualPlayer::Expert);
  const std::vector<std::string> casual = play(VirtualPlayer::Casual);
  ASSERT_FALSE(casual.empty());
  EXPECT_EQ(casual.back().rfind("summary: quick match ", 0), 0u);
  EXPECT_NE(casual, expert);
}

}  // namespace
}  // namespace tl
