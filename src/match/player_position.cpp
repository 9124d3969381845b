#include "match/player_position.h"

#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/match_clock.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "presentation/audio_manager.h"
#include "userteam/touch_layout.h"

namespace tl {

namespace {
// [SECTION] Constants of the user's kick-off
constexpr float kButtonReach = 1.5f;        // units: the taker must be nearer the ball than this
constexpr float kWindUp = 0.3f;             // seconds between "pase" and the push
constexpr float kKickOffImpulse = 1200.0f;  // impulse units
constexpr float kLiveDelay = 0.25f;         // seconds between the push and live play
constexpr float kReferenceHeight = 640.0f;  // pixels: the screen the button sizes are given for

constexpr const char* kBallTag = contract::tags::kBall;
constexpr const char* kPass = contract::clips::kPass;
constexpr const char* kGoLive = "gr";

const StaticReset kReset([] { PlayerPosition::PlayerTurn = true; });
}  // namespace

bool PlayerPosition::PlayerTurn = true;

PlayerPosition::PlayerPosition() {
  RegisterInvocable(kGoLive, [this] { gr(); });
}

float PlayerPosition::GetValue(float value) const {
  return static_cast<float>(engine().screen().height()) * value / kReferenceHeight;
}

// In the pass button's place, wherever the player's layout puts it.
Rect PlayerPosition::KickOffButtonRect() const {
  return layout_.ControlRect(TouchControl::Pass, engine().screen().size());
}

void PlayerPosition::Start() {
  // The player's layout holds for the match (the options and the editor's places are read when
  // it starts), so the kick-off button's place is not read from the store every frame.
  layout_ = TouchLayout::Read(GameOptions::current(), engine().store());
  ball = scene().FindWithTag(kBallTag);
  if (InitialPositonTransform) InitialPosition = InitialPositonTransform->position();
  if (SecondaryPositonTransform) SecondaryPosition = SecondaryPositonTransform->position();
  if (PlayerTurn)
    transform().SetPosition(InitialPosition);
  else if (SecondaryPositonTransform)
    transform().SetPosition(SecondaryPositonTransform->position());
}

void PlayerPosition::OnGUI() {
  const GameManager& match = GameManager::SharedObject();
  // After the whistle the director holds play stopped: no kick-off until the next half.
  if (PauseController::isPaused || !PlayerTurn || match.IsGameReady || HalfIsOver(match)) return;
  const GameObject* b = ball.get();
  if (b == nullptr || Distance(transform().position(), b->transform().position()) >= kButtonReach) return;
  if (engine().gui().Button(KickOffButtonRect(), passButtonStyle)) StartCoroutine(initialPass());
}

Routine PlayerPosition::initialPass() {
  GameObject* b = ball.get();
  if (b == nullptr || !passingPlayer) co_return;
  const Vector3 direction = Normalize(passingPlayer->position() - b->transform().position());
  if (Animation* clips = gameObject().GetComponent<Animation>(); clips != nullptr && !clips->IsPlaying(kPass))
    clips->Play(kPass);

  co_await Wait(kWindUp);

  b = ball.get();
  if (b == nullptr) co_return;
  if (Rigidbody* body = b->GetComponent<Rigidbody>()) body->AddForce(direction * kKickOffImpulse);
  AudioManager::PlayResumeWhistle();
  GameManager::SharedObject().isTimeActive = true;
  Invoke(kGoLive, kLiveDelay);
}

void PlayerPosition::gr() {
  // A kick-off pass still under way when the half ends does not start play again after the whistle.
  GameManager& match = GameManager::SharedObject();
  if (HalfIsOver(match)) return;
  match.IsGameReady = true;
}

}  // namespace tl
