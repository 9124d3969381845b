// Goals shown again. With the replay option on, a goal is shown once more as soon as it is
// counted: its last 5 s from a broadcast camera beside the pitch, slowed from the shot until the
// ball is in the net, under a REPLAY badge; a tap skips it. At full time the dialog's WATCH GOALS
// plays the match's kept goals in order; a tap skips to the next, the back key returns to the
// dialog. While either shows, the engine holds the game: its clock, its record and its store do not
// move and none of its rules run, and the frame after carries on as if the replay never was.
// Callbacks: Start, Update (a replay ends as a frame begins), OnGUI (the scene's last: the hold
// starts once every other behaviour has had its frame), OnDestroy. Reads the goals through the recorder, the
// replay option and HalfIsOver.
#pragma once

#include <cstdint>
#include <functional>

#include "match/match_recorder.h"
#include "platform/behaviour.h"

namespace tl {

class GoalReplay final : public Behaviour {
 public:
  static constexpr float kSlowMotion = 0.3f;     // the shot and its flight at this speed
  static constexpr float kSlowBefore = 0.25f;    // seconds of footage before the shot, slowed too
  static constexpr float kSlowAfter = 0.4f;      // and after the ball went in
  static constexpr float kShotSpeedJump = 6.0f;  // units per second gained in one sample: a kick
  static constexpr const char* kBadge = "REPLAY";
  static constexpr const char* kSkipHint = "TAP TO SKIP";

  // How the scene shows a recorded moment: the footage's frame `frame`, `fraction` of the way to
  // the next one, `shownSeconds` of footage after the last call (0 on a footage's first frame).
  // `leave` puts the live scene back as it was. Set by the scene that builds the replay.
  std::function<void(const Footage& footage, int frame, float fraction, float shownSeconds)> show;
  std::function<void()> leave;

  // The one in the scene, or none.
  static GoalReplay* InScene(const Scene& scene);

  // Plays the kept goals from the first; false when none was kept.
  bool WatchHighlights();
  bool showing() const { return kind_ != Kind::None; }
  bool showingHighlights() const { return kind_ == Kind::Highlights; }
  // The game time of the footage shown now, for tests.
  float shownTime() const { return playhead_; }

  // The moment of a footage from which it is slowed: a little before the last kick before the
  // goal (a sample that gained kShotSpeedJump), or before its last second when none is found.
  static float SlowFrom(const Footage& footage);

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  enum class Kind { None, GoalReplay, Highlights };
  void Begin(Kind kind, const Footage& footage);
  // The decision to end, in a GUI pass; End, as the next frame's Update begins.
  void Finish();
  void End();
  // One held frame: the tap or back key, then the footage moved on and shown.
  void Play();
  void DrawBadge();

  Kind kind_ = Kind::None;
  Footage footage_{};
  int highlight_ = 0;      // the kept goal shown, for highlights
  float playhead_ = 0.0f;  // game time of the footage shown
  float slowFrom_ = 0.0f, slowTo_ = 0.0f;
  bool firstFrame_ = true;
  bool ending_ = false;      // the replay ends as the next frame begins
  int64_t beganFrame_ = -1;  // the engine frame the replay or the highlights began in
  int goalsSeen_ = 0;        // goals counted when last looked
};

}  // namespace tl
