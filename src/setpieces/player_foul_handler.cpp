#include "setpieces/player_foul_handler.h"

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
constexpr float kAutoThrowAfter = 5.0f;  // seconds the thrower waits for the button
constexpr float kAimDeadZone = 0.2f;     // stick fraction that does not turn the thrower
constexpr float kAimTurnRate = 40.0f;    // degrees per second
// The arc the thrower can aim through, as headings (degrees, 0 = +z, growing towards +x). On the
// +z touch line he faces about 180; the -z line is its mirror image, facing about 0, so he turns
// to his left and to his right there just as far as on the other side.
constexpr float kFarLineLeftLimit = 120.0f;                        // degrees, turning left stops below this
constexpr float kFarLineRightLimit = 230.0f;                       // degrees, turning right stops above this
constexpr float kNearLineLeftLimit = 180.0f - kFarLineRightLimit;  // -50 degrees
constexpr float kNearLineRightLimit = 180.0f - kFarLineLeftLimit;  // 60 degrees

// Where player2..player4 wait: along the line from the spot, and into the pitch from it.
constexpr ThrowInMateSpot kUsersThrowMates[3] = {{0.0f, 10.0f}, {8.0f, 8.0f}, {-8.0f, 8.0f}};
constexpr ThrowInMateSpot kComputersThrowMates[3] = {{-3.0f, 8.0f}, {5.0f, 8.0f}, {-5.0f, 8.0f}};
}  // namespace

void PlayerFoulHandler::Start() {
  passButtonRect = SetPiecePassButtonRect(engine());
  FindHandlerCast(*this, kPlayerTag);
}

void PlayerFoulHandler::Update() {
  // Frozen at the end of a half: the throw-in neither goes on nor ends.
  if (Player::noControls) {
    StartClip(gameObject(), kIdleClip);
    return;
  }
  // The throw cleared the flags: back to normal play.
  if (HandBackAfterThrowIn(*this)) return;

  const GameManager& match = GameManager::SharedObject();
  Transform& self = transform();
  const Vector3 spot = match.foulPosition;
  const Ref<Transform> mates[3] = {player2, player3, player4};
  if (StandAsThrowInMate(self, mates, spot, match.OpponentMadeFoul ? kUsersThrowMates : kComputersThrowMates))
    return;

  if (player1 == &self) {
    if (match.OpponentMadeFoul) {
      Throw();
    } else if (match.PlayerMadeFoul) {
      WatchTheSpot(self, spot);
    }
    return;
  }

  // One of the team beyond the first four: watch the spot.
  WatchTheSpot(self, spot);
}

void PlayerFoulHandler::Throw() {
  BallScript* ball = ballScript.get();
  Transform* hand = LeftHand.get();
  if (ball == nullptr || hand == nullptr) return;  // nothing to throw, or nothing to hold it in
  Transform& self = transform();

  // The first frame of the throw-in: he takes the ball into his hand on the spot, facing the
  // centre spot, and starts to wait.
  if (!ball->ownerPlayer) {
    ball->ownerPlayer = hand;
    self.SetPosition(GameManager::SharedObject().foulPosition);
    self.LookAt(vec3::zero);
    foulTime = 0.0f;
  }
  HoldThrowInPose(gameObject(), *ball, throwing);
  if (foulTime > kAutoThrowAfter) StartCoroutine(PassTheBall());  // ends at once while one is under way
  foulTime += time().deltaTime;

  // Aim: the stick turns him within the arc of his touch line.
  const float j = StickX(scene());
  const float heading = self.eulerAngles().y;  // 0..360
  float turn = 0.0f;
  if (self.position().z >= 0.0f) {
    if (j < -kAimDeadZone && heading > kFarLineLeftLimit) turn = -kAimTurnRate;
    if (j > kAimDeadZone && heading < kFarLineRightLimit) turn = kAimTurnRate;
  } else {
    const float signedHeading = heading > 180.0f ? heading - 360.0f : heading;
    if (j < -kAimDeadZone && signedHeading > kNearLineLeftLimit) turn = -kAimTurnRate;
    if (j > kAimDeadZone && signedHeading < kNearLineRightLimit) turn = kAimTurnRate;
  }
  if (turn != 0.0f) self.Rotate(vec3::up, turn * time().deltaTime);

  if (PassButtonReleased(engine(), passButtonRect, passButtonPressed)) StartCoroutine(PassTheBall());
}

Routine PlayerFoulHandler::PassTheBall() {
  if (throwing) co_return;  // a throw under way is not started again
  throwing = true;
  co_await Wait(kThrowWindUp);
  ThrowTheBall(ballScript.get(), transform());
}

void PlayerFoulHandler::OnGUI() {
  const GameManager& match = GameManager::SharedObject();
  if (PauseController::isPaused || player1 != &transform() || !match.OpponentMadeFoul || Player::noControls)
    return;
  const TexturePtr& image = passButtonPressed ? passButtonSel : passButton;
  if (image) engine().gui().DrawTexture(passButtonRect, image);
}

}  // namespace tl
