// The base of every game behaviour. The engine calls these, all empty by default:
//   1. Awake       when the object is created active (or first activated); once.
//   2. OnEnable    when the behaviour becomes enabled on an active object (after Awake).
//   3. Start       once, at the start of the first frame in which it is enabled; before its first
//                  FixedUpdate or Update. A behaviour created disabled starts when first enabled.
//   4. FixedUpdate every fixed step (0.02 s of game time), before the physics step.
//   5. OnTriggerEnter/Stay/Exit, OnCollisionEnter   after the physics step that found them.
//   6. Update      once per frame, after input.
//   7. LateUpdate  once per frame, after routines and delayed calls.
//   8. OnGUI       once per frame, in the GUI pass.
//   9. OnPointer*  from touches on the object's screen element, after input.
//  10. OnDisable   when disabled or its object deactivated; OnDestroy when freed (only if awoken).
// Disabled behaviours get no frame, step or GUI callbacks. Trigger and collision callbacks reach
// enabled behaviours of active objects. Routines survive disabling but end with the object.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/maths.h"
#include "platform/routine.h"

namespace tl {

class Collider;
struct Collision;
class Time;
class Log;
class Random;

struct PointerEventData {
  int fingerId = 0;
  Vector2 position{0.0f};  // pixels from the bottom left
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and awake.
  bool isActiveAndEnabled() const { return enabled_ && awoken_ && !destroyRequested() && objectActive(); }
  bool started() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The four frame callbacks (FixedUpdate, Update, LateUpdate, OnGUI) are private, below.
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerUpAsButton(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}

  // Routines run side by side; they end with the object (deactivated or destroyed), not on disable.
  // On an inactive object StartCoroutine refuses with a log line and returns 0; the routine never runs.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls of an operation registered with RegisterInvocable; dropped with the object.
  void Invoke(const std::string& name, float seconds);
  void InvokeRepeating(const std::string& name, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  // Runs the registered operation now; false when there is none by that name.
  bool CallInvocable(std::string_view name);
  bool HasInvocable(std::string_view name) const { return invocables_.find(name) != invocables_.end(); }

  // Which frame callbacks the engine found to be the empty base versions (kLacks* bits).
  static constexpr unsigned kLacksFixedUpdate = 1u << 0;
  static constexpr unsigned kLacksUpdate = 1u << 1;
  static constexpr unsigned kLacksLateUpdate = 1u << 2;
  static constexpr unsigned kLacksOnGUI = 1u << 3;
  unsigned lacks() const { return lacks_; }

  // The engine services this behaviour's object belongs to.
  Time& time() const;
  Log& log() const;
  Random& random() const;

 protected:
  Behaviour() { isBehaviour_ = true; }
  // A copy (Component::Clone) takes the enabled flag only: its lifecycle starts afresh, and its
  // operations stay bound to itself as its own constructor registered them.
  Behaviour& operator=(const Behaviour& other) {
    enabled_ = other.enabled_;
    return *this;
  }
  // Registers an operation that Invoke and controls bound by name can call. Call in the constructor.
  void RegisterInvocable(const std::string& name, std::function<void()> operation);

 private:
  // The four frame callbacks. Their base versions tell the engine that the behaviour has none, so
  // it leaves that phase's list and costs nothing there from then on: an override that called
  // them would drop its behaviour from the phase after one frame. So they are private. A behaviour
  // overrides them (as public as it likes) but cannot call these, and `Behaviour::Update()` in an
  // override fails to compile. Only the engine, which runs the phases, calls them on a Behaviour.
  virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
  virtual void Update() { lacks_ |= kLacksUpdate; }
  virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
  virtual void OnGUI() { lacks_ |= kLacksOnGUI; }

  friend class Engine;
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable was called and OnDisable not since
  bool started_ = false;
  unsigned lacks_ = 0;
  std::map<std::string, std::function<void()>, std::less<>> invocables_;
};

// The component as a behaviour, nullptr when it is none.
inline Behaviour* AsBehaviour(Component* component) {
  return component != nullptr && component->isBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
}

}  // namespace tl
