/*
 * Start settles what to aim at; each Update first moves this object over positionPlayer, then
 * turns the model, and either step is skipped when an object it needs is missing.
 */
#include "presentation/point_the_target_for_tank.h"

#include "platform/scene.h"
#include "platform/time.h"

namespace tl {

void pointTheTargetForTank::Start() {
  if (!player) player = scene().Find(kTargetName);
}

void pointTheTargetForTank::Update() {
  if (GameObject* under = positionPlayer.get()) {
    const Vector3 at = under->transform().position();
    transform().SetPosition({at.x, transform().position().y, at.z});
  }
  GameObject* target = player.get();
  GameObject* turret = model.get();
  if (target == nullptr || turret == nullptr) return;
  const Vector3 towards = target->transform().position() - turret->transform().position();
  Transform& t = turret->transform();
  // The fraction grows with frame time: a 0.02 s frame covers 30 × 0.02 = 0.6 of the remaining
  // turn.
  t.SetRotation(Slerp(t.rotation(), LookRotation(towards), kTurnRate * time().deltaTime));
}

}  // namespace tl
