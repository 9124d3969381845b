/*
 * Deep-copies an object tree inside its own scene. The short overload reads the original's world
 * pose and hands over to the full one, which runs the recursive copy inside Scene::Build and then
 * places the new root. One set of type names is passed down the whole recursion, so a type that
 * cannot be copied is logged once per call, however many objects carry it.
 */
#include "platform/instantiate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace tl {

namespace {

constexpr const char* kCloneSuffix = "(Clone)";

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; when it fails, the
  // raw name is used instead.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

// Copies `source` and its subtree under `parent`; the copy keeps the source's local pose.
GameObject& CopyTree(const GameObject& source, Transform* parent, const std::string& name,
                     std::set<std::string>& reported) {
  Scene& scene = source.scene();
  GameObject& copy = scene.CreateObject(name, parent);
  copy.SetTag(source.tag());
  // Set before any behaviour arrives, so that an inactive copy wakes nothing.
  copy.SetActive(source.activeSelf());
  const Transform& from = source.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());

  for (const auto& component : source.components()) {
    // The copy already has its own transform, filled in above, so the source's is skipped here.
    if (component.get() == &from || component->destroyRequested()) continue;
    if (copy.AddComponentCopy(*component) == nullptr) {
      const std::string type = TypeName(*component);
      if (reported.insert(type).second)
        source.engine().log().Warning("Instantiate: a " + type + " cannot be copied; the copy of \"" +
                                      source.name() + "\" goes without it");
    }
  }
  // The child list is taken first: copies made under `copy` must not join the walk.
  const std::vector<Transform*> children = from.children();
  for (Transform* child : children) {
    const GameObject& childObject = child->gameObject();
    if (!childObject.destroyRequested())
      CopyTree(childObject, &copy.transform(), childObject.name(), reported);
  }
  return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation) {
  GameObject* root = nullptr;
  std::set<std::string> reported;
  original.scene().Build([&] {
    root = &CopyTree(original, nullptr, original.name() + kCloneSuffix, reported);
    // The copied local pose was relative to the original's parent, which the copy lacks, so a
    // world pose replaces it; children follow through their local poses. The scale stays the local
    // one.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  });
  return *root;
}

GameObject& Instantiate(const GameObject& original) {
  return Instantiate(original, original.transform().position(), original.transform().rotation());
}

}  // namespace tl
