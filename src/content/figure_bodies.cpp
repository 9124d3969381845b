/*
 * Builds and moves the solid pieces that let a figure deflect the ball. AddFigureBodies limits the
 * pieces' collision layer and gives each tagged figure a FigureBody, its pieces set out in the
 * rest pose and switched off. From then on LateUpdate refreshes the figure's PosedFigure, decides
 * once for all pieces whether the ball can hit them, and sends each through PlacementOf, which
 * turns joint frames into a centre, a turn and a length. Place derives a velocity from the centre
 * of the frame before, so the pieces have to be placed every frame, even while switched off.
 */
#include "content/figure_bodies.h"

#include <algorithm>
#include <string>

#include "content/figure_pose.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tl {

namespace {

using Part = FigureBody::Part;

// Where a piece goes: its centre, its turn (its collider runs along its own y) and, for a capsule,
// its height end to end.
struct Placement {
  Vector3 centre{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float length = 0.0f;
};

// The stretch of a limb from `from` to `to` units down its joint's frame.
Placement Along(const glm::mat4& frame, float from, float to) {
  return {FigureFrames::At(frame, {0.0f, -0.5f * (from + to), 0.0f}),
          NormalizeRotation(glm::quat_cast(glm::mat3(frame))), to - from};
}

// The turn that takes +y to `direction` (a unit vector) the short way round.
Quaternion UpTo(const Vector3& direction) {
  // The quaternion (1 + cos, cross product) has the direction of the half-angle turn and only
  // needs normalising. For a direction straight down both parts shrink to zero and nothing is left
  // to normalise, so near there a half turn about the forward axis is used.
  const float d = Dot(vec3::up, direction);
  if (d < -0.9999f) return AngleAxis(180.0f, vec3::forward);
  return NormalizeRotation(Quaternion(1.0f + d, Cross(vec3::up, direction)));
}

Placement PlacementOf(const FigureBody::Piece& piece, const FigureFrames& f) {
  using namespace figure_build;
  switch (piece.part) {
    case Part::Body: {
      // From the feet to the top of the head, leaning, rolling and lifted with him.
      const Vector3 feet = FigureFrames::At(f.root, vec3::zero);
      const Vector3 head = FigureFrames::At(f.upper, {0.0f, kHeadTop, 0.0f});
      const float length = Distance(feet, head);
      const Vector3 up = length > 1e-4f ? (head - feet) / length : vec3::up;
      // Upright with no lift the head top is at 0.95 + 0.86 = 1.81 units, so the capsule is 1.81
      // long with its centre at 0.905. The length is at least 0.5, the two round ends together.
      return {(feet + head) * 0.5f, UpTo(up), std::max(length, 2.0f * kBodyRadius)};
    }
    // The arms' capsules run the whole limb, their round ends over the joints.
    case Part::UpperArm: {
      Placement at = Along(f.upperArm[piece.side], 0.0f, kUpperArmLength);
      at.length += 2.0f * kUpperArmRadius;
      return at;
    }
    case Part::Forearm: {
      Placement at = Along(f.forearm[piece.side], 0.0f, kForearmLength - kGloveSize.y);
      // The glove's box takes the last 0.13 of the 0.27 forearm, so the capsule covers the first
      // 0.14 and comes to 0.27 with its two 0.065 ends; the lower end reaches into the glove.
      at.length += 2.0f * kForearmRadius;
      return at;
    }
    case Part::Glove:
      return Along(f.forearm[piece.side], kForearmLength - kGloveSize.y, kForearmLength);
  }
  return {};
}

const char* NameOf(Part part) {
  switch (part) {
    case Part::Body:
      return "Body";
    case Part::UpperArm:
      return "UpperArm";
    case Part::Forearm:
      return "Forearm";
    case Part::Glove:
      return "Glove";
  }
  return "Body";
}

}  // namespace

void FigureBody::Start() {
  if (GameObject* ball = gameObject().scene().FindWithTag(contract::tags::kBall))
    ball_ = ball->GetComponent<BallScript>();
}

const FigureBody::Piece* FigureBody::Find(Part part, int side) const {
  for (const Piece& piece : pieces_)
    if (piece.part == part && piece.side == side) return &piece;
  return nullptr;
}

bool FigureBody::BallMeetsBodies() const {
  const BallScript* ball = ball_.get();
  if (ball == nullptr || ball->ownerPlayer) return false;
  const GameManager& match = GameManager::SharedObject();
  return match.isTimeActive || match.IsGameReady;
}

void FigureBody::LateUpdate() {
  PosedFigure* posed = posed_.get();
  if (posed == nullptr) return;
  posed->Refresh();  // this frame's pose, whichever of the two comes first
  meets_ = BallMeetsBodies();
  for (Piece& piece : pieces_) {
    // Placing is not skipped while the pieces are off: lastCentre then stays one frame old, and
    // the first frame that meets the ball has a true speed.
    Place(piece, *posed);
    if (Collider* collider = piece.collider.get()) collider->enabled = meets_;
  }
}

void FigureBody::Place(Piece& piece, const PosedFigure& posed) {
  Transform* t = piece.transform.get();
  if (t == nullptr) return;
  const Placement at = PlacementOf(piece, posed.frames());
  t->SetPosition(at.centre);
  t->SetRotation(at.rotation);
  if (auto* capsule = dynamic_cast<CapsuleCollider*>(piece.collider.get())) capsule->height = at.length;

  Vector3 velocity(0.0f);
  const float dt = time().deltaTime;
  if (piece.placed && dt > 0.0f) {
    // At 60 frames a second the limit of 30 units/s is 0.5 units in one frame: a glove that moves
    // 0.1 is given 6 units/s, one that jumps 2 units is given none. The first placement has no
    // earlier centre, and a dt of 0 would divide by zero, so both also give zero.
    velocity = (at.centre - piece.lastCentre) / dt;
    if (Magnitude(velocity) > kFastestBodySpeed) velocity = Vector3(0.0f);
  }
  if (Rigidbody* body = piece.body.get()) body->SetVelocity(velocity);
  piece.lastCentre = at.centre;
  piece.placed = true;
}

GameObject& AddFigureBody(GameObject& figure, BodyBuild build) {
  PosedFigure* posed = figure.GetComponent<PosedFigure>();
  if (posed == nullptr) posed = &figure.AddComponent<PosedFigure>();
  // The rest clip has to be set before the rest pose is worked out below, or a keeper's arms would
  // start out hanging.
  if (build == BodyBuild::Keeper) posed->restClip = contract::clips::kGuardStance;
  FigureBody* owner = figure.GetComponent<FigureBody>();
  if (owner == nullptr) owner = &figure.AddComponent<FigureBody>();
  owner->posed_ = posed;

  // The pose at rest where he stands, until his first frame places the pieces.
  const FigureFrames rest = FramesOf(PoseFor(posed->restClip, 0.0f), figure.transform().position(),
                                     YawOf(figure.transform().forward()));
  GameObject* body = nullptr;
  const auto add = [&](Part part, int side) {
    const std::string name = part == Part::Body ? NameOf(part) : NameOf(part) + std::to_string(side);
    GameObject& object = figure.scene().CreateObject(name, &figure.transform());
    Rigidbody& rigidbody = object.AddComponent<Rigidbody>();
    rigidbody.isKinematic = true;
    rigidbody.useGravity = false;
    Collider* collider = nullptr;
    if (part == Part::Glove) {
      BoxCollider& box = object.AddComponent<BoxCollider>();
      box.size = kGloveSize;
      collider = &box;
    } else {
      CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
      capsule.radius = part == Part::Body       ? kBodyRadius
                       : part == Part::UpperArm ? kUpperArmRadius
                                                : kForearmRadius;
      capsule.direction = Axis::Y;
      collider = &capsule;
    }
    collider->layer = contract::bodies::kLayer;
    collider->bounciness = kBodyBounciness;
    collider->friction = kBodyFriction;
    collider->enabled = false;  // until his first frame has placed it and looked at the ball
    FigureBody::Piece piece{part, side, &object.transform(), &rigidbody, collider};
    const Placement at = PlacementOf(piece, rest);
    object.transform().SetPosition(at.centre);
    object.transform().SetRotation(at.rotation);
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) capsule->height = at.length;
    // `placed` is still false although the piece has a position, so the first LateUpdate gives no
    // speed for the step away from the rest pose.
    owner->pieces_.push_back(piece);
    if (part == Part::Body) body = &object;
  };
  add(Part::Body, 0);
  if (build == BodyBuild::Keeper)
    for (int side = 0; side < 2; ++side) {
      add(Part::UpperArm, side);
      add(Part::Forearm, side);
      add(Part::Glove, side);
    }
  return *body;
}

void KeepBodiesForTheBall(PhysicsWorld& world) {
  // Every layer is set, the bodies' own included, so pieces of two figures, or of one, pass
  // through each other.
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
    world.IgnoreLayerCollision(contract::bodies::kLayer, layer, layer != contract::layers::kBall);
}

void AddFigureBodies(Scene& scene) {
  namespace tags = contract::tags;
  KeepBodiesForTheBall(scene.engine().physics());
  for (const char* tag : {tags::kUserPlayer, tags::kStriker, tags::kMidfielder, tags::kDefender})
    for (GameObject* figure : scene.FindAllWithTag(tag)) AddFigureBody(*figure, BodyBuild::Outfield);
  for (const char* tag : {tags::kUserKeeper, tags::kComputerKeeper})
    for (GameObject* figure : scene.FindAllWithTag(tag)) AddFigureBody(*figure, BodyBuild::Keeper);
}

}  // namespace tl
