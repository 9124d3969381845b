/*
 * Owns a scene's objects, answers lookups by name and tag, and drives behaviours from Awake to
 * OnDestroy. Objects and components live in shared pointers, while the lifecycle lists hold raw
 * behaviour pointers that must be purged before the last owner lets go. A new behaviour wakes at
 * once, or in WakePending if it was added during a build, and gets its Start in StartDue.
 * Destruction has two steps: a destroy call sets flags, then FreeMarked runs the last callbacks
 * and drops the owners. Searches are cached against searchableVersion_, so changes that affect a
 * lookup must go through OnSearchableChanged.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace tl {

namespace {

// Depth-first list of an object and its descendants, parents first.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Kept if the object or an ancestor has the flag. In Unload a flag on a child alone does not help:
// marking an ancestor that is not kept takes the whole subtree with it.
bool IsKept(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    if (t->gameObject().keptOnLoad()) return true;
  return false;
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  // Freeing calls into the engine's scheduler, so the engine and its scheduler must still be alive
  // here.
  Clear();
}

GameObject& Scene::CreateObject(const std::string& name, Transform* parent) {
  auto object = std::allocate_shared<GameObject>(PoolAllocator<GameObject>(), *this, name);
  auto transform = std::allocate_shared<Transform>(PoolAllocator<Transform>());
  // Object and transform are linked both ways before SetParent, because walking a hierarchy goes
  // from a child transform to its object, as CollectSubtree does.
  transform->owner_ = object.get();
  transform->exactType_ = &typeid(Transform);
  object->transform_ = transform.get();
  object->components_.push_back(transform);
  if (parent != nullptr) transform->SetParent(parent, false);
  objects_.push_back(object);
  OnSearchableChanged();
  return *object;
}

GameObject* Scene::Find(std::string_view name) const {
  return SearchName(name, false);
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  return SearchName(name, true);
}

// Finds the first match in objects_ order and remembers it per name and inactive flag. A miss is
// remembered too, so asking again for an absent name costs no scan until the version changes.
GameObject* Scene::SearchName(std::string_view name, bool includingInactive) const {
  NameSearch* search = nullptr;
  for (NameSearch& kept : nameSearches_)
    if (kept.includingInactive == includingInactive && kept.name == name) {
      search = &kept;
      break;
    }
  if (search == nullptr) {
    if (nameSearches_.size() < kNameSearchesKept) {
      search = &nameSearches_.emplace_back();
    } else {
      // With the cache full, slots are reused in turn, whatever their recent use: with 4 slots the
      // order would be 0, 1, 2, 3, 0.
      search = &nameSearches_[nextNameSearchSlot_];
      nextNameSearchSlot_ = (nextNameSearchSlot_ + 1) % kNameSearchesKept;
    }
    search->name.assign(name);
    search->includingInactive = includingInactive;
    // Marks the slot as stale so that the scan below runs; this relies on searchableVersion_ not
    // being 0.
    search->version = 0;
  }
  if (search->version != searchableVersion_) {
    search->found = nullptr;
    for (const auto& o : objects_)
      if (!o->destroyRequested() && (includingInactive || o->activeInHierarchy()) && o->name() == name) {
        search->found = o.get();
        break;
      }
    search->version = searchableVersion_;
  }
  return search->found;
}

// The result refers to a cache slot that a later search may refill, so callers take what they need
// from it before searching again.
const Scene::TagSearch& Scene::SearchTag(std::string_view tag) const {
  TagSearch* search = nullptr;
  for (TagSearch& kept : tagSearches_)
    if (kept.tag == tag) {
      search = &kept;
      break;
    }
  if (search == nullptr) {
    if (tagSearches_.size() < kTagSearchesKept) {
      search = &tagSearches_.emplace_back();
    } else {
      search = &tagSearches_[nextTagSearchSlot_];
      nextTagSearchSlot_ = (nextTagSearchSlot_ + 1) % kTagSearchesKept;
    }
    search->tag.assign(tag);
    search->version = 0;
  }
  if (search->version != searchableVersion_) {
    search->found.clear();
    for (const auto& o : objects_)
      if (!o->destroyRequested() && o->activeInHierarchy() && o->tag() == tag)
        search->found.push_back(o.get());
    search->version = searchableVersion_;
  }
  return *search;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  const TagSearch& search = SearchTag(tag);
  return search.found.empty() ? nullptr : search.found.front();
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  FindAllWithTag(tag, found);
  return found;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& found) const {
  const TagSearch& search = SearchTag(tag);
  // Copied out, so the caller can destroy or retag objects while walking its own list.
  found.assign(search.found.begin(), search.found.end());
}

void Scene::Destroy(GameObject& object) {
  MarkDestroy(object);
}

void Scene::Destroy(Component& component) {
  // An object cannot go on without its transform, so destroying the transform destroys the object
  // and its descendants.
  if (&component == &component.gameObject().transform()) {
    MarkDestroy(component.gameObject());
    return;
  }
  component.destroyRequested_ = true;
  destroyMarked_ = true;
  if (auto* behaviour = AsBehaviour(&component)) {
    // A single behaviour is disabled and loses its routines and delayed calls at once; its
    // OnDestroy waits for FreeMarked. Destroying a whole object leaves all of this to FreeMarked.
    Deactivate(*behaviour);
    engine_->scheduler().StopAll(*behaviour);
    engine_->scheduler().CancelInvoke(*behaviour);
  }
}

void Scene::Destroy(GameObject& object, float seconds) {
  if (seconds <= 0.0f) {
    MarkDestroy(object);
    return;
  }
  // Held weakly, so a pending timed destroy does not keep alive an object that goes earlier by
  // other means.
  timedDestroys_.push_back({object.weak_from_this(), engine_->time().timeAsDouble + seconds});
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  object.keepOnLoad_ = true;
}

void Scene::MarkDestroy(GameObject& object) {
  destroyMarked_ = true;
  // Marked objects no longer match a search although they stay in objects_ until freed, so cached
  // results are out of date from here.
  OnSearchableChanged();
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    if (o->destroyRequested_) continue;
    o->destroyRequested_ = true;
    for (const auto& c : o->components_) c->destroyRequested_ = true;
  }
}

// ---- lifecycle ---------------------------------------------------------------

void Scene::OnBehaviourAdded(Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
  // Joins the list of every phase at first; PruneCallers later removes it from those it has no use
  // for.
  for (auto& list : callers_) list.push_back(&behaviour);
  unstarted_.push_back(&behaviour);
  if (building())
    pendingWake_.push_back(&behaviour);
  else if (behaviour.gameObject().activeInHierarchy())
    Activate(behaviour);
}

void Scene::WakePending() {
  // Waking may add more behaviours (created by an Awake); they wake at once, outside the build.
  std::vector<Behaviour*> pending;
  pending.swap(pendingWake_);
  // A behaviour on an inactive object is dropped here unwoken; it gets its Awake from Activate
  // when the object becomes active.
  for (Behaviour* behaviour : pending)
    if (!behaviour->destroyRequested() && behaviour->gameObject().activeInHierarchy()) Activate(*behaviour);
}

void Scene::Activate(Behaviour& behaviour) {
  if (behaviour.destroyRequested()) return;
  if (!behaviour.awoken_) {
    if (building()) return;  // woken with the rest when the build is over
    // Set before the call, so an Awake that leads back here does not run twice. Awake does not
    // depend on enabled_; only OnEnable does.
    behaviour.awoken_ = true;
    behaviour.Awake();
  }
  // Everything is checked again because Awake may have disabled, deactivated or destroyed the
  // behaviour.
  if (behaviour.enabled_ && !behaviour.enableDelivered_ && !behaviour.destroyRequested() &&
      behaviour.gameObject().activeInHierarchy()) {
    behaviour.enableDelivered_ = true;
    behaviour.OnEnable();
  }
}

void Scene::Deactivate(Behaviour& behaviour) {
  // enableDelivered_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for it,
  // however many paths lead here.
  if (!behaviour.enableDelivered_) return;
  behaviour.enableDelivered_ = false;
  behaviour.OnDisable();
}

void Scene::OnEnabledChanged(Behaviour& behaviour) {
  if (behaviour.enabled_) {
    if (behaviour.gameObject().activeInHierarchy()) Activate(behaviour);
  } else {
    Deactivate(behaviour);
  }
}

void Scene::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  const bool nowActive = object.activeInHierarchy();
  if (nowActive == wasActiveInHierarchy) return;
  // Callbacks can change other objects' active state and re-enter, so each depth has its own
  // lists: the outer call uses slot 0, a nested one slot 1. The slots are held by pointer so that
  // adding one leaves the outer call's reference valid.
  if (activeChangeDepth_ == activeChanges_.size()) activeChanges_.push_back(std::make_unique<ActiveChange>());
  ActiveChange& lists = *activeChanges_[activeChangeDepth_++];
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{activeChangeDepth_};
  // Only the objects whose own flag is set change state with their ancestor.
  lists.subtree.clear();
  CollectSubtree(object, lists.subtree);
  lists.affected.clear();
  for (GameObject* o : lists.subtree) {
    // The changed object is exempt because its own flag may be the one just cleared. An active
    // grandchild below an inactive child still gets in; the activeInHierarchy test below keeps it
    // from being activated.
    if (o != &object && !o->activeSelf()) continue;
    o->GetComponents(lists.ofOne);
    lists.affected.insert(lists.affected.end(), lists.ofOne.begin(), lists.ofOne.end());
  }
  // The list is taken before any callback runs: a callback may change the hierarchy.
  for (Behaviour* b : lists.affected) {
    if (nowActive) {
      if (b->gameObject().activeInHierarchy()) Activate(*b);
    } else {
      Deactivate(*b);
      // Deactivating an object ends its routines but leaves its delayed calls scheduled. Merely
      // disabling a behaviour, in OnEnabledChanged, ends neither.
      engine_->scheduler().StopAll(*b);
    }
  }
}

void Scene::StartDue() {
  // Index loop: a Start may create behaviours; they start in this same phase. Only behaviours not
  // yet started are looked at; a disabled one waits in the list until it is enabled.
  bool startedAny = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i];
    if (!b->started_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      startedAny = true;
      b->Start();
    }
  }
  // Erased only after the loop, so indices stay valid while Start callbacks append to the list.
  if (startedAny) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

void Scene::PruneCallers(Phase phase) {
  unsigned bit = 0;
  switch (phase) {
    case Phase::FixedUpdate:
      bit = Behaviour::kLacksFixedUpdate;
      break;
    case Phase::Update:
      bit = Behaviour::kLacksUpdate;
      break;
    case Phase::LateUpdate:
      bit = Behaviour::kLacksLateUpdate;
      break;
    case Phase::OnGUI:
      bit = Behaviour::kLacksOnGUI;
      break;
    case Phase::Count:
      // Count is no phase and has no list to prune.
      return;
  }
  std::erase_if(callers_[static_cast<int>(phase)],
                [bit](const Behaviour* b) { return (b->lacks_ & bit) != 0; });
}

// ---- destruction -------------------------------------------------------------

void Scene::ApplyDestroys() {
  const double now = engine_->time().timeAsDouble + 1e-5;  // as due as a routine's wait
  for (auto& timed : timedDestroys_) {
    auto locked = timed.object.lock();
    if (locked && timed.dueAt <= now) {
      MarkDestroy(static_cast<GameObject&>(*locked));
      // An emptied handle reads as expired, so the erase below drops both the entries just handled
      // and those whose object had already gone.
      timed.object.reset();
    }
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.object.expired(); });
  if (destroyMarked_) FreeMarked();
}

void Scene::FreeMarked() {
  // A callback can come back here through Clear or Unload; the nested call leaves the lists to the
  // round in progress.
  if (freeing_) return;
  freeing_ = true;
  // Cleared before any callback, so a mark made by one stays set and brings the next ApplyDestroys
  // back here.
  destroyMarked_ = false;
  // An OnDestroy may destroy more; go round until nothing new is marked.
  for (int round = 0; round < 64; ++round) {
    // These shared pointers keep the doomed alive to the end of the round, through their callbacks
    // and the purging of raw pointers.
    std::vector<std::shared_ptr<GameObject>> doomed;
    std::vector<std::shared_ptr<Component>> doomedComponents;
    for (const auto& o : objects_) {
      if (o->destroyRequested_) {
        doomed.push_back(o);
        // Components of a doomed object go with it and are not listed singly, or they would be
        // finished and detached twice.
        continue;
      }
      for (const auto& c : o->components_)
        if (c->destroyRequested_) doomedComponents.push_back(c);
    }
    if (doomed.empty() && doomedComponents.empty()) break;

    auto finish = [this](Component& c) {
      if (auto* b = AsBehaviour(&c)) {
        Deactivate(*b);
        engine_->scheduler().StopAll(*b);
        engine_->scheduler().CancelInvoke(*b);
        // Only a behaviour that had its Awake gets an OnDestroy, and clearing the flag first keeps
        // it to one.
        if (b->awoken_) {
          b->awoken_ = false;
          b->OnDestroy();
        }
      }
    };
    for (const auto& o : doomed)
      for (const auto& c : o->components_) finish(*c);
    for (const auto& c : doomedComponents) finish(*c);

    // Detaching waits until the OnDisable and OnDestroy calls for both lists are done, so those
    // callbacks still find the listed components attached.
    for (const auto& c : doomedComponents) c->OnDetach();
    for (const auto& o : doomed)
      for (const auto& c : o->components_) c->OnDetach();

    auto doomedBehaviour = [](const Behaviour* b) { return b->destroyRequested(); };
    std::erase_if(behaviours_, doomedBehaviour);
    for (auto& list : callers_) std::erase_if(list, doomedBehaviour);
    std::erase_if(unstarted_, doomedBehaviour);
    std::erase_if(pendingWake_, [](const Behaviour* b) { return b->destroyRequested(); });
    for (const auto& c : doomedComponents) {
      auto& list = c->owner_->components_;
      list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    for (const auto& o : doomed) {
      Transform& t = o->transform();
      // Children are doomed too; only the link to a surviving parent needs cutting.
      if (t.parent_ != nullptr && !t.parent_->gameObject().destroyRequested_) t.SetParent(nullptr, false);
    }
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyRequested_; });
    OnSearchableChanged();
    // The last owners go here, so every handle to them now reads as none.
  }
  freeing_ = false;
}

void Scene::Unload(const std::string& nextName) {
  for (const auto& o : objects_)
    if (!IsKept(*o)) MarkDestroy(*o);
  // Freed now rather than at the next ApplyDestroys, and before the name changes, so OnDestroy
  // callbacks still see the old scene name.
  FreeMarked();
  // Drops the timed destroys of kept objects as well; a delay does not carry over into the next
  // scene.
  timedDestroys_.clear();
  name_ = nextName;
}

void Scene::Clear() {
  // Takes kept objects too, unlike Unload. Marking sets flags without removing from objects_, so
  // the loop can walk it directly.
  for (const auto& o : objects_) MarkDestroy(*o);
  FreeMarked();
  timedDestroys_.clear();
}

}  // namespace tl
