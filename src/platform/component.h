// A part attached to a game object: its transform, a behaviour, a collider, a rigid body ...
// Components live exactly as long as their object (or until destroyed on their own).
#pragma once

#include <memory>
#include <typeinfo>

#include "platform/object.h"

namespace tl {

class Engine;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  // True once Destroy was asked for this component or its object; it goes at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }
  // The owner's activeInHierarchy, read from the component itself.
  bool objectActive() const { return objectActive_; }
  // The component's own (most derived) type, noted when it was attached; nullptr before.
  const std::type_info* exactType() const { return exactType_; }
  // True for a behaviour (AsBehaviour in behaviour.h gives it as one, without a cast's walk).
  bool isBehaviour() const { return isBehaviour_; }

  // A new component of the same type holding a copy of this one's fields, on no object yet: copies
  // of whole objects (Instantiate) are made of these. nullptr for a type that cannot be copied. The
  // default uses the type's copy assignment, recorded by AddComponent when the type has one and a
  // default constructor; a type that needs more overrides this.
  virtual std::shared_ptr<Component> Clone() const { return copier_ != nullptr ? copier_(*this) : nullptr; }

 protected:
  Component() = default;
  // Copies no engine bookkeeping: the owner and the destroy flag stay with the target. A type with
  // bookkeeping of its own (registrations, ids) sets it in OnAttach, which runs after the copy.
  Component& operator=(const Component&) { return *this; }

  // Engine services hook here to keep their own lists (physics bodies, animation players, cameras).
  // OnAttach runs once the component is on its object; OnDetach just before it is freed.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

  bool isBehaviour_ = false;  // set by the behaviour's constructor; a copy is a behaviour too

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool destroyRequested_ = false;
  const std::type_info* exactType_ = nullptr;
  bool objectActive_ = true;  // the owner's activeInHierarchy, kept up to date by the owner
  std::shared_ptr<Component> (*copier_)(const Component&) = nullptr;
};

}  // namespace tl
