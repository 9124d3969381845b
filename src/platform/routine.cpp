#include "platform/routine.h"

#include <algorithm>
#include <cassert>

#include "platform/behaviour.h"
#include "platform/time.h"

namespace tl {

namespace {
// Waits are given in float seconds and frames add up in double: a wait that ends on a frame's
// time to within this counts as over, so 0.3 s at 0.1 s frames takes three frames, not four.
constexpr double kDueTolerance = 1e-5;  // seconds
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  Routine::promise_type& promise = h.promise();
  assert(promise.scheduler != nullptr && "Routines must be started with StartCoroutine");
  promise.resumeAt = promise.scheduler->now() + seconds;
  promise.suspendedFrame = promise.scheduler->frame();
}

Scheduler::~Scheduler() {
  Clear();
}

double Scheduler::now() const {
  return time_.timeAsDouble;
}
int64_t Scheduler::frame() const {
  return time_.frameCount;
}

RoutineId Scheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  handle.promise().scheduler = this;
  const RoutineId id = nextId_++;
  routines_.push_back({id, &owner, owner.weak_from_this(), handle, false, false});
  // A routine runs at once up to its first wait, as if called.
  Resume(routines_.size() - 1);
  return id;
}

void Scheduler::Resume(size_t index) {
  routines_[index].running = true;
  Routine::Handle handle = routines_[index].handle;
  handle.resume();
  // The vector may have grown during the resume: find the entry again by index (it only grows).
  routines_[index].running = false;
  if (handle.done()) routines_[index].cancelled = true;
}

void Scheduler::Stop(RoutineId id) {
  for (Entry& e : routines_)
    if (e.id == id) e.cancelled = true;
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (Entry& e : routines_)
    if (e.owner == &owner) e.cancelled = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [id](const Entry& e) { return e.id == id && !e.cancelled && !e.alive.expired(); });
}

size_t Scheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(
      routines_.begin(), routines_.end(), [](const Entry& e) { return !e.cancelled && !e.alive.expired(); }));
}

void Scheduler::Invoke(Behaviour& owner, const std::string& name, float delay, float repeatRate) {
  assert(owner.HasInvocable(name) &&
         "Invoke of an operation the behaviour never registered with RegisterInvocable");
  delayed_.push_back(
      {&owner, owner.weak_from_this(), name, now() + std::max(delay, 0.0f), repeatRate, frame(), false});
}

void Scheduler::CancelInvoke(const Behaviour& owner) {
  for (Delayed& d : delayed_)
    if (d.owner == &owner) d.cancelled = true;
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string& name) {
  for (Delayed& d : delayed_)
    if (d.owner == &owner && d.name == name) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return d.owner == &owner && d.name == name && !d.cancelled && !d.alive.expired();
  });
}

void Scheduler::RunDue() {
  const double t = now() + kDueTolerance;
  const int64_t f = frame();
  // Routines first, in the order they were started; those started during this phase wait their turn.
  const size_t routineCount = routines_.size();
  for (size_t i = 0; i < routineCount; ++i) {
    Entry& e = routines_[i];
    if (e.cancelled || e.alive.expired()) continue;
    const Routine::promise_type& promise = e.handle.promise();
    if (promise.suspendedFrame < f && promise.resumeAt <= t) Resume(i);
  }
  // Then delayed calls. A call may schedule more; those are looked at next frame.
  const size_t delayedCount = delayed_.size();
  for (size_t i = 0; i < delayedCount; ++i) {
    if (delayed_[i].cancelled || delayed_[i].alive.expired()) continue;
    if (delayed_[i].scheduledFrame >= f || delayed_[i].dueAt > t) continue;
    auto keepAlive = delayed_[i].alive.lock();
    auto* owner = const_cast<Behaviour*>(delayed_[i].owner);
    // A member copy: the call may schedule more and move the list, and the copy keeps its memory.
    callName_.assign(delayed_[i].name);
    const std::string& name = callName_;
    if (delayed_[i].repeatRate > 0.0f) {
      delayed_[i].dueAt += delayed_[i].repeatRate;
      if (delayed_[i].dueAt <= t) delayed_[i].dueAt = t + delayed_[i].repeatRate;
    } else {
      delayed_[i].cancelled = true;
    }
    owner->CallInvocable(name);
  }
  Sweep();
}

void Scheduler::Sweep() {
  for (Entry& e : routines_)
    if (!e.running && (e.cancelled || e.alive.expired()) && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || d.alive.expired(); });
}

void Scheduler::Clear() {
  for (Entry& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  delayed_.clear();
}

}  // namespace tl
