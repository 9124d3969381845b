// Goals: both goal timelines (camera, roar, the count, the celebration, the centre spot and who
// kicks off), one goal for a ball that bounces in twice, the computer's kick-off skipped under an
// end-of-half dialog, goals that come as the half ends, and the celebration figures themselves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/audio.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "presentation/score_field_controller.h"
#include "setpieces/goal_fixture.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// Each scenario puts the ball into a goal, takes the entry time t0, and steps simulated time to
// fixed offsets from it, checking the match record, cameras, sounds and figures on the way. Due
// times are often probed twice, one frame before and on the mark, so an event that comes early
// fails as surely as one that comes late. Later tests set the match clock to the last tick of a
// half, so that the delayed count or kick-off meets the whistle, the dialogs and the stored cup
// result. The last test drives a celebration figure alone, without a goal.
constexpr float kGoalFrame = 1.0f / 60.0f;  // seconds
constexpr const char* kRoar = "goal_roar";
// Indexes for Showing, named after the side that scored: a ball in the user's goal brings up
// figure 1, one in the computer's goal figure 0.
constexpr int kComputerFigure = 1;
constexpr int kUserFigure = 0;

TEST(PGTController, ABallInTheUsersGoalCountsForTheComputerAfterOneSecondAndTheUserKicksOff) {
  GoalFixture g;
  // Turn, ready flag and kicked flag start opposite to what the goal must leave behind, so the
  // checks below can't pass on values nobody touched.
  PlayerPosition::PlayerTurn = false;
  g.record().IsGameReady = true;
  g.match.ballScript->isKicked = true;
  const float t0 = g.Score(true);

  GameObject& cam = *g.userGoal->actcamera;
  EXPECT_TRUE(cam.activeSelf());
  EXPECT_FLOAT_EQ(cam.GetComponent<FollowCamera>()->distance, 15.0f);
  EXPECT_FLOAT_EQ(cam.GetComponent<Camera>()->fieldOfView, 25.0f);
  // In this goal the roar starts with the entry itself; in the computer's goal it comes 0.2 s
  // later, which also shifts the rest of that timeline.
  EXPECT_EQ(g.match.sounds().StartCount(kRoar), 1);
  EXPECT_FALSE(g.record().isTimeActive) << "the clock stops";
  EXPECT_FALSE(g.record().IsGameReady);
  EXPECT_TRUE(g.match.engine().log().Contains("60"));

  // One frame short of the due time: the goal is still uncounted, which pins the delay to one
  // second and not merely to some time within it.
  g.StepTo(t0 + 1.0f - kGoalFrame);
  EXPECT_EQ(g.record().opponentTeamGoals, 0);
  EXPECT_FALSE(g.Showing(kComputerFigure));
  // One step has to do all of this: count, swap the goal camera for the celebration camera, show
  // the figure, give the user the turn and put the ball on the centre spot.
  g.StepTo(t0 + 1.0f);
  EXPECT_EQ(g.record().opponentTeamGoals, 1);
  EXPECT_EQ(g.record().playerTeamGoals, 0);
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_TRUE(g.Showing(kComputerFigure));
  EXPECT_FALSE(g.Showing(kUserFigure));
  EXPECT_TRUE(g.celebrationCamera->enabled());
  EXPECT_FALSE(g.MatchCameraOn());
  EXPECT_TRUE(PlayerPosition::PlayerTurn) << "the user's team kicks off";
  EXPECT_FALSE(g.match.ballScript->isKicked);
  ExpectNear(g.match.ball->transform().position(), {0.0f, 0.16f, 0.0f});
  EXPECT_TRUE(g.starter->enabled());
  // The stamp is the time of the count, t0 + 1, not of the entry. The window that refuses a second
  // goal is measured from it.
  EXPECT_FLOAT_EQ(g.userGoal->lastTriggerTime, g.now());

  g.StepTo(t0 + 3.5f - kGoalFrame);
  EXPECT_TRUE(g.Showing(kComputerFigure));
  g.StepTo(t0 + 3.5f);
  EXPECT_FALSE(g.Showing(kComputerFigure)) << "the celebration lasts 2.5 s";
  EXPECT_TRUE(g.MatchCameraOn());
  EXPECT_FALSE(g.celebrationCamera->enabled());

  // Well beyond the 8.2 s at which the computer would restart play by itself, so a kick-off taken
  // on the user's behalf would show up here.
  g.StepTo(t0 + 10.0f);
  EXPECT_FALSE(g.record().IsGameReady) << "play waits for the user's kick-off";
  EXPECT_EQ(g.match.sounds().StartCount(kRoar), 1);
}

struct KickOffCase {
  const char* name;
  bool halfTimeDialogUp;
  bool fullTimeDialogUp;
};

// GoogleTest finds this overload through the type's namespace and uses it in failure messages;
// without it a failing case would be printed as raw bytes.
void PrintTo(const KickOffCase& c, std::ostream* os) {
  *os << c.name;
}

class OGTTimelineTest : public ::testing::TestWithParam<KickOffCase> {};

TEST_P(OGTTimelineTest, ABallInTheComputersGoalRoarsCountsCelebratesAndTheComputerKicksOff) {
  GoalFixture g;
  // The turn starts with the user, so the later false proves that the goal handed it over.
  PlayerPosition::PlayerTurn = true;
  g.record().IsGameReady = true;
  const float t0 = g.Score(false);

  GameObject& cam = *g.computerGoal->opactcam;
  EXPECT_TRUE(cam.activeSelf());
  EXPECT_FLOAT_EQ(cam.GetComponent<Camera>()->fieldOfView, 30.0f);
  EXPECT_FALSE(g.record().isTimeActive);
  EXPECT_FALSE(g.record().IsGameReady);
  EXPECT_EQ(g.match.sounds().StartCount(kRoar), 0);

  g.StepTo(t0 + 0.2f - kGoalFrame);
  EXPECT_EQ(g.match.sounds().StartCount(kRoar), 0);
  // Offsets from the entry in this goal: roar at 0.2 s, count at 1.2 s, celebration over at 3.7 s
  // (1.2 + 2.5), computer's kick-off at 8.2 s (3.7 + 4.5).
  g.StepTo(t0 + 0.2f);
  EXPECT_EQ(g.match.sounds().StartCount(kRoar), 1) << "the roar 0.2 s after the entry";

  g.StepTo(t0 + 1.2f - kGoalFrame);
  EXPECT_EQ(g.record().playerTeamGoals, 0);
  g.StepTo(t0 + 1.2f);
  EXPECT_EQ(g.record().playerTeamGoals, 1);
  EXPECT_EQ(g.record().opponentTeamGoals, 0);
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_TRUE(g.Showing(kUserFigure));
  EXPECT_FALSE(g.Showing(kComputerFigure));
  EXPECT_FALSE(PlayerPosition::PlayerTurn) << "the computer's team kicks off";
  ExpectNear(g.match.ball->transform().position(), {0.0f, 0.16f, 0.0f});

  g.StepTo(t0 + 3.7f - kGoalFrame);
  EXPECT_TRUE(g.Showing(kUserFigure));
  g.StepTo(t0 + 3.7f);
  EXPECT_FALSE(g.Showing(kUserFigure));
  EXPECT_TRUE(g.MatchCameraOn());

  // A dialog is raised only after the celebration, so the three cases share the same timeline up
  // to here and differ only in whether the pending kick-off goes ahead.
  const bool dialogUp = GetParam().halfTimeDialogUp || GetParam().fullTimeDialogUp;
  if (GetParam().halfTimeDialogUp) g.match.halfTimeDialog->SetActive(true);
  if (GetParam().fullTimeDialogUp) g.match.matchEndDialog->SetActive(true);
  Animation& strikerClips = *g.striker->gameObject().GetComponent<Animation>();
  g.StepTo(t0 + 8.2f - kGoalFrame);
  // Checked in all three cases: play must still be stopped just before the due time, or the result
  // below could come from an earlier restart.
  EXPECT_FALSE(g.record().IsGameReady);
  EXPECT_FALSE(strikerClips.IsPlaying("pase"));
  g.StepTo(t0 + 8.2f);
  // Ready flag, clock and pass move together: without a dialog all three turn on in this step, and
  // under either dialog none does.
  EXPECT_EQ(g.record().IsGameReady, !dialogUp);
  EXPECT_EQ(g.record().isTimeActive, !dialogUp);
  EXPECT_EQ(strikerClips.IsPlaying("pase"), !dialogUp) << "the striker's kick-off pass";
  EXPECT_EQ(g.record().playerTeamGoals, 1) << "the goal counts either way";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OGTTimelineTest,
                         ::testing::Values(KickOffCase{"ComputerKicksOff", false, false},
                                           KickOffCase{"NoKickOffUnderTheHalfTimeDialog", true, false},
                                           KickOffCase{"NoKickOffUnderTheFullTimeDialog", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Also the parameter of CountAfterWhistleTest, which likewise runs once per goal.
struct TwiceCase {
  const char* name;
  bool userGoal;
};

void PrintTo(const TwiceCase& c, std::ostream* os) {
  *os << c.name;
}

class BounceInTest : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(BounceInTest, TwoEntriesHalfASecondApartCountOneGoal) {
  const bool user = GetParam().userGoal;
  GoalFixture g;
  const float t0 = g.Score(user);
  // The second Score has to be a new entry, so the ball is cleared from the goal between the two.
  g.Clear();
  g.StepTo(t0 + 0.5f);
  g.Score(user);
  // Late enough for both entries to have had their turn: their counts fall due at 1.0 and 1.5 s in
  // the user's goal, at 1.2 and 1.7 s in the computer's.
  g.StepTo(t0 + 4.0f);
  // Tallies are crossed: a ball in the user's goal raises the opponent's score. The other tally
  // must stay at zero.
  EXPECT_EQ(user ? g.record().opponentTeamGoals : g.record().playerTeamGoals, 1);
  EXPECT_EQ(user ? g.record().playerTeamGoals : g.record().opponentTeamGoals, 0);
}

INSTANTIATE_TEST_SUITE_P(Goals, BounceInTest,
                         ::testing::Values(TwiceCase{"UsersGoal", true}, TwiceCase{"ComputersGoal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RecountCase {
  const char* name;
  bool userGoal;
  float gap;  // seconds between the two entries, and so between their counts
  // Expected total after both entries: 1 when the second is refused, 2 when it counts.
  int goals;
};

void PrintTo(const RecountCase& c, std::ostream* os) {
  *os << c.name;
}

class RecountWindowTest : public ::testing::TestWithParam<RecountCase> {};

// A second goal in the same net counts only when more than the goal's window (5 s in the user's
// goal, 1 s in the computer's) has passed since the last counted one, measured when its count is due.
TEST_P(RecountWindowTest, ASecondEntryCountsOnlyPastTheWindowSinceTheLastCountedGoal) {
  const RecountCase c = GetParam();
  GoalFixture g;
  g.StepTo(6.0f);  // past the user's goal's window from the start of the run
  const float t0 = g.Score(c.userGoal);
  g.Clear();
  g.StepTo(t0 + c.gap);
  g.Score(c.userGoal);
  // Two seconds outlast either goal's count delay. With a gap of 1.3 s in the computer's goal the
  // counts are due at t0 + 1.2 and t0 + 2.5, and the check comes at t0 + 3.3.
  g.StepTo(t0 + c.gap + 2.0f);
  EXPECT_EQ(c.userGoal ? g.record().opponentTeamGoals : g.record().playerTeamGoals, c.goals);
}

// The gaps keep 0.2 to 0.4 s away from the window, many frames, so rounding to whole frames can't
// tip a case over to the other side.
INSTANTIATE_TEST_SUITE_P(Goals, RecountWindowTest,
                         ::testing::Values(RecountCase{"UsersGoalJustInsideFiveSeconds", true, 4.6f, 1},
                                           RecountCase{"UsersGoalJustPastFiveSeconds", true, 5.4f, 2},
                                           RecountCase{"ComputersGoalJustInsideOneSecond", false, 0.8f, 1},
                                           RecountCase{"ComputersGoalJustPastOneSecond", false, 1.3f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PGTController, AGoalIsCountedOnlyOnceTheRunIsPastFiveSecondsWhenItsCountIsDue) {
  MatchFixture match(GoalOptions());
  GameObject& goal = match.scene().CreateObject("user goal");
  // The centre height is half of the box's 2.44, so the trigger reaches from the ground to 2.44
  // and spans x from -57 to -55. The ball placed below at x -56, height 0.5, is inside it.
  goal.transform().SetPosition({-56.0f, 1.22f, 0.0f});
  BoxCollider& box = goal.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {2.0f, 2.44f, 7.32f};
  goal.AddComponent<PGTController>();
  match.Step();
  // Guards the premise: the count, due one second after the entry, must fall before the run is
  // five seconds old, or the test would prove nothing.
  ASSERT_LT(match.engine().time().time + 1.0f, 5.0f);
  match.ball->transform().SetPosition({-56.0f, 0.5f, 0.0f});
  // Longer than the one-second delay, so a zero score means the goal was refused and not that its
  // count is still pending.
  match.runner().StepSeconds(2.0f);
  EXPECT_EQ(match.match().opponentTeamGoals, 0);
}

// ---- goals that come as the half ends -----------------------------------------------------------

struct LateCase {
  const char* name;
  bool intoUserGoal;
  int slot;  // cup match, 1..7
  int playerGoals;
  int opponentGoals;
  // One more than the slot in each case: the late goal may rewrite the stored result but must not
  // advance the cup a second time.
  int expectedMatchNumber;
  int expectedLost;
  bool endsCup;  // the late goal turns the result into a lost knock-out match
};

void PrintTo(const LateCase& c, std::ostream* os) {
  *os << c.name;
}

class LateGoalTest : public ::testing::TestWithParam<LateCase> {};

// The whistle stops the clock and the players, not the ball: a shot in flight that goes in after it
// is counted, and the result that full time writes again on every frame follows it into the store.
TEST_P(LateGoalTest, ABallEnteringAGoalJustAfterTheFinalWhistleCountsAndReachesTheStoredResult) {
  const LateCase c = GetParam();
  GoalFixture g;
  GameObject& hud = g.match.scene().CreateObject("score");
  ScreenText& scoreText = hud.AddComponent<ScreenText>();
  ScoreFieldController& score = hud.AddComponent<ScoreFieldController>();
  score.playerGoals = true;
  score.oppositeGoals = true;
  constexpr int kFirstOpponent = 20;
  for (int k = 1; k <= 7; ++k)
    g.match.store().SetInt("match" + std::to_string(k) + "TeamIndex", kFirstOpponent + k - 1);
  g.match.store().SetInt("matchNumber", c.slot);
  g.match.store().SetInt("lost", 0);
  g.match.store().Save();
  g.record().isQuickMatch = false;
  // The same index that the loop stored for this slot: slot 2 holds 20 + 2 - 1 = 21. The opponent
  // being played and the stored fixture list have to agree.
  g.record().CurrentMatch = kFirstOpponent + c.slot - 1;
  g.record().IsFirstHalf = false;
  g.record().playerTeamGoals = c.playerGoals;
  g.record().opponentTeamGoals = c.opponentGoals;
  // One tick before the end; the single step below takes the clock to 2701 and so to full time
  // before the ball enters a goal.
  g.record().GameTime = 2700;
  g.record().IsGameReady = true;
  // Drops sounds recorded so far, so the roar count at the end belongs to the late goal alone.
  g.match.sounds().Clear();
  g.match.Step();
  ASSERT_EQ(g.record().GameTime, 2701);
  ASSERT_EQ(g.match.SavedInt("matchNumber"), c.slot + 1) << "full time was recorded at the whistle";

  g.Score(c.intoUserGoal);  // the shot that was in flight at the whistle
  // Outlasts the 8.2 s after which the computer would normally kick off, so the ready flag at the
  // end also shows that no restart came.
  g.match.runner().StepSeconds(10.0f);

  const int playerGoals = c.playerGoals + (c.intoUserGoal ? 0 : 1);
  const int opponentGoals = c.opponentGoals + (c.intoUserGoal ? 1 : 0);
  const std::string slot = "match" + std::to_string(c.slot);
  EXPECT_EQ(g.match.SavedInt(slot + "score1"), playerGoals) << "the stored result has the late goal";
  EXPECT_EQ(g.match.SavedInt(slot + "score2"), opponentGoals);
  EXPECT_EQ(g.match.SavedInt("matchNumber"), c.expectedMatchNumber);
  EXPECT_EQ(g.match.SavedInt("lost"), c.expectedLost);
  EXPECT_EQ(g.match.engine().sceneManager().activeSceneName(),
            c.endsCup ? MatchFixture::kFinalScene : MatchFixture::kMatchScene);
  if (c.endsCup) return;  // the match scene is gone
  EXPECT_EQ(g.record().playerTeamGoals, playerGoals);
  EXPECT_EQ(g.record().opponentTeamGoals, opponentGoals);
  // Second half: the HUD shows the computer's goals first.
  EXPECT_EQ(scoreText.text, std::to_string(opponentGoals) + " - " + std::to_string(playerGoals))
      << "the score on screen is the stored result";
  EXPECT_EQ(g.match.sounds().StartCount(kRoar), 1) << "one roar for the one goal";
  EXPECT_FALSE(g.record().IsGameReady) << "nobody kicks off under the full-time dialog";
  EXPECT_TRUE(g.match.matchEndDialog->activeSelf());
}

// The same late goal matters differently by stage. A group match lost 0-1 becomes 1-1 and the cup
// goes on; in the knock-out slot 4, 2-0 becomes 2-1 and is still won, but 1-0 becomes 1-1, which
// counts as lost and loads the final scene.
INSTANTIATE_TEST_SUITE_P(
    Cup, LateGoalTest,
    ::testing::Values(LateCase{"UsersLateGoalDrawsALostGroupMatch", false, 2, 0, 1, 3, 0, false},
                      LateCase{"ComputersLateGoalLeavesAKnockOutMatchWon", true, 4, 2, 0, 5, 0, false},
                      LateCase{"ComputersLateGoalDrawsAKnockOutMatchAndTheCupIsLost", true, 4, 1, 0, 5, 1,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

class CountAfterWhistleTest : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(CountAfterWhistleTest, AGoalWhoseCountFallsAfterTheWhistleIsCountedAndCelebratedButNobodyKicksOff) {
  const bool user = GetParam().userGoal;
  GoalFixture g;
  g.record().GameTime = 2700;
  const float t0 = g.Score(user);
  // Play went live again before the count was due (a goal kick's delayed restart), and the half ended.
  g.record().IsGameReady = true;
  g.match.Step();
  // Both asserts check the setup: unless the half has really ended before the count is due, the
  // rest would only repeat the ordinary timeline.
  ASSERT_EQ(g.record().GameTime, 2701);
  ASSERT_TRUE(g.match.halfTimeDialog->activeSelf());
  // Past both count delays, 1.0 and 1.2 s, yet before either celebration ends at 3.5 or 3.7 s, so
  // one moment serves both goals.
  g.StepTo(t0 + 1.3f);
  EXPECT_EQ(g.record().opponentTeamGoals, user ? 1 : 0);
  EXPECT_EQ(g.record().playerTeamGoals, user ? 0 : 1);
  EXPECT_TRUE(g.Showing(user ? kComputerFigure : kUserFigure)) << "the goal is celebrated";
  const Ref<GameObject>& cam = user ? g.userGoal->actcamera : g.computerGoal->opactcam;
  EXPECT_FALSE(cam->activeSelf()) << "the goal camera does not stay over the dialog";
  // By now the celebration is over and the computer's 8.2 s kick-off time has passed, so both the
  // returned match camera and the missing restart can be checked.
  g.StepTo(t0 + 10.0f);
  EXPECT_FALSE(g.record().IsGameReady) << "play stays stopped under the half-time dialog";
  EXPECT_TRUE(g.MatchCameraOn());
}

INSTANTIATE_TEST_SUITE_P(Goals, CountAfterWhistleTest,
                         ::testing::Values(TwiceCase{"UsersGoal", true}, TwiceCase{"ComputersGoal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the celebration figures ---------------------------------------------------------------------

TEST(CPlayerScript, TheFigureRunsForwardThenCheersThroughItsQueuedClipsAndResetPutsItBack) {
  MatchFixture match(GoalOptions());
  // Turned by 90 degrees, the figure faces +x, which is why the run is measured on x alone.
  GameObject& figure = match.AddPlayer("figure", "Untagged", {1.0f, 0.0f, 2.0f}, 90.0f);
  Animation& clips = figure.AddComponent<Animation>();
  for (const char* clip : kCelebrationClips) clips.AddClip(clip, 1.0f);
  CPlayerScript& script = figure.AddComponent<CPlayerScript>();
  match.Step();
  // The start position has been captured by the first step; Reset relies on it at the end.
  ExpectNear(script.InitialPosition, {1.0f, 0.0f, 2.0f});

  script.AnimatePlayer();
  EXPECT_TRUE(clips.IsPlaying(kCelebrationClips[0]));
  match.Step(30);
  // 30 frames at 4 u/s make 2 units, so x should be 3. One frame covers about 0.067, more than the
  // tolerance, so a single missing frame fails.
  EXPECT_NEAR(figure.transform().position().x, 1.0f + 4.0f * 30 * kGoalFrame, 0.05f)
      << "runs forward at 4 u/s";
  match.runner().StepSeconds(0.6f);  // past 0.9 of the run clip: he stands
  const float stoodAt = figure.transform().position().x;
  // The run may last 0.9 s of the one-second clip: 1 + 3.6 = 4.6, plus 0.1 to allow for the frame
  // on which he stops.
  EXPECT_LT(stoodAt, 1.0f + 4.0f * 0.9f + 0.1f);
  // About 1.4 s in, the second one-second clip is playing. His x must be exactly what it was at
  // 1.1 s, as only the first clip moves him.
  match.runner().StepSeconds(0.3f);
  EXPECT_TRUE(clips.IsPlaying(kCelebrationClips[1]));
  EXPECT_FLOAT_EQ(figure.transform().position().x, stoodAt);
  match.runner().StepSeconds(1.0f);
  EXPECT_TRUE(clips.IsPlaying(kCelebrationClips[2]));

  // Called about 2.4 s in, while the third clip is still playing, so Reset has to stop the
  // animation as well as move the figure back.
  script.Reset();
  EXPECT_FALSE(clips.isPlaying());
  ExpectNear(figure.transform().position(), script.InitialPosition);
}

}  // namespace
}  // namespace tl
