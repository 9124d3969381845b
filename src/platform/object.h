// The root of everything the engine owns (objects and components) and the weak handle that refers
// to it. A handle to a destroyed object or component reads as none; nothing else owns them.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace tl {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
};

// A weak reference to an engine object or component. It never keeps its target alive: once the
// target is destroyed (at the end of the frame in which Destroy was asked) it reads as none.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a live object or component (or nullptr). The target must be owned by the engine.
  Ref(T* target) {
    if (target != nullptr) {
      ptr_ = std::shared_ptr<T>(target->shared_from_this(), target);
      raw_ = target;
    }
  }
  Ref(const std::shared_ptr<T>& target) : ptr_(target), raw_(target.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    if (std::shared_ptr<U> locked = other.lock()) {
      ptr_ = std::shared_ptr<T>(locked, locked.get());
      raw_ = locked.get();
    }
  }

  // The target, or nullptr once it is destroyed. Valid until the end of the current frame. Asking
  // whether the target is still owned is enough (no lock): everything runs on the main thread.
  T* get() const { return ptr_.expired() ? nullptr : raw_; }
  T* operator->() const {
    T* target = get();
    assert(target != nullptr && "Ref is none: test it before use, its target was destroyed or never set");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  std::shared_ptr<T> lock() const { return ptr_.lock(); }
  void reset() {
    ptr_.reset();
    raw_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // the target while ptr_ has not expired
};

}  // namespace tl
