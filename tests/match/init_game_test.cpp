/*
 * Plays match halves on a fixture that already has the match scene running, and reads back the
 * shared match record, the static flags, the sounds, the adverts and the store. A test sets the
 * record, loads the scene again where the start itself or a chosen half matters, makes play live
 * and steps frames. Values the start clears, such as the clock and the live flag, have to be set
 * after the load, while the half and the score go in before it. Setting the clock just under 2701
 * brings the whistle within a step or two. The cup tests also fill the store with seven opponents
 * first, then check which keys full time wrote and that they went out in one commit.
 */
#include "match/init_game.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/game_manager.h"
#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"
#include "support/match_fixture.h"
#include "userteam/player.h"

namespace tl {
namespace {

constexpr const char* kPauseWhistle = "whistle_long";
constexpr const char* kCrowd = "crowd";
constexpr const char* kMusic = "menu_music";
constexpr const char* kRoar = "goal_roar";

// Loads the match scene for the half asked for, as the menu and the half-time button leave the record.
void PlayHalf(MatchFixture& fixture, bool firstHalf) {
  // Set before the reload because the scene start reads it: it decides whether the goals are
  // cleared and which way the view faces.
  fixture.match().IsFirstHalf = firstHalf;
  fixture.ReloadMatch();
}

TEST(InitGame, SceneStartPreparesTheHalfAndStartsTheCrowd) {
  MatchFixture fixture;
  // From here to the reload the values are the opposite of what a start leaves, so a reset that
  // did not happen shows in the checks below.
  Player::noControls = true;
  InitGame::halfComplete = true;
  InitGame::matchcomplete = true;
  fixture.match().GameTime = 1234;
  fixture.match().PlayerMadeFoul = true;
  fixture.match().OpponentMadeFoul = true;
  // A corner given as the last half ended (the ball over the end line after the whistle).
  fixture.match().PlayerGotCornerKick = true;
  fixture.match().OpponentGotCornerKick = true;
  AudioManager::PlayBackgroundMusic();  // the menus' music
  fixture.Step();
  // Proves that the menu music is really playing before the reload; otherwise the later check that
  // it has stopped would pass for nothing.
  ASSERT_TRUE(fixture.sounds().IsSounding(kMusic));
  PlayHalf(fixture, true);

  EXPECT_FALSE(Player::noControls);
  EXPECT_FALSE(InitGame::halfComplete || InitGame::matchcomplete);
  EXPECT_FALSE(fixture.halfTimeDialog->activeSelf());
  EXPECT_FALSE(fixture.matchEndDialog->activeSelf());
  EXPECT_EQ(fixture.match().GameTime, 0);
  EXPECT_FALSE(fixture.match().IsGameReady);
  EXPECT_FALSE(fixture.match().PlayerMadeFoul || fixture.match().OpponentMadeFoul);
  EXPECT_FALSE(fixture.match().PlayerGotCornerKick) << "a half starts with no set piece pending";
  EXPECT_FALSE(fixture.match().OpponentGotCornerKick);
  EXPECT_TRUE(fixture.sounds().IsSounding(kCrowd));
  EXPECT_FALSE(fixture.sounds().IsSounding(kMusic)) << "the menu music stops as the match starts";
  EXPECT_FLOAT_EQ(fixture.director->matchTimeStep, 0.0025f);
}

// The score 2-1 goes in for both rows. The first half must turn it into 0-0 with yaw 0, the second
// must keep it with yaw 180.
struct HalfStartCase {
  bool firstHalf;
  bool goalsKept;     // the score of the first half is still there
  float expectedYaw;  // degrees of the director's object
};

class InitGameHalfStart : public ::testing::TestWithParam<HalfStartCase> {};

TEST_P(InitGameHalfStart, GoalsAreClearedOnlyForTheFirstHalfAndTheViewTurnsForTheSecond) {
  const HalfStartCase c = GetParam();
  MatchFixture fixture;
  // Two different non-zero numbers, so that both a cleared score and swapped teams would be
  // noticed.
  fixture.match().playerTeamGoals = 2;
  fixture.match().opponentTeamGoals = 1;
  fixture.match().IsFirstHalf = c.firstHalf;
  // Loaded at once and read before any frame: the follow camera moves this object from then on.
  fixture.engine().sceneManager().LoadNow(MatchFixture::kMatchScene);

  EXPECT_EQ(fixture.match().playerTeamGoals, c.goalsKept ? 2 : 0);
  EXPECT_EQ(fixture.match().opponentTeamGoals, c.goalsKept ? 1 : 0);
  // Position and pitch are the same for both halves; the yaw alone depends on the row.
  const Transform& placed = fixture.mainCamera->transform();
  EXPECT_NEAR(placed.position().x, -45.39893f, 1e-4f);
  EXPECT_NEAR(placed.position().y, 4.642409f, 1e-4f);
  EXPECT_NEAR(placed.position().z, 14.2863f, 1e-4f);
  EXPECT_NEAR(placed.eulerAngles().x, 25.6506f, 1e-3f);
  EXPECT_NEAR(placed.eulerAngles().y, c.expectedYaw, 1e-3f);
  // Checked apart from the object's own angles, because the follow camera moves that object on
  // later frames and has to start from the same yaw.
  EXPECT_NEAR(fixture.followCamera->viewYaw, c.expectedYaw, 1e-3f) << "the follow camera looks the same way";
}

INSTANTIATE_TEST_SUITE_P(Halves, InitGameHalfStart,
                         ::testing::Values(HalfStartCase{true, false, 0.0f},      // a new match
                                           HalfStartCase{false, true, 180.0f}));  // the second half

// The name becomes part of the test's name, so it must be unique in its list and hold letters,
// digits or underscores.
struct ClockCase {
  const char* name;
  bool quickHalf;
  float frameSeconds;
  int frames;
  int expectedGameTime;
};

class InitGameClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(InitGameClock, ClockGainsAtMostOneGameSecondPerLiveFrame) {
  const ClockCase c = GetParam();
  MatchFixture fixture({.quickHalf = c.quickHalf, .frameSeconds = c.frameSeconds});
  // The clock gains nothing until play is live, so the frames are counted from here.
  fixture.match().IsGameReady = true;
  fixture.Step(c.frames);
  EXPECT_EQ(fixture.match().GameTime, c.expectedGameTime);
}

// A live frame ticks at once, then the next tick waits for a full step. Frames of 0.002 s need two
// to fill a step, so 60 give 30. On the normal clock 0.04 s frames tick on the 1st, 4th, 7th and
// so on, so 30 give 10. A 0.25 s frame is longer than a step but still gives one tick: time left
// over is not made up later.
INSTANTIATE_TEST_SUITE_P(
    Clocks, InitGameClock,
    ::testing::Values(ClockCase{"QuickHalfAtSixtyFramesASecond", true, 1.0f / 60.0f, 100, 100},
                      ClockCase{"QuickHalfFramesShorterThanAStep", true, 0.002f, 60, 30},
                      ClockCase{"NormalClockThreeFramesPerTick", false, 0.04f, 30, 10},
                      ClockCase{"NormalClockSlowFramesOwePlayNothing", false, 0.25f, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InitGame, ClockStandsWhilePlayIsNotLiveAndTicksOnTheFirstLiveFrame) {
  MatchFixture fixture({.quickHalf = false, .frameSeconds = 0.04f});
  // Two seconds without live play. None of it may be saved up, so the first live frame brings the
  // clock to 1 and no further.
  fixture.Step(50);
  EXPECT_EQ(fixture.match().GameTime, 0);
  fixture.match().IsGameReady = true;
  fixture.Step();
  EXPECT_EQ(fixture.match().GameTime, 1);
  // One more frame of 0.04 s is too short for a normal tick, so the clock stays at 1.
  fixture.Step();
  EXPECT_EQ(fixture.match().GameTime, 1);
}

struct HalfEndCase {
  const char* name;
  bool firstHalf;
  bool quickMatch;  // else a cup match
};

class InitGameHalfEnd : public ::testing::TestWithParam<HalfEndCase> {};

TEST_P(InitGameHalfEnd, HalfEndsWhenTheClockReaches2701WithOneWhistleOneTimeOverSoundAndOneAdvert) {
  const HalfEndCase c = GetParam();
  MatchFixture fixture;
  fixture.match().isQuickMatch = c.quickMatch;
  // Starts at 1 and is saved before the half, so that the last check can tell a cleared key from
  // one left alone.
  fixture.store().SetInt("lost", 1);
  fixture.store().Save();
  PlayHalf(fixture, c.firstHalf);
  // Taken after the reload, so both refer to the scene being played. A Ref tests false once its
  // object is destroyed, which tells a destroyed dialog from a hidden one.
  Ref<GameObject> shown = c.firstHalf ? fixture.halfTimeDialog : fixture.matchEndDialog;
  Ref<GameObject> dropped = c.firstHalf ? fixture.matchEndDialog : fixture.halfTimeDialog;
  fixture.match().IsGameReady = true;
  // Two ticks from the end, with one tick per step: the first step gives 2700, still live, and the
  // second gives 2701, which ends the half.
  fixture.match().GameTime = 2699;
  // Cleared after the load, so the counts start here; the roar follows the clearing and is
  // therefore sounding when the whistle comes.
  fixture.sounds().Clear();
  AudioManager::PlayOnGoalRoar();  // a goal just before the whistle

  fixture.Step();  // 45:00 is still played
  EXPECT_EQ(fixture.match().GameTime, 2700);
  EXPECT_TRUE(fixture.match().IsGameReady);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_EQ(fixture.sounds().StartCount(kPauseWhistle), 0);

  fixture.Step();
  EXPECT_EQ(fixture.match().GameTime, 2701);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(Player::noControls);
  EXPECT_FALSE(fixture.match().IsGameReady);
  EXPECT_FALSE(fixture.match().isTimeActive);
  EXPECT_FALSE(AudioManager::au->onMatchStart->isPlaying());
  EXPECT_FALSE(fixture.sounds().IsSounding(kRoar)) << "the goal roar stops with the half";

  // The clock stays at 2701 all this time, so an ending that ran again on later frames would push
  // the counts of whistle, sound and advert above 1.
  fixture.Step(120);
  EXPECT_EQ(fixture.sounds().StartCount(kPauseWhistle), 1);
  EXPECT_EQ(fixture.sounds().StartCount(MatchFixture::kTimeOverClip), 1);
  EXPECT_EQ(fixture.engine().ads().interstitialCount(), 1);
  EXPECT_FALSE(dropped) << "the dialog not shown is destroyed for the dialog watcher";
  EXPECT_FALSE(fixture.gameGui);
  EXPECT_TRUE(shown);
  // Half time sets matchcomplete and full time sets halfComplete, while the two Show flags follow
  // the dialog that is on screen.
  EXPECT_EQ(InitGame::matchcomplete, c.firstHalf);
  EXPECT_EQ(InitGame::halfComplete, !c.firstHalf);
  EXPECT_EQ(fixture.match().ShowHalfTimeDialog, c.firstHalf);
  EXPECT_EQ(fixture.match().ShowMatchEndDialog, !c.firstHalf);
  // Every half time, quick match or cup, clears "lost"; full time of a quick match writes nothing.
  EXPECT_EQ(fixture.SavedInt("lost"), c.firstHalf ? 0 : 1);
}

// Full time of a cup match has no row here; the InitGameCup tests play it with the store keys it
// needs.
INSTANTIATE_TEST_SUITE_P(Halves, InitGameHalfEnd,
                         ::testing::Values(HalfEndCase{"HalfTime", true, true},
                                           HalfEndCase{"CupHalfTime", true, false},
                                           HalfEndCase{"FullTime", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InitGame, LeavingTheMatchSceneStopsTheCrowd) {
  MatchFixture fixture;
  // The crowd already sounds after the fixture is built, so the check at the end sees a real
  // change.
  ASSERT_TRUE(fixture.sounds().IsSounding(kCrowd));
  fixture.engine().sceneManager().LoadScene("MainMenu");
  fixture.Step();
  EXPECT_FALSE(fixture.sounds().IsSounding(kCrowd));
}

TEST(InitGame, EffectsOffLeaveTheTimeOverSoundAndTheWhistleSilent) {
  MatchFixture fixture;
  AudioManager::isSFXOn = false;
  fixture.match().IsGameReady = true;
  fixture.match().GameTime = 2700;
  fixture.sounds().Clear();
  fixture.Step(10);
  // Shows that the half did end, without which the two zero counts would prove nothing.
  EXPECT_TRUE(fixture.halfTimeDialog->activeSelf());
  EXPECT_EQ(fixture.sounds().StartCount(kPauseWhistle), 0);
  EXPECT_EQ(fixture.sounds().StartCount(MatchFixture::kTimeOverClip), 0);
}

TEST(InitGame, QuickMatchWritesNothingToTheStoreAtFullTime) {
  MatchFixture fixture;
  fixture.match().isQuickMatch = true;
  PlayHalf(fixture, false);
  // Copied after the load and before the whistle, so the comparison covers full time alone.
  const StoreBackend::Entries before = fixture.saved();
  fixture.match().IsGameReady = true;
  fixture.match().GameTime = 2700;
  fixture.Step(30);
  ASSERT_TRUE(fixture.matchEndDialog->activeSelf());
  EXPECT_EQ(fixture.saved(), before);
  // Equal saved entries would still hide a write that waits for a later Save; this check rules
  // that out.
  EXPECT_FALSE(fixture.store().HasUnsavedWrites());
}

// ---- the International Cup at full time ----------------------------------------------------

constexpr int kFirstOpponent = 20;  // team index of the opponent of match 1; match k meets 19 + k

// The opponent and the score go in, the store keys and the scene come out. matchNumber moves on by
// one unless the cup is lost: it stays 5 after the draw in match 5 and becomes 8 after the won
// final.
struct CupCase {
  const char* name;
  int opponent;  // CurrentMatch
  int playerGoals;
  int opponentGoals;
  int slot;  // match whose score keys get the result
  int expectedMatchNumber;
  const char* expectedMessage;
  int expectedLost;
  bool endsCup;         // loads "FinalCeleberation"
  int alsoDrawnIn = 0;  // a later match drawn against the same opponent, whose keys stay untouched
};

// Both texts are compared whole with the saved message, spelling and line break included.
constexpr const char* kWon = "Congratulation!\nYou won the International Cup.";
constexpr const char* kLost = "Sorry!\nYou loose the International Cup.";

class InitGameCup : public ::testing::TestWithParam<CupCase> {};

TEST_P(InitGameCup, FullTimeOfACupMatchRecordsTheResultAndAdvancesOrEndsTheCup) {
  const CupCase c = GetParam();
  MatchFixture fixture;
  for (int k = 1; k <= 7; ++k)
    fixture.store().SetInt("match" + std::to_string(k) + "TeamIndex", kFirstOpponent + k - 1);
  // Overwrites one of the seven indexes. In the last row matches 2 and 5 both hold opponent 21,
  // and the 4-4 must land in match 2.
  if (c.alsoDrawnIn != 0)
    fixture.store().SetInt("match" + std::to_string(c.alsoDrawnIn) + "TeamIndex", c.opponent);
  fixture.store().SetInt("matchNumber", c.slot);
  fixture.store().SetInt("lost", 0);
  fixture.store().Save();
  fixture.match().isQuickMatch = false;
  fixture.match().CurrentMatch = c.opponent;
  // Set before the load, since the start of a second half keeps the goals.
  fixture.match().playerTeamGoals = c.playerGoals;
  fixture.match().opponentTeamGoals = c.opponentGoals;
  PlayHalf(fixture, false);
  fixture.match().IsGameReady = true;
  fixture.match().GameTime = 2700;
  // The first step reaches 2701 and ends the match; the others leave time for the final scene to
  // load where the cup is over.
  fixture.Step(5);

  const std::string slot = "match" + std::to_string(c.slot);
  EXPECT_EQ(fixture.SavedInt(slot + "score1"), c.playerGoals);
  EXPECT_EQ(fixture.SavedInt(slot + "score2"), c.opponentGoals);
  if (c.alsoDrawnIn != 0) {
    const std::string later = "match" + std::to_string(c.alsoDrawnIn);
    EXPECT_FALSE(fixture.store().HasKey(later + "score1")) << "only the first match of an opponent";
    EXPECT_FALSE(fixture.store().HasKey(later + "score2"));
  }
  EXPECT_EQ(fixture.SavedInt("matchNumber"), c.expectedMatchNumber);
  EXPECT_EQ(fixture.SavedString("message"), c.expectedMessage);
  EXPECT_EQ(fixture.SavedInt("lost"), c.expectedLost);
  EXPECT_EQ(fixture.engine().sceneManager().activeSceneName(),
            c.endsCup ? MatchFixture::kFinalScene : MatchFixture::kMatchScene);
}

// Records the keys of every commit the store makes.
class CommitLog : public MemoryStoreBackend {
 public:
  std::vector<std::set<std::string>> commits;
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override {
    std::set<std::string> keys;
    for (const auto& [key, unused] : changed) keys.insert(key);
    commits.push_back(std::move(keys));
    return MemoryStoreBackend::Commit(changed, deleted);
  }
};

// A kill between two saves of one full time would leave a decided match to be played again: the
// result and all that follows from it go to the store in one commit.
TEST_P(InitGameCup, TheResultAndAllThatFollowsFromItAreSavedInOneCommit) {
  const CupCase c = GetParam();
  MatchFixture fixture;
  auto backend = std::make_unique<CommitLog>();
  // Taken before the backend is moved into the store; it stays valid while the engine keeps that
  // store.
  CommitLog& log = *backend;
  fixture.engine().SetStore(std::make_unique<KeyValueStore>(std::move(backend)));
  // Fetched after SetStore, so it refers to the new store and not to the one just replaced.
  KeyValueStore& store = fixture.store();
  for (int k = 1; k <= 7; ++k)
    store.SetInt("match" + std::to_string(k) + "TeamIndex", kFirstOpponent + k - 1);
  if (c.alsoDrawnIn != 0) store.SetInt("match" + std::to_string(c.alsoDrawnIn) + "TeamIndex", c.opponent);
  store.SetInt("matchNumber", c.slot);
  store.SetInt("lost", 0);
  store.Save();
  // Drops the commit of the setup. The load of the second half comes after this, so it may not
  // commit anything either.
  log.commits.clear();
  fixture.match().isQuickMatch = false;
  fixture.match().CurrentMatch = c.opponent;
  fixture.match().playerTeamGoals = c.playerGoals;
  fixture.match().opponentTeamGoals = c.opponentGoals;
  PlayHalf(fixture, false);
  fixture.match().IsGameReady = true;
  fixture.match().GameTime = 2700;
  fixture.Step(5);

  const std::string slot = "match" + std::to_string(c.slot);
  // The match's numbers, for the cup's totals, go with the result.
  std::set<std::string> expected = {slot + "score1", slot + "score2", slot + "stats"};
  // Keys that keep their value are not expected in the commit. The draw in match 5 gives both
  // scores, the stats, message and lost, but no matchNumber.
  if (c.expectedMatchNumber != c.slot) expected.insert("matchNumber");
  if (std::string(c.expectedMessage) != "") expected.insert("message");
  if (c.expectedLost != 0) expected.insert("lost");
  // An ASSERT, because the next line reads the first entry and must not run on an empty log.
  ASSERT_EQ(log.commits.size(), 1u);
  EXPECT_EQ(log.commits[0], expected);
}

// A lost match 1 or 3 still advances, while a draw in match 5 ends the cup. Opponent 3 is in none
// of the seven keys, which hold 20 to 26, so his result goes to match 1.
INSTANTIATE_TEST_SUITE_P(
    Results, InitGameCup,
    ::testing::Values(
        CupCase{"LostGroupMatchOneAdvances", kFirstOpponent, 0, 2, 1, 2, "", 0, false},
        CupCase{"LostGroupMatchThreeAdvancesToTheKnockOut", kFirstOpponent + 2, 1, 3, 3, 4, "", 0, false},
        CupCase{"WonKnockOutMatchFourAdvances", kFirstOpponent + 3, 2, 1, 4, 5, "", 0, false},
        CupCase{"DrawnMatchFiveEndsTheCup", kFirstOpponent + 4, 1, 1, 5, 5, kLost, 1, true},
        CupCase{"WonMatchSevenWinsTheCup", kFirstOpponent + 6, 3, 0, 7, 8, kWon, 0, true},
        CupCase{"WonMatchSixGoesOnToTheFinal", kFirstOpponent + 5, 2, 0, 6, 7, "", 0, false},
        CupCase{"UnknownOpponentCountsAsMatchOne", 3, 0, 0, 1, 2, "", 0, false},
        CupCase{"AnOpponentMetTwiceCountsForHisFirstMatch", kFirstOpponent + 1, 4, 4, 2, 3, "", 0, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
