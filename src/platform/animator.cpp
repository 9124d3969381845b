/*
 * Steers the object's Animation through a controller's states, one clip change at a time.
 * SetFloat, Play, Start and LateUpdate each call Bind first, so the values and current state
 * belong to the controller set now before they are used. The game sets values with SetFloat,
 * LateUpdate tests them through Holds, and a state change from Start, LateUpdate or Play goes
 * through Enter, which records the state and starts its clip.
 */
#include "platform/animator.h"

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace tl {

// ---- controller ---------------------------------------------------------------

AnimatorController& AnimatorController::AddParameter(const std::string& name, float defaultValue) {
  parameters.push_back({name, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(const std::string& name, const std::string& clip,
                                                 float speed) {
  states.push_back({name, clip, speed});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
  // The names are stored unchecked, so transitions may be added before the states they join;
  // Problems checks them later.
  transitions.push_back({from, to, std::move(conditions)});
  return *this;
}

// The pointer leads into `states`, so adding a state may leave it dangling.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> problems;
  if (states.empty()) problems.push_back("the controller has no states");
  std::set<std::string> names;
  // insert().second is false for a name already in the set, so a name used three times gives two
  // lines.
  for (const AnimatorState& s : states)
    if (!names.insert(s.name).second) problems.push_back("state \"" + s.name + "\" is named twice");
  std::set<std::string> parameterNames;
  for (const Parameter& p : parameters)
    if (!parameterNames.insert(p.name).second)
      problems.push_back("parameter \"" + p.name + "\" is named twice");
  for (const AnimatorTransition& t : transitions) {
    // An empty `from` means any state and is not looked up.
    if (!t.from.empty() && names.count(t.from) == 0)
      problems.push_back("a transition leaves the unknown state \"" + t.from + "\"");
    if (names.count(t.to) == 0) problems.push_back("a transition enters the unknown state \"" + t.to + "\"");
    for (const AnimatorCondition& c : t.conditions)
      if (parameterNames.count(c.parameter) == 0)
        problems.push_back("a transition tests the unknown parameter \"" + c.parameter + "\"");
  }
  return problems;
}

// ---- animator -----------------------------------------------------------------

void Animator::Bind() {
  // Compares pointers, not contents: a parameter added to a controller already bound does not
  // reach values_.
  if (bound_ == runtimeAnimatorController) return;
  bound_ = runtimeAnimatorController;
  values_.clear();
  // The old name may mean nothing in the new controller. Empty, it makes the next Start or
  // LateUpdate enter the first state.
  current_.clear();
  if (bound_ == nullptr) return;
  // emplace keeps the first of two equal names, the same one GetFloat finds in its walk over the
  // defaults.
  for (const AnimatorController::Parameter& p : bound_->parameters) values_.emplace(p.name, p.defaultValue);
  for (const std::string& problem : bound_->Problems())
    Report(problem, "Animator on \"" + gameObject().name() + "\": " + problem);
}

bool Animator::SetFloat(const std::string& name, float value) {
  // Binding comes before the write; otherwise a value set just after a controller change would be
  // wiped by the next Bind.
  Bind();
  auto it = values_.find(name);
  if (it == values_.end()) {
    Report("parameter " + name,
           "Animator on \"" + gameObject().name() + "\": parameter \"" + name + "\" does not exist");
    return false;
  }
  it->second = value;
  return true;
}

float Animator::GetFloat(const std::string& name) const {
  // Values bound to another controller than the one set now are that controller's; read defaults.
  if (bound_ != runtimeAnimatorController) {
    if (runtimeAnimatorController != nullptr)
      for (const AnimatorController::Parameter& p : runtimeAnimatorController->parameters)
        if (p.name == name) return p.defaultValue;
    return 0.0f;
  }
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

bool Animator::HasParameter(const std::string& name) const {
  if (runtimeAnimatorController == nullptr) return false;
  for (const AnimatorController::Parameter& p : runtimeAnimatorController->parameters)
    if (p.name == name) return true;
  return false;
}

bool Animator::Play(const std::string& stateName) {
  Bind();
  const AnimatorState* state = bound_ != nullptr ? bound_->FindState(stateName) : nullptr;
  if (state == nullptr) {
    Report("state " + stateName,
           "Animator on \"" + gameObject().name() + "\": no state \"" + stateName + "\"");
    return false;
  }
  // Naming the current state is allowed and starts its clip again.
  Enter(*state);
  return true;
}

void Animator::Start() {
  Bind();
  // A state already chosen through Play before Start is kept.
  if (bound_ != nullptr && current_.empty() && !bound_->states.empty()) Enter(bound_->states.front());
}

void Animator::LateUpdate() {
  Bind();
  if (bound_ == nullptr || bound_->states.empty()) return;
  // Reached when the controller was changed since the last entry. Transitions wait for the next
  // frame.
  if (current_.empty()) {
    Enter(bound_->states.front());
    return;
  }
  for (const AnimatorTransition& t : bound_->transitions) {
    if (!t.from.empty() && t.from != current_) continue;
    // Without this an any-state transition would restart its own target's clip every frame while
    // its conditions hold. One that names its state as both `from` and `to` is let through.
    if (t.to == current_ && t.from.empty()) continue;
    const AnimatorState* target = bound_->FindState(t.to);
    // A transition that cannot be taken does not block the ones after it.
    if (target == nullptr || !Holds(t)) continue;
    Enter(*target);
    return;
  }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
  if (transition.conditions.empty()) {
    // No conditions: leave once the state's clip has played out (a looping clip never does).
    const AnimatorState* state = bound_->FindState(current_);
    const Animation* animation = gameObject().GetComponent<Animation>();
    // A state without a clip has no end to wait for, so it is left only by a transition with
    // conditions or by Play.
    return state != nullptr && animation != nullptr && !state->clip.empty() &&
           !animation->IsPlaying(state->clip);
  }
  for (const AnimatorCondition& c : transition.conditions) {
    auto it = values_.find(c.parameter);
    if (it == values_.end()) return false;
    // Both comparisons are strict: with a threshold of 0.5, a value of exactly 0.5 satisfies
    // neither mode.
    const bool holds =
        c.mode == AnimatorConditionMode::Greater ? it->second > c.threshold : it->second < c.threshold;
    if (!holds) return false;
  }
  return true;
}

void Animator::Enter(const AnimatorState& state) {
  // Set before the clip is looked at, so the state counts as entered even when there is nothing to
  // show.
  current_ = state.name;
  // The clip of the state before is left playing.
  if (state.clip.empty()) return;
  Animation* animation = gameObject().GetComponent<Animation>();
  if (animation == nullptr) {
    Report("no animation", "Animator on \"" + gameObject().name() +
                               "\": the object has no Animation to show \"" + state.clip + "\"");
    return;
  }
  // Entering a state shows its clip from the start, even when the last state used the same clip.
  animation->Stop(state.clip);
  // The rate is worked out only on entry: state speed 1.5 and animator speed 2 give 3, and a later
  // change of `speed` shows from the next state entered.
  if (animation->Play(state.clip)) (*animation)[state.clip].speed = state.speed * speed;
}

void Animator::Report(const std::string& key, const std::string& message) {
  // The key decides, not the message, and reported_ is not emptied by Bind, so a key stays silent
  // even under another controller.
  if (reported_.insert(key).second) log().Warning(message);
}

}  // namespace tl
