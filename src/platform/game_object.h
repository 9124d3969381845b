// A thing in a scene: a name, a tag, an active flag, a transform and components.
// Made by Scene::CreateObject; freed at the end of the frame in which it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/component_pool.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class Behaviour;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The object's own flag, and whether it and every parent are active. The second is kept as a
  // flag, brought up to date by SetActive and by re-parenting, so reading it costs nothing.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivating disables the behaviours of the object and its children (OnDisable) and ends
  // their routines; activating wakes and enables them again.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  bool destroyRequested() const { return destroyRequested_; }
  // True while kept across scene loads.
  bool keptOnLoad() const { return keepOnLoad_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>)
      component->copier_ = &CopyOf<T>;
    Attach(component);
    return ref;
  }
  // Adds a copy of a component of another object (Component::Clone), or nothing when its type
  // cannot be copied: nullptr then.
  Component* AddComponentCopy(const Component& original);

  // The first component of type T (or derived from it) that is not being destroyed. A component of
  // exactly T is recognised by its type alone; only the others need the cast.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
      // Nothing derives from T, so only its exact type matches: the type noted at attach time is
      // compared by address (the game is one program, so each type has one description), with no
      // dynamic_cast nor type-name comparison on the way.
      for (const auto& c : components_)
        if (c->exactType() == &typeid(T) && !c->destroyRequested()) return static_cast<T*>(c.get());
      return nullptr;
    } else {
      for (const auto& c : components_) {
        if (c->destroyRequested()) continue;
        if constexpr (std::is_base_of_v<Component, T>)
          if (c->exactType() == &typeid(T)) return static_cast<T*>(c.get());
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
      }
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    GetComponents(found);
    return found;
  }
  // Fills `found` (cleared first) without a new vector: for callers that ask every frame.
  template <class T>
  void GetComponents(std::vector<T*>& found) const {
    found.clear();
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyRequested())
        found.push_back(typed);
  }
  // Searches this object, then its children depth first; inactive children only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
      if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr;
         o = o->transform_->parent() ? &o->transform_->parent()->gameObject() : nullptr)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  void Attach(const std::shared_ptr<Component>& component);
  // Brings activeInHierarchy of this object and its descendants up to date.
  void RefreshActiveInHierarchy();
  template <class T>
  static std::shared_ptr<Component> CopyOf(const Component& original) {
    auto copy = std::allocate_shared<T>(PoolAllocator<T>());
    *copy = static_cast<const T&>(original);
    copy->copier_ = &CopyOf<T>;
    return copy;
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool activeInHierarchy_ = true;  // active_ here and in every parent
  bool destroyRequested_ = false;
  bool keepOnLoad_ = false;
  Transform* transform_ = nullptr;  // owned by components_[0]
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace tl
