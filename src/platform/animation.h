// The legacy animation player: named clips on an object, each with a length and a wrap mode, and
// the per-clip state (time, speed, enabled) the game's behaviours read and set. The AnimationSystem
// advances every player once a frame, after routines; the renderer reads CurrentPose to pose figures.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace tl {

enum class WrapMode {
  Once,          // plays to its end, then stops and rewinds
  Loop,          // plays on past its end; its time keeps growing, its pose wraps
  ClampForever,  // holds the last pose at its end and reports playing until stopped
};

// Whether a clip plays. Anyone may read it; only the clip's player switches it (Play, Stop, the end
// of a clip), so that its list of playing clips always says the same.
class PlayingFlag {
 public:
  operator bool() const { return on_; }  // NOLINT(google-explicit-constructor): read as a bool

 private:
  friend class Animation;
  PlayingFlag& operator=(bool on) {
    on_ = on;
    return *this;
  }
  bool on_ = false;
};

// The state of one clip on one player. `enabled` is "playing": the game's behaviours test a clip by it.
class AnimationState {
 public:
  AnimationState(std::string name, float length, WrapMode wrapMode)
      : wrapMode(wrapMode), name_(std::move(name)), length_(length) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds at speed 1

  // Time into the clip as a fraction of its length (0 at the start, 1 at the end). A loop goes on
  // counting: 2.5 after two and a half loops.
  float normalizedTime() const;
  // Sets the time as a fraction of the length; with speed 0 this holds a pose.
  void SetNormalizedTime(float fraction);

  float time = 0.0f;   // seconds into the clip
  float speed = 1.0f;  // playback rate; 0 holds the pose, 1.5 is a sprint's faster run
  PlayingFlag enabled;
  WrapMode wrapMode;

 private:
  friend class Animation;
  std::string name_;
  float length_;
  uint64_t startedOrder_ = 0;  // when it was last started, to tell the most recent clip
};

// What the renderer needs to pose a figure: the clip shown and how far into it.
struct AnimationPose {
  std::string clip;
  float normalizedTime = 0.0f;
};

class Animation final : public Component {
 public:
  // Adds a clip (or replaces the length and wrap mode of one by that name).
  void AddClip(const std::string& name, float length, WrapMode wrapMode = WrapMode::Once);
  bool HasClip(std::string_view name) const { return state(name) != nullptr; }

  // Starts `name` and stops every other clip. A clip that is already playing goes on, not restarted.
  // Clears anything queued. An unknown name is logged once and ignored; false then.
  bool Play(std::string_view name);
  // Starts `name` once every clip playing now has ended (at once when none plays).
  bool PlayQueued(std::string_view name);
  // Stops every clip (rewinding them) and drops the queue.
  void Stop();
  void Stop(std::string_view name);
  // Puts every clip, or one, back to its start without changing whether it plays.
  void Rewind();
  void Rewind(std::string_view name);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;  // any clip

  // The state of clip `name`. operator[] logs an unknown name once and hands back a scratch state
  // (changes to it go nowhere); state() returns nullptr for an unknown name, silently.
  AnimationState& operator[](std::string_view name);
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  const std::map<std::string, AnimationState, std::less<>>& states() const { return states_; }
  size_t queuedCount() const { return queued_; }

  // The most recently started clip that is playing, and its normalised time; none when idle.
  std::optional<AnimationPose> CurrentPose() const;
  // The same clip's state without a copy of its name (nullptr when idle), and the time its pose
  // shows: within the current loop of a looping clip, 0 to 1.
  const AnimationState* CurrentState() const;
  static float ShownTime(const AnimationState& state);

  // Frame phase (called by the AnimationSystem): playing clips move on by `dt` seconds of game time.
  void Advance(float dt);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  AnimationState* Known(std::string_view name);
  // The clips in name order as a plain list: asked for by name many times a frame by the players,
  // a short walk comparing lengths first beats the map's tree of string comparisons.
  const std::vector<AnimationState*>& Flat() const {
    if (flatFor_ != this) Reflatten();
    return flat_;
  }
  void Reflatten() const;
  // The playing clips, in the order they were started (the latest last); made again with the flat list.
  std::vector<AnimationState*>& Playing() const;
  void Start(AnimationState& state);
  void Halt(AnimationState& state);  // stops and rewinds one clip
  void StartNextQueued();

  std::map<std::string, AnimationState, std::less<>> states_;  // found by a view, no string made
  // Clip names waiting for the playing ones to end: the first queued_. The slots after them keep
  // their strings' memory for the next clips queued.
  std::vector<std::string> queue_;
  size_t queued_ = 0;
  std::set<std::string, std::less<>> unknownLogged_;
  AnimationState scratch_{"", 0.0f, WrapMode::Once};
  uint64_t startCounter_ = 0;
  // Worked out again after a clip is added, or in a copy of this player (whose map is its own):
  // `flatFor_` names the player the list was made for.
  mutable std::vector<AnimationState*> flat_;
  mutable std::vector<AnimationState*> playing_;
  mutable const Animation* flatFor_ = nullptr;
  // The clips last found, by where the name asked for lies: the players ask with the same literal
  // names every frame. A hint is only taken when the clip bears the name asked for, and they are
  // dropped with the flat list.
  static constexpr size_t kHints = 8;
  static size_t HintSlot(std::string_view name);
  AnimationState* Lookup(std::string_view name) const;
  mutable AnimationState* hints_[kHints] = {};
};

// Every animation player of the engine, advanced in creation order once a frame.
class AnimationSystem {
 public:
  AnimationSystem() = default;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // Frame phase: every playing clip on an active object advances by `dt` seconds of game time.
  void Advance(float dt);

  // The pose of the object's animation player; none when it has none or nothing plays.
  static std::optional<AnimationPose> PoseOf(const GameObject& object);

  const std::vector<Animation*>& players() const { return players_; }

 private:
  friend class Animation;
  void Register(Animation& animation);
  void Unregister(Animation& animation);

  std::vector<Animation*> players_;
  bool advancing_ = false;  // players are not added or removed while they advance
};

}  // namespace tl
