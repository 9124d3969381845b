// The match view a player can pass in, measured over a seeded match the virtual user plays: while
// one of the user's players has the ball the view spans a wide stretch of the pitch along the ball's
// line, the team-mate a pass would go to is on screen more often than not, and whenever he is not, the
// edge arrow points the way to him (and only then).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "support/headless_game.h"
#include "userteam/pass_arrow.h"
#include "userteam/player.h"

namespace tl {
namespace {

constexpr int kFrames = 60 * 60 * 3;  // a quick match's first half and more
constexpr float kPitchLength = 2.0f * contract::kHalfLength;

bool OnScreen(const Vector3& seen, const Vector2& screen) {
  return seen.z > 0.0f && seen.x >= 0.0f && seen.x <= screen.x && seen.y >= 0.0f && seen.y <= screen.y;
}

// How much of the pitch's length the camera shows along the line through `ball` across the screen.
float SpanAlongTheBallsLine(const Camera& camera, const Vector3& ball, const Vector2& screen) {
  const Vector3 right = camera.transform().right();
  const Vector3 along = Normalize(Vector3(right.x, 0.0f, right.z));
  float reach[2] = {0.0f, 0.0f};
  for (int side = 0; side < 2; ++side)
    while (reach[side] < kPitchLength &&
           OnScreen(camera.WorldToScreenPoint(ball + along * ((side ? 1.0f : -1.0f) * reach[side]), screen.x,
                                              screen.y),
                    screen))
      reach[side] += 0.25f;
  return reach[0] + reach[1];
}

TEST(PassView, WhileTheUserHasTheBallHisReceiverIsMostlyOnScreenAndOtherwiseAnArrowPointsToHim) {
  StaticState::ResetAll();
  {
    HeadlessGame runner(3);
    Engine& engine = runner.engine();
    VirtualUser user(engine, AutoplayMode::Quick, 3);
    int carried = 0, receiverSeen = 0, arrowWrong = 0, closeViews = 0;
    float narrowestCloseSpan = kPitchLength;
    for (int frame = 0; frame < kFrames && !user.finished(); ++frame) {
      user.BeforeFrame();
      runner.Step();
      if (engine.sceneManager().activeSceneName() != "MatchScene" || !GameManager::SharedObject().IsGameReady)
        continue;
      Scene& scene = engine.scene();
      const GameObject* ball = scene.FindWithTag(contract::tags::kBall);
      const Transform* owner = ball->GetComponent<BallScript>()->ownerPlayer.get();
      if (owner == nullptr || !owner->gameObject().CompareTag(contract::tags::kUserPlayer)) continue;
      const Transform* receiver = owner->gameObject().GetComponent<Player>()->PassReceiver();
      const Camera* camera = Camera::Current(scene);
      if (receiver == nullptr || camera == nullptr) continue;
      const Vector2 screen = engine.screen().size();
      ++carried;
      const bool seen = OnScreen(
          camera->WorldToScreenPoint(receiver->position() + Vector3(0, 1, 0), screen.x, screen.y), screen);
      receiverSeen += seen ? 1 : 0;
      const PassArrow* arrow = scene.Find("PassArrow")->GetComponent<PassArrow>();
      arrowWrong += seen == arrow->shown().has_value() ? 1 : 0;
      // The user's dribble brings the camera in closest: 15 behind the ball.
      const FollowCamera* follow = camera->gameObject().GetComponent<FollowCamera>();
      if (follow != nullptr && follow->distance <= 15.5f) {
        ++closeViews;
        narrowestCloseSpan = std::min(narrowestCloseSpan,
                                      SpanAlongTheBallsLine(*camera, ball->transform().position(), screen));
      }
    }
    std::printf(
        "  %d frames on the ball, receiver on screen in %d, the arrow wrong in %d; narrowest span "
        "at 15 behind the ball: %.1f units in %d frames\n",
        carried, receiverSeen, arrowWrong, narrowestCloseSpan, closeViews);
    ASSERT_GT(carried, 300) << "the user's players had the ball too little to judge";
    // A team-mate much nearer the near touch line than the ball stands under the camera, which is
    // only 15 behind the dribbling player: he is the one the arrow is for.
    EXPECT_GT(receiverSeen * 2, carried) << "the receiver was off screen more often than not";
    EXPECT_EQ(arrowWrong, 0) << "the arrow shows exactly when the receiver is off screen";
    ASSERT_GT(closeViews, 0);
    EXPECT_GT(narrowestCloseSpan, 0.33f * kPitchLength)
        << "the closest view still spans a third of the pitch";
  }
  StaticState::ResetAll();
}

}  // namespace
}  // namespace tl
