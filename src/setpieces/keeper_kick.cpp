#include "setpieces/keeper_kick.h"

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/match_clock.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
// [SECTION] Constants of the goal kick
constexpr float kSpotHeight = 0.15773f;  // units: the ball is put down at this height
constexpr float kKeeperBehind = 3.0f;    // units between the spot and the keeper at the set-up
constexpr float kRunUpSpeed = 2.2f;      // units per second
constexpr float kKickAt = 0.5f;          // normalised time of "saque_esquina" at which the ball goes
constexpr float kKickLift = 30.0f;       // degrees above the keeper's facing
constexpr float kKickImpulse = 2000.0f;  // impulse units
constexpr float kStartPlayDelay = 1.0f;  // seconds after the kick

constexpr const char* kBallTag = contract::tags::kBall;
constexpr const char* kKickClip = contract::clips::kCornerKick;
constexpr const char* kIdle = contract::clips::kIdle;
constexpr const char* kStartPlay = "StartPlay";

void StopBody(GameObject& ball) {
  if (Rigidbody* body = ball.GetComponent<Rigidbody>()) {
    body->SetVelocity(vec3::zero);
    body->SetAngularVelocity(vec3::zero);
  }
}
}  // namespace

KeeperKick::KeeperKick(float spotX, float keeperYaw, float finishAt)
    : spotX_(spotX), keeperYaw_(keeperYaw), finishAt_(finishAt) {
  RegisterInvocable(kStartPlay, [this] { StartPlay(); });
}

void KeeperKick::Start() {
  ballPosition = Vector3(spotX_, kSpotHeight, 0.0f);
  FootBall = scene().FindWithTag(kBallTag);
  ballScript = FootBall ? FootBall->GetComponent<BallScript>() : nullptr;
}

void KeeperKick::StartPlay() {
  // A kick-out whose half ended before play went live leaves play stopped: the whistle stands.
  GameManager& match = GameManager::SharedObject();
  if (HalfIsOver(match)) return;
  match.IsGameReady = true;
}

void KeeperKick::Update() {
  // The kick-out waits while the clock stands (after a goal, at the end of a half).
  if (!GameManager::SharedObject().isTimeActive) return;
  if (!FootBall || !ballScript) return;

  // The set-up, on the first running frame: ball on the spot, keeper behind it.
  if (!kickTheBall) {
    SetUp();
    return;
  }

  // The kick: run up, kick at half way, hand back to guarding once the clip is far enough on.
  Animation* clips = gameObject().GetComponent<Animation>();
  if (clips == nullptr) return;
  const AnimationState* clip = clips->state(kKickClip);
  if (!clips->IsPlaying(kKickClip) || clip == nullptr) {
    clips->Play(kKickClip);
    return;
  }
  const float t = clip->normalizedTime();
  if (t < kKickAt) {
    transform().Translate(vec3::forward * (kRunUpSpeed * time().deltaTime));
  } else if (t >= finishAt_) {
    kickTheBall = false;
    ballKicked = false;
    ballScript->ownerPlayer = nullptr;
    HandBack();
  } else if (!ballKicked) {
    Kick();
  }
}

void KeeperKick::SetUp() {
  if (Animation* clips = gameObject().GetComponent<Animation>(); clips != nullptr && !clips->IsPlaying(kIdle))
    clips->Play(kIdle);
  StopBody(*FootBall);
  FootBall->transform().SetPosition(ballPosition);
  const float behind = spotX_ < 0.0f ? -kKeeperBehind : kKeeperBehind;  // towards his own goal
  transform().SetPosition({ballPosition.x + behind, 0.0f, ballPosition.z});
  transform().SetEulerAngles({0.0f, keeperYaw_, 0.0f});
  kickTheBall = true;
}

void KeeperKick::Kick() {
  AudioManager::PlayKickSound();
  ballKicked = true;
  if (const BallScript* ball = ballScript.get()) MatchStats::Kicked(KickKind::GoalKick, transform(), *ball);
  // The ball faces the keeper's way, tilted upwards, and goes along its own forward.
  const Vector3 e = transform().eulerAngles();
  FootBall->transform().SetEulerAngles({e.x - kKickLift, e.y, e.z});
  if (Rigidbody* body = FootBall->GetComponent<Rigidbody>())
    body->AddForce(FootBall->transform().forward() * kKickImpulse);
  Invoke(kStartPlay, kStartPlayDelay);
}

}  // namespace tl
