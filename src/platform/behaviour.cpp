/*
 * Hands a behaviour's routines and delayed calls to the engine's scheduler, and keeps the map from
 * names to operations that CallInvocable runs.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"

namespace tl {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Set before the scene is told, so whatever it runs in response already reads the new value from
  // enabled().
  enabled_ = enabled;
  scene().OnEnabledChanged(*this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  // An inactive object's routines would end at once anyway; refusing says so where it happens.
  if (!gameObject().activeInHierarchy()) {
    log().Warning("Routine not started: object '" + gameObject().name() + "' is inactive");
    return 0;
  }
  return engine().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
  engine().scheduler().Stop(id);
}
void Behaviour::StopAllCoroutines() {
  engine().scheduler().StopAll(*this);
}

void Behaviour::Invoke(const std::string& name, float seconds) {
  // The zero repeat rate is all that sets this apart from InvokeRepeating, which given a rate of 0
  // makes the same scheduler call.
  engine().scheduler().Invoke(*this, name, seconds, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& name, float seconds, float repeatRate) {
  engine().scheduler().Invoke(*this, name, seconds, repeatRate);
}

void Behaviour::CancelInvoke() {
  engine().scheduler().CancelInvoke(*this);
}
void Behaviour::CancelInvoke(const std::string& name) {
  engine().scheduler().CancelInvoke(*this, name);
}
bool Behaviour::IsInvoking(const std::string& name) const {
  return engine().scheduler().IsInvoking(*this, name);
}

bool Behaviour::CallInvocable(std::string_view name) {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  auto found = invocables_.find(name);
  if (found == invocables_.end()) return false;
  found->second();
  return true;
}

void Behaviour::RegisterInvocable(const std::string& name, std::function<void()> operation) {
  // A name registered again replaces its earlier operation, and later calls by that name run the
  // new one.
  invocables_[name] = std::move(operation);
}

Time& Behaviour::time() const {
  return engine().time();
}
Log& Behaviour::log() const {
  return engine().log();
}
Random& Behaviour::random() const {
  return engine().random();
}

}  // namespace tl
