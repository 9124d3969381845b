// Routines: C++20 coroutines that wait in game time and go on later, owned by the behaviour that
// started them. `co_await Wait(0.3f)` waits scaled seconds; `co_await NextFrame()` one frame.
// A routine runs at once up to its first wait; the scheduler resumes it after the frame's updates.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/coroutine_compat.h"

namespace tl {

class Scheduler;
class Behaviour;

using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    double resumeAt = 0.0;        // scaled engine time at which the wait is over
    int64_t suspendedFrame = -1;  // a routine never resumes in the frame it suspended in
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitable: resume once `seconds` of scaled game time have passed (at the earliest next frame).
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitForSeconds Wait(float seconds) {
  return WaitForSeconds{seconds};
}
// Awaitable: resume in the next frame's routine phase.
inline WaitForSeconds NextFrame() {
  return WaitForSeconds{0.0f};
}

// Owns every running routine and every pending delayed call of an engine.
class Scheduler {
 public:
  explicit Scheduler(const class Time& time) : time_(time) {}
  ~Scheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  // Ends the routines of one behaviour (its object was deactivated or destroyed).
  void StopAll(const Behaviour& owner);
  bool IsRunning(RoutineId id) const;
  size_t runningCount() const;

  // Calls `owner`'s invocable `name` after `delay` seconds, then every `repeatRate` seconds if > 0.
  void Invoke(Behaviour& owner, const std::string& name, float delay, float repeatRate);
  void CancelInvoke(const Behaviour& owner);
  void CancelInvoke(const Behaviour& owner, const std::string& name);
  bool IsInvoking(const Behaviour& owner, const std::string& name) const;

  // The frame's routine phase: resumes the routines whose wait is over, then fires due delayed calls.
  void RunDue();
  // Ends everything (the engine is shutting down).
  void Clear();

  double now() const;
  int64_t frame() const;

 private:
  struct Entry {
    RoutineId id = 0;
    const Behaviour* owner = nullptr;
    std::weak_ptr<class Object> alive;
    Routine::Handle handle;
    bool cancelled = false;
    bool running = false;
  };
  struct Delayed {
    const Behaviour* owner = nullptr;
    std::weak_ptr<class Object> alive;
    std::string name;
    double dueAt = 0.0;
    float repeatRate = 0.0f;
    int64_t scheduledFrame = 0;
    bool cancelled = false;
  };
  void Resume(size_t index);
  void Sweep();

  const class Time& time_;
  RoutineId nextId_ = 1;
  std::vector<Entry> routines_;
  std::vector<Delayed> delayed_;
  std::string callName_;  // the name of the delayed call being made
};

}  // namespace tl
