// The single object of a plain class T, made with T's parameterless constructor on first use and
// the same ever after (until a fresh run of the app). Derive T from SimpleSingleton<T>; a T with a
// private constructor names SimpleSingleton<T> a friend.
#pragma once

#include <memory>

#include "platform/static_state.h"

namespace tl {

template <class T>
class SimpleSingleton {
 public:
  static T& Instance() {
    static_cast<void>(&kReset);
    if (!_instance) _instance.reset(new T());
    return *_instance;
  }

 protected:
  SimpleSingleton() = default;
  static inline std::unique_ptr<T> _instance;  // class-wide

 private:
  static inline const StaticReset kReset{[] { _instance.reset(); }};
};

}  // namespace tl
