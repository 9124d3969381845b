// The ball ("TheSoccerBall"): the single authority on possession. Grants and refuses possession by
// its 1 s / 2 s timing rules, glues an owned ball to its owner, caps its speed and keeps it above
// the ground. Callbacks: Awake, Start, Update. Reads IsGameReady, OpponentMadeFoul and
// PlayerMadeFoul of the match record.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class MovingFlag;

class Rigidbody;

class BallScript final : public Behaviour {
 public:
  BallScript();

  // In flight from a shot. Cleared by every possession request and by the placement.
  bool isKicked = false;

 private:
  Vector3 initialPosition{0.0f};  // the centre spot, where the ball stood at the start
  Vector3 lastPosition{0.0f};     // kept for the record; nothing uses it

 public:
  // The player (or goalkeeper's hand) that owns the ball; none while it is free. A player has the
  // ball exactly when this is his own transform. Set pieces may write it directly.
  Ref<Transform> ownerPlayer;

 private:
  float lastTime = 0.0f;  // engine seconds of the last release, granted tackle or placement

 public:
  // Tag of the last object granted possession; "" at the start and after the placement.
  std::string lastOwnerTag;

  // A player near a free ball asks for it: granted when the ball is free and more than 1 s has
  // passed since the last release. A "Hand" asking for an owned ball changes nothing at all.
  void SetOwnerIfPossible(Transform* owner);
  // A tackle (or a goalkeeper's catch): takes the ball even from its owner once more than 2 s have
  // passed since the last release or tackle; a "Hand" never takes an owned ball.
  void SetOwner(Transform* owner);
  // The owner lets go; the ball keeps its velocity.
  void SetFree();
  // Back on the centre spot, still and free (after a goal).
  void PlaceOnInitialPositon();

  void Awake() override;
  void Start() override;
  void Update() override;

  // Seconds of engine time of the last release, grant by tackle or placement (for tests and HUDs).
  float lastReleaseTime() const { return lastTime; }

 private:
  Rigidbody* body() const;
  void StopBall();
  // The carrier's moving flag, looked for once per carrier (the Ref forgets a carrier that is gone).
  const MovingFlag* CarrierFlag(Transform& owner);
  Ref<Transform> flagOwner_;
  const MovingFlag* flag_ = nullptr;
};

}  // namespace tl
