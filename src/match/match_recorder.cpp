#include "match/match_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tl {

namespace {

namespace tags = contract::tags;

// The figures in slot order: the user's outfield players and keeper, then the computer's. Each
// tag's figures come in creation order, so both halves' scenes give the same slots.
constexpr const char* kFigureTags[] = {tags::kUserPlayer,    tags::kUserKeeper, tags::kStriker,
                                       tags::kMidfielder,    tags::kDefender,   tags::kComputerPlayer,
                                       tags::kComputerKeeper};

constexpr int kKeptBeforeSamples =
    static_cast<int>(MatchRecorder::kKeptBefore) * MatchRecorder::kSamplesPerSecond;
constexpr int kReplayBeforeSamples =
    static_cast<int>(MatchRecorder::kReplayBefore) * MatchRecorder::kSamplesPerSecond;
static_assert(MatchRecorder::kReplayFrames ==
              kReplayBeforeSamples +
                  static_cast<int>(MatchRecorder::kReplayAfter * MatchRecorder::kSamplesPerSecond));
static_assert(MatchRecorder::kKeptFrames * MatchRecorder::kKeptStride ==
              static_cast<int>((MatchRecorder::kKeptBefore + MatchRecorder::kKeptAfter) *
                               MatchRecorder::kSamplesPerSecond));

// One block for the ring, the last goal's replay and the kept goals: frames and poses side by side.
struct Reel {
  int capacity = 0;
  RecordedFrame* frames = nullptr;
  RecordedPose* poses = nullptr;
  RecordedPose* PosesOf(int frame) const {
    return poses + static_cast<size_t>(frame) * MatchRecorder::kSlots;
  }
  void CopyFrame(int to, const Reel& from, int at) const {
    frames[to] = from.frames[at];
    std::memcpy(PosesOf(to), from.PosesOf(at), sizeof(RecordedPose) * MatchRecorder::kSlots);
  }
};

struct GoalReel {
  int count = 0;
  float goalTime = 0.0f;
  Team scorer = Team::User;
};

struct Store {
  std::unique_ptr<RecordedFrame[]> frames;
  std::unique_ptr<RecordedPose[]> poses;
  Reel ring, replay, kept[MatchRecorder::kMaxKeptGoals];
  int ringHead = 0;   // where the next sample goes
  int ringCount = 0;  // samples in the ring, up to kRingFrames
  int replayCount = 0;
  float replayGoalTime = 0.0f;
  Team replayScorer = Team::User;
  GoalReel keptGoals[MatchRecorder::kMaxKeptGoals];
  int goalsCounted = 0;
  int goalsKept = 0;
  Mark marks[MatchRecorder::kMaxMarks];
  int markCount = 0;
  float lastLive = 0.0f;  // game time of the last live sample
  int allocations = 0;

  static constexpr int kFrames = MatchRecorder::kRingFrames + MatchRecorder::kReplayFrames +
                                 MatchRecorder::kMaxKeptGoals * MatchRecorder::kKeptFrames;

  void Allocate() {
    if (frames) return;  // one block serves every match of the run
    ++allocations;
    frames = std::make_unique<RecordedFrame[]>(kFrames);
    poses = std::make_unique<RecordedPose[]>(static_cast<size_t>(kFrames) * MatchRecorder::kSlots);
    int at = 0;
    auto carve = [&](Reel& reel, int capacity) {
      reel = Reel{capacity, frames.get() + at, poses.get() + static_cast<size_t>(at) * MatchRecorder::kSlots};
      at += capacity;
    };
    carve(ring, MatchRecorder::kRingFrames);
    carve(replay, MatchRecorder::kReplayFrames);
    for (Reel& reel : kept) carve(reel, MatchRecorder::kKeptFrames);
  }
  // The i-th sample of the ring, oldest first.
  int RingIndex(int i) const {
    return (ringHead - ringCount + i + MatchRecorder::kRingFrames) % MatchRecorder::kRingFrames;
  }
  void ClearRing() {
    ringHead = 0;
    ringCount = 0;
  }
  void NewMatch() {
    ClearRing();
    replayCount = 0;
    goalsCounted = 0;
    goalsKept = 0;
    markCount = 0;
  }
};

Store sStore;
// The ring read in order: copied out of the wrap, so that it reads as one run.
Reel sRingCopy;
std::unique_ptr<RecordedFrame[]> sRingCopyFrames;
std::unique_ptr<RecordedPose[]> sRingCopyPoses;
MatchRecorder* sActive = nullptr;

const StaticReset kReset([] {
  sStore.NewMatch();
  sActive = nullptr;
});

Footage FootageOf(const Reel& reel, int count, float goalTime, Team scorer) {
  Footage f;
  f.frames = reel.frames;
  f.poses = reel.poses;
  f.count = count;
  f.goalTime = goalTime;
  f.scorer = scorer;
  return f;
}

}  // namespace

const RecordedPose* Footage::At(int frame) const {
  return poses + static_cast<size_t>(frame) * MatchRecorder::kSlots;
}

// [SECTION] What was recorded

Footage MatchRecorder::Ring() {
  if (!sStore.frames) return {};
  // For tests and tools only: the copy is made once and reused.
  if (!sRingCopyFrames) {
    sRingCopyFrames = std::make_unique<RecordedFrame[]>(kRingFrames);
    sRingCopyPoses = std::make_unique<RecordedPose[]>(static_cast<size_t>(kRingFrames) * kSlots);
    sRingCopy = Reel{kRingFrames, sRingCopyFrames.get(), sRingCopyPoses.get()};
  }
  for (int i = 0; i < sStore.ringCount; ++i) sRingCopy.CopyFrame(i, sStore.ring, sStore.RingIndex(i));
  return FootageOf(sRingCopy, sStore.ringCount, 0.0f, Team::User);
}

Footage MatchRecorder::LastGoal() {
  return FootageOf(sStore.replay, sStore.replayCount, sStore.replayGoalTime, sStore.replayScorer);
}

int MatchRecorder::goalsCounted() {
  return sStore.goalsCounted;
}

int MatchRecorder::goalsKept() {
  return sStore.goalsKept;
}

Footage MatchRecorder::KeptGoal(int index) {
  if (index < 0 || index >= sStore.goalsKept) return {};
  const auto& goal = sStore.keptGoals[index];
  return FootageOf(sStore.kept[index], goal.count, goal.goalTime, goal.scorer);
}

const Mark* MatchRecorder::marks() {
  return sStore.marks;
}

int MatchRecorder::markCount() {
  return sStore.markCount;
}

GameObject* MatchRecorder::FigureOf(int slot) {
  if (sActive == nullptr || slot < 1 || slot > static_cast<int>(sActive->figures_.size())) return nullptr;
  return sActive->figures_[static_cast<size_t>(slot - 1)].get();
}

const std::string& MatchRecorder::ClipName(const Animation& clips, uint8_t index) {
  static const std::string kNone;
  if (index == RecordedPose::kNoClip || index >= clips.states().size()) return kNone;
  auto it = clips.states().begin();
  std::advance(it, index);
  return it->first;
}

int MatchRecorder::blocksAllocated() {
  return sStore.allocations;
}

size_t MatchRecorder::bytes() {
  if (!sStore.frames) return 0;
  return Store::kFrames * (sizeof(RecordedFrame) + sizeof(RecordedPose) * kSlots);
}

// [SECTION] Recording

void MatchRecorder::Awake() {
  sActive = this;
  sStore.Allocate();
  // A new match starts with its first half; the second half's scene carries on with its marks and
  // kept goals. The ring never reaches back into another scene: its figures are gone.
  if (GameManager::SharedObject().IsFirstHalf)
    sStore.NewMatch();
  else
    sStore.ClearRing();
}

void MatchRecorder::Start() {
  const Scene& here = scene();
  ball_ = here.FindWithTag(tags::kBall);
  for (const char* tag : kFigureTags)
    for (GameObject* figure : here.FindAllWithTag(tag)) {
      if (static_cast<int>(figures_.size()) == kMaxFigures) {
        log().Warning("match recorder: more figures than it keeps; the rest are not recorded");
        break;
      }
      figures_.emplace_back(figure);
      clips_.push_back(figure->GetComponent<Animation>());
      shown_.emplace_back();
    }
  const GameManager& match = GameManager::SharedObject();
  goals_[0] = match.playerTeamGoals;
  goals_[1] = match.opponentTeamGoals;
  const MatchStatsRecord& stats = MatchStats::record();
  for (int i = 0; i < 2; ++i) {
    saved_[i] = stats.sides[static_cast<size_t>(i)].saved;
    onTarget_[i] = stats.sides[static_cast<size_t>(i)].onTarget;
  }
  lastSample_ = -1;
}

void MatchRecorder::LateUpdate() {
  const Time& clock = time();
  const GameManager& match = GameManager::SharedObject();

  // A sample on every 60th of a second of game time: a paused match (a tenth of the speed) is
  // sampled every tenth frame, a stopped one not at all, so the ring always spans the last 12 s.
  const auto index = static_cast<int64_t>(std::floor(clock.timeAsDouble * kSamplesPerSecond + 0.5));
  if (index != lastSample_) {
    lastSample_ = index;
    Sample(clock.time, match.IsGameReady);
  }

  // The moments that matter. A save and a goal are shots on target as well.
  const MatchStatsRecord& stats = MatchStats::record();
  for (int i = 0; i < 2; ++i) {
    const Team side = static_cast<Team>(i);
    const TeamStats& s = stats.sides[static_cast<size_t>(i)];
    for (; onTarget_[i] < s.onTarget; ++onTarget_[i]) AddMark(MarkKind::ShotOnTarget, side, clock.time);
    for (; saved_[i] < s.saved; ++saved_[i]) AddMark(MarkKind::Save, side, clock.time);
  }
  const int goals[2] = {match.playerTeamGoals, match.opponentTeamGoals};
  for (int i = 0; i < 2; ++i)
    for (; goals_[i] < goals[i]; ++goals_[i]) KeepGoal(static_cast<Team>(i));
}

void MatchRecorder::Sample(float now, bool live) {
  Store& s = sStore;
  const int at = s.ringHead;
  s.ring.frames[at] = RecordedFrame{now, live};
  RecordedPose* poses = s.ring.PosesOf(at);
  std::fill(poses, poses + kSlots, RecordedPose{});
  if (const GameObject* ball = ball_.get()) {
    poses[0].position = ball->transform().position();
    poses[0].rotation = ball->transform().rotation();
  }
  for (size_t i = 0; i < figures_.size(); ++i) {
    const GameObject* figure = figures_[i].get();
    if (figure == nullptr) continue;
    RecordedPose& pose = poses[i + 1];
    pose.position = figure->transform().position();
    pose.rotation = figure->transform().rotation();
    const Animation* clips = clips_[i];
    const AnimationState* shown = clips != nullptr ? clips->CurrentState() : nullptr;
    if (shown == nullptr) continue;
    ShownClip& last = shown_[i];
    if (last.state != shown || last.clipCount != clips->states().size()) {
      last = ShownClip{shown, clips->states().size(), RecordedPose::kNoClip};
      uint8_t n = 0;
      for (const auto& [name, state] : clips->states()) {
        if (&state == shown) {
          last.index = n;
          break;
        }
        if (++n == RecordedPose::kNoClip) break;
      }
    }
    if (last.index == RecordedPose::kNoClip) continue;
    pose.clip = last.index;
    pose.clipTime = Animation::ShownTime(*shown);
  }
  s.ringHead = (at + 1) % kRingFrames;
  s.ringCount = std::min(s.ringCount + 1, kRingFrames);
  if (live) s.lastLive = now;
}

void MatchRecorder::AddMark(MarkKind kind, Team side, float time) {
  if (sStore.markCount == kMaxMarks) return;  // a match of more than 64 marks keeps its first ones
  sStore.marks[sStore.markCount++] = tl::Mark{kind, side, time};
}

// The goal is counted a second or so after the ball went in; the ring holds that second too. The
// ball went in on the last live sample.
void MatchRecorder::KeepGoal(Team scorer) {
  Store& s = sStore;
  const float goalTime = s.lastLive;
  ++s.goalsCounted;
  AddMark(MarkKind::Goal, scorer, goalTime);

  // From `before` samples before the ball went in, every `stride`-th sample into `reel` until it
  // is full or the ring ends (a second or so after the goal).
  auto copy = [goalTime](const Reel& reel, int before, int capacity, int stride) {
    const Store& s = sStore;
    int in = -1;  // the ring's last sample at or before the goal
    for (int i = s.ringCount - 1; i >= 0; --i)
      if (s.ring.frames[s.RingIndex(i)].time <= goalTime + 1e-4f) {
        in = i;
        break;
      }
    if (in < 0) return 0;
    int count = 0;
    for (int i = std::max(0, in - before); i < s.ringCount && count < capacity; i += stride)
      reel.CopyFrame(count++, s.ring, s.RingIndex(i));
    return count;
  };
  s.replayCount = copy(s.replay, kReplayBeforeSamples, kReplayFrames, 1);
  s.replayGoalTime = goalTime;
  s.replayScorer = scorer;
  if (s.goalsKept == kMaxKeptGoals) return;  // the highlights show the first twelve
  GoalReel& kept = s.keptGoals[s.goalsKept];
  kept.count = copy(s.kept[s.goalsKept], kKeptBeforeSamples, kKeptFrames, kKeptStride);
  kept.goalTime = goalTime;
  kept.scorer = scorer;
  ++s.goalsKept;
}

}  // namespace tl
