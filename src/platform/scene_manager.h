// The list of scenes the game can load, each built by a function, and the loading itself: a load
// asked for in one frame happens at the start of the next, replacing every object not kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tl {

class Scene;
class Log;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  SceneManager(Scene& scene, Log& log) : scene_(scene), log_(log) {}

  // Adds a scene at the end of the list (its index is its position). A second registration of a
  // name replaces the builder and keeps the position.
  void Register(const std::string& name, Builder builder);
  // Asks for a load at the start of the next frame. An unknown name or index is logged and ignored.
  void LoadScene(const std::string& name);
  void LoadScene(int index);
  // Loads at once (start-up, tests). False for an unknown name.
  bool LoadNow(const std::string& name);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return IndexOf(activeName_); }
  int IndexOf(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  bool loadPending() const { return pending_ >= 0; }
  int loadsDone() const { return loadsDone_; }

  // Frame phase: carries out the load asked for during the last frame, if any.
  void ApplyPendingLoad();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  void Load(int index);

  Scene& scene_;
  Log& log_;
  std::vector<Entry> scenes_;
  std::string activeName_;
  int pending_ = -1;
  int loadsDone_ = 0;
};

}  // namespace tl
