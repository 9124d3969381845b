#include "setpieces/o_corner_kick_handler.h"

#include "ai/ai_midfielder_script.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"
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
  playerScript = gameObject().GetComponent<AI_MidfielderScript>();
  SetPieceCast cast = FindCast(scene(), kMidfielderTag);
  FootBall = cast.ball;
  ballScript = cast.ballScript;
  players = std::move(cast.players);
  player1 = cast.player[0];
  player2 = cast.player[1];
  player3 = cast.player[2];
  player4 = cast.player[3];
}

void OCornerKickHandler::Update() {
  const GameManager& match = GameManager::SharedObject();
  const AI_MidfielderScript* normal = playerScript.get();

  // The kick cleared the flags: back to normal play. The ball is left as the kick sent it.
  if (!match.OpponentGotCornerKick && !match.PlayerGotCornerKick &&
      (normal == nullptr || !normal->enabled())) {
    SetEnabled(false);
    if (BallScript* ball = ballScript.get()) ball->SetEnabled(true);
    RestoreMatchCamera(mCam.get(), sCam.get());
    if (AI_MidfielderScript* script = playerScript.get()) script->SetEnabled(true);
    throwing = false;
    return;
  }

  Transform& self = transform();
  const Vector3 spot = match.foulPosition;
  const Ref<Transform> mates[3] = {player2, player3, player4};
  if (StandAsCornerMate(self, mates, spot, kMateDepth, kMateZ)) return;

  if (player1 == &self) {
    if (match.OpponentGotCornerKick) {
      LineUpCornerTaker(self, FootBall.get(), mCam.get(), sCam.get(), throwing);
      if (!throwing) {
        if (Animation* clips = gameObject().GetComponent<Animation>()) clips->Play(kCornerKickClip);
        throwing = true;
        StartCoroutine(PassTheBall());
      }
    } else if (match.PlayerGotCornerKick) {
      FaceTowards(self, spot);
      StartClip(gameObject(), kIdleClip);
    }
    return;
  }

  // One of the team beyond the first four: watch the corner spot.
  FaceTowards(self, spot);
  StartClip(gameObject(), kIdleClip);
}

Routine OCornerKickHandler::PassTheBall() {
  const Ref<Transform> mates[3] = {player2, player3, player4};
  const Ref<Transform> target = mates[random().Range(0, 3)];
  // Facing him now shows where the kick will go; the taker's frame turns him back to the ball.
  if (Transform* t = target.get()) FaceTowards(transform(), t->position());
  co_await Wait(kCornerRunUp);
  AudioManager::PlayKickSound();
  if (Transform* t = target.get()) FaceTowards(transform(), t->position());
  if (BallScript* ball = ballScript.get()) KickCorner(*ball, transform());
  GameManager& match = GameManager::SharedObject();
  match.PlayerGotCornerKick = false;
  match.OpponentGotCornerKick = false;
  // Play was never stopped for the computer's corner: IsGameReady stays as it is.
  // The kick is over; a corner given again before the hand-back is seen is taken afresh.
  throwing = false;
}

}  // namespace tl
