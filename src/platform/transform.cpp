/*
 * Stores each pose relative to the parent and works out world poses on request by recursing up the
 * parents, with no cached result. The world setters convert into the parent's space and write the
 * local fields. Each change of pose or parent ends in Touch, on which anything that compares
 * stamps depends.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/game_object.h"

namespace tl {

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p != nullptr; p = p->parent_)
    assert(p != this && "SetParent would make the object its own ancestor");
  // Read while parent_ is still the old parent, because both walk up through it.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  Touch();
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // Under an inactive parent the object is inactive in the hierarchy, and the other way round.
  gameObject().RefreshActiveInHierarchy();
  // Without keepWorld the local pose stays as it was and now counts from the new parent. The local
  // scale is kept either way, so the world size can change.
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
}

Transform* Transform::Find(const std::string& name) const {
  for (Transform* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

Vector3 Transform::PositionUnderParent() const {
  return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::RotationUnderParent() const {
  // Normalised at each level so that rounding does not build up down a deep hierarchy.
  return NormalizeRotation(parent_->rotation() * localRotation_);
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
  Touch();
}

void Transform::SetRotation(const Quaternion& q) {
  const Quaternion unit = NormalizeRotation(q);
  // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
  localRotation_ = parent_ == nullptr ? unit : NormalizeRotation(glm::inverse(parent_->rotation()) * unit);
  Touch();
}

void Transform::Translate(const Vector3& delta, Space space) {
  // Only the rotation is applied to a Self delta, so scale does not stretch the distance moved.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion turn = Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left.
    localRotation_ = NormalizeRotation(localRotation_ * turn);
    Touch();
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  const Quaternion turn = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation_ = NormalizeRotation(localRotation_ * turn);
    Touch();
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = AngleAxis(degrees, axis);
  // The offset from the point is turned: at (3,0,0), half a turn about y through (1,0,0) gives
  // (-1,0,0).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  const Vector3 direction = worldPoint - position();
  // A point almost at the object's position gives no usable direction, so the rotation is kept.
  if (Magnitude(direction) > 1e-6f) SetRotation(LookRotation(direction, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 scaled = local * localScale_;
  const Vector3 inParent = localPosition_ + localRotation_ * scaled;
  return parent_ == nullptr ? inParent : parent_->TransformPoint(inParent);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes TransformPoint in reverse, outermost parent first, then this object's position,
  // rotation and scale.
  const Vector3 inParent = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
  const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale has flattened that axis and cannot be undone; dividing by 1 avoids infinities and
  // NaN.
  auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
  return unrotated / Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

}  // namespace tl
