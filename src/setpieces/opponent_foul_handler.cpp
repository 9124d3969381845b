#include "setpieces/opponent_foul_handler.h"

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
constexpr float kThrowerReach = 0.5f;  // units the thrower may stand off the spot

// Where player2..player4 wait: along the line from the spot, and into the pitch from it.
constexpr ThrowInMateSpot kComputersThrowMates[3] = {{0.0f, 6.0f}, {6.0f, 4.0f}, {-6.0f, 4.0f}};
constexpr ThrowInMateSpot kUsersThrowMates[3] = {{-3.0f, 4.0f}, {5.0f, 4.0f}, {-5.0f, 4.0f}};
}  // namespace

void OpponentFoulHandler::Start() {
  FindHandlerCast(*this, kMidfielderTag);
}

void OpponentFoulHandler::Update() {
  // The throw cleared the flags: back to normal play.
  if (HandBackAfterThrowIn(*this)) return;

  const GameManager& match = GameManager::SharedObject();
  Transform& self = transform();
  const Vector3 spot = match.foulPosition;

  if (player1 == &self) {
    if (match.PlayerMadeFoul) {
      // The computer's throw: ball in hand on the spot, thrown 0.56 s after his first frame.
      BallScript* ball = ballScript.get();
      Transform* hand = LeftHand.get();
      if (ball == nullptr || hand == nullptr) return;  // nothing to throw, or nothing to hold it in
      if (!ball->ownerPlayer) ball->ownerPlayer = hand;
      HoldThrowInPose(gameObject(), *ball, throwing);
      if (Distance(self.position(), spot) > kThrowerReach) self.SetPosition(spot);
      StartCoroutine(PassTheBall());  // ends at once while one is under way
    } else if (match.OpponentMadeFoul) {
      WatchTheSpot(self, spot);
    }
    return;
  }

  // player2..player4 on their spots; any other player watches the spot.
  const Ref<Transform> mates[3] = {player2, player3, player4};
  if (!StandAsThrowInMate(self, mates, spot, match.PlayerMadeFoul ? kComputersThrowMates : kUsersThrowMates))
    WatchTheSpot(self, spot);
}

Routine OpponentFoulHandler::PassTheBall() {
  if (throwing) co_return;  // a throw under way is not started again
  const Ref<Transform> mates[3] = {player2, player3, player4};
  const Ref<Transform> receiver = mates[random().Range(0, 3)];
  if (Transform* r = receiver.get()) FaceTowards(transform(), r->position());
  throwing = true;
  co_await Wait(kThrowWindUp);
  // Turned to him again as the ball goes: on the thrower's first frame his team-mates may not yet
  // have gone to their spots, and the throw must reach the spot he waits on.
  if (Transform* r = receiver.get()) FaceTowards(transform(), r->position());
  ThrowTheBall(ballScript.get(), transform());
}

}  // namespace tl
