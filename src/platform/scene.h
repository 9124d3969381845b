// The objects of the running game, in creation order, and their lifecycle: waking and enabling
// behaviours, finding objects, destroying them at the end of the frame, keeping some across loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"

namespace tl {

class Behaviour;
class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }

  // A new active object at the origin. Its behaviours wake as they are added, unless the scene is
  // being built (see Build), in which case they wake together when the build is over.
  GameObject& CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr);

  // Active objects only, in creation order. Names and tags are taken as views, so a literal makes
  // no string.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  // Fills `found` (cleared first): for callers that look every frame and keep the vector.
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& found) const;
  // Moves on whenever something a search by name or tag could see changes: while it stands still,
  // every search finds what it found before (for callers that keep what they found).
  uint64_t searchableVersion() const { return searchableVersion_; }
  // Any object, active or not, by name (scene builders wire up hidden dialogs with it).
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (!o->destroyRequested() && o->activeInHierarchy())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& o : objects_)
      if (!o->destroyRequested() && o->activeInHierarchy())
        for (T* c : o->GetComponents<T>()) found.push_back(c);
    return found;
  }

  // Marks the object (and its children) or component for destruction at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys after `seconds` of game time.
  void Destroy(GameObject& object, float seconds);
  void DontDestroyOnLoad(GameObject& object);

  // Runs `build` with waking deferred, then wakes every behaviour it added in creation order, so
  // that fields set after AddComponent are in place before Awake (as a scene file would have them).
  template <class F>
  void Build(F&& build) {
    ++buildDepth_;
    build();
    if (--buildDepth_ == 0) WakePending();
  }
  bool building() const { return buildDepth_ > 0; }

  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  // Something was marked for destruction and is not freed yet (that is done at the end of a frame).
  bool destroysPending() const { return destroyMarked_; }
  // Every behaviour in creation order, including disabled ones and those of inactive objects.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // The behaviours of one frame phase, in creation order: every behaviour until the engine finds
  // that it has no such callback (see Behaviour::lacks). Walk them with an index: the list may grow.
  enum class Phase { FixedUpdate, Update, LateUpdate, OnGUI, Count };
  const std::vector<Behaviour*>& callers(Phase phase) const { return callers_[static_cast<int>(phase)]; }

 private:
  // The lifecycle hooks: only the engine's frame, the scene manager's loads and the objects and
  // behaviours whose state changes call them, never a behaviour's own code.
  friend class Behaviour;
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;

  // ---- driven by the engine's frame ----
  void StartDue();
  void ApplyDestroys();
  // Drops from a phase's list the behaviours found to lack its callback (after the phase ran).
  void PruneCallers(Phase phase);
  // Frees every object not kept across loads; the scene then bears `name`.
  void Unload(const std::string& nextName);
  // Frees everything (engine shutdown).
  void Clear();

  // Lifecycle transitions (used by GameObject and Behaviour).
  void OnBehaviourAdded(Behaviour& behaviour);
  void OnEnabledChanged(Behaviour& behaviour);
  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  // Something a search by name or tag could see changed: an object made, marked for destruction or
  // freed, switched on or off, moved under another parent, renamed or given a new tag.
  void OnSearchableChanged() { ++searchableVersion_; }

  // The lists OnActiveChanged works with, one set per nesting level (a callback may switch other
  // objects on or off): kept, so that objects woken and put to sleep during play allocate nothing.
  struct ActiveChange {
    std::vector<GameObject*> subtree;
    std::vector<Behaviour*> affected;
    std::vector<Behaviour*> ofOne;  // the behaviours of one object of the subtree
  };
  std::vector<std::unique_ptr<ActiveChange>> activeChanges_;
  size_t activeChangeDepth_ = 0;

  void WakePending();
  void Activate(Behaviour& behaviour);
  void Deactivate(Behaviour& behaviour);
  void MarkDestroy(GameObject& object);
  void FreeMarked();

  Engine* engine_;
  std::string name_;
  int buildDepth_ = 0;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> callers_[static_cast<int>(Phase::Count)];
  std::vector<Behaviour*> unstarted_;  // added and not yet started, in creation order
  std::vector<Behaviour*> pendingWake_;
  struct TimedDestroy {
    std::weak_ptr<Object> object;
    double dueAt = 0.0;  // scaled engine time
  };
  std::vector<TimedDestroy> timedDestroys_;
  bool freeing_ = false;
  bool destroyMarked_ = false;  // something was marked since the last free: only then is it looked for

  // The answers of recent searches by tag (the radar and the players ask every frame), good while
  // nothing searchable has changed since.
  struct TagSearch {
    std::string tag;
    std::vector<GameObject*> found;
    uint64_t version = 0;
  };
  static constexpr size_t kTagSearchesKept = 16;
  const TagSearch& SearchTag(std::string_view tag) const;
  uint64_t searchableVersion_ = 1;
  mutable std::vector<TagSearch> tagSearches_;
  mutable size_t nextTagSearchSlot_ = 0;  // the slot a new tag takes once all are in use

  // The same for searches by name (the match's behaviours look up the ball, the goals and the
  // dialogs by name every frame), active objects only or any.
  struct NameSearch {
    std::string name;
    bool includingInactive = false;
    GameObject* found = nullptr;
    uint64_t version = 0;
  };
  static constexpr size_t kNameSearchesKept = 32;
  GameObject* SearchName(std::string_view name, bool includingInactive) const;
  mutable std::vector<NameSearch> nameSearches_;
  mutable size_t nextNameSearchSlot_ = 0;  // the slot a new name takes once all are in use
};

}  // namespace tl
