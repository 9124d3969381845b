/*
 * Drives a ball into a fully bouncy board that carries the component and checks that it loses all
 * its motion there. The bounce would otherwise send it back, so zero velocity can't come from the
 * collision alone.
 */
#include "match/collider_stop_the_ball.h"

#include <gtest/gtest.h>

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

TEST(ColliderStopTheBall, BallHittingTheBoardsStopsDead) {
  MatchFixture fixture;
  GameObject& board = fixture.scene().CreateObject("Board");
  board.transform().SetPosition(Vector3(3.0f, 0.5f, 0.0f));
  BoxCollider& boards = board.AddComponent<BoxCollider>();
  boards.size = Vector3(0.2f, 1.0f, 10.0f);
  boards.bounciness = 1.0f;  // without the stop the ball would come back off them
  board.AddComponent<ColliderStopTheBall>();
  fixture.ball->transform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
  fixture.ballBody->useGravity = false;
  // The sideways part and the spin must vanish too, not just the speed into the board.
  fixture.ballBody->SetVelocity(Vector3(10.0f, 0.0f, 2.0f));
  fixture.ballBody->SetAngularVelocity(Vector3(0.0f, 3.0f, 0.0f));

  ASSERT_TRUE(fixture.runner().StepUntil([&] { return fixture.ball->transform().position().x > 2.5f; }, 60));
  // At 10 units a second a frame covers about 0.17 units.
  fixture.Step(2);
  EXPECT_EQ(fixture.ballBody->velocity(), Vector3(0.0f));
  EXPECT_EQ(fixture.ballBody->angularVelocity(), Vector3(0.0f));
  EXPECT_LT(fixture.ball->transform().position().x, 3.0f);
}

}  // namespace
}  // namespace tl
