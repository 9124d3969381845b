// The single behaviour of type T, found or made on first use and kept across scene loads. Derive
// T from MonoSingleton<T>; a T that overrides Awake calls MonoSingleton<T>::Awake first. A second
// T woken while one exists destroys its own object, so scenes may each carry one without doubling.
#pragma once

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "util/type_name.h"

namespace tl {

template <class T>
class MonoSingleton : public Behaviour {
 public:
  // The kept instance: the one already known, else any active T in `scene`, else a new object
  // named after T (without namespaces) carrying a new T. Its object survives scene loads.
  static T& Instance(Scene& scene) {
    static_cast<void>(&kReset);
    if (!_instance) {
      T* found = scene.FindObjectOfType<T>();
      if (found == nullptr) {
        GameObject& object = scene.CreateObject(TypeShortName<T>());
        found = &object.AddComponent<T>();
      }
      _instance = found;
      scene.DontDestroyOnLoad(found->gameObject());
    }
    return *_instance;
  }

  // Class-wide; none until the first Instance or the first T woken, and again once its object is gone.
  static inline Ref<T> _instance;

  void Awake() override {
    static_cast<void>(&kReset);
    if (!_instance) {
      _instance = static_cast<T*>(this);
      scene().DontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
      scene().Destroy(gameObject());
    }
  }

 protected:
  MonoSingleton() = default;

 private:
  static inline const StaticReset kReset{[] { _instance.reset(); }};
};

}  // namespace tl
