#include "match/ball_script.h"

#include "match/game_manager.h"
#include "match/match_stats.h"
#include "match/moving_flag.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace tl {

namespace {
constexpr float kMaxSpeed = 20.0f;      // units per second
constexpr float kPickUpDelay = 1.0f;    // seconds after a release before a pick-up
constexpr float kTackleDelay = 2.0f;    // seconds after a release or tackle before a tackle
constexpr float kCarryAhead = 0.5f;     // units in front of the carrier
constexpr float kRollSpeed = 350.0f;    // degrees per second while the carrier runs
constexpr float kSinkLimit = -0.15f;    // units: below this the ball has sunk into the pitch
constexpr float kRaisedHeight = 0.15f;  // units: where a sunk ball is put back
constexpr const char* kHandTag = contract::tags::kHand;
constexpr const char* kUserTag = contract::tags::kUserPlayer;
constexpr const char* kComputerTag = contract::tags::kComputerPlayer;
}  // namespace

BallScript::BallScript() = default;

void BallScript::Awake() {
  gameObject().SetName(contract::names::kBall);
}

void BallScript::Start() {
  ownerPlayer = nullptr;
  initialPosition = transform().position();
}

Rigidbody* BallScript::body() const {
  return gameObject().GetComponent<Rigidbody>();
}

const MovingFlag* BallScript::CarrierFlag(Transform& owner) {
  if (flagOwner_.get() != &owner) {
    flagOwner_ = &owner;
    flag_ = owner.gameObject().GetComponent<MovingFlag>();
  }
  return flag_;
}

void BallScript::StopBall() {
  if (Rigidbody* rb = body()) {
    rb->SetVelocity(Vector3(0.0f));
    rb->SetAngularVelocity(Vector3(0.0f));
  }
}

void BallScript::SetOwnerIfPossible(Transform* owner) {
  if (owner == nullptr) return;
  if (ownerPlayer && owner->gameObject().CompareTag(kHandTag)) return;
  isKicked = false;
  if (ownerPlayer) return;
  // The grant does not restart lastTime: only releases and tackles do.
  if (time().time - lastTime > kPickUpDelay) {
    StopBall();
    ownerPlayer = owner;
    lastOwnerTag = owner->gameObject().tag();
  }
}

void BallScript::SetOwner(Transform* owner) {
  if (owner == nullptr) return;
  if (ownerPlayer && owner->gameObject().CompareTag(kHandTag)) return;
  isKicked = false;
  if (time().time - lastTime > kTackleDelay) {
    StopBall();
    // Taken from someone's feet: a tackle (a keeper's hand never takes an owned ball).
    if (const Transform* from = ownerPlayer.get()) MatchStats::Tackled(*from, *owner);
    ownerPlayer = owner;
    lastOwnerTag = owner->gameObject().tag();
    lastTime = time().time;
  }
}

void BallScript::SetFree() {
  ownerPlayer = nullptr;
  lastTime = time().time;
}

void BallScript::PlaceOnInitialPositon() {
  StopBall();
  isKicked = false;
  ownerPlayer = nullptr;
  lastTime = time().time;
  lastOwnerTag.clear();
  transform().SetPosition(initialPosition);
}

void BallScript::Update() {
  GameManager& match = GameManager::SharedObject();
  Rigidbody* rb = body();

  // Speed cap: no shot or bounce leaves the ball faster than a real one.
  if (rb != nullptr) {
    const Vector3 v = rb->velocity();
    const float speed = glm::length(v);
    if (speed > kMaxSpeed) rb->SetVelocity(v * (kMaxSpeed / speed));
  }

  // Forced release: while play stands an outfield carrier loses the ball; a keeper holds on.
  Transform* owner = ownerPlayer.get();
  if (owner != nullptr && !match.IsGameReady && !owner->gameObject().CompareTag(kHandTag)) {
    lastTime = time().time;
    ownerPlayer = nullptr;
    owner = nullptr;
  }

  // Carrying: glued to the owner; at his feet during play, in his hands during a throw-in.
  if (owner != nullptr) {
    if (match.OpponentMadeFoul || match.PlayerMadeFoul || !match.IsGameReady) {
      transform().SetPosition(owner->position());
    } else {
      const Vector3 at = owner->position();
      transform().SetPosition(Vector3(at.x, transform().position().y, at.z) + kCarryAhead * owner->forward());
      const GameObject& carrier = owner->gameObject();
      if (carrier.CompareTag(kUserTag) || carrier.CompareTag(kComputerTag)) {
        const MovingFlag* moving = CarrierFlag(*owner);
        if (moving != nullptr && moving->isMovingNow())
          transform().RotateAround(transform().position(), owner->right(), kRollSpeed * time().deltaTime);
      }
    }
  }

  // Ground clamp: a ball pushed through the pitch comes back up instead of falling for ever.
  const Vector3 p = transform().position();
  if (p.y < kSinkLimit) transform().SetPosition(Vector3(p.x, kRaisedHeight, p.z));
}

}  // namespace tl
