// A part attached to a game object: its transform, a behaviour, a collider, a rigid body ...
// Components live exactly as long as their object (or until destroyed on their own).
#pragma once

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

 protected:
  // Engine services hook here to keep their own lists (physics bodies, animation players, cameras).
  // OnAttach runs once the component is on its object; OnDetach just before it is freed.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool destroyRequested_ = false;
};

}  // namespace tl
