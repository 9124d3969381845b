// The player's options: the names, values and defaults the options screen shows, the store under
// their own keys (saved at once, read when a match starts, a value it does not know replaced by the
// default with a log line), a value for this run only lying over the stored one, and the options
// that work through the match director and the goals: the half's length in real time and haptics.
#include "match/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/game_manager.h"
#include "match/haptics.h"
#include "match/init_game.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "setpieces/goal_fixture.h"
#include "support/match_fixture.h"
#include "userteam/user_team_fixture.h"

namespace tl {
namespace {

// Counts log lines, not mentions: a line that holds the text twice counts once. The count runs
// over all lines the log still holds, so a second look after another reload includes the earlier
// warnings.
int Warnings(Engine& engine, const std::string& mention) {
  int n = 0;
  for (const LogLine& line : engine.log().lines())
    n += line.level == LogLevel::Warning && line.text.find(mention) != std::string::npos ? 1 : 0;
  return n;
}

// [SECTION] The registry

TEST(GameOptions, EveryOptionIsKnownWithItsValuesAndADefaultThatIsTheGameUnchanged) {
  // The bad values mark the exact limits of each rule. Names must match in case and in full.
  // Numbers must be plain decimals: "1e2" and "0x64" both mean 100, which is in range, and are
  // still refused. The half's length is a choice from a list and not a range, so "4" is refused
  // though it lies between 2 and 8, and "4.50" though it equals 4.5.
  const struct {
    const char* name;
    const char* defaultValue;
    std::vector<std::string> good, bad;
  } cases[] = {
      {"difficulty", "normal", {"easy", "normal", "hard"}, {"Hard", "extreme", ""}},
      {"switching", "nearest", {"nearest", "assisted", "manual"}, {"auto", "near"}},
      {"stick", "fixed", {"fixed", "floating"}, {"float"}},
      {"left-handed", "off", {"on", "off"}, {"yes", "1"}},
      {"controls-size", "100", {"75", "100", "150", "120.5"}, {"74", "151", "-100", "1e2", " 100", "0x64"}},
      {"controls-opacity", "100", {"30", "100"}, {"29", "101"}},
      {"dead-zone", "0.1", {"0.05", "0.3", ".2"}, {"0.04", "0.31", "0.1.2", "."}},
      {"camera", "normal", {"near", "normal", "far"}, {"close"}},
      {"camera-height", "100", {"50", "150"}, {"49", "151"}},
      {"radar", "on", {"on", "off"}, {"true"}},
      {"half-minutes", "4.5", {"2", "4.5", "8"}, {"4", "4.50", "45"}},
      {"replay", "off", {"on", "off"}, {"none"}},
      {"haptics", "off", {"on", "off"}, {"vibrate"}},
      {"quality", "auto", {"auto", "low", "medium", "high"}, {"ultra", "Low", "2"}},
  };
  // A new option fails here until it gets a row, so none can be added without its default and
  // limits being checked.
  ASSERT_EQ(GameOptions::All().size(), std::size(cases)) << "every option has its row here";
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OptionInfo* option = GameOptions::Find(c.name);
    ASSERT_NE(option, nullptr);
    EXPECT_STREQ(option->defaultValue, c.defaultValue);
    // Check answers with an empty text for a value the option takes, and otherwise with the
    // message to show.
    EXPECT_EQ(GameOptions::Check(c.name, c.defaultValue), "");
    for (const std::string& v : c.good) EXPECT_EQ(GameOptions::Check(c.name, v), "") << v;
    for (const std::string& v : c.bad) {
      const std::string why = GameOptions::Check(c.name, v);
      EXPECT_NE(why.find(std::string("the option ") + c.name + " takes"), std::string::npos) << why;
      EXPECT_NE(why.find(Quoted(v)), std::string::npos) << why;
    }
    defaults.emplace_back(c.name, c.defaultValue);
  }
  // The message describes what is allowed in the option's own form: a list of names for a choice,
  // the two ends for a number.
  EXPECT_NE(GameOptions::Check("difficulty", "extreme").find("easy, normal or hard"), std::string::npos);
  EXPECT_NE(GameOptions::Check("controls-size", "1").find("a number from 75 to 150"), std::string::npos);
  const std::string unknown = GameOptions::Check("speed", "fast");
  EXPECT_NE(unknown.find("there is no option \"speed\""), std::string::npos) << unknown;
  EXPECT_NE(unknown.find("difficulty"), std::string::npos) << "the message lists the options: " << unknown;

  // The defaults read back as the game's own settings.
  const OptionValues read = GameOptions::Parse(defaults), game{};
  EXPECT_EQ(read.difficulty, Difficulty::Normal);
  EXPECT_EQ(read.switching, Switching::Nearest);
  // These two are compared with a default-constructed OptionValues: parsing the defaults must give
  // the same as parsing nothing.
  EXPECT_EQ(read.floatingStick, game.floatingStick);
  EXPECT_EQ(read.leftHanded, game.leftHanded);
  EXPECT_EQ(read.controlsSize, 100);
  EXPECT_EQ(read.controlsOpacity, 100);
  // 0.1 has no exact float, so a small rounding difference is allowed; 4.5 below is exact and is
  // compared as such.
  EXPECT_FLOAT_EQ(read.deadZone, 0.1f);
  EXPECT_EQ(read.camera, CameraView::Normal);
  EXPECT_EQ(read.cameraHeight, 100);
  EXPECT_TRUE(read.radar);
  EXPECT_EQ(read.halfMinutes, 4.5f);
  EXPECT_FALSE(read.replay);
  EXPECT_FALSE(read.haptics);
  EXPECT_EQ(read.quality, GraphicsQuality::Auto);
}

TEST(GameOptions, EachValueReadsAsWhatItSays) {
  // Each good value here differs from its option's default, so a pair that Parse ignored would
  // show up as the default below.
  const OptionValues v = GameOptions::Parse({{"difficulty", "hard"},
                                             {"switching", "manual"},
                                             {"stick", "floating"},
                                             {"left-handed", "on"},
                                             {"controls-size", "150"},
                                             {"controls-opacity", "30"},
                                             {"dead-zone", "0.25"},
                                             {"camera", "far"},
                                             {"camera-height", "60"},
                                             {"radar", "off"},
                                             {"half-minutes", "8"},
                                             {"replay", "on"},
                                             {"haptics", "on"},
                                             {"difficulty", "bogus"}});  // a bad pair is skipped
  // The bad pair comes last, after "hard", so this also shows that skipping it leaves the earlier
  // value alone and doesn't fall back to the default.
  EXPECT_EQ(v.difficulty, Difficulty::Hard);
  EXPECT_EQ(v.switching, Switching::Manual);
  EXPECT_TRUE(v.floatingStick);
  EXPECT_TRUE(v.leftHanded);
  EXPECT_EQ(v.controlsSize, 150);
  EXPECT_EQ(v.controlsOpacity, 30);
  EXPECT_FLOAT_EQ(v.deadZone, 0.25f);
  EXPECT_EQ(v.camera, CameraView::Far);
  EXPECT_EQ(v.cameraHeight, 60);
  EXPECT_FALSE(v.radar);
  EXPECT_EQ(v.halfMinutes, 8.0f);
  EXPECT_TRUE(v.replay);
  EXPECT_TRUE(v.haptics);
  EXPECT_EQ(GameOptions::Parse({{"difficulty", "easy"}, {"switching", "assisted"}}).switching,
            Switching::Assisted);
  EXPECT_EQ(GameOptions::Parse({{"difficulty", "easy"}}).difficulty, Difficulty::Easy);
  EXPECT_EQ(GameOptions::Parse({{"camera", "near"}}).camera, CameraView::Near);
  const struct {
    const char* text;
    GraphicsQuality quality;
  } qualities[] = {{"low", GraphicsQuality::Low},
                   {"medium", GraphicsQuality::Medium},
                   {"high", GraphicsQuality::High},
                   {"auto", GraphicsQuality::Auto}};
  // Each pair follows a "high" one, so the later pair must win. This matters for "auto": being the
  // default, it would pass unnoticed if it were parsed alone.
  for (const auto& q : qualities)
    EXPECT_EQ(GameOptions::Parse({{"quality", "high"}, {"quality", q.text}}).quality, q.quality) << q.text;
}

// [SECTION] The store and this run

TEST(GameOptions, AChangeIsSavedAtOnceUnderItsOwnKeyAndTheNextMatchPlaysWithIt) {
  MatchFixture fixture;
  // No key the game keeps for its cup and sounds starts like an option's.
  for (const char* key :
       {"jtsounds", "isMusicOn", "isSFXOn", "HasPendingCup", "playerTeamIndex", "matchNumber", "message",
        "lost", "match1TeamIndex", "match1score1", "RemoteFileSync_"})
    EXPECT_NE(std::string(key).rfind(GameOptions::kKeyPrefix, 0), 0u) << key;

  GameOptions::Store(fixture.store(), "difficulty", "hard");
  EXPECT_EQ(fixture.SavedString("option.difficulty"), "hard") << "saved, not only written";
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Normal) << "in force from the next match";
  // A reload reads the options when it starts a first half, so the flag is set before it here and
  // in the tests below.
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Hard);

  // Kept over a restart of the app, read again by its first match.
  fixture.RestartApp();
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Hard);
}

TEST(GameOptions, AStoredValueTheOptionDoesNotTakeIsReplacedByTheDefaultWithALogLine) {
  MatchFixture fixture;
  // Capture has to be on before the reload, as the warnings are written while the options are
  // read.
  fixture.engine().log().SetCapture(true);
  // Written straight to the store under the option's key, to put a value there that the option
  // does not take.
  fixture.store().SetString("option.radar", "sometimes");
  fixture.store().SetInt("option.switching", 2);  // not even a text
  fixture.store().SetString("option.difficulty", "easy");
  fixture.store().Save();
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();

  EXPECT_TRUE(GameOptions::current().radar);
  EXPECT_EQ(GameOptions::current().switching, Switching::Nearest);
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Easy) << "a good value beside them stands";
  EXPECT_EQ(Warnings(fixture.engine(), "option radar"), 1);
  // The warning quotes the refused value, so whoever reads the log sees what was replaced.
  EXPECT_EQ(Warnings(fixture.engine(), "\"sometimes\""), 1);
  EXPECT_EQ(Warnings(fixture.engine(), "option switching"), 1);
  EXPECT_EQ(fixture.store().GetString("option.radar"), "on") << "the default takes its place";
  // Read once more: nothing left to mend, nothing more to say.
  fixture.ReloadMatch();
  // The count includes the first warning, so a second one would make it 2. It stays at 1 because
  // the default now stands in the store and reads as a good value.
  EXPECT_EQ(Warnings(fixture.engine(), "option radar"), 1);
}

TEST(GameOptions, AValueForThisRunLiesOverTheStoredOneAndIsNeverSaved) {
  MatchFixture fixture;
  GameOptions::Store(fixture.store(), "switching", "assisted");
  GameOptions::Store(fixture.store(), "radar", "off");
  GameOptions::SetForThisRun("switching", "manual");
  GameOptions::SetForThisRun("switching", "nearest");  // the later one holds
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  EXPECT_EQ(GameOptions::current().switching, Switching::Nearest);
  EXPECT_FALSE(GameOptions::current().radar) << "the stored options not given for this run stand";
  // Saving here would also write out a run value that had been put into the store without a save,
  // so the check below covers that case too.
  fixture.store().Save();
  EXPECT_EQ(fixture.SavedString("option.switching"), "assisted");
}

TEST(GameOptions, TheOptionsHoldForTheWholeMatchAndAreReadAgainAtTheNextFirstHalf) {
  MatchFixture fixture;
  GameOptions::Store(fixture.store(), "half-minutes", "2");
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  ASSERT_EQ(GameOptions::current().halfMinutes, 2.0f);
  // Changed during the first half (from the pause dialog): the second half plays as the first.
  GameOptions::Store(fixture.store(), "half-minutes", "8");
  // The same reload with the flag off is a second half: the stored 8 is already there but must not
  // be picked up yet.
  fixture.match().IsFirstHalf = false;
  fixture.ReloadMatch();
  EXPECT_EQ(GameOptions::current().halfMinutes, 2.0f);
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  EXPECT_EQ(GameOptions::current().halfMinutes, 8.0f);
}

// [SECTION] Match length

// Real minutes the director's clock takes for a half of live play at 60 frames a second.
float HalfMinutes(const char* option) {
  // The fixture's usual quick half runs on a far shorter clock step that ignores the option, so it
  // is switched off to measure the real length.
  MatchFixture fixture({.quickHalf = false});
  // Set after the fixture is built, because building one starts a fresh run and drops the values
  // given for this run. Null leaves the default in force.
  if (option != nullptr) GameOptions::SetForThisRun("half-minutes", option);
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  fixture.match().IsGameReady = true;
  int frames = 0;
  // The limit is ten minutes of frames, 36000, so a clock that stands still ends the loop and
  // fails the check below instead of hanging.
  while (fixture.match().GameTime < 2701 && frames < 60 * 60 * 10) {
    // Set again each frame, so that nothing in the match that clears the flag can hold up the
    // clock and lengthen the measured half.
    fixture.match().IsGameReady = true;
    fixture.Step();
    ++frames;
  }
  EXPECT_EQ(fixture.match().GameTime, 2701) << "the clock still counts 45 game minutes";
  return static_cast<float>(frames) / 60.0f / 60.0f;
}

TEST(GameOptions, HalfMinutesSetsHowLongAHalfLastsInRealTimeAndTheDefaultKeepsTheClocksStep) {
  {
    MatchFixture fixture({.quickHalf = false});
    fixture.match().IsFirstHalf = true;
    fixture.ReloadMatch();
    EXPECT_EQ(fixture.director->matchTimeStep, 0.1f) << "the game's own 0.1 s, exactly";
  }
  // The expected times follow from whole frames per game second. Two minutes over 2700 game
  // seconds is 2.67 frames each, rounded up to 3, and 2701 times 3 frames is 2.25 minutes. Eight
  // minutes is 10.67 frames, rounded up to 11, which gives 8.25.
  const float quick = HalfMinutes("2"), normal = HalfMinutes(nullptr), slow = HalfMinutes("8");
  // Whole frames a tick: a little over each, as the game's own 4.5 minutes are (7 frames a tick).
  EXPECT_NEAR(quick, 2.25f, 0.1f);
  EXPECT_NEAR(normal, 4.88f, 0.1f);
  EXPECT_NEAR(slow, 8.25f, 0.1f);
  // Both are frame counts divided alike, so they can be compared exactly: naming the default must
  // not cost or save a single frame.
  EXPECT_EQ(normal, HalfMinutes("4.5"));

  // The quick halves of the demos and tests are not changed by the option.
  MatchFixture fixture;
  // By the option, eight minutes would make the step about 0.178 s; the quick half's own step must
  // stand instead.
  GameOptions::SetForThisRun("half-minutes", "8");
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  EXPECT_FLOAT_EQ(fixture.director->matchTimeStep, 0.0025f);
}

// [SECTION] Haptics

TEST(GameOptions, HapticsPulsesOnAKickAndAGoalOnlyWhenOn) {
  std::vector<int> pulses;
  // The device outlasts the reset and the new fixture below, as the pulses checked later still
  // arrive here. It holds a reference to the local list, so it must be taken away before the test
  // returns.
  Haptics::SetDevice([&](int ms) { pulses.push_back(ms); });
  StaticState::ResetAll();
  Haptics::Feel(Haptics::Pulse::Kick);
  EXPECT_TRUE(pulses.empty()) << "off by default";
  GameOptions::SetForThisRun("haptics", "on");
  MatchFixture fixture;  // a fresh run: this run's options are gone again
  Haptics::Feel(Haptics::Pulse::Goal);
  EXPECT_TRUE(pulses.empty());
  // Setting the value is not enough: it comes into force when the reload below reads the options
  // for a first half.
  GameOptions::SetForThisRun("haptics", "on");
  fixture.match().IsFirstHalf = true;
  fixture.ReloadMatch();
  Haptics::Feel(Haptics::Pulse::Kick);
  Haptics::Feel(Haptics::Pulse::Goal);
  // The whole list is compared, so this also proves that the calls made before the reload added
  // nothing.
  EXPECT_EQ(pulses, (std::vector<int>{Haptics::kKickMilliseconds, Haptics::kGoalMilliseconds}));
  Haptics::SetDevice(nullptr);
  Haptics::Feel(Haptics::Pulse::Kick);  // no device: nothing, and no crash
  // Still the two pulses from before: the option is on, but with the device gone the kick reaches
  // no one.
  EXPECT_EQ(pulses.size(), 2u);
}

TEST(GameOptions, HapticsPulsesWhenTheUsersPlayerShootsAndAtEitherGoal) {
  // The "off" round plays the same shot and goals, to show that they stay silent without the
  // option.
  for (const char* haptics : {"off", "on"}) {
    SCOPED_TRACE(haptics);
    std::vector<int> pulses;
    Haptics::SetDevice([&](int ms) { pulses.push_back(ms); });
    {
      UserTeamFixture team;
      GameOptions::SetForThisRun("haptics", haptics);
      // Reads the options directly, since this fixture is not reloaded; without it the value just
      // set would not be in force.
      GameOptions::ReadForMatch(team.engine().store(), team.engine().log());
      Player& shooter = team.Add("shooter", {-3.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
      team.record().IsGameReady = true;
      team.Step();
      team.GiveBall(shooter);
      team.Step();
      team.Tap(shooter.GetShootButtonRect());
    }
    const bool on = std::string(haptics) == "on";
    // Exactly one pulse for one tap of the shoot button, with the kick's length and not the
    // goal's.
    EXPECT_EQ(pulses, on ? std::vector<int>{Haptics::kKickMilliseconds} : std::vector<int>{});
    for (const bool intoUsersGoal : {true, false}) {
      // The device keeps adding to the same list, so the shot's pulse, or the first goal's, is
      // cleared before the next goal is counted.
      pulses.clear();
      GoalFixture g;
      GameOptions::SetForThisRun("haptics", haptics);
      GameOptions::ReadForMatch(g.match.engine().store(), g.match.engine().log());
      g.record().IsGameReady = true;
      // Marked as kicked by hand, because no player shoots the ball in this part.
      g.match.ballScript->isKicked = true;
      // Steps on for a while past the goal, so a pulse repeated while the ball lies in the net
      // would be caught as a second entry.
      g.StepTo(g.Score(intoUsersGoal) + 1.5f);
      EXPECT_EQ(pulses, on ? std::vector<int>{Haptics::kGoalMilliseconds} : std::vector<int>{});
    }
    // The list ends with this round of the loop and the device refers to it, so the device has to
    // go first.
    Haptics::SetDevice(nullptr);
  }
}

}  // namespace
}  // namespace tl
