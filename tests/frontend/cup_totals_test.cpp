// The cup's totals on the bracket screen, on the game's own screens: the numbers of each cup match
// are saved with its result at full time and the bracket adds up those of the matches played, after
// the app has ended and started again; a damaged line is left out with a line in the log, a match
// not played counts for nothing, and a new cup starts with none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/match_scene.h"
#include "content/menu_scenes.h"
#include "frontend/cup_keys.h"
#include "frontend/front_end_fixture.h"
#include "frontend/stats_panel.h"
#include "frontend/team_selection_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/log.h"

namespace tl {
namespace {

namespace tags = contract::tags;

constexpr int kUser = 5;
const std::vector<int> kOpponents = {4, 6, 7, 2, 11, 20, 30};  // a sound draw for team 5

class CupTotals : public ::testing::Test {
 protected:
  CupTotals() { Register(); }
  void Register() {
    app_.SetScene("MatchesScene", BuildMatchesScene);
    app_.SetScene("MatchScene", [](Scene& scene) { BuildMatchScene(scene, MatchSceneSettings{true}); });
  }
  // The bracket as it shows once every part of it has started and read the store.
  void OpenBracket() {
    TeamSelectionController::teamIndex = kUser;
    app_.Open("MatchesScene");
    app_.Step(2);
  }
  GameObject* Totals() { return app_.scene().FindIncludingInactive("CupStatsPanel"); }
  bool TotalsShown() {
    GameObject* totals = Totals();
    return totals != nullptr && totals->GetComponent<ScreenImage>()->visible();
  }
  const StatsSheet& Shown() { return Totals()->GetComponent<StatsPanel>()->sheet(); }
  std::string Caption() {
    for (Transform* child : Totals()->transform().children())
      if (child->gameObject().name() == "StatsHeading")
        return child->gameObject().GetComponent<ScreenText>()->text;
    return "";
  }
  std::string RowText(StatRow row, const char* side) {
    for (Transform* child : Totals()->transform().children())
      if (child->gameObject().name() == std::string("Stat ") + StatTitle(row) + " " + side)
        return child->gameObject().GetComponent<ScreenText>()->text;
    return "";
  }

  // Cup match n played on the match screen: both halves, with `corners` corners and `throwIns`
  // throw-ins of the user's and one goal kick of the computer's keeper in each; full time, where
  // the director saves the result and the numbers. The numbers the match ended with.
  StatsSheet PlayCupMatch(int n, int corners, int throwIns) {
    GameManager& match = GameManager::SharedObject();
    match.isQuickMatch = false;
    match.CurrentMatch = app_.store().GetInt(cupkeys::TeamIndexKey(n));
    for (const bool firstHalf : {true, false}) {
      match.IsFirstHalf = firstHalf;
      app_.Open("MatchScene");
      const BallScript& ball = *app_.scene().FindWithTag(tags::kBall)->GetComponent<BallScript>();
      Transform& player = app_.scene().FindWithTag(tags::kUserPlayer)->transform();
      for (int i = 0; i < corners; ++i) MatchStats::Kicked(KickKind::Corner, player, ball);
      for (int i = 0; i < throwIns; ++i) MatchStats::Kicked(KickKind::ThrowIn, player, ball);
      MatchStats::Kicked(KickKind::GoalKick, app_.scene().FindWithTag(tags::kComputerKeeper)->transform(),
                         ball);
      app_.Step();
    }
    match.GameTime = 2700;
    match.IsGameReady = true;
    app_.Step(12);  // the clock's next game second: full time
    EXPECT_TRUE(match.ShowMatchEndDialog);
    return StatsSheet::Of(MatchStats::record());
  }
  // A pending cup of team 5 whose matches 1 to `played` have results and the given numbers.
  void StoreCup(int played, const std::vector<std::string>& numbers) {
    KeyValueStore& store = app_.store();
    store.SetInt(cupkeys::kHasPendingCup, 1);
    store.SetInt(cupkeys::kPlayerTeamIndex, kUser);
    for (int n = 1; n <= 7; ++n) {
      store.SetInt(cupkeys::TeamIndexKey(n), kOpponents[static_cast<size_t>(n - 1)]);
      store.SetInt(cupkeys::Score1Key(n), n <= played ? 1 : -1);
      store.SetInt(cupkeys::Score2Key(n), n <= played ? 0 : -1);
      if (static_cast<size_t>(n) <= numbers.size() && !numbers[static_cast<size_t>(n - 1)].empty())
        store.SetString(cupkeys::StatsKey(n), numbers[static_cast<size_t>(n - 1)]);
    }
    store.SetInt(cupkeys::kMatchNumber, played + 1);
    store.Save();
  }

  FrontEndFixture app_;
};

StatsSheet Sheet(int shots, int corners, int tackles) {
  StatsSheet sheet;
  sheet.at(StatRow::Possession, Team::User) = 3000;
  sheet.at(StatRow::Possession, Team::Computer) = 1000;
  sheet.at(StatRow::Shots, Team::User) = shots;
  sheet.at(StatRow::OnTarget, Team::User) = shots / 2;
  sheet.at(StatRow::Corners, Team::User) = corners;
  sheet.at(StatRow::TacklesWon, Team::Computer) = tackles;
  return sheet;
}

TEST_F(CupTotals, AddUpTheMatchesPlayedAndSurviveEveryRestartOfTheApp) {
  OpenBracket();
  app_.store().Save();
  EXPECT_FALSE(TotalsShown()) << "no totals before the first match";

  // Each match in a run of the app of its own, as a player may.
  const StatsSheet first = PlayCupMatch(1, 2, 1);
  app_.RestartApp();
  Register();
  const StatsSheet second = PlayCupMatch(2, 1, 3);
  app_.RestartApp();
  Register();
  EXPECT_EQ(first.at(StatRow::Corners, Team::User), 4) << "both halves count";
  EXPECT_EQ(second.at(StatRow::ThrowIns, Team::User), 6);
  EXPECT_EQ(app_.SavedInt(cupkeys::kMatchNumber), 3);

  OpenBracket();
  ASSERT_TRUE(TotalsShown());
  StatsSheet both = first;
  both += second;
  EXPECT_EQ(Shown(), both);
  EXPECT_EQ(Caption(), "YOUR CUP: 2 MATCHES");
  EXPECT_EQ(RowText(StatRow::Corners, "user"), "6");
  EXPECT_EQ(RowText(StatRow::ThrowIns, "user"), "8");
  EXPECT_EQ(RowText(StatRow::GoalKicks, "computer"), "4");
  EXPECT_EQ(RowText(StatRow::GoalKicks, "user"), "0");

  // And again after one more restart, without a match between.
  app_.RestartApp();
  Register();
  OpenBracket();
  EXPECT_EQ(Shown(), both);
}

struct DamagedCase {
  const char* name;
  std::string line;  // what match 2's key holds; "" for a key holding a number instead
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedTotals : public CupTotals, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTotals, LeaveTheDamagedMatchOutWithALineInTheLog) {
  const DamagedCase& c = GetParam();
  const StatsSheet one = Sheet(4, 2, 1), three = Sheet(6, 1, 3), unplayed = Sheet(50, 50, 50);
  // Match 5's numbers have no result to go with: they are not this cup's.
  StoreCup(3, {one.Encode(), c.line.empty() ? "" : c.line, three.Encode(), "", unplayed.Encode()});
  if (c.line.empty()) app_.store().SetInt(cupkeys::StatsKey(2), 7);
  app_.store().Save();
  app_.RestartApp();
  Register();
  OpenBracket();

  ASSERT_TRUE(TotalsShown());
  StatsSheet expected = one;
  expected += three;
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(Caption(), "YOUR CUP: 2 MATCHES");
  EXPECT_EQ(RowText(StatRow::Shots, "user"), "10");
  EXPECT_EQ(RowText(StatRow::Possession, "user"), "75%");
  EXPECT_TRUE(app_.engine().log().Contains("the numbers of match 2 are damaged"));
  EXPECT_TRUE(app_.engine().log().Contains("match2stats"));
  EXPECT_FALSE(app_.engine().log().Contains("match 1 are damaged"));
  EXPECT_FALSE(app_.engine().log().Contains("match 5"));
  EXPECT_EQ(app_.activeScene(), "MatchesScene") << "the cup goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedTotals,
    ::testing::Values(DamagedCase{"a number in place of the line", ""},
                      DamagedCase{"words", "no numbers here"},
                      DamagedCase{"cut short", Sheet(1, 1, 1).Encode().substr(0, 40)},
                      DamagedCase{"a negative count",
                                  "possession 1 1, shots -1 0, on-target 0 0, saves 0 0, "
                                  "passes 0 0, passes-completed 0 0, tackles-won 0 0, "
                                  "corners 0 0, throw-ins 0 0, goal-kicks 0 0"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CupTotals, ANewCupStartsWithoutTheLastCupsNumbers) {
  // The last cup is over (its final screen closed it), its numbers still in the store.
  StoreCup(3, {Sheet(4, 2, 1).Encode(), Sheet(1, 1, 1).Encode(), Sheet(2, 2, 2).Encode()});
  app_.store().SetInt(cupkeys::kHasPendingCup, 0);
  app_.store().Save();
  OpenBracket();
  EXPECT_FALSE(TotalsShown());
  app_.store().Save();
  for (int n = 1; n <= 7; ++n) {
    EXPECT_FALSE(app_.store().HasKey(cupkeys::StatsKey(n))) << n;
    EXPECT_EQ(app_.SavedInt(cupkeys::Score1Key(n)), -1) << n;
  }
  app_.RestartApp();
  Register();
  OpenBracket();
  EXPECT_FALSE(TotalsShown()) << "nor after a restart";
}

TEST_F(CupTotals, AMatchPlayedBeforeTheNumbersWereKeptCountsForNothingAndIsNoDamage) {
  const StatsSheet one = Sheet(4, 2, 1);
  StoreCup(2, {"", one.Encode()});
  OpenBracket();
  ASSERT_TRUE(TotalsShown());
  EXPECT_EQ(Shown(), one);
  EXPECT_EQ(Caption(), "YOUR CUP: 1 MATCH");
  EXPECT_FALSE(app_.engine().log().Contains("damaged"));
}

TEST_F(CupTotals, ARepairedCupDropsTheNumbersOfTheMatchesToBePlayedAgain) {
  // Match 2's result is no score: the cup goes on from match 2, and matches 2 and 3 are played
  // again, so their numbers go too.
  const StatsSheet one = Sheet(4, 2, 1);
  StoreCup(3, {one.Encode(), Sheet(1, 1, 1).Encode(), Sheet(2, 2, 2).Encode()});
  app_.store().SetString(cupkeys::Score1Key(2), "two");
  app_.store().Save();
  OpenBracket();
  EXPECT_TRUE(app_.store().HasKey(cupkeys::StatsKey(1)));
  EXPECT_FALSE(app_.store().HasKey(cupkeys::StatsKey(2)));
  EXPECT_FALSE(app_.store().HasKey(cupkeys::StatsKey(3)));
  app_.store().Save();
  app_.RestartApp();
  Register();
  OpenBracket();
  ASSERT_TRUE(TotalsShown());
  EXPECT_EQ(Shown(), one);
}

TEST_F(CupTotals, GiveWayToTheNoticeOfADamagedCup) {
  // Match 6's opponent is no team: the bracket puts the cup right and tells the player so.
  StoreCup(2, {Sheet(4, 2, 1).Encode(), Sheet(1, 1, 1).Encode()});
  app_.store().SetInt(cupkeys::TeamIndexKey(6), 57);
  app_.store().Save();
  OpenBracket();
  GameObject* notice = app_.scene().FindIncludingInactive("CupNotice");
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->activeSelf());
  EXPECT_FALSE(TotalsShown()) << "the notice stands where the totals would";
  // The cup as put right keeps its played matches' numbers for the next visit.
  app_.store().Save();
  app_.RestartApp();
  Register();
  OpenBracket();
  ASSERT_TRUE(TotalsShown());
  EXPECT_EQ(Caption(), "YOUR CUP: 2 MATCHES");
}

}  // namespace
}  // namespace tl
