/*
 * Keeps scene builders by name and holds at most one requested load, as an index, until
 * ApplyPendingLoad consumes it. That path and LoadNow both end in Load, which unloads the old
 * objects before running the new builder. A bad name or index leaves an earlier request standing.
 */
#include "platform/scene_manager.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace tl {

void SceneManager::Register(const std::string& name, Builder builder) {
  const int existing = IndexOf(name);
  if (existing >= 0) {
    scenes_[static_cast<size_t>(existing)].builder = std::move(builder);
    return;
  }
  scenes_.push_back({name, std::move(builder)});
}

int SceneManager::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(const std::string& name) {
  const int index = IndexOf(name);
  if (index < 0) {
    log_.Error("LoadScene: no scene named \"" + name + "\" is registered");
    return;
  }
  // The last valid request wins: asking for scene 1, then 2, before ApplyPendingLoad loads only 2.
  pending_ = index;
}

void SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    log_.Error("LoadScene: scene index " + std::to_string(index) + " is outside the list of " +
               std::to_string(sceneCount()) + " scenes");
    return;
  }
  pending_ = index;
}

bool SceneManager::LoadNow(const std::string& name) {
  const int index = IndexOf(name);
  if (index < 0) {
    log_.Error("LoadScene: no scene named \"" + name + "\" is registered");
    return false;
  }
  // Drops a waiting request, which would otherwise replace this scene at the next
  // ApplyPendingLoad.
  pending_ = -1;
  Load(index);
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (pending_ < 0) return;
  const int index = pending_;
  // Cleared before loading, so that a LoadScene call made by the builder stays pending.
  pending_ = -1;
  Load(index);
}

void SceneManager::Load(int index) {
  const Entry& entry = scenes_[static_cast<size_t>(index)];
  scene_.Unload(entry.name);
  activeName_ = entry.name;
  ++loadsDone_;
  const Builder builder = entry.builder;  // a builder may register scenes and move the list
  scene_.Build([&] { builder(scene_); });
}

}  // namespace tl
