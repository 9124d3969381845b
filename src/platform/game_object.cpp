/*
 * Keeps an object's effective active flag, and its components' copies of it, in step down the
 * transform tree, and tells its scene of changes. New and copied components both enter through
 * Attach, which sets the owner that the component accessors follow; a component's constructor runs
 * before that and cannot use them.
 */
#include "platform/game_object.h"

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace tl {

Transform& Component::transform() const {
  return owner_->transform();
}
Scene& Component::scene() const {
  return owner_->scene();
}
Engine& Component::engine() const {
  return owner_->engine();
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
  return scene_->engine();
}

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  scene_->OnSearchableChanged();
}

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  scene_->OnSearchableChanged();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_ != nullptr ? transform_->parent() : nullptr;
  const bool now = active_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) scene_->OnSearchableChanged();
  // Stored before the recursion below, because each child reads its parent's flag: a child with
  // active_ true under an inactive parent gets false.
  activeInHierarchy_ = now;
  // Each component keeps a copy, so the frame's walk over behaviours reads it without a visit here.
  for (const auto& c : components_) c->objectActive_ = now;
  if (transform_ == nullptr) return;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  // Taken before the refresh overwrites it; under an inactive parent it is false both before and
  // after.
  const bool was = activeInHierarchy_;
  active_ = active;
  RefreshActiveInHierarchy();
  scene_->OnActiveChanged(*this, was);
}

Component* GameObject::AddComponentCopy(const Component& original) {
  std::shared_ptr<Component> copy = original.Clone();
  if (copy == nullptr) return nullptr;
  Attach(copy);
  return copy.get();
}

void GameObject::Attach(const std::shared_ptr<Component>& component) {
  assert(!destroyRequested_ && "AddComponent on an object that is being destroyed");
  component->owner_ = this;
  const Component& attached = *component;  // named first: clang warns on typeid of an expression with effects
  component->exactType_ = &typeid(attached);
  // A refresh reaches only components already listed, so a newcomer takes the current flag here.
  component->objectActive_ = activeInHierarchy_;
  components_.push_back(component);
  // Owner, type and list entry are set by now, so the hook can use the accessors and GetComponent
  // can find this component.
  component->OnAttach();
  if (auto* behaviour = AsBehaviour(component.get())) scene_->OnBehaviourAdded(*behaviour);
}

}  // namespace tl
