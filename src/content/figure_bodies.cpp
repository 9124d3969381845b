#include "content/figure_bodies.h"

#include <cmath>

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

constexpr float kRadToDeg = 57.29577951308232f;

// Where the figure stands on the grass and which way he faces: only his heading turns him, as it
// turns the figure drawn.
Vector3 Footing(const Transform& figure) {
  Vector3 at = figure.position();
  at.y = 0.0f;
  return at;
}
Quaternion Heading(const Transform& figure) {
  const Vector3 forward = figure.forward();
  return Euler(0.0f, std::atan2(forward.x, forward.z) * kRadToDeg, 0.0f);
}

}  // namespace

void FigureBody::Start() {
  if (GameObject* ball = gameObject().scene().FindWithTag(contract::tags::kBall))
    ball_ = ball->GetComponent<BallScript>();
}

bool FigureBody::BallMeetsBodies() const {
  const BallScript* ball = ball_.get();
  if (ball == nullptr || ball->ownerPlayer) return false;
  const GameManager& match = GameManager::SharedObject();
  return match.isTimeActive || match.IsGameReady;
}

void FigureBody::LateUpdate() {
  meets_ = BallMeetsBodies();
  for (Piece& piece : pieces_) {
    Place(piece);
    if (Collider* collider = piece.collider.get()) collider->enabled = meets_;
  }
}

void FigureBody::Place(Piece& piece) {
  Transform* t = piece.transform.get();
  if (t == nullptr) return;
  const Transform& figure = transform();
  t->SetPosition(Footing(figure) + Vector3(0.0f, kBodyHeight / 2.0f, 0.0f));
  t->SetRotation(Heading(figure));

  const Vector3 centre = t->position();
  Vector3 velocity(0.0f);
  const float dt = time().deltaTime;
  if (piece.placed && dt > 0.0f) {
    velocity = (centre - piece.lastCentre) / dt;
    if (Magnitude(velocity) > kFastestBodySpeed) velocity = Vector3(0.0f);
  }
  if (Rigidbody* body = piece.body.get()) body->SetVelocity(velocity);
  piece.lastCentre = centre;
  piece.placed = true;
}

GameObject& AddFigureBody(GameObject& figure) {
  GameObject& piece = figure.scene().CreateObject("Body", &figure.transform());
  Rigidbody& body = piece.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  CapsuleCollider& capsule = piece.AddComponent<CapsuleCollider>();
  capsule.layer = contract::bodies::kLayer;
  capsule.radius = kBodyRadius;
  capsule.height = kBodyHeight;
  capsule.direction = Axis::Y;
  capsule.bounciness = kBodyBounciness;
  capsule.friction = kBodyFriction;
  // Off until the first frame has placed it and looked at the ball.
  capsule.enabled = false;
  piece.transform().SetPosition(Footing(figure.transform()) + Vector3(0.0f, kBodyHeight / 2.0f, 0.0f));

  FigureBody* owner = figure.GetComponent<FigureBody>();
  if (owner == nullptr) owner = &figure.AddComponent<FigureBody>();
  owner->pieces_.push_back({&piece.transform(), &body, &capsule});
  return piece;
}

void KeepBodiesForTheBall(PhysicsWorld& world) {
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
    world.IgnoreLayerCollision(contract::bodies::kLayer, layer, layer != contract::layers::kBall);
}

void AddFigureBodies(Scene& scene) {
  KeepBodiesForTheBall(scene.engine().physics());
  for (const char* tag :
       {contract::tags::kUserPlayer, contract::tags::kStriker, contract::tags::kMidfielder,
        contract::tags::kDefender, contract::tags::kUserKeeper, contract::tags::kComputerKeeper})
    for (GameObject* figure : scene.FindAllWithTag(tag)) AddFigureBody(*figure);
}

}  // namespace tl
