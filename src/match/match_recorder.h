// What the match looked like, kept to be shown again: sampled 60 times a second of game time, the
// ball's and every figure's place, turn, clip and time into it, in a ring of the last 12 s; marks
// for the moments that matter (goals, saves, shots on target); and, as each goal is counted, the
// 10 s that led to it, kept for the highlights at full time. All of it lives in one block allocated
// once, when the first match starts, and used again by every match after: recording allocates
// nothing. The kept goals and marks last the whole match (its two halves are two loads of the
// scene) and start afresh with each match's first half. Callbacks: Awake, Start, LateUpdate. Reads
// the score, IsGameReady and MatchStats' record; writes nothing of the match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/match_stats.h"
#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class Animation;
class AnimationState;
class GameObject;

// One object on one recorded frame.
struct RecordedPose {
  static constexpr uint8_t kNoClip = 0xFF;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float clipTime = 0.0f;   // the clip's normalised time as shown, 0..1 within a loop
  uint8_t clip = kNoClip;  // the clip shown: its index among the figure's clips in name order
};

struct RecordedFrame {
  float time = 0.0f;  // engine game time of the sample
  bool live = false;  // play was live (IsGameReady)
};

// A run of recorded frames, oldest first, evenly spaced in game time.
struct Footage {
  const RecordedFrame* frames = nullptr;
  const RecordedPose* poses = nullptr;  // MatchRecorder::kSlots a frame: the ball, then the figures
  int count = 0;
  float goalTime = 0.0f;  // for a goal: the last live moment, as the ball went in
  Team scorer = Team::User;
  const RecordedPose* At(int frame) const;
};

enum class MarkKind : uint8_t { Goal, Save, ShotOnTarget };
struct Mark {
  MarkKind kind = MarkKind::Goal;
  Team side = Team::User;  // who scored, or who shot (a save: whose shot was saved)
  float time = 0.0f;       // engine game time; a goal's is the moment the ball went in
};

class MatchRecorder final : public Behaviour {
 public:
  static constexpr int kSamplesPerSecond = 60;    // of game time
  static constexpr float kRingSeconds = 12.0f;    // game seconds kept in the ring
  static constexpr int kRingFrames = 720;         // kRingSeconds of samples
  static constexpr int kMaxFigures = 16;          // players and keepers of both sides
  static constexpr int kSlots = 1 + kMaxFigures;  // the ball, then the figures
  static constexpr float kReplayBefore = 5.0f;    // seconds before the ball went in
  static constexpr float kReplayAfter = 0.75f;    // and after: the ball in the net
  static constexpr int kReplayFrames = 345;       // both, in samples
  static constexpr float kKeptBefore = 9.0f;      // a kept goal: seconds before
  static constexpr float kKeptAfter = 1.0f;       // and after it went in: 10 s
  static constexpr int kKeptStride = 2;           // every other sample is kept
  static constexpr int kKeptFrames = 300;         // 10 s at 30 a second
  static constexpr int kMaxKeptGoals = 12;        // goals kept for the highlights
  static constexpr int kMaxMarks = 64;            // marks kept in a match
  static_assert(kRingFrames == static_cast<int>(kRingSeconds) * kSamplesPerSecond);

  // The ring, oldest frame first.
  static Footage Ring();
  // The replay of the goal counted last: its last kReplayBefore seconds and a moment after.
  // Empty (count 0) until a goal is counted.
  static Footage LastGoal();
  // Goals counted this match, and the ones kept for the highlights, in the order scored (the
  // first kMaxKeptGoals).
  static int goalsCounted();
  static int goalsKept();
  static Footage KeptGoal(int index);
  static const Mark* marks();
  static int markCount();
  // The figure of slot `slot` (1..) in this scene, none for the ball's or an empty one; the same
  // figure in both halves' scenes.
  static GameObject* FigureOf(int slot);
  // The name of clip `index` among `clips`' clips in name order; "" for kNoClip or none.
  static const std::string& ClipName(const Animation& clips, uint8_t index);
  // The size of the block that holds it all, in bytes (0 before the first match), and how many
  // times a block was allocated in this run of the app: once.
  static size_t bytes();
  static int blocksAllocated();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Sample(float now, bool live);
  void AddMark(MarkKind kind, Team side, float time);
  void KeepGoal(Team scorer);

  std::vector<Ref<GameObject>> figures_;  // slot 1.. of this scene
  std::vector<Animation*> clips_;         // each figure's clips, looked up once
  // The clip each figure showed at the last sample and its place among the figure's clips: a
  // figure keeps its clip for many samples, and the place is found again only when it changes.
  struct ShownClip {
    const AnimationState* state = nullptr;
    size_t clipCount = 0;
    uint8_t index = 0;
  };
  std::vector<ShownClip> shown_;
  Ref<GameObject> ball_;
  int64_t lastSample_ = -1;  // index of the last sample taken (game time × kSamplesPerSecond)
  int goals_[2] = {0, 0};    // the score as last seen
  int saved_[2] = {0, 0}, onTarget_[2] = {0, 0};
};

}  // namespace tl
