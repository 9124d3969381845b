// The broad phase: the world's table of colliders and the grid its static colliders are filed in,
// kept up to date from step to step, and the queries that list what a box could meet (see
// physics_grid.h).
#include "platform/physics_grid.h"

#include <cassert>
#include <cmath>

#include "platform/game_object.h"

namespace tl {

using physics::BoundsOverlap;
using physics::CellRange;
using physics::kGridCell;
using physics::kGridCells;
using physics::kSolidGrid;
using physics::kTriggerGrid;
using physics::MakeShape;

namespace {

// Beyond the grid everything falls into the edge cells, so a collider far off the pitch is still
// found; so is one whose box reaches to infinity.
int CellOf(float v) {
  const float cell = std::floor(v / kGridCell) + static_cast<float>(kGridCells / 2);
  if (!(cell > 0.0f)) return 0;  // a NaN too: such a box overlaps nothing anyway
  if (cell >= static_cast<float>(kGridCells - 1)) return kGridCells - 1;
  return static_cast<int>(cell);
}

CellRange CellsOf(const Bounds& b) {
  return {CellOf(b.min.x), CellOf(b.max.x), CellOf(b.min.z), CellOf(b.max.z)};
}

template <class Visit>
void ForEachCell(const CellRange& cells, Visit&& visit) {
  assert(cells.x0 >= 0 && cells.x1 < kGridCells && cells.z0 >= 0 && cells.z1 < kGridCells);
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z) visit(x * kGridCells + z);
}

}  // namespace

void PhysicsWorld::StepState::List(const std::vector<Collider*>& colliders) {
  for (auto& grid : grids)
    for (std::vector<int>& cell : grid) cell.clear();
  table.clear();
  statics.clear();
  attached.clear();
  for (Collider* collider : colliders) {
    const int slot = static_cast<int>(table.size());
    collider->slot_ = slot;
    Entry& entry = table.emplace_back();
    entry.collider = collider;
    entry.object = &collider->gameObject();
    entry.transform = &collider->transform();
    entry.type = collider->shape();
    entry.attached = collider->body_ != nullptr;
    (entry.attached ? attached : statics).push_back(slot);
  }
  seen.assign(table.size(), 0);
  query = 0;
  for (auto* moving : {&movingLive, &movingSolids, &movingTriggers, &bodyLive})
    moving->reserve(attached.size());
}

void PhysicsWorld::StepState::Unfile(int slot) {
  Entry& e = table[slot];
  if (e.grid < 0) return;
  ForEachCell(e.cells, [&](int cell) {
    std::vector<int>& listed = grids[e.grid][cell];
    listed.erase(std::find(listed.begin(), listed.end(), slot));
  });
  e.grid = -1;
}

void PhysicsWorld::StepState::File(int slot, int grid, const CellRange& cells) {
  Entry& e = table[slot];
  ForEachCell(cells, [&](int cell) { grids[grid][cell].push_back(slot); });
  e.grid = static_cast<int8_t>(grid);
  e.cells = cells;
}

void PhysicsWorld::StepState::Refresh(int slot) {
  Entry& e = table[slot];
  const Collider& c = *e.collider;
  if (!c.enabled || c.destroyRequested() || !e.object->activeInHierarchy()) {  // Collider::isLive
    if (e.live) Unfile(slot);
    e.live = false;
    return;
  }
  const int grid = c.isTrigger ? kTriggerGrid : kSolidGrid;
  const bool sameShape = e.live && e.transform->worldStamp() <= e.stamp && SameInputs(e, c);
  if (sameShape && grid == e.grid) return;
  if (!sameShape) {
    e.shape = MakeShape(c);
    e.stamp = std::max<uint64_t>(Transform::latestStamp(), 1);
    KeepInputs(e, c);
  }
  const CellRange cells = CellsOf(e.shape.bounds);
  if (grid != e.grid || !(cells == e.cells)) {
    Unfile(slot);
    File(slot, grid, cells);
  }
  e.live = true;
}

void PhysicsWorld::StepState::ListStatics(int grid, const Bounds& reach) {
  ForEachCell(CellsOf(reach), [&](int cell) {
    for (const int slot : grids[grid][cell]) {
      if (seen[slot] == query) continue;  // met in another cell already
      seen[slot] = query;
      if (BoundsOverlap(reach, table[slot].shape.bounds)) candidates.push_back(slot);
    }
  });
}

void PhysicsWorld::StepState::ListSolids(const Bounds& reach) {
  BeginQuery();
  ListStatics(kSolidGrid, reach);
  for (const int slot : movingSolids)
    if (BoundsOverlap(reach, table[slot].shape.bounds)) candidates.push_back(slot);
  EndQuery();
}

}  // namespace tl
