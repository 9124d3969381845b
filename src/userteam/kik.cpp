#include "userteam/kik.h"

#include <algorithm>

#include "match/ball_script.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
constexpr float kWindUp = 0.3f;          // seconds between the clip and the kick
constexpr float kMinimumPower = 0.3f;    // the power every test shot goes with
constexpr float kShotLift = 15.0f;       // degrees above the facing at full power
constexpr float kShotImpulse = 5000.0f;  // impulse units at full power (1500 at the least power)
constexpr const char* kShotKey = "k";
constexpr const char* kShotClip = contract::clips::kShot;
}  // namespace

void kik::Start() {
  theBall = scene().FindWithTag(contract::tags::kBall);
  theBallScript = theBall ? theBall->GetComponent<BallScript>() : nullptr;
}

void kik::Update() {
  // A new shot every frame the key is held: each waits its own wind-up.
  if (engine().input().GetKey(kShotKey)) StartCoroutine(Shoot());
}

Routine kik::Shoot() {
  if (Animation* clips = gameObject().GetComponent<Animation>();
      clips != nullptr && !clips->IsPlaying(kShotClip))
    clips->Play(kShotClip);
  progress = std::max(progress, kMinimumPower);
  AudioManager::PlayKickSound();

  co_await Wait(kWindUp);

  if (BallScript* ball = theBallScript.get()) {
    MatchStats::Kicked(KickKind::Shot, transform(), *ball);
    ball->SetFree();
    ball->isKicked = true;
    const Vector3 e = transform().eulerAngles();
    ball->transform().SetEulerAngles({e.x - kShotLift * progress, e.y, e.z});
    if (Rigidbody* body = ball->gameObject().GetComponent<Rigidbody>())
      body->AddForce(ball->transform().forward() * (kShotImpulse * progress));
  }
  progress = 0;
}

}  // namespace tl
