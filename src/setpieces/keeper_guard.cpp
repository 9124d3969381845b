#include "setpieces/keeper_guard.h"

#include <algorithm>
#include <cmath>

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tl {

namespace {
// [SECTION] Constants of the keepers
constexpr float kHoldSeconds = 2.0f;      // seconds a caught ball stays in the hand
constexpr float kHighBall = 0.5f;         // units: a ball this high or higher is a high ball
constexpr float kComeOutDistance = 1.0f;  // units: farther than this he runs at a loose ball
constexpr float kComeOutWidth = 16.0f;    // units of |z| within which the user's keeper comes out
constexpr float kComeOutSpeed = 5.0f;     // units per second
constexpr float kGuardStepOffset = 1.0f;  // units of |dz| before a guard step
constexpr float kGuardWidth = 3.4f;       // units of |z|: the goal mouth he steps across
constexpr float kGuardStepSpeed = 2.0f;   // units per second

constexpr const char* kBallTag = contract::tags::kBall;
using contract::clips::kDives;  // in the order of the dive table
using contract::clips::kFrontalSave;
using contract::clips::kGuardLeft;
using contract::clips::kGuardRight;
using contract::clips::kGuardStance;
using contract::clips::kIdle;
using contract::clips::kPickUp;
using contract::clips::kRun;
constexpr const char* kFrontalCatchLog = "case333333";
}  // namespace

// [SECTION] Queries and the catch

bool KeeperGuard::HoldsTheBall() const {
  const BallScript* ball = ballScript.get();
  return ball != nullptr && LeftHand && ball->ownerPlayer == LeftHand.get();
}

void KeeperGuard::Catch() {
  BallScript* ball = ballScript.get();
  if (ball == nullptr) return;
  // The catch counts for the keeper even when the ball refuses the hand: he waits 2 s all the same.
  timeSinceCaught = time().time;
  ball->SetOwner(LeftHand.get());
  playStandAnimation = true;
  ball->isKicked = false;
}

void KeeperGuard::ClearPickUpFlags() {
  anim = false;
  playStandAnimation = false;
}

bool KeeperGuard::IsPlaying(const char* clip) const {
  const Animation* clips = gameObject().GetComponent<Animation>();
  return clips != nullptr && clips->IsPlaying(clip);
}

void KeeperGuard::StartClip(const char* clip) {
  Animation* clips = gameObject().GetComponent<Animation>();
  if (clips != nullptr && !clips->IsPlaying(clip)) clips->Play(clip);
}

void KeeperGuard::MoveSideways(float speed) {
  transform().Translate(vec3::right * (speed * time().deltaTime));
}

// [SECTION] Start and the frame

void KeeperGuard::Start() {
  timeSinceCaught = time().time;
  InitialPosition = transform().position();
  InitialRotation = transform().rotation();
  FootBall = scene().FindWithTag(kBallTag);
  ballScript = FootBall ? FootBall->GetComponent<BallScript>() : nullptr;
}

void KeeperGuard::Update() {
  if (!ballScript || !FootBall || !LeftHand) return;  // nothing to guard against this frame
  GameManager& match = GameManager::SharedObject();

  // No outfield player may take the ball while it is in the keeper's hand.
  if (HoldsTheBall() && match.IsGameReady) match.IsGameReady = false;

  if (rules_.idleDuringSetPieces &&
      (match.PlayerGotCornerKick || match.PlayerMadeFoul || match.OpponentMadeFoul))
    return;

  if (!Guard()) return;

  // Whatever the clips did, the keeper stays on the pitch surface, and inside the boards: a ball
  // lying against them behind his goal draws him up to them, not into them.
  const Vector3 p = transform().position();
  constexpr float kReachX = contract::kBoardsHalfLength - contract::kBodyHalfWidth;
  constexpr float kReachZ = contract::kBoardsHalfWidth - contract::kBodyHalfWidth;
  transform().SetPosition({std::clamp(p.x, -kReachX, kReachX), 0.0f, std::clamp(p.z, -kReachZ, kReachZ)});
}

bool KeeperGuard::Guard() {
  GameManager& match = GameManager::SharedObject();
  BallScript& ball = *ballScript;
  const float now = time().time;
  const bool holds = HoldsTheBall();
  const bool holdOver = now - timeSinceCaught > kHoldSeconds;

  // The hold is over: let the ball go and take the goal kick.
  if (holds && holdOver) {
    ball.isKicked = false;
    ball.ownerPlayer = nullptr;
    HandOverToKick();
    return false;
  }

  const Vector3 self = transform().position();
  const Vector3 b = FootBall->transform().position();
  const float distance = Distance(self, b);
  const float dz = rules_.sideSign * (self.z - b.z);
  const float s = rules_.goalSide;

  // A shot: dive by the ball's side offset and height, catch it if it comes within reach.
  const bool shot = (ball.isKicked || !rules_.shotNeedsKick) && distance <= rules_.shotDistance && !holds;
  if (shot) {
    const bool high = b.y >= kHighBall;
    const bool tests[4] = {
        dz < -rules_.diveOffsets[0] && !high,
        dz < -rules_.diveOffsets[1] && high,
        dz > rules_.diveOffsets[2] && !high,
        dz > rules_.diveOffsets[3] && high,
    };
    for (int i = 0; i < 4; ++i) {
      if (!rules_.dives[i] || !tests[i]) continue;
      bool diving = false;
      for (const char* clip : kDives) diving = diving || IsPlaying(clip);
      if (!diving) StartClip(kDives[i]);
      MoveSideways(rules_.diveSpeeds[i]);
      break;
    }
    if (distance < rules_.shotCatchReach && (holdOver || !rules_.shotCatchWaitsForHold)) Catch();
    return true;
  }

  // A loose ball in his area: come out for it, save it, catch it.
  const bool inArea = (s * b.x > rules_.areaLine || s * b.x > s * self.x) && !holds;
  if (inArea) {
    if (!match.isTimeActive && rules_.areaWaitsForClock) {
      if (rules_.idleWhileClockStopped) StartClip(kIdle);
      return true;
    }
    const bool saving = IsPlaying(kFrontalSave);
    if (distance > kComeOutDistance && !saving &&
        (!rules_.comeOutWithinPosts || std::abs(b.z) < kComeOutWidth)) {
      StartClip(kRun);
      FaceAndRunAt(b);
    } else if (!rules_.frontalSaveOnlyWhenClose || distance < kComeOutDistance) {
      if (!saving && !anim) {
        if (Animation* clips = gameObject().GetComponent<Animation>()) clips->Play(kFrontalSave);
        anim = true;
      } else if ((saving || anim) && distance < rules_.frontalCatchReach &&
                 (holdOver || !rules_.frontalCatchWaitsForHold)) {
        Catch();
        if (rules_.logsFrontalCatch) log().Info(kFrontalCatchLog);
      }
    }
    return true;
  }

  // Far from a shot and outside his area: pick the ball up, step across the goal mouth, or
  // stand at home.
  if (s * b.x > rules_.pickUpLine && holds && playStandAnimation) {
    ClearPickUpFlags();
    StartClip(kPickUp);
    ball.isKicked = false;
  } else if (s * b.x > rules_.guardLine) {
    const bool inMouth = b.z > -kGuardWidth && b.z < kGuardWidth;
    if (dz < -kGuardStepOffset && inMouth) {
      StartClip(kGuardLeft);
      MoveSideways(-kGuardStepSpeed);
    } else if (dz > kGuardStepOffset && inMouth) {
      StartClip(kGuardRight);
      MoveSideways(kGuardStepSpeed);
    } else if (!IsPlaying(kPickUp) && !IsPlaying(kGuardStance)) {
      if (Animation* clips = gameObject().GetComponent<Animation>()) clips->Play(kGuardStance);
    }
  } else {
    StartClip(kIdle);
    transform().SetRotation(InitialRotation);
    transform().SetPosition(InitialPosition);
  }
  return true;
}

void KeeperGuard::FaceAndRunAt(const Vector3& ball) {
  Quaternion look = LookRotation(Normalize(ball - transform().position()));
  look.x = 0.0f;  // he leans neither forwards nor back as he runs
  transform().SetRotation(NormalizeRotation(look));
  transform().Translate(vec3::forward * (kComeOutSpeed * time().deltaTime));
}

}  // namespace tl
