// The match's recorder in the game's own match scene: the ring holds exactly the last 12 s of game
// time whatever the frame's length, each sample is what the ball and the figures showed, the marks
// fall where the goals, saves and shots on target did, and each goal keeps the 10 s before it
// (the first twelve of a match) while the next match starts afresh.
#include "match/match_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tl {
namespace {

namespace tags = contract::tags;

class Recorder : public ::testing::Test {
 public:
  Recorder() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->Step();
  }
  ~Recorder() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }
  Time& clock() { return runner_->engine().time(); }
  static GameManager& match() { return GameManager::SharedObject(); }
  GameObject& Ball() { return *scene().FindWithTag(tags::kBall); }
  // A goal for `side` as the goal sequence counts it: play stops, and a second later the score moves.
  void Score(Team side) {
    match().IsGameReady = true;
    runner_->Step(30);
    match().IsGameReady = false;
    runner_->Step(60);
    (side == Team::User ? match().playerTeamGoals : match().opponentTeamGoals) += 1;
    runner_->Step();
  }
  std::unique_ptr<HeadlessRunner> runner_;
};

// The ring spans the last 12 s of game time: 720 samples 1/60 s apart ending now, at the game's
// frame and at a paused match's tenth of the speed, where only every tenth frame is a sample.
TEST_F(Recorder, TheRingKeepsExactlyTheLastTwelveSecondsOfGameTime) {
  struct Case {
    const char* name;
    float timeScale;
    int frames;
  };
  for (const Case& c : {Case{"playing", 1.0f, 20 * 60}, Case{"paused", 0.1f, 130 * 60}}) {
    SCOPED_TRACE(c.name);
    runner_->Step(60);
    clock().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) {
      clock().timeScale = c.timeScale;  // the pause dialog's own scale is reset by the scene each frame
      runner_->Step();
    }
    const Footage ring = MatchRecorder::Ring();
    ASSERT_EQ(ring.count, MatchRecorder::kRingFrames);
    EXPECT_LE(clock().time - ring.frames[ring.count - 1].time, 1.0f / MatchRecorder::kSamplesPerSecond)
        << "the newest sample is at most one sample old";
    EXPECT_NEAR(ring.frames[ring.count - 1].time - ring.frames[0].time,
                MatchRecorder::kRingSeconds - 1.0f / MatchRecorder::kSamplesPerSecond, 2e-3f);
    for (int i = 1; i < ring.count; ++i)
      ASSERT_NEAR(ring.frames[i].time - ring.frames[i - 1].time, 1.0f / MatchRecorder::kSamplesPerSecond,
                  1e-3f)
          << "sample " << i;
  }
}

TEST_F(Recorder, AStoppedGameRecordsNothingAndAShortMatchFillsTheRingOnlyAsFarAsItWent) {
  runner_->Step(90);  // a second and a half of the kick-off
  const Footage early = MatchRecorder::Ring();
  EXPECT_EQ(early.count, 91);
  clock().timeScale = 0.0f;
  runner_->Step();  // the scale took this frame's time away already
  const int before = MatchRecorder::Ring().count;
  for (int i = 0; i < 30; ++i) {
    clock().timeScale = 0.0f;
    runner_->Step();
  }
  EXPECT_EQ(MatchRecorder::Ring().count, before);
}

// Each sample is the ball's and every figure's place, turn, clip and time into it, slot by slot.
TEST_F(Recorder, ASampleHoldsTheBallAndEveryFigureAsTheyWereShown) {
  // Checked every quarter of a second of live play, so the figures change clips on the way.
  match().IsGameReady = true;
  int changes = 0;
  std::string shownBefore[MatchRecorder::kSlots];
  for (int check = 0; check < 40; ++check) {
    runner_->Step(check == 0 ? 200 : 15);
    const Footage ring = MatchRecorder::Ring();
    const RecordedPose* now = ring.At(ring.count - 1);
    EXPECT_EQ(now[0].position, Ball().transform().position());
    int figures = 0;
    for (int slot = 1; slot < MatchRecorder::kSlots; ++slot) {
      GameObject* figure = MatchRecorder::FigureOf(slot);
      if (figure == nullptr) continue;
      ++figures;
      SCOPED_TRACE(figure->name() + " in slot " + std::to_string(slot) + ", check " + std::to_string(check));
      EXPECT_EQ(now[slot].position, figure->transform().position());
      const Quaternion r = figure->transform().rotation();
      EXPECT_NEAR(std::fabs(glm::dot(now[slot].rotation, r)), 1.0f, 1e-5f);
      const Animation* clips = figure->GetComponent<Animation>();
      ASSERT_NE(clips, nullptr);
      const AnimationState* shown = clips->CurrentState();
      if (shown == nullptr) {
        EXPECT_EQ(now[slot].clip, RecordedPose::kNoClip);
        continue;
      }
      EXPECT_EQ(MatchRecorder::ClipName(*clips, now[slot].clip), shown->name());
      EXPECT_FLOAT_EQ(now[slot].clipTime, Animation::ShownTime(*shown));
      if (check > 0 && shownBefore[slot] != shown->name()) ++changes;
      shownBefore[slot] = shown->name();
    }
    EXPECT_EQ(figures, 14) << "six outfield players and a keeper on each side";
  }
  EXPECT_GT(changes, 5) << "the figures should have changed clips while they were recorded";
}

// A goal keeps the 10 s that led to the ball going in, ending a second after it, and the replay's
// last 5 s; its mark is the moment the ball went in (the last live sample), not the count.
TEST_F(Recorder, AGoalIsMarkedWhereTheBallWentInAndKeepsTheTenSecondsBeforeIt) {
  runner_->Step(12 * 60);
  match().IsGameReady = true;
  runner_->Step(30);
  const float wentIn = clock().time;
  match().IsGameReady = false;
  runner_->Step(72);  // the count comes 1.2 s on
  match().playerTeamGoals += 1;
  runner_->Step();

  ASSERT_EQ(MatchRecorder::goalsCounted(), 1);
  ASSERT_EQ(MatchRecorder::goalsKept(), 1);
  const Footage kept = MatchRecorder::KeptGoal(0);
  EXPECT_NEAR(kept.goalTime, wentIn, 1e-3f);
  EXPECT_EQ(kept.scorer, Team::User);
  EXPECT_NEAR(kept.frames[0].time, wentIn - MatchRecorder::kKeptBefore, 2e-3f);
  EXPECT_NEAR(kept.frames[kept.count - 1].time, wentIn + MatchRecorder::kKeptAfter, 0.04f);
  const Footage replay = MatchRecorder::LastGoal();
  EXPECT_NEAR(replay.frames[0].time, wentIn - MatchRecorder::kReplayBefore, 2e-3f);
  EXPECT_NEAR(replay.frames[replay.count - 1].time, wentIn + MatchRecorder::kReplayAfter, 0.02f);
  int lastLive = -1;
  for (int i = 0; i < replay.count; ++i)
    if (replay.frames[i].live) lastLive = i;
  ASSERT_GE(lastLive, 0);
  EXPECT_NEAR(replay.frames[lastLive].time, wentIn, 1e-3f);

  ASSERT_GE(MatchRecorder::markCount(), 1);
  const Mark& last = MatchRecorder::marks()[MatchRecorder::markCount() - 1];
  EXPECT_EQ(last.kind, MarkKind::Goal);
  EXPECT_EQ(last.side, Team::User);
  EXPECT_NEAR(last.time, wentIn, 1e-3f);
}

TEST_F(Recorder, GoalsAreKeptInTheOrderScoredUpToTwelveAndAllAreCounted) {
  const Team order[] = {Team::Computer, Team::User, Team::User};
  for (int i = 0; i < 14; ++i) Score(order[i % 3]);
  EXPECT_EQ(MatchRecorder::goalsCounted(), 14);
  ASSERT_EQ(MatchRecorder::goalsKept(), MatchRecorder::kMaxKeptGoals);
  for (int i = 0; i < MatchRecorder::goalsKept(); ++i) {
    EXPECT_EQ(MatchRecorder::KeptGoal(i).scorer, order[i % 3]) << "goal " << i;
    if (i > 0) {
      EXPECT_GT(MatchRecorder::KeptGoal(i).goalTime, MatchRecorder::KeptGoal(i - 1).goalTime);
    }
  }
  EXPECT_EQ(MatchRecorder::KeptGoal(MatchRecorder::kMaxKeptGoals).count, 0);
}

// The second half's scene carries the first half's goals on; a new match's first half clears them.
// Neither allocates the block again.
TEST_F(Recorder, TheSecondHalfKeepsTheFirstHalfsGoalsAndANewMatchStartsAfresh) {
  Score(Team::User);
  const size_t bytes = MatchRecorder::bytes();
  EXPECT_GT(bytes, 0u);
  match().IsFirstHalf = false;
  runner_->engine().sceneManager().LoadScene("MatchScene");
  runner_->Step(2);
  EXPECT_EQ(MatchRecorder::goalsKept(), 1);
  EXPECT_LE(MatchRecorder::Ring().count, 2) << "the ring starts again with the new scene's figures";
  match().IsFirstHalf = true;
  runner_->engine().sceneManager().LoadScene("MatchScene");
  runner_->Step(2);
  EXPECT_EQ(MatchRecorder::goalsKept(), 0);
  EXPECT_EQ(MatchRecorder::goalsCounted(), 0);
  EXPECT_EQ(MatchRecorder::markCount(), 0);
  EXPECT_EQ(MatchRecorder::bytes(), bytes);
  EXPECT_EQ(MatchRecorder::blocksAllocated(), 1);
}

// Saves and shots on target are marked where the match's numbers count them.
TEST_F(Recorder, SavesAndShotsOnTargetAreMarkedForTheShootingSide) {
  runner_->Step(30);
  auto& record = const_cast<MatchStatsRecord&>(MatchStats::record());
  record.of(Team::Computer).saved += 1;
  record.of(Team::Computer).onTarget += 1;
  runner_->Step();
  record.of(Team::User).onTarget += 1;
  runner_->Step();
  ASSERT_EQ(MatchRecorder::markCount(), 3);
  const Mark* m = MatchRecorder::marks();
  EXPECT_EQ(m[0].kind, MarkKind::ShotOnTarget);
  EXPECT_EQ(m[0].side, Team::Computer);
  EXPECT_EQ(m[1].kind, MarkKind::Save);
  EXPECT_EQ(m[1].side, Team::Computer);
  EXPECT_EQ(m[2].kind, MarkKind::ShotOnTarget);
  EXPECT_EQ(m[2].side, Team::User);
  EXPECT_GT(m[2].time, m[1].time);
}

}  // namespace
}  // namespace tl
