// The match checker of the fuzz targets and the soak: after every frame on the match scene it checks
// what must hold whatever the players press. The ball's owner is none, or a live player or hand of
// this scene; neither score falls during a match; the clock only counts up, a second a frame at
// most, and stops on the whistle at 2701 with play stopped and the half's dialog up; at most one
// throw-in or corner is pending; no object is destroyed twice; every player stands inside the
// stadium's boards. It never touches the game but for a witness component on every object, which
// counts that object's destruction.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tl {

class Engine;

class MatchInvariants {
 public:
  explicit MatchInvariants(Engine& engine);
  ~MatchInvariants();
  MatchInvariants(const MatchInvariants&) = delete;
  MatchInvariants& operator=(const MatchInvariants&) = delete;

  // After each frame; frames on other scenes are skipped.
  void AfterFrame();
  // What broke, one line each, with the frame it first broke in (each kind of fault once).
  const std::vector<std::string>& faults() const { return faults_; }
  bool ok() const { return faults_.empty(); }
  int framesChecked() const { return framesChecked_; }
  // A new engine on the same match record (the app started again).
  void Rebind(Engine& engine);

  struct Witnessed;  // the destructions seen, shared with the witnesses

 private:
  void Fault(const std::string& kind, const std::string& detail);

  Engine* engine_;
  std::shared_ptr<Witnessed> witnessed_;
  std::vector<std::string> faults_;
  std::vector<std::string> kinds_;
  int framesChecked_ = 0;
  int frame_ = 0;
  int loads_ = -1;
  int lastTime_ = -1;  // GameTime at the last frame of this load; -1 on a fresh load
  bool lastFirstHalf_ = true;
  int lastGoals_[2] = {0, 0};
};

}  // namespace tl
