#include "setpieces/o_corner_kick_handler.h"

#include "ai/ai_midfielder_script.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "setpieces/set_piece_moves.h"

namespace tl {

namespace {
constexpr const char* kMidfielderTag = "AIMidfiielder";

// Where player2..player4 wait, as distances in front of the end line and absolute z: in the user's
// penalty area when the computer takes the corner, in its own when the user does (the same
// distances from the other end line).
constexpr float kMateDepth[3] = {11.0f, 13.0f, 8.0f};  // units into the pitch
constexpr float kMateZ[3] = {-2.0f, 2.0f, 0.0f};       // units
}  // namespace

void OCornerKickHandler::Start() {
  FindHandlerCast(*this, kMidfielderTag);
}

void OCornerKickHandler::Update() {
  const GameManager& match = GameManager::SharedObject();
  const AI_MidfielderScript* normal = playerScript.get();

  // The kick cleared the flags: back to normal play. The ball is left as the kick sent it.
  if (!match.OpponentGotCornerKick && !match.PlayerGotCornerKick &&
      (normal == nullptr || !normal->enabled())) {
    HandBackAfterCorner(*this, BallAtHandBack::AsKicked);
    return;
  }

  Transform& self = transform();
  const Vector3 spot = match.foulPosition;
  const Ref<Transform> mates[3] = {player2, player3, player4};
  if (StandAsCornerMate(self, mates, spot, kMateDepth, kMateZ)) return;

  if (player1 == &self) {
    if (match.OpponentGotCornerKick) {
      LineUpCornerTaker(self, FootBall.get(), mCam.get(), sCam.get(), throwing);
      if (!throwing) StartCornerKick(*this);
    } else if (match.PlayerGotCornerKick) {
      WatchTheSpot(self, spot);
    }
    return;
  }

  // One of the team beyond the first four: watch the corner spot.
  WatchTheSpot(self, spot);
}

Routine OCornerKickHandler::PassTheBall() {
  const Ref<Transform> mates[3] = {player2, player3, player4};
  const Ref<Transform> target = mates[random().Range(0, 3)];
  // Facing him now shows where the kick will go; the taker's frame turns him back to the ball.
  if (Transform* t = target.get()) FaceTowards(transform(), t->position());
  co_await Wait(kCornerRunUp);
  if (Transform* t = target.get()) FaceTowards(transform(), t->position());
  KickCorner(ballScript.get(), transform());
  // Play was never stopped for the computer's corner: IsGameReady stays as it is.
  // The kick is over; a corner given again before the hand-back is seen is taken afresh.
  throwing = false;
}

}  // namespace tl
