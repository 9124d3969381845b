// What a step found, told: the trigger pairs and the solid contacts compared with the last step's,
// then the callbacks delivered to the behaviours of both sides once the step's lists are left.
//
// Index of this file:
// [SECTION] Tuning
// [SECTION] World: triggers and contacts
// [SECTION] World: dispatch
#include <algorithm>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_geometry.h"
#include "platform/physics_grid.h"

namespace tl {

using namespace physics;

namespace {

//-------------------------------------------------------------------------------------------------
// [SECTION] Tuning
//-------------------------------------------------------------------------------------------------

constexpr float kContactSlop = 0.01f;  // units: a pair this close after a step stays in contact

}  // namespace

//-------------------------------------------------------------------------------------------------
// [SECTION] World: triggers and contacts
//-------------------------------------------------------------------------------------------------

namespace {

// Whether a sphere collider of a dynamic body touched `shape` anywhere along the body's path this
// step, the sphere riding at its offset from the body's position.
bool PathTouches(const std::vector<Vector3>& path, const Shape& sphere, const Shape& shape) {
  const Vector3 offset = sphere.center - path.back();
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const Vector3 from = path[k] + offset;
    const Vector3 d = path[k + 1] - path[k];
    if (!BoundsOverlap(SweptBounds(from, d, sphere.radius), shape.bounds)) continue;
    if (FirstTouch(shape, from, d, sphere.radius) >= 0.0f) return true;
  }
  return false;
}

}  // namespace

bool PhysicsWorld::ByKey(const std::pair<PairKey, Pair>& x, const std::pair<PairKey, Pair>& y) {
  return x.first < y.first;
}

bool PhysicsWorld::HasKey(const std::vector<std::pair<PairKey, Pair>>& sorted, const PairKey& key) {
  const auto it =
      std::lower_bound(sorted.begin(), sorted.end(), std::pair<PairKey, Pair>{key, Pair{}}, ByKey);
  return it != sorted.end() && !(key < it->first);
}

void PhysicsWorld::FindTriggers(StepState& state) {
  using Kind = StepState::Kind;
  auto meet = [&](const StepState::Entry& x, const StepState::Entry& y) {
    if (x.shape.type == ColliderShape::Sphere && state.swept(x))
      return PathTouches(state.bodies[x.body].path, x.shape, y.shape);
    if (y.shape.type == ColliderShape::Sphere && state.swept(y))
      return PathTouches(state.bodies[y.body].path, y.shape, x.shape);
    return ShapesOverlap(x.shape, y.shape);
  };

  std::vector<std::pair<PairKey, Pair>>& found = state.found;
  found.clear();
  for (const int i : state.bodyLive) {
    const StepState::Entry& x = state.table[i];
    const bool trigger = x.collider->isTrigger;
    // Where the collider was during the step: its sweep's path, or where it stands.
    Bounds reach = x.shape.bounds;
    if (x.shape.type == ColliderShape::Sphere && state.swept(x)) {
      const std::vector<Vector3>& path = state.bodies[x.body].path;
      const Vector3 offset = x.shape.center - path.back();
      for (const Vector3& p : path) {
        reach.min = glm::min(reach.min, p + offset - Vector3(x.shape.radius));
        reach.max = glm::max(reach.max, p + offset + Vector3(x.shape.radius));
      }
    }
    // A trigger meets statics of both kinds, a solid only the trigger volumes; the colliders of
    // bodies are few and all looked at (a swept one's own box says nothing of its path). They come
    // in table order, so that events come in the same order whatever the grid holds.
    state.BeginQuery();
    if (trigger) state.ListStatics(kSolidGrid, reach);
    state.ListStatics(kTriggerGrid, reach);
    for (const int j : trigger ? state.movingLive : state.movingTriggers) state.candidates.push_back(j);
    state.EndQuery();
    for (const int j : state.candidates) {
      const StepState::Entry& y = state.table[j];
      if (j == i || y.body == x.body || (!trigger && !y.collider->isTrigger)) continue;
      if (y.body >= 0 && j < i) continue;  // two bodies' colliders: the pair was taken from y's side
      if (!LayersMeet(x.collider->layer, y.collider->layer) || !meet(x, y)) continue;
      const PairKey key{std::min(x.collider->id_, y.collider->id_),
                        std::max(x.collider->id_, y.collider->id_)};
      found.emplace_back(key, Pair{x.collider, y.collider});
    }
  }
  std::vector<std::pair<PairKey, Pair>>& now = state.sorted;
  now.assign(found.begin(), found.end());
  std::sort(now.begin(), now.end(), ByKey);

  // A pair that met last step and not this one has parted, unless one side is being destroyed:
  // a destroyed object leaves without a word, as it does everywhere else in the engine.
  for (const auto& [key, pair] : triggerPairs_)
    if (!HasKey(now, key) && !pair.first->destroyRequested() && !pair.second->destroyRequested())
      state.AddEvent(Kind::TriggerExit, pair.first, pair.second);
  for (const auto& [key, pair] : found) {
    if (!HasKey(triggerPairs_, key)) state.AddEvent(Kind::TriggerEnter, pair.first, pair.second);
    state.AddEvent(Kind::TriggerStay, pair.first, pair.second);
  }
  // Last step's list becomes the scratch of the next: both keep their memory.
  triggerPairs_.swap(now);
}

void PhysicsWorld::FindContacts(StepState& state) {
  auto keyOf = [&](const StepState::Contact& c) {
    const uint64_t self = state.table[c.self].collider->id_;
    const uint64_t other = state.table[c.other].collider->id_;
    return PairKey{std::min(self, other), std::max(self, other)};
  };
  auto listed = [](const std::vector<std::pair<PairKey, Pair>>& pairs, const PairKey& key) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const auto& entry) { return !(entry.first < key) && !(key < entry.first); });
  };
  // The pairs that touched during this step, in the order of their first touch.
  std::vector<std::pair<PairKey, Pair>>& touched = state.touched;
  touched.clear();
  for (const StepState::Contact& c : state.contacts)
    if (const PairKey key = keyOf(c); !listed(touched, key))
      touched.emplace_back(key, Pair{state.table[c.self].collider, state.table[c.other].collider});

  // In contact at the end of the step: those, and each pair that touched last step and still lies
  // within the slop (a ball resting against a board), which is the same contact going on.
  std::vector<std::pair<PairKey, Pair>>& now = state.touching;
  now.assign(touched.begin(), touched.end());
  for (const auto& [key, pair] : touchingPairs_) {
    if (listed(touched, key)) continue;
    const StepState::Entry& self = state.table[pair.first->slot_];
    const StepState::Entry& other = state.table[pair.second->slot_];
    if (!self.live || !other.live || self.shape.type != ColliderShape::Sphere) continue;
    if (SignedDistance(other.shape, self.shape.center) - self.shape.radius <= kContactSlop)
      now.emplace_back(key, pair);
  }
  std::sort(now.begin(), now.end(), ByKey);

  for (const auto& [key, pair] : touched) {
    if (HasKey(touchingPairs_, key)) continue;
    const StepState::Contact* front = nullptr;
    for (const StepState::Contact& c : state.contacts)
      if (!(keyOf(c) < key) && !(key < keyOf(c))) {
        front = &c;
        break;
      }
    const StepState::Entry& self = state.table[front->self];
    const StepState::Entry& other = state.table[front->other];
    StepState::Event& event = state.AddEvent(StepState::Kind::CollisionEnter, pair.first, pair.second);
    event.forFirst.collider = other.collider;
    event.forFirst.gameObject = &other.collider->gameObject();
    event.forFirst.rigidbody = other.body >= 0 ? state.bodies[other.body].body : nullptr;
    event.forFirst.relativeVelocity = front->relativeVelocity;
    event.forFirst.contacts.clear();
    event.forSecond.collider = self.collider;
    event.forSecond.gameObject = &self.collider->gameObject();
    event.forSecond.rigidbody = self.body >= 0 ? state.bodies[self.body].body : nullptr;
    event.forSecond.relativeVelocity = -front->relativeVelocity;
    event.forSecond.contacts.clear();
    for (const StepState::Contact& c : state.contacts) {
      if (keyOf(c) < key || key < keyOf(c)) continue;
      event.forFirst.contacts.push_back({c.point, c.normal, self.collider, other.collider});
      event.forSecond.contacts.push_back({c.point, -c.normal, other.collider, self.collider});
    }
  }
  // Last step's list becomes the scratch of the next: both keep their memory.
  touchingPairs_.swap(now);
}

//-------------------------------------------------------------------------------------------------
// [SECTION] World: dispatch
//-------------------------------------------------------------------------------------------------

namespace {

// Calls `call` on every enabled behaviour of the collider's object and, for a collider on a child
// of its body, of the body's object too. The receivers are listed before the first call, so a
// callback that adds components does not disturb the walk; nothing is freed before the frame ends.
template <class Call>
void Deliver(Collider& collider, Rigidbody* body, std::vector<Behaviour*>& receivers, Call&& call) {
  receivers.clear();
  auto collect = [&receivers](const GameObject& object) {
    for (const auto& component : object.components())
      if (auto* behaviour = AsBehaviour(component.get())) receivers.push_back(behaviour);
  };
  collect(collider.gameObject());
  if (body != nullptr && &body->gameObject() != &collider.gameObject()) collect(body->gameObject());
  for (Behaviour* behaviour : receivers)
    if (behaviour->isActiveAndEnabled()) call(*behaviour);
}

}  // namespace

// Each event reaches the second side (the trigger or the static collider, as a rule) first, then
// the body's side, each with the other's collider.
void PhysicsWorld::Dispatch(StepState& state) {
  using Kind = StepState::Kind;
  std::vector<Behaviour*>& receivers = receivers_;
  for (size_t k = 0; k < state.eventCount; ++k) {
    StepState::Event& event = state.events[k];
    Collider& first = *event.first;
    Collider& second = *event.second;
    switch (event.kind) {
      case Kind::TriggerExit:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnTriggerExit(first); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnTriggerExit(second); });
        break;
      case Kind::TriggerEnter:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnTriggerEnter(first); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnTriggerEnter(second); });
        break;
      case Kind::TriggerStay:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnTriggerStay(first); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnTriggerStay(second); });
        break;
      case Kind::CollisionEnter:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnCollisionEnter(event.forSecond); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnCollisionEnter(event.forFirst); });
        break;
    }
  }
}

}  // namespace tl
