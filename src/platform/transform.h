// Position, rotation and scale of an object, relative to its parent, and the queries in world space.
// Every object has exactly one, made with it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/maths.h"

namespace tl {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Re-parents; with `keepWorld` the object stays where it is in the world.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  // A child by object name, searched one level down.
  Transform* Find(const std::string& name) const;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = NormalizeRotation(q);
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }

  // Grows whenever this transform's own pose or parent changes; worldStamp() is the largest along
  // the parents, so a world pose worked out when latestStamp() read S is still right while
  // worldStamp() <= S. The physics step keeps the shapes of colliders that stay put by it.
  uint64_t stamp() const { return stamp_; }
  uint64_t worldStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) s = s > p->stamp_ ? s : p->stamp_;
    return s;
  }
  static uint64_t latestStamp() { return stampCounter_; }

  // A root's pose is its own, read inline: the players ask for it many times a frame.
  Vector3 position() const { return parent_ == nullptr ? localPosition_ : PositionUnderParent(); }
  Quaternion rotation() const { return parent_ == nullptr ? localRotation_ : RotationUnderParent(); }
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 forward() const { return rotation() * vec3::forward; }
  Vector3 right() const { return rotation() * vec3::right; }
  Vector3 up() const { return rotation() * vec3::up; }

  // Moves by `delta`, along the object's own axes by default.
  void Translate(const Vector3& delta, Space space = Space::Self);
  // Turns by Euler degrees, about the object's own axes by default.
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  // Turns about a world axis through a world point, moving and turning the object.
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& up = vec3::up);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

 private:
  friend class GameObject;
  friend class Scene;
  void Touch() { stamp_ = ++stampCounter_; }

  Vector3 PositionUnderParent() const;
  Quaternion RotationUnderParent() const;

  Transform* parent_ = nullptr;
  uint64_t stamp_ = 0;
  inline static uint64_t stampCounter_ = 0;  // main thread only, like every transform
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = Identity();
  Vector3 localScale_{1.0f};
};

}  // namespace tl
