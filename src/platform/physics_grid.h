// The physics world's table of colliders, the grid over the pitch its static colliders are filed
// in (the broad phase), and the lists one step works on: what the step, the trigger and contact
// search and the dispatch share. Internal to the world (physics*.cpp); not part of the engine's
// interface.
//
// Every registered collider has an entry in the world's table, in the order of registration. That
// order is the one every query answers in, so whatever the grid hands a query, ties between
// touches, push-outs and the order of the callbacks come out as if each collider were looked at in
// turn. A static collider keeps its shape from step to step and sits in the cells of a uniform grid
// over the pitch (x and z), one grid for solids and one for triggers. Each step checks it for what
// could change its shape or take it out (its transform or a parent's moved, its size or centre
// changed, disabled, deactivated, destroyed, turned to or from a trigger) and files it again only
// then. The colliders of bodies are made again every step; a match has only a few.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics.h"
#include "platform/physics_geometry.h"

namespace tl {

namespace physics {

inline constexpr int kMaxSweepsPerStep =
    4;  // contacts one body resolves per step; the rest of its move is dropped
inline constexpr float kGridCell = 8.0f;  // units: the side of a cell of the grid
inline constexpr int kGridCells = 24;     // cells along x and along z, centred on the middle of the pitch
inline constexpr int kSolidGrid = 0;
inline constexpr int kTriggerGrid = 1;

// The cells a box reaches, first to last along x and along z.
struct CellRange {
  int x0 = 0;
  int x1 = -1;
  int z0 = 0;
  int z1 = -1;
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

}  // namespace physics

// What the world keeps of its colliders and what one step works on. Indices into the table, not
// pointers, tie the lists together. Everything lives from step to step so that its memory is
// reused and a steady step allocates nothing.
struct PhysicsWorld::StepState {
  // What every step reads of a static collider comes first, in one cache line.
  struct alignas(64) Entry {
    Collider* collider = nullptr;
    const GameObject* object = nullptr;  // the collider's, kept so that a refresh reads less
    const Transform* transform = nullptr;
    // A static collider: what its shape was made from.
    uint64_t stamp = 0;  // Transform::latestStamp() when the shape was made
    Vector3 center{0.0f};
    Vector3 dimensions{0.0f};  // a box's size; a sphere's (radius, 0, 0); a capsule's (radius, height, axis)
    bool live = false;         // takes part in this step
    int8_t grid = -1;          // kSolidGrid or kTriggerGrid while filed there; -1 while in neither
    ColliderShape type = ColliderShape::Sphere;
    bool attached = false;     // on a body: its shape is made every step; else static, kept and filed
    int body = -1;             // index into `bodies`; -1 for a static collider or one whose body is out
    physics::CellRange cells;  // where it is filed
    physics::Shape shape;
  };
  struct Body {
    Rigidbody* body = nullptr;
    bool dynamic = false;
    int sweep = -1;             // the solid sphere swept for this body (index into `table`), -1 if none
    std::vector<Vector3> path;  // dynamic bodies: their position at the start, at each contact, at the end
  };
  struct Contact {
    int self = -1;   // the body's collider (index into `table`)
    int other = -1;  // what it touched
    Vector3 point{0.0f};
    Vector3 normal{0.0f};            // from the other towards the body
    Vector3 relativeVelocity{0.0f};  // the other's velocity minus the body's, before the impact
  };
  enum class Kind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
  struct Event {
    Kind kind = Kind::TriggerEnter;
    Collider* first = nullptr;  // the body's side
    Collider* second = nullptr;
    Collision forFirst;   // collisions only: what the first side's behaviours receive
    Collision forSecond;  // and the second's
  };

  // ---- kept between steps
  std::vector<Entry> table;   // every registered collider, in registration order
  std::vector<int> statics;   // the entries without a body
  std::vector<int> attached;  // the entries on a body
  std::vector<int> grids[2][physics::kGridCells * physics::kGridCells];  // filed by cell: solids, triggers
  std::vector<uint32_t> seen;  // per entry: the query that last listed it
  uint32_t query = 0;

  // ---- made again every step
  std::vector<Body> bodies;  // the first `bodyCount` take part; every entry keeps its path's memory
  size_t bodyCount = 0;
  std::vector<int> movingLive;      // the live attached entries
  std::vector<int> movingSolids;    // ... that are solid
  std::vector<int> movingTriggers;  // ... that are triggers
  std::vector<int> bodyLive;        // the live entries whose body takes part
  std::vector<Contact> contacts;
  std::vector<Event> events;  // the first `eventCount` are this step's; the rest keep their memory
  size_t eventCount = 0;
  // Pairs found by this step: triggers in the order found and the same sorted by key, solid pairs
  // in the order first touched and those in contact at its end sorted by key (scratch).
  std::vector<std::pair<PairKey, Pair>> found;
  std::vector<std::pair<PairKey, Pair>> sorted;
  std::vector<std::pair<PairKey, Pair>> touched;
  std::vector<std::pair<PairKey, Pair>> touching;
  std::vector<int> candidates;  // what one query found, in table order

  // Room for what a busy step of a match needs, so that even the first such step allocates nothing.
  StepState() {
    constexpr size_t kPairs = 32;
    constexpr size_t kEvents = 32;
    constexpr size_t kContacts = 16;
    constexpr size_t kCandidates = 64;
    for (auto* pairs : {&found, &sorted, &touched, &touching}) pairs->reserve(kPairs);
    contacts.reserve(kContacts);
    candidates.reserve(kCandidates);
    events.resize(kEvents);
    for (Event& event : events) {
      event.forFirst.contacts.reserve(physics::kMaxSweepsPerStep);
      event.forSecond.contacts.reserve(physics::kMaxSweepsPerStep);
    }
  }

  void Clear() {
    contacts.clear();
    eventCount = 0;
  }
  bool swept(const Entry& e) const { return e.body >= 0 && bodies[e.body].path.size() >= 2; }

  Event& AddEvent(Kind kind, Collider* first, Collider* second) {
    if (eventCount == events.size()) events.emplace_back();
    Event& event = events[eventCount++];
    event.kind = kind;
    event.first = first;
    event.second = second;
    return event;
  }

  // Lists every collider again, from the world's registration list; the statics are filed on the
  // next refresh.
  void List(const std::vector<Collider*>& colliders);

  static Vector3 Dimensions(ColliderShape type, const Collider& c) {
    switch (type) {
      case ColliderShape::Sphere:
        return {static_cast<const SphereCollider&>(c).radius, 0.0f, 0.0f};
      case ColliderShape::Box:
        return static_cast<const BoxCollider&>(c).size;
      case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return {capsule.radius, capsule.height, static_cast<float>(capsule.direction)};
      }
    }
    return Vector3(0.0f);
  }
  static bool SameInputs(const Entry& e, const Collider& c) {
    return c.center == e.center && Dimensions(e.type, c) == e.dimensions;
  }
  static void KeepInputs(Entry& e, const Collider& c) {
    e.center = c.center;
    e.dimensions = Dimensions(e.type, c);
  }

  // Takes a static collider's entry out of the grid it is filed in, or files it in the cells given.
  void Unfile(int slot);
  void File(int slot, int grid, const physics::CellRange& cells);

  // Brings a static collider's entry up to date: out of the grid when it no longer takes part; its
  // shape made again, and filed again where it now lies, when anything it is made from changed.
  void Refresh(int slot);

  // A query: `candidates` lists, each once and in table order, the static colliders of the grids
  // asked for whose boxes overlap `reach`, and whatever the caller adds.
  void BeginQuery() {
    candidates.clear();
    if (++query == 0) {  // wrapped round: no mark may look like this query's
      std::fill(seen.begin(), seen.end(), 0u);
      query = 1;
    }
  }
  void ListStatics(int grid, const Bounds& reach);
  void EndQuery() { std::sort(candidates.begin(), candidates.end()); }

  // The solid colliders a sphere in `reach` could meet: statics and the colliders of bodies.
  void ListSolids(const Bounds& reach);
};

}  // namespace tl
