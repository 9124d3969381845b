// The match scene adds no lag of its own: the stick reads the frame's touches before the players
// read the stick, so a drag turns and runs the controllable player in the frame it arrives, in
// either half, and a button pressed in a frame is seen by the player in that frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "userteam/player.h"

namespace tl {
namespace {

class MatchInput : public ::testing::TestWithParam<bool> {
 protected:
  MatchInput() {
    StaticState::ResetAll();
    GameManager::SharedObject().IsFirstHalf = GetParam();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->StepSeconds(8.0f);  // past the kick-off
    GameManager::SharedObject().IsGameReady = true;
    // The ball at the feet of one of the user's players: he is the one the stick moves.
    GameObject* ball = scene().FindWithTag(contract::tags::kBall);
    carrier_ = scene().FindAllWithTag(contract::tags::kUserPlayer)[2]->GetComponent<Player>();
    ball->GetComponent<BallScript>()->ownerPlayer = &carrier_->transform();
    runner_->Step();
  }
  ~MatchInput() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }

  std::unique_ptr<HeadlessRunner> runner_;
  Player* carrier_ = nullptr;
};

TEST_P(MatchInput, ADragTurnsAndRunsThePlayerInTheFrameItArrives) {
  const Joystick& stick = *scene().Find(contract::names::kJoystick)->GetComponent<Joystick>();
  const Vector2 rest = stick.restingRect().center();
  const float reach = stick.restingRect().width;  // well past a full deflection
  // Screen directions and the facing they give the player: the view turns round at half time.
  struct Drag {
    const char* name;
    Vector2 way;
    float firstHalfYaw;  // degrees
  };
  const Drag drags[] = {
      {"up", {0, 1}, 0.0f}, {"left", {-1, 0}, 270.0f}, {"down", {0, -1}, 180.0f}, {"right", {1, 0}, 90.0f}};
  Input& input = runner_->engine().input();
  bool down = false;
  for (const Drag& drag : drags) {
    SCOPED_TRACE(drag.name);
    const Vector3 before = carrier_->transform().position();
    const Vector2 at = rest + drag.way * reach;
    if (down) {
      input.TouchMove(1, at);
    } else {
      input.TouchDown(1, at);
      down = true;
    }
    runner_->Step();
    ASSERT_EQ(stick.fingerId(), 1);
    const float yaw = GetParam() ? drag.firstHalfYaw : std::fmod(drag.firstHalfYaw + 180.0f, 360.0f);
    const float facing = carrier_->transform().eulerAngles().y;
    EXPECT_NEAR(std::remainder(facing - yaw, 360.0f), 0.0f, 0.5f) << "faces the drag in its own frame";
    EXPECT_TRUE(carrier_->isMoving);
    EXPECT_GT(glm::length(carrier_->transform().position() - before), 0.0f) << "and runs in it";
  }
  input.TouchUp(1);
}

INSTANTIATE_TEST_SUITE_P(Halves, MatchInput, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstHalf" : "SecondHalf"; });

}  // namespace
}  // namespace tl
