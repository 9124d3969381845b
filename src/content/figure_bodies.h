// The figures' bodies: what the ball meets when it runs into a player or a keeper. Every outfield
// player and both keepers get a capsule from the grass to the top of the head. Each piece is a
// kinematic collider on a child object of the figure, with a body of its own: after every frame it
// is put where the figure now stands and given the speed it moved at, so the next physics step
// bounces the ball off it as off a moving surface. The ball keeps its own bounciness; a body is
// soft and takes most of the ball's speed into it.
//
// A body only deflects the ball: who has the ball stays the ball's own rule. So the pieces meet the
// ball only while it is free and the match is on (the clock runs or play is live). An owned ball
// sits at its owner's feet or in a hand and nobody's body knocks it there; and the players walking
// back to their places after a goal pass through the ball that waits on the centre spot.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class Collider;
class PhysicsWorld;
class Rigidbody;
class Scene;
class Transform;

// The body's sizes and surface (units; bounciness and friction are averaged with the ball's).
inline constexpr float kBodyRadius = 0.25f;  // half the figure's width at the shoulders, with the arms
inline constexpr float kBodyHeight = 1.8f;   // the figure's height, from the grass to the top of the head
// With the ball's own 0.5 a ball comes back off a body at 0.3 of the speed it came in at.
inline constexpr float kBodyBounciness = 0.1f;
inline constexpr float kBodyFriction = 0.5f;
// A piece seen to move faster than this between two frames was put there, not moved: it stands
// still for the ball (units per second).
inline constexpr float kFastestBodySpeed = 30.0f;

class FigureBody final : public Behaviour {
 public:
  // One solid piece, on its own child object.
  struct Piece {
    Ref<Transform> transform;
    Ref<Rigidbody> body;
    Ref<Collider> collider;
    Vector3 lastCentre{0.0f};
    bool placed = false;  // lastCentre holds where it was after the last frame
  };

  void Start() override;
  void LateUpdate() override;

  // Whether the pieces met the ball after the last frame.
  bool meetsBall() const { return meets_; }
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  friend GameObject& AddFigureBody(GameObject& figure);
  bool BallMeetsBodies() const;
  void Place(Piece& piece);

  std::vector<Piece> pieces_;
  Ref<BallScript> ball_;
  bool meets_ = false;
};

// Gives `figure` its body (the capsule on a child object named "Body") and returns that child.
GameObject& AddFigureBody(GameObject& figure);
// Gives every outfield player and both keepers of the match scene their bodies, and tells the world
// that the bodies' layer meets the match ball's sphere alone.
void AddFigureBodies(Scene& scene);
void KeepBodiesForTheBall(PhysicsWorld& world);

}  // namespace tl
