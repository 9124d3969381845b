#include "setpieces/p_corner_kick_handler.h"

#include <cmath>

#include "frontend/pause_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "setpieces/set_piece_moves.h"
#include "userteam/player.h"

namespace tl {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr float kTakerWalkSpeed = 1.0f;  // units per second round the ball under the stick

// Where player2..player4 wait, as distances in front of the end line and absolute z: in front of
// the user's goal when the computer takes the corner, in front of the computer's goal when the
// user does (the same distances from the other end line).
constexpr float kMateDepth[3] = {8.0f, 10.0f, 5.0f};  // units into the pitch
constexpr float kMateZ[3] = {-2.0f, 2.0f, 0.0f};      // units
}  // namespace

void PCornerKickHandler::Start() {
  passButtonRect = SetPiecePassButtonRect(engine());
  FindHandlerCast(*this, kPlayerTag);
}

void PCornerKickHandler::Update() {
  // Frozen at the end of a half: the corner neither goes on nor ends.
  if (Player::noControls) {
    StartClip(gameObject(), kIdleClip);
    return;
  }
  GameManager& match = GameManager::SharedObject();

  // The kick cleared the flags: back to normal play, the ball let go.
  if (!match.OpponentGotCornerKick && !match.PlayerGotCornerKick) {
    HandBackAfterCorner(*this, BallAtHandBack::SetFree);
    return;
  }

  Transform& self = transform();
  const Vector3 spot = match.foulPosition;
  const Ref<Transform> mates[3] = {player2, player3, player4};
  if (StandAsCornerMate(self, mates, spot, kMateDepth, kMateZ)) return;

  if (player1 == &self && match.PlayerGotCornerKick) {
    LineUpCornerTaker(self, FootBall.get(), mCam.get(), sCam.get(), throwing);
    // The stick walks him sideways; as he keeps his eyes on the ball that takes him round it.
    const float j = StickX(scene());
    if (j != 0.0f) self.Translate(vec3::right * (std::copysign(kTakerWalkSpeed, j) * time().deltaTime));
    // A release while the kick is already under way lets the button go without a second kick.
    if (PassButtonReleased(engine(), passButtonRect, passButtonPressed) && !throwing) StartCornerKick(*this);
    return;
  }

  // The computer's corner, or one of the team beyond the first four: watch the corner spot.
  WatchTheSpot(self, spot);
}

Routine PCornerKickHandler::PassTheBall() {
  co_await Wait(kCornerRunUp);
  KickCorner(ballScript.get(), transform());
  GameManager::SharedObject().IsGameReady = true;  // the user's corner starts play again
  // The kick is over. A ball that flies straight back out is given as a corner again before the
  // hand-back is seen, and that corner must be takeable: the taker is free to kick once more.
  throwing = false;
}

void PCornerKickHandler::OnGUI() {
  if (PauseController::isPaused || player1 != &transform() ||
      !GameManager::SharedObject().PlayerGotCornerKick)
    return;
  const TexturePtr& image = passButtonPressed ? passButtonSel : passButton;
  if (image) engine().gui().DrawTexture(passButtonRect, image);
}

}  // namespace tl
