// The figures' bodies: what the ball meets when it runs into a player or a keeper. Every outfield
// player and both keepers get a capsule from the feet to the top of the head; a keeper also gets his
// arms and gloves: a capsule for each upper arm and forearm and a box for each hand. Each piece is a
// kinematic collider on a child object of the figure, with a body of its own. After every frame it
// is put where the figure's pose (PosedFigure, the pose the figure is drawn in) puts that part of
// him, and given the speed it moved at, so the next physics step bounces the ball off it as off a
// moving surface: a dive's reach is where the picture shows it. The ball keeps its own bounciness;
// a body is soft and takes most of the ball's speed into it.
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
class PosedFigure;
class Rigidbody;
class Scene;
class Transform;

// The pieces' sizes and surface (units; bounciness and friction are averaged with the ball's).
inline constexpr float kBodyRadius = 0.25f;      // half the figure's width at the shoulders, with the arms
inline constexpr float kUpperArmRadius = 0.07f;  // a sleeve
inline constexpr float kForearmRadius = 0.065f;
inline constexpr Vector3 kGloveSize{0.13f, 0.13f, 0.1f};  // across, along the forearm, thick
// With the ball's own 0.5 a ball comes back off a body at 0.3 of the speed it came in at.
inline constexpr float kBodyBounciness = 0.1f;
inline constexpr float kBodyFriction = 0.5f;
// A piece seen to move faster than this between two frames was put there, not moved: it stands
// still for the ball (units per second).
inline constexpr float kFastestBodySpeed = 30.0f;

// An outfield player's body is one capsule; a keeper's adds his arms and gloves.
enum class BodyBuild { Outfield, Keeper };

class FigureBody final : public Behaviour {
 public:
  enum class Part { Body, UpperArm, Forearm, Glove };
  // One solid piece, on its own child object.
  struct Piece {
    Part part = Part::Body;
    int side = 0;  // arms and gloves: 0 left, 1 right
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
  // The piece for that part (and side), or nullptr.
  const Piece* Find(Part part, int side = 0) const;

 private:
  friend GameObject& AddFigureBody(GameObject& figure, BodyBuild build);
  bool BallMeetsBodies() const;
  void Place(Piece& piece, const PosedFigure& posed);

  std::vector<Piece> pieces_;
  Ref<PosedFigure> posed_;
  Ref<BallScript> ball_;
  bool meets_ = false;
};

// Gives `figure` his pose (PosedFigure) and his body: the pieces of `build`, each on a child object
// ("Body", "UpperArm0", "Forearm1", "Glove0" and so on). Returns the child that carries the capsule
// of his body.
GameObject& AddFigureBody(GameObject& figure, BodyBuild build);
// Gives every outfield player and both keepers of the match scene their bodies, and tells the world
// that the bodies' layer meets the match ball's sphere alone.
void AddFigureBodies(Scene& scene);
void KeepBodiesForTheBall(PhysicsWorld& world);

}  // namespace tl
