// Goal replays in the game's own match scene. With the option on, a goal counted is shown again
// from the broadcast camera under the REPLAY badge while the game is held: the clock, the score,
// the match's numbers, the game time and the store stand still, and once it is over (or tapped
// away) the match goes on frame for frame as it does with the option off. At full time WATCH GOALS
// plays the kept goals in order and the back key returns to the dialog.
#include "presentation/goal_replay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/figure_pose.h"
#include "content/game_scenes.h"
#include "content/looks.h"
#include "content/replay_stage.h"
#include "frontend/pause_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/match_recorder.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/physics.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tl {
namespace {

namespace tags = contract::tags;

GameManager& Match() {
  return GameManager::SharedObject();
}

// What the match is at one frame: everything a held frame must leave alone.
struct Moment {
  double gameTime = 0.0;
  int clock = 0;
  int goals[2] = {0, 0};
  bool live = false;
  std::vector<std::string> report;
  std::vector<Vector3> places;  // the ball, then every figure
  std::vector<std::string> clips;
  bool operator==(const Moment&) const = default;
};

class ReplayInMatch {
 public:
  explicit ReplayInMatch(bool replay, bool firstHalf = true) {
    StaticState::ResetAll();
    Match().IsFirstHalf = firstHalf;
    if (replay) GameOptions::SetForThisRun("replay", "on");
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(engine().sceneManager());
    engine().sceneManager().LoadNow("MatchScene");
    runner_->Step();
    runner_->StepSeconds(8.0f);  // the kick-off is over and play is live
  }
  ~ReplayInMatch() {
    runner_.reset();
    StaticState::ResetAll();
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  GameObject& Ball() { return *scene().FindWithTag(tags::kBall); }
  GoalReplay& Replay() { return *GoalReplay::InScene(scene()); }
  void Step(int frames = 1) { runner_->Step(frames); }

  // A shot from just outside the computer's goal, into it: the user's goal.
  void Shoot() {
    Match().IsGameReady = true;
    BallScript& script = *Ball().GetComponent<BallScript>();
    script.ownerPlayer = nullptr;
    script.lastOwnerTag = tags::kUserPlayer;
    Ball().transform().SetPosition({53.0f, 0.5f, 1.5f});
    Ball().GetComponent<Rigidbody>()->SetVelocity({9.0f, 0.0f, 0.0f});
  }

  Moment Now() {
    Moment m;
    m.gameTime = engine().time().timeAsDouble;
    m.clock = Match().GameTime;
    m.goals[0] = Match().playerTeamGoals;
    m.goals[1] = Match().opponentTeamGoals;
    m.live = Match().IsGameReady;
    m.report = MatchStats::ReportLines();
    m.places.push_back(Ball().transform().position());
    for (int slot = 1; slot < MatchRecorder::kSlots; ++slot)
      if (GameObject* figure = MatchRecorder::FigureOf(slot)) {
        m.places.push_back(figure->transform().position());
        const AnimationState* shown = figure->GetComponent<Animation>()->CurrentState();
        m.clips.push_back(shown != nullptr ? shown->name() : "");
      }
    return m;
  }

  bool BadgeShown() const {
    for (const GuiCommand& c : runner_->engine().gui().displayList())
      if (c.kind == GuiCommandKind::Label && c.text == GoalReplay::kBadge) return true;
    return false;
  }

  void Tap() {
    const Vector2 centre = engine().screen().size() * 0.5f;
    engine().input().TouchDown(7, centre);
    Step();
    engine().input().TouchUp(7, centre);
    Step();  // the replay decides to end
    Step();  // and ends as this frame begins
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

// The frames of a goal and the 12 s after it that are not held, and the frames that are.
struct GoalRun {
  std::vector<Moment> played;
  int held = 0;
};

GoalRun PlayAGoal(bool replay, const std::function<void(ReplayInMatch&, int heldFrame)>& whileHeld = {}) {
  ReplayInMatch m(replay);
  m.Shoot();
  GoalRun run;
  while (static_cast<int>(run.played.size()) < 12 * 60) {
    m.Step();
    if (m.engine().held()) {
      if (whileHeld) whileHeld(m, run.held);
      ++run.held;
      EXPECT_LT(run.held, 60 * 60) << "the replay never ends";
      if (run.held >= 60 * 60) break;
      continue;
    }
    run.played.push_back(m.Now());
  }
  return run;
}

TEST(GoalReplay, AReplayHoldsTheMatchAndItGoesOnAfterwardsAsItDoesWithoutOne) {
  const GoalRun without = PlayAGoal(false);
  EXPECT_EQ(without.held, 0) << "the option is off by default";

  Moment before;
  int badgeFrames = 0, broadcastFrames = 0;
  const GoalRun with = PlayAGoal(true, [&](ReplayInMatch& m, int heldFrame) {
    const Moment now = m.Now();
    if (heldFrame == 0) before = now;
    // The ball is shown where it was; everything else of the match stands still.
    Moment still = now;
    still.places = before.places;
    EXPECT_EQ(still, before) << "held frame " << heldFrame;
    if (m.BadgeShown()) ++badgeFrames;
    const Camera* view = Camera::Current(m.scene());
    if (view != nullptr && view->gameObject().name() == kBroadcastCamera) ++broadcastFrames;
  });
  EXPECT_GT(with.held, static_cast<int>(MatchRecorder::kReplayBefore * 60))
      << "the last 5 s, slowed at the shot";
  EXPECT_EQ(badgeFrames, with.held);
  EXPECT_EQ(broadcastFrames, with.held);
  ASSERT_EQ(with.played.size(), without.played.size());
  for (size_t i = 0; i < with.played.size(); ++i)
    ASSERT_EQ(with.played[i], without.played[i]) << "frame " << i << " after the shot";
  EXPECT_EQ(with.played.back().goals[0], 1);
}

TEST(GoalReplay, ATapSkipsTheReplayAndTheSceneIsPutBackAsItWas) {
  ReplayInMatch m(true);
  m.Shoot();
  ASSERT_TRUE(m.runner_->StepUntil([&] { return m.engine().held(); }, 3 * 60));
  EXPECT_TRUE(m.Replay().showing());
  const Moment atStart = m.Now();
  m.Step(40);
  EXPECT_TRUE(m.engine().held()) << "the replay goes on without a tap";
  bool drawnElsewhere = false;
  for (int slot = 1; slot < MatchRecorder::kSlots; ++slot)
    if (GameObject* figure = MatchRecorder::FigureOf(slot))
      drawnElsewhere = drawnElsewhere || figure->GetComponent<PosedFigure>()->showsInstead();
  EXPECT_TRUE(drawnElsewhere) << "the figures are drawn in their recorded poses";
  // Where each figure's drawn body stands (its feet), against where he stands himself.
  auto drawnAway = [&] {
    int away = 0;
    for (int slot = 1; slot < MatchRecorder::kSlots; ++slot)
      if (GameObject* figure = MatchRecorder::FigureOf(slot)) {
        const glm::mat4& root = figure->GetComponent<PosedFigure>()->frames().root;
        const Vector3 at = figure->transform().position();
        if (std::fabs(root[3].x - at.x) + std::fabs(root[3].z - at.z) > 0.5f) ++away;
      }
    return away;
  };
  EXPECT_GT(drawnAway(), 3) << "the replay draws the figures where they were 5 s ago";
  const std::vector<MarkerLook*> rings = m.scene().FindObjectsOfType<MarkerLook>();
  ASSERT_FALSE(rings.empty());
  for (const MarkerLook* ring : rings)
    EXPECT_EQ(ring->radius, 0.0f) << "no ring under the players of the replay";

  m.Tap();
  EXPECT_FALSE(m.engine().held());
  EXPECT_FALSE(m.Replay().showing());
  Moment after = m.Now();
  EXPECT_EQ(after.places[0], atStart.places[0]) << "the ball is back where the match left it";
  for (int slot = 1; slot < MatchRecorder::kSlots; ++slot)
    if (GameObject* figure = MatchRecorder::FigureOf(slot)) {
      EXPECT_FALSE(figure->GetComponent<PosedFigure>()->showsInstead()) << figure->name();
    }
  const Camera* view = Camera::Current(m.scene());
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->gameObject().name(), kBroadcastCamera);
  for (const MarkerLook* ring : rings) EXPECT_GT(ring->radius, 0.0f) << "the rings are back";
  m.Step();
  EXPECT_EQ(drawnAway(), 0) << "every figure is drawn where he stands again";
}

// A behaviour of the match that counts its frame callbacks, a routine that goes round every frame
// and a call it schedules for the next.
class Spy final : public Behaviour {
 public:
  Spy() {
    RegisterInvocable("Call", [this] {
      ++calls;
      Invoke("Call", 0.0f);
    });
  }
  int updates = 0, lateUpdates = 0, guis = 0, routineRounds = 0, calls = 0;
  void Start() override {
    StartCoroutine(EveryFrame());
    Invoke("Call", 0.0f);
  }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnGUI() override { ++guis; }
  Routine EveryFrame() {
    for (;;) {
      ++routineRounds;
      co_await NextFrame();
    }
  }
  int total() const { return updates + lateUpdates + guis + routineRounds + calls; }
};

TEST(GoalReplay, WhileAReplayShowsNoOtherBehaviourRunsAndNoButtonTakesATap) {
  ReplayInMatch m(true);
  Spy& spy = m.scene().CreateObject("Spy").AddComponent<Spy>();
  m.Step();
  m.Shoot();
  ASSERT_TRUE(m.runner_->StepUntil([&] { return m.engine().held(); }, 3 * 60));
  m.Step();
  const int before = spy.total();
  ASSERT_GT(spy.routineRounds, 0);
  ASSERT_GT(spy.calls, 0);
  m.Step(60);
  EXPECT_EQ(spy.total(), before) << "frame callbacks, routines and delayed calls all wait";

  // A tap on the pause button ends the replay and does nothing else.
  GameObject* pause = m.scene().Find("PauseButton");
  ASSERT_NE(pause, nullptr);
  const Vector2 at = pause->GetComponent<ScreenImage>()->screenRect().center();
  m.engine().input().TouchDown(5, at);
  m.Step();
  m.engine().input().TouchUp(5, at);
  m.Step(2);
  EXPECT_FALSE(m.engine().held());
  m.Step(3);
  EXPECT_FALSE(PauseController::isPaused) << "the tap was the replay's, not the pause button's";
  EXPECT_GT(spy.total(), before) << "the match runs again";
}

// High beside the pitch, beyond the touch line the match camera watches from (-z in the first
// half, +z in the second), with the ball in the picture on every frame of the replay.
TEST(GoalReplay, TheBroadcastCameraStandsBesideThePitchOnTheMatchCamerasSideAndSeesTheBall) {
  for (const bool firstHalf : {true, false}) {
    SCOPED_TRACE(firstHalf ? "first half" : "second half");
    ReplayInMatch m(true, firstHalf);
    m.Shoot();
    ASSERT_TRUE(m.runner_->StepUntil([&] { return m.engine().held(); }, 3 * 60));
    const float side = firstHalf ? -1.0f : 1.0f;
    const Vector2 screen = m.engine().screen().size();
    int frames = 0;
    for (; m.engine().held() && frames < 20 * 60; ++frames) {
      const Camera* view = Camera::Current(m.scene());
      ASSERT_NE(view, nullptr);
      ASSERT_EQ(view->gameObject().name(), kBroadcastCamera);
      const Vector3 eye = view->transform().position();
      ASSERT_GT(eye.z * side, contract::kHalfWidth) << "frame " << frames;
      ASSERT_GT(eye.y, 5.0f) << "frame " << frames;
      const Vector3 ball = view->WorldToScreenPoint(m.Ball().transform().position(), screen.x, screen.y);
      ASSERT_GT(ball.z, 0.0f) << "frame " << frames << ": the ball is in front of the camera";
      ASSERT_TRUE(ball.x > 0.0f && ball.x < screen.x && ball.y > 0.0f && ball.y < screen.y)
          << "frame " << frames << ": the ball at " << ball.x << ", " << ball.y;
      m.Step();
    }
    EXPECT_GT(frames, 60);
  }
}

TEST(GoalReplay, AReplayWritesNothingToTheStore) {
  ReplayInMatch m(true);
  m.Shoot();
  ASSERT_TRUE(m.runner_->StepUntil([&] { return m.engine().held(); }, 3 * 60));
  KeyValueStore& store = m.engine().store();
  store.Save();
  while (m.engine().held()) {
    m.Step();
    ASSERT_FALSE(store.HasUnsavedWrites());
  }
}

// The footage's shown time: at the match's pace, and at kSlowMotion from just before the shot to
// just after the ball went in.
TEST(GoalReplay, TheReplayIsSlowedFromTheShotUntilTheBallIsInTheNet) {
  ReplayInMatch m(true);
  m.Step(60);
  m.Shoot();
  ASSERT_TRUE(m.runner_->StepUntil([&] { return m.engine().held(); }, 3 * 60));
  const Footage goal = MatchRecorder::LastGoal();
  const float slowFrom = GoalReplay::SlowFrom(goal);
  EXPECT_LT(slowFrom, goal.goalTime);
  EXPECT_GT(slowFrom, goal.goalTime - 1.0f) << "the shot came from a metre off the line";
  float last = m.Replay().shownTime();
  int slowFrames = 0, fullFrames = 0;
  while (m.engine().held()) {
    m.Step();
    const float now = m.Replay().shownTime();
    const float step = now - last;
    if (std::fabs(step - GoalReplay::kSlowMotion / 60.0f) < 1e-4f) {
      ++slowFrames;
      EXPECT_GE(last, slowFrom - 1e-3f);
      EXPECT_LE(last, goal.goalTime + GoalReplay::kSlowAfter + 1e-3f);
    } else if (std::fabs(step - 1.0f / 60.0f) < 1e-4f) {
      ++fullFrames;
    }
    last = now;
  }
  EXPECT_GT(slowFrames, 60);
  EXPECT_GT(fullFrames, 3 * 60);
}

// A kick is the last sample before the goal whose ball gained kShotSpeedJump; none: the last second.
TEST(GoalReplay, TheShotIsTheLastKickBeforeTheGoal) {
  struct Case {
    const char* name;
    std::vector<float> speeds;  // the ball's speed over each sample, units per second
    int kickedAt;               // the sample of the kick, -1 for none
  };
  const Case cases[] = {
      {"one kick", {0, 0, 0, 0, 20, 20, 20, 20}, 4},
      {"a pass, then the shot", {0, 10, 10, 10, 10, 25, 25, 25}, 5},
      {"a slow dribble", {2, 3, 4, 5, 6, 7, 8, 9}, -1},
      {"a kick after the goal is not the shot", {0, 0, 0, 0, 0, 0, 0, 30}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.speeds.size());
    std::vector<RecordedFrame> frames(n);
    std::vector<RecordedPose> poses(static_cast<size_t>(n) * MatchRecorder::kSlots);
    float x = 0.0f;
    for (int i = 0; i < n; ++i) {
      frames[i].time = 10.0f + i / 60.0f;
      if (i > 0) x += c.speeds[i] / 60.0f;
      poses[static_cast<size_t>(i) * MatchRecorder::kSlots].position = {x, 0.16f, 0.0f};
    }
    Footage f;
    f.frames = frames.data();
    f.poses = poses.data();
    f.count = n;
    f.goalTime = frames[n - 2].time;
    const float expected =
        c.kickedAt < 0 ? f.goalTime - 1.0f : frames[c.kickedAt - 1].time - GoalReplay::kSlowBefore;
    EXPECT_NEAR(GoalReplay::SlowFrom(f), expected, 1e-4f);
  }
}

TEST(GoalReplay, WithTheOptionOffAGoalIsNotShownAgain) {
  ReplayInMatch m(false);
  m.Shoot();
  m.Step(5 * 60);
  EXPECT_EQ(Match().playerTeamGoals, 1);
  EXPECT_EQ(MatchRecorder::goalsKept(), 1) << "the highlights keep it all the same";
  EXPECT_FALSE(m.Replay().showing());
}

// At full time: WATCH GOALS plays the kept goals in order (a tap goes on to the next) with the
// dialog out of the way; after the last, or on the back key, the dialog is back where it was.
TEST(GoalReplay, WatchGoalsAtFullTimePlaysTheGoalsInOrderAndBackReturnsToTheDialog) {
  ReplayInMatch m(false);
  for (int goal = 0; goal < 2; ++goal) {
    m.Shoot();
    ASSERT_TRUE(m.runner_->StepUntil([&] { return Match().playerTeamGoals == goal + 1; }, 3 * 60));
    m.Step(9 * 60);  // the computer's kick-off
  }
  // The second half, to its whistle: the first half's goals are kept for it.
  Match().IsFirstHalf = false;
  m.engine().sceneManager().LoadScene("MatchScene");
  m.Step(2);
  Match().GameTime = 2701;
  m.Step(2);
  GameObject* dialog = m.scene().Find(contract::names::kMatchEndDialog);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->activeInHierarchy());
  const Vector3 dialogAt = dialog->transform().position();
  GameObject* button = m.scene().Find("WATCH GOALS");
  ASSERT_NE(button, nullptr);
  const Vector2 at = button->GetComponent<ScreenImage>()->screenRect().center();

  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "the back key" : "taps");
    m.engine().input().TouchDown(3, at);
    m.Step();
    m.engine().input().TouchUp(3, at);
    m.Step();
    ASSERT_TRUE(m.Replay().showingHighlights());
    EXPECT_TRUE(m.engine().held());
    EXPECT_NE(dialog->transform().position(), dialogAt) << "the dialog is out of the way";
    const float first = m.Replay().shownTime();
    EXPECT_NEAR(first, MatchRecorder::KeptGoal(0).frames[0].time, 0.05f);
    m.Step(30);
    if (back) {
      m.engine().input().TapKey(KeyCode::Escape);
      m.Step(2);
    } else {
      m.Tap();  // on to the second goal
      EXPECT_TRUE(m.Replay().showingHighlights());
      EXPECT_NEAR(m.Replay().shownTime(), MatchRecorder::KeptGoal(1).frames[0].time, 0.05f);
      m.Tap();  // and past the last
    }
    EXPECT_FALSE(m.Replay().showing());
    m.Step();
    EXPECT_FALSE(m.engine().held());
    EXPECT_EQ(dialog->transform().position(), dialogAt);
    EXPECT_TRUE(dialog->activeInHierarchy());
  }
}

}  // namespace
}  // namespace tl
