// The animation-state controller: named states, each showing one clip of its object's Animation,
// and transitions between them that the game steers with real-valued parameters (SetFloat). The
// controller itself is plain data shared by every Animator that uses it; each Animator keeps its
// own parameter values and current state. Callbacks: Start (enters the first state), LateUpdate
// (takes at most one transition a frame, after the game's updates set the parameters).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace tl {

enum class AnimatorConditionMode {
  Greater,  // holds while the parameter is above the threshold
  Less,     // holds while the parameter is below the threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::Greater;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // a state's name; "" is any state (never into the state it already is in)
  std::string to;
  // All must hold. With none the transition waits for the state's clip to play to its end.
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  std::string clip;    // a clip of the object's Animation; "" shows nothing new
  float speed = 1.0f;  // playback rate of the clip in this state
};

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    float defaultValue = 0.0f;
  };

  std::vector<Parameter> parameters;
  std::vector<AnimatorState> states;            // the first one is where every Animator starts
  std::vector<AnimatorTransition> transitions;  // tried in this order

  AnimatorController& AddParameter(const std::string& name, float defaultValue = 0.0f);
  AnimatorController& AddState(const std::string& name, const std::string& clip, float speed = 1.0f);
  AnimatorController& AddTransition(const std::string& from, const std::string& to,
                                    std::vector<AnimatorCondition> conditions = {});

  const AnimatorState* FindState(const std::string& name) const;
  // What is wrong with it, one line each: no states, a name used twice, a transition to or from an
  // unknown state, a condition on an unknown parameter. Empty when it is sound.
  std::vector<std::string> Problems() const;
};

class Animator final : public Behaviour {
 public:
  std::shared_ptr<const AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;  // multiplies the speed of every state

  // Sets a parameter of the controller. An unknown name changes nothing, is logged once and
  // returns false.
  bool SetFloat(const std::string& name, float value);
  // Its value, or 0 for an unknown name.
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // The state shown now; "" before the first state is entered or without a controller.
  const std::string& currentState() const { return current_; }
  // Goes to a state at once, whatever the transitions say; false (and logged) for an unknown name.
  bool Play(const std::string& stateName);

  void Start() override;
  void LateUpdate() override;

 private:
  // Parameter values follow the controller in use: a new controller starts from its defaults.
  void Bind();
  void Enter(const AnimatorState& state);
  bool Holds(const AnimatorTransition& transition) const;
  void Report(const std::string& key, const std::string& message);

  std::shared_ptr<const AnimatorController> bound_;
  std::map<std::string, float> values_;
  std::string current_;
  std::set<std::string> reported_;
};

}  // namespace tl
