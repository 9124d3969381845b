// The International Cup's screens: drawing a new bracket, restoring a pending one and revealing its
// flags round by round, the result and score labels, the final message, the bracket's quit dialog,
// and a saved cup that is damaged or cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/final_message_script.h"
#include "frontend/front_end_fixture.h"
#include "frontend/match_goals.h"
#include "frontend/match_result.h"
#include "frontend/matches_scene_controller.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"
#include "platform/log.h"

namespace tl {
namespace {

std::string Key(int n, const char* suffix) {
  return "match" + std::to_string(n) + suffix;
}

// The textures are told apart by pointer, and the flag at place i is team i's, so the tests can
// ask for flags[team]. The 32 entries cover the team indexes 0 to 31.
std::vector<TexturePtr> MakeFlags() {
  std::vector<TexturePtr> flags;
  for (int i = 0; i < 32; ++i) flags.push_back(Texture::Make("flag" + std::to_string(i), 32, 32));
  return flags;
}

// The bracket screen: the controller with 32 flags, seven slots showing a "slot" picture, the quit
// dialog (hidden), the notice text and the Next button.
class Bracket {
 public:
  // The scene builder sets controller anew when the scene is built, so a reference from an earlier
  // Open must not be used after the next. The builder holds this, so the Bracket must not be moved
  // and must outlive the openings. The seed makes the draw repeatable.
  explicit Bracket(FrontEndFixture& app, uint32_t seed = 1) : app_(app) {
    app.engine().random().Seed(seed);
    app.SetScene("MatchesScene", [this](Scene& scene) {
      GameObject& object = scene.CreateObject("MatchesScene");
      controller = &object.AddComponent<MatchesSceneController>();
      controller->Flags = flags;
      Ref<GameObject>* slots[] = {&controller->flag1, &controller->flag2, &controller->flag3,
                                  &controller->flag4, &controller->flag5, &controller->flag6,
                                  &controller->flag7};
      for (Ref<GameObject>* slot : slots) {
        GameObject& s = scene.CreateObject("Slot");
        s.AddComponent<ScreenImage>().texture = slotPicture;
        *slot = &s;
      }
      GameObject& dialog = scene.CreateObject("QuitDialog");
      dialog.SetActive(false);
      controller->quitDialog = &dialog;
      GameObject& notice = scene.CreateObject("CupNotice");
      notice.AddComponent<ScreenText>();
      controller->cupNotice = &notice;
      GameObject& next = scene.CreateObject("Next");
      controller->nextButton = &next;
    });
  }

  MatchesSceneController& Open() {
    app_.Open("MatchesScene");
    return *controller;
  }
  std::vector<int> Opponents() const {
    const MatchesSceneController& c = *controller;
    return {c.match1TeamIndex, c.match2TeamIndex, c.match3TeamIndex, c.match4TeamIndex,
            c.match5TeamIndex, c.match6TeamIndex, c.match7TeamIndex};
  }
  TexturePtr Shown(int n) const {
    const Ref<GameObject>* slots[] = {&controller->flag1, &controller->flag2, &controller->flag3,
                                      &controller->flag4, &controller->flag5, &controller->flag6,
                                      &controller->flag7};
    return (*slots[n - 1])->GetComponent<ScreenImage>()->texture;
  }
  std::string Notice() const {
    GameObject* notice = controller->cupNotice.get();
    return notice->activeSelf() ? notice->GetComponent<ScreenText>()->text : "";
  }

  const std::vector<TexturePtr> flags = MakeFlags();
  const TexturePtr slotPicture = Texture::Make("slot", 32, 32);
  MatchesSceneController* controller = nullptr;

 private:
  FrontEndFixture& app_;
};

// Stores a pending cup of the user's team 5 against the given opponents, next match `matchNumber`.
void StorePendingCup(KeyValueStore& store, const std::vector<int>& opponents, int matchNumber, int user = 5) {
  // Needs seven opponents. Matches before matchNumber are stored as wins of n to 0 and the rest as
  // -1 to -1: with 5, match 4 reads 4 - 0 and match 5 is unplayed. The user's goals equal the
  // match number, so a mixed-up result would show.
  store.SetInt("HasPendingCup", 1);
  store.SetInt("playerTeamIndex", user);
  for (int n = 1; n <= 7; ++n) {
    store.SetInt(Key(n, "TeamIndex"), opponents[static_cast<size_t>(n - 1)]);
    store.SetInt(Key(n, "score1"), n < matchNumber ? n : -1);
    store.SetInt(Key(n, "score2"), n < matchNumber ? 0 : -1);
  }
  store.SetInt("matchNumber", matchNumber);
  store.Save();
}

// ---- a new bracket ---------------------------------------------------------------------------

struct DrawCase {
  const char* name;
  int user;
  std::vector<int> group;  // expected opponents of matches 1 to 3, in order
  int pairedFirst;         // first team of the paired group
  int halfFirst;           // first team of the half match 5 is drawn from
  const char* letter;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class NewBracket : public ::testing::TestWithParam<DrawCase> {};

// The ranges are checked for 100 seeds because a wrong draw may come up only now and then. The
// seed is set again right before the opening, so a failing one named by the trace can be repeated
// by itself.
TEST_P(NewBracket, DrawsTheGroupInOrderThenFourDistinctKnockOutOpponentsForEverySeed) {
  const DrawCase& c = GetParam();
  FrontEndFixture app;
  Bracket bracket(app);
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    app.engine().random().Seed(seed);
    app.store().SetInt("HasPendingCup", 0);  // the last cup is over: a new one is drawn
    TeamSelectionController::teamIndex = c.user;
    MatchesSceneController& cup = bracket.Open();
    const std::vector<int> o = bracket.Opponents();

    EXPECT_EQ(std::vector<int>(o.begin(), o.begin() + 3), c.group);
    EXPECT_GE(o[3], c.pairedFirst);
    EXPECT_LT(o[3], c.pairedFirst + 4);
    EXPECT_GE(o[4], c.halfFirst);
    EXPECT_LT(o[4], c.halfFirst + 16);
    for (int team : o) {
      EXPECT_GE(team, 0);
      EXPECT_LT(team, 32);
    }
    // The user's team is put in as an eighth value: 8 distinct values mean that the seven
    // opponents differ from one another and from the user.
    std::set<int> distinct(o.begin(), o.end());
    distinct.insert(c.user);
    EXPECT_EQ(distinct.size(), 8u) << "seven different opponents, none the user's team";
    EXPECT_EQ(cup.teamGroup, c.letter);
    if (testing::Test::HasFailure()) return;
  }
}

// Groups are four teams in a row, so the letter follows from team / 4: 18 / 4 is 4, the fifth
// letter E, which holds 16 to 19 and leaves 16, 17 and 19 as opponents. Match 4 is drawn from the
// neighbouring group, 20 to 23 for E and 0 to 3 for B. Match 5 comes from the user's own half of
// the list, 16 to 31 for team 18.
INSTANTIATE_TEST_SUITE_P(Groups, NewBracket,
                         ::testing::Values(DrawCase{"TeamFiveOfGroupB", 5, {4, 6, 7}, 0, 0, "B"},
                                           DrawCase{"TeamZeroOfGroupA", 0, {1, 2, 3}, 4, 0, "A"},
                                           DrawCase{"TeamEighteenOfGroupE", 18, {16, 17, 19}, 20, 16, "E"},
                                           DrawCase{"TeamThirtyOneOfGroupH", 31, {28, 29, 30}, 24, 16, "H"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewBracket, IsStoredUnflushedWithNoScoresAndShowsOnlyTheGroupFlags) {
  FrontEndFixture app;
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 5;
  bracket.Open();
  const std::vector<int> o = bracket.Opponents();
  KeyValueStore& store = app.store();
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(store.GetInt(Key(n, "TeamIndex")), o[static_cast<size_t>(n - 1)]) << n;
    EXPECT_EQ(store.GetInt(Key(n, "score1")), -1) << n;
    EXPECT_EQ(store.GetInt(Key(n, "score2")), -1) << n;
  }
  EXPECT_EQ(store.GetInt("playerTeamIndex"), 5);
  EXPECT_EQ(store.GetInt("HasPendingCup"), 1);
  EXPECT_EQ(store.GetInt("matchNumber"), 1);
  EXPECT_FALSE(app.saved()->count("HasPendingCup")) << "the next flush saves it";

  for (int n = 1; n <= 3; ++n) EXPECT_EQ(bracket.Shown(n), bracket.flags[static_cast<size_t>(o[n - 1])]) << n;
  for (int n = 4; n <= 7; ++n) EXPECT_EQ(bracket.Shown(n), bracket.slotPicture) << n;

  GameManager& match = GameManager::SharedObject();
  // CurrentMatch holds the opponent's team index, not the number of the match: match 1 of team 5
  // is against team 4.
  EXPECT_EQ(match.CurrentMatch, 4);
  EXPECT_EQ(TeamSelectionController2::teamIndex, 4);
  EXPECT_EQ(bracket.Notice(), "");
}

// 40 / 4 gives group 10, while 32 teams make eight groups, 0 to 7, so the draw must not go by it.
TEST(NewBracket, ATeamOutsideTheListDrawsFromTheFirstGroupWithNoLetter) {
  FrontEndFixture app;
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 40;
  MatchesSceneController& cup = bracket.Open();
  const std::vector<int> o = bracket.Opponents();
  EXPECT_EQ(std::vector<int>(o.begin(), o.begin() + 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(cup.teamGroup, "");
}

// ---- a pending cup ---------------------------------------------------------------------------

const std::vector<int> kPending = {4, 6, 7, 2, 11, 20, 30};

// The cup is team 5's: 4, 6 and 7 are the rest of its group, 2 comes from the paired group 0 to 3
// and 11 from the half 0 to 15. With match 5 next, the flags of matches 6 and 7 stay hidden.
TEST(PendingCup, IsRestoredWithTheFlagsOfTheRoundsReachedAndTheNextOpponent) {
  FrontEndFixture app;
  StorePendingCup(app.store(), kPending, 5);
  Bracket bracket(app);
  // Both static indexes are shared with the quick match and hold other teams here, 12 and 13.
  // Restoring the cup has to put them to 5 and 11, or the next match would be set up for the wrong
  // teams.
  TeamSelectionController::teamIndex = 12;  // chosen for a quick match meanwhile
  TeamSelectionController2::teamIndex = 13;
  GameManager::SharedObject().IsFirstHalf = false;
  MatchesSceneController& cup = bracket.Open();

  EXPECT_EQ(bracket.Opponents(), kPending);
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(bracket.Shown(n), bracket.flags[static_cast<size_t>(kPending[n - 1])]) << n;
  EXPECT_EQ(bracket.Shown(6), bracket.slotPicture);
  EXPECT_EQ(bracket.Shown(7), bracket.slotPicture);
  EXPECT_EQ(cup.matchNumber, 5);
  EXPECT_EQ(cup.match4score1, 4);
  EXPECT_EQ(cup.match5score1, -1);
  GameManager& match = GameManager::SharedObject();
  EXPECT_EQ(match.CurrentMatch, 11);
  EXPECT_TRUE(match.IsFirstHalf);
  EXPECT_EQ(TeamSelectionController2::teamIndex, 11);
  EXPECT_EQ(TeamSelectionController::teamIndex, 5) << "the cup's team, not the quick match's";
}

// matchNumber is changed on the open controller, because a number read from the store is checked
// first and would not arrive as 0 or -3. The fallback gives a valid team in place of an index
// outside the seven opponents.
TEST(PendingCup, TheCurrentOpponentIsTeamOneForAMatchNumberOutsideTheCup) {
  FrontEndFixture app;
  StorePendingCup(app.store(), kPending, 2);
  Bracket bracket(app);
  MatchesSceneController& cup = bracket.Open();
  for (const int matchNumber : {0, 8, -3}) {
    cup.matchNumber = matchNumber;
    EXPECT_EQ(cup.CurrentMatchIndex(), 1) << matchNumber;
  }
  cup.matchNumber = 7;
  EXPECT_EQ(cup.CurrentMatchIndex(), kPending[6]);
}

TEST(PendingCup, HasPendingCupOnlyForAStoredOne) {
  KeyValueStore store;
  EXPECT_FALSE(MatchesSceneController::HasPendingCup(store));
  // A flag of 2 counts for nothing in a store without the cup's other keys. The same 2 beside a
  // complete cup does count, as the case PendingFlagTwo expects, so the answer does not rest on
  // the flag alone.
  store.SetInt("HasPendingCup", 2);
  EXPECT_FALSE(MatchesSceneController::HasPendingCup(store));
  store.SetInt("HasPendingCup", 1);
  EXPECT_TRUE(MatchesSceneController::HasPendingCup(store));
}

TEST(PendingCup, BackKeyOpensTheQuitDialogInSilenceAndClosingItBringsTheSoundBackWithMusicOn) {
  for (const bool music : {true, false}) {
    FrontEndFixture app;
    StorePendingCup(app.store(), kPending, 2);
    Bracket bracket(app);
    MatchesSceneController& cup = bracket.Open();
    AudioManager::isMusicOn = music;
    // Neither 0 nor 1, so both changes can be seen. Closing the dialog does not bring back the
    // 0.6: the volume goes to 1 with music on and stays 0 with it off.
    app.engine().audio().listenerVolume = 0.6f;
    app.input().TapKey(KeyCode::Escape);
    app.Step(2);
    EXPECT_TRUE(cup.quitDialog->activeSelf());
    EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, 0.0f);
    app.input().TapKey(KeyCode::Escape);
    app.Step(2);
    EXPECT_FALSE(cup.quitDialog->activeSelf());
    EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, music ? 1.0f : 0.0f) << music;
  }
}

// ---- a saved cup that cannot be used -----------------------------------------------------------

TEST(DamagedCup, ATeamOutsideTheListIsDrawnAgainFromItsRoundOnAndTheResultsBeforeItAreKept) {
  // Place 5 of the list is match 6, the next one, here against a team 57 that does not exist. Its
  // opponent and the final's are drawn again, while the five before stay, because their results
  // are already in.
  FrontEndFixture app;
  std::vector<int> damaged = kPending;
  damaged[5] = 57;
  StorePendingCup(app.store(), damaged, 6);
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 20;
  MatchesSceneController& cup = bracket.Open();

  EXPECT_EQ(bracket.Notice(), MatchesSceneController::RepairedCupText(6, true));
  EXPECT_EQ(cup.matchNumber, 6);
  const std::vector<int> o = bracket.Opponents();
  EXPECT_EQ(std::vector<int>(o.begin(), o.begin() + 5),
            std::vector<int>(kPending.begin(), kPending.begin() + 5));
  EXPECT_EQ(std::set<int>(o.begin(), o.end()).size(), 7u) << "seven different opponents";
  for (int team : o) EXPECT_TRUE(team >= 0 && team < 32 && team != 5) << team;
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(bracket.Shown(n), bracket.flags[static_cast<size_t>(o[n - 1])]);
  EXPECT_EQ(cup.match5score1, 5) << "the results so far stand";
  EXPECT_EQ(TeamSelectionController::teamIndex, 5);
  EXPECT_EQ(GameManager::SharedObject().CurrentMatch, o[5]);

  // The values found are kept as key=value text before the repair overwrites them. The 57 must be
  // in it, although match6TeamIndex now holds the new team.
  const std::string kept = app.store().GetString("damagedCup");
  EXPECT_NE(kept.find("match6TeamIndex=57"), std::string::npos) << kept;
  EXPECT_NE(kept.find("matchNumber=6"), std::string::npos) << kept;
  EXPECT_NE(kept.find("match3score1=3"), std::string::npos) << kept;
  app.store().Save();
  EXPECT_EQ(app.SavedInt("match6TeamIndex"), o[5]);
  EXPECT_EQ(app.SavedInt("match5score1"), 5);
}

TEST(DamagedCup, AStoredTeamOutsideTheListGivesTheCupToTheTeamLastChosen) {
  FrontEndFixture app;
  // With -4 as the user's team there is no group to check the opponents against, and the cup is
  // given up as a whole. A new one is drawn for team 20, whose group 20 to 23 gives 21, 22 and 23,
  // and the notice differs from the one for a repaired cup.
  StorePendingCup(app.store(), kPending, 3, -4);
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 20;
  bracket.Open();
  EXPECT_EQ(bracket.Notice(), MatchesSceneController::kDamagedCupText);
  const std::vector<int> o = bracket.Opponents();
  EXPECT_EQ(std::vector<int>(o.begin(), o.begin() + 3), (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(app.store().GetInt("playerTeamIndex"), 20);
}

// A saved cup is checked as a whole when the bracket reads it. Each case damages team 5's cup,
// saved before match 5 (the results of matches 1 to 4 won), in one way.
struct CupDamage {
  const char* name;
  std::function<void(KeyValueStore&)> damage;
  int next;         // the match the cup goes on with
  int redrawnFrom;  // the first round drawn again; 0 for none
};

void PrintTo(const CupDamage& c, std::ostream* os) {
  *os << c.name;
}

class DamagedCupRead : public ::testing::TestWithParam<CupDamage> {};

TEST_P(DamagedCupRead, KeepsWhatHoldsTogetherTellsTheUserAndGoesOnFromTheRightMatch) {
  const CupDamage& c = GetParam();
  FrontEndFixture app;
  StorePendingCup(app.store(), kPending, 5);
  c.damage(app.store());
  // Asked before the bracket opens, because the bracket repairs the store and the answer
  // afterwards would say nothing about the damaged values.
  EXPECT_TRUE(MatchesSceneController::HasPendingCup(app.store())) << "the cup button leads to it";
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 12;
  MatchesSceneController& cup = bracket.Open();

  EXPECT_EQ(app.activeScene(), "MatchesScene");
  EXPECT_EQ(bracket.Notice(), MatchesSceneController::RepairedCupText(c.next, c.redrawnFrom != 0));
  EXPECT_EQ(cup.matchNumber, c.next);
  EXPECT_EQ(TeamSelectionController::teamIndex, 5);
  const std::vector<int> o = bracket.Opponents();
  // The number of opponents that must be unchanged: redrawn from 4 keeps matches 1 to 3, and with
  // 0 the whole seven are kept.
  const size_t kept = static_cast<size_t>(c.redrawnFrom != 0 ? c.redrawnFrom - 1 : 7);
  EXPECT_EQ(std::vector<int>(o.begin(), o.begin() + static_cast<long>(kept)),
            std::vector<int>(kPending.begin(), kPending.begin() + static_cast<long>(kept)));
  EXPECT_EQ(std::set<int>(o.begin(), o.end()).size(), 7u);
  EXPECT_EQ(std::count(o.begin(), o.end(), 5), 0);
  EXPECT_EQ(GameManager::SharedObject().CurrentMatch, o[static_cast<size_t>(c.next - 1)]);
  // What is saved now is a sound cup: the results before the next match, nothing after it.
  app.store().Save();
  for (int n = 1; n <= 7; ++n) {
    // With next 3, matches 1 and 2 keep 1 - 0 and 2 - 0, and from match 3 on both goals are -1,
    // even where a result was stored.
    EXPECT_EQ(app.SavedInt(Key(n, "score1")), n < c.next ? n : -1) << n;
    EXPECT_EQ(app.SavedInt(Key(n, "score2")), n < c.next ? 0 : -1) << n;
  }
  EXPECT_EQ(app.SavedInt("matchNumber"), c.next);
  EXPECT_EQ(app.SavedInt("HasPendingCup"), 1);
  EXPECT_NE(app.store().GetString("damagedCup"), "") << "the old values are kept for support";
}

// The results decide the next match, not the stored number: 0, 12, a text and 3 end at 5, since
// matches 1 to 4 have results. A score that cannot be used takes the cup back to its own match, so
// 5000 in match 3 goes on with 3 and drops match 4 too. Team 9 is not in the group 0 to 3, so
// match 4 is drawn and played again. A repeated 11 in match 6 leaves 5 next and redraws from 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCupRead,
    ::testing::Values(
        CupDamage{"MatchNumberZero", [](KeyValueStore& s) { s.SetInt("matchNumber", 0); }, 5, 0},
        CupDamage{"MatchNumberTwelve", [](KeyValueStore& s) { s.SetInt("matchNumber", 12); }, 5, 0},
        CupDamage{"MatchNumberAsText", [](KeyValueStore& s) { s.SetString("matchNumber", "5"); }, 5, 0},
        CupDamage{"MatchNumberBehindTheResults", [](KeyValueStore& s) { s.SetInt("matchNumber", 3); }, 5, 0},
        CupDamage{"PendingFlagTwo", [](KeyValueStore& s) { s.SetInt("HasPendingCup", 2); }, 5, 0},
        CupDamage{"PendingFlagAsText", [](KeyValueStore& s) { s.SetString("HasPendingCup", "1"); }, 5, 0},
        CupDamage{"GroupOpponentsSwapped",
                  [](KeyValueStore& s) {
                    // The user's team fixes the group opponents and their rising order, so 7 and 6
                    // can be put back as 6 and 7 without a draw, and the results stay with their
                    // matches.
                    s.SetInt("match2TeamIndex", 7);
                    s.SetInt("match3TeamIndex", 6);
                  },
                  5, 0},
        CupDamage{"TwoEqualOpponents", [](KeyValueStore& s) { s.SetInt("match6TeamIndex", 11); }, 5, 6},
        CupDamage{"AnOpponentThatIsTheUser", [](KeyValueStore& s) { s.SetInt("match7TeamIndex", 5); }, 5, 7},
        CupDamage{"LastSixteenFromTheWrongGroup", [](KeyValueStore& s) { s.SetInt("match4TeamIndex", 9); }, 4,
                  4},
        CupDamage{"QuarterFinalFromTheWrongHalf", [](KeyValueStore& s) { s.SetInt("match5TeamIndex", 25); },
                  5, 5},
        CupDamage{"AScoreNoMatchEndsWith", [](KeyValueStore& s) { s.SetInt("match3score1", 5000); }, 3, 0},
        CupDamage{"AScoreAsText", [](KeyValueStore& s) { s.SetString("match2score2", "0"); }, 2, 0},
        CupDamage{"AResultOfAMatchStillToCome", [](KeyValueStore& s) { s.SetInt("match6score1", 2); }, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A cup already won or lost whose final screen never closed it (the app was killed between the
// full-time save and the final screen, or the flag was set again): it ends, it is never played again.
struct DecidedCup {
  const char* name;
  // May disagree with the results: the second case stores 7 although match 7 has one. The outcome
  // has to come from the results.
  int matchNumber;
  std::vector<std::pair<int, int>> results;  // of matches 1, 2, ...
  const char* message;
};

TEST(DecidedCup, GoesToTheFinalScreenWithItsOutcomeAndIsNeverPlayedAgain) {
  // The group can be passed without three wins: 1 - 0, 0 - 2 and 3 - 3 are enough here. From match
  // 4 on a match that is not won ends the cup, so the 2 - 2 of the semi-final in the last case
  // counts as lost.
  const std::vector<std::pair<int, int>> won = {{1, 0}, {0, 2}, {3, 3}, {2, 1}, {1, 0}, {4, 2}, {2, 0}};
  const std::vector<DecidedCup> cases = {
      {"won, the flag set again", 8, won, "Congratulation!\nYou won the International Cup."},
      {"final won, the number of an earlier version's first save", 7, won,
       "Congratulation!\nYou won the International Cup."},
      {"lost in the semi-final",
       6,
       {{1, 0}, {0, 2}, {3, 3}, {2, 1}, {1, 0}, {2, 2}},
       "Sorry!\nYou loose the International Cup."},
  };
  for (const DecidedCup& c : cases) {
    SCOPED_TRACE(c.name);
    FrontEndFixture app;
    KeyValueStore& store = app.store();
    StorePendingCup(store, kPending, 1);
    for (size_t i = 0; i < c.results.size(); ++i) {
      store.SetInt(Key(static_cast<int>(i) + 1, "score1"), c.results[i].first);
      store.SetInt(Key(static_cast<int>(i) + 1, "score2"), c.results[i].second);
    }
    store.SetInt("matchNumber", c.matchNumber);
    store.SetString("message", "");
    store.Save();
    app.SetScene("FinalCeleberation", [](Scene& scene) {
      scene.CreateObject("Message").AddComponent<ScreenText>();
      scene.CreateObject("Final").AddComponent<FinalMessageScript>();
    });
    Bracket bracket(app);
    // The controller that Open returns is not used, because the bracket sends the app on to
    // another scene. The two steps below let that load and the start of the final screen take
    // place.
    bracket.Open();
    app.Step(2);
    EXPECT_EQ(app.activeScene(), "FinalCeleberation");
    EXPECT_EQ(app.SavedInt("HasPendingCup"), 0) << "the final screen closed the cup";
    EXPECT_EQ(store.GetString("message"), c.message);
    for (size_t i = 0; i < c.results.size(); ++i)
      EXPECT_EQ(app.SavedInt(Key(static_cast<int>(i) + 1, "score1")), c.results[i].first) << i + 1;
    // Team 1 is what CurrentMatchIndex answers for a number outside the cup, such as the 8 of the
    // first case. Finding it here would mean that the bracket set up a match although the cup was
    // over.
    EXPECT_NE(GameManager::SharedObject().CurrentMatch, 1) << "no match against team 1 was set up";
  }
}

// With a flag of 1 seven wins lead to the final screen. Under a flag of 3 they do not: a new cup
// is drawn for team 12, whose group 12 to 15 gives 13 as the first opponent.
TEST(DecidedCup, UnderADamagedFlagIsOverAndANewCupIsDrawnWithTheUserTold) {
  FrontEndFixture app;
  KeyValueStore& store = app.store();
  StorePendingCup(store, kPending, 8);  // all seven won
  store.SetInt("HasPendingCup", 3);
  store.Save();
  EXPECT_FALSE(MatchesSceneController::HasPendingCup(store)) << "the cup button leads to a new cup";
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 12;
  MatchesSceneController& cup = bracket.Open();
  EXPECT_EQ(app.activeScene(), "MatchesScene");
  EXPECT_EQ(bracket.Notice(), MatchesSceneController::kDamagedCupText);
  EXPECT_EQ(cup.matchNumber, 1);
  EXPECT_EQ(bracket.Opponents()[0], 13) << "the new cup is the chosen team's";
  EXPECT_EQ(store.GetInt("HasPendingCup"), 1);
}

// A store whose file could not be opened: it reads nothing of what was saved.
class UnopenedBackend : public MemoryStoreBackend {
 public:
  bool IsOpen() const override { return false; }
};

TEST(UnreadableCup, IsNotReplacedByANewBracketAndTheUserIsTold) {
  FrontEndFixture app;
  app.RestartApp(true, std::make_unique<UnopenedBackend>());
  Bracket bracket(app);
  TeamSelectionController::teamIndex = 5;
  bracket.Open();
  EXPECT_EQ(bracket.Notice(), MatchesSceneController::kUnreadableCupText);
  // An absent key does not mean that there is no cup when the store could not be read. Keys
  // written now could replace a saved cup at a later flush, so the bracket must store nothing.
  EXPECT_FALSE(app.store().HasKey("HasPendingCup"));
  EXPECT_FALSE(app.store().HasKey("match1TeamIndex"));
  EXPECT_FALSE(bracket.controller->nextButton->activeSelf()) << "no match of a cup that is not there";
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(bracket.Shown(n), bracket.slotPicture);
}

TEST(UnreadableCup, TheCupButtonLeadsToTheBracketAndItsBackKeyBackToTheChoice) {
  FrontEndFixture app;
  app.RestartApp(true, std::make_unique<UnopenedBackend>());
  app.Open("GameSelectionScene");
  // With a readable store that holds no cup this button leads to the first team selection, where a
  // new cup begins. With the store unread it goes to the bracket, which tells the user.
  app.ReleaseAndLoad(app.AddButton(Buttons::InternationalCup));
  EXPECT_EQ(app.activeScene(), "MatchesScene");
  ButtonAction& next = app.AddButton(Buttons::Next);
  app.ReleaseAndLoad(next);
  EXPECT_EQ(app.activeScene(), "MatchesScene") << "Next leads to no match, even if the scene shows it";
  // On the bracket the back key loads nothing when a readable store holds no cup. Here it has to,
  // or the user would be stuck on a screen whose Next leads nowhere.
  app.Back();
  EXPECT_EQ(app.activeScene(), "GameSelectionScene");
}

// ---- labels and the final screen ---------------------------------------------------------------

struct GoalsCase {
  int ours, theirs;
  const char* text;
};

// Both numbers are padded to two digits, so 9 to 0 reads 09 - 00 while 12 stays 12. A stored 0 to
// 0 is a played match and is shown; -1 marks an unplayed one.
TEST(MatchGoals, ShowsTheStoredScoreWithTwoDigitsOrRemovesItselfWhileUnplayed) {
  const GoalsCase cases[] = {{9, 0, "09 - 00"}, {2, 10, "02 - 10"}, {12, 3, "12 - 03"}, {0, 0, "00 - 00"}};
  for (const GoalsCase& c : cases) {
    FrontEndFixture app;
    app.store().SetInt("match3score1", c.ours);
    app.store().SetInt("match3score2", c.theirs);
    ScreenText* label = nullptr;
    app.Build([&] {
      GameObject& object = app.scene().CreateObject("Result3");
      label = &object.AddComponent<ScreenText>();
      object.AddComponent<MatchGoals>().matchnumber = 3;
    });
    EXPECT_EQ(label->text, c.text);
  }

  FrontEndFixture app;
  app.store().SetInt("match4score1", -1);
  app.store().SetInt("match3score1", 1);
  // A Ref turns false once its object is destroyed, which a plain pointer could not tell. The step
  // after Build gives the removal time to happen.
  Ref<GameObject> unplayed;
  app.Build([&] {
    GameObject& object = app.scene().CreateObject("Result4");
    object.AddComponent<ScreenText>();
    object.AddComponent<MatchGoals>().matchnumber = 4;
    unplayed = &object;
  });
  app.Step();
  EXPECT_FALSE(unplayed) << "no label for a match still to come";
}

struct ScoreCase {
  const char* name;
  bool ours, theirs;  // which goals the label shows
  int p, o;
  const char* text;
  bool red;
};

TEST(MatchResult, WritesTheScoreAndTurnsRedWhileTheUserIsBehind) {
  // In the double label only the opponent's goals are padded: 2 to 1 gives 2 - 01, and 10 to 12
  // gives 10 - 12. Single labels are not padded, and one with neither flag set shows the
  // opponent's goals. At 3 to 4 the user's own label turns red and the opponent's does not.
  const ScoreCase cases[] = {
      {"Both", true, true, 2, 1, "2 - 01", false},        {"Level", true, true, 1, 1, "1 - 01", false},
      {"BothBehind", true, true, 0, 1, "0 - 01", true},   {"BothHigh", true, true, 10, 12, "10 - 12", true},
      {"NineIsPadded", true, true, 3, 9, "3 - 09", true}, {"OursOnly", true, false, 3, 4, "3", true},
      {"TheirsOnly", false, true, 3, 4, "4", false},      {"TheirsOnlyAhead", false, false, 5, 1, "1", false},
  };
  for (const ScoreCase& c : cases) {
    FrontEndFixture app;
    GameManager& match = GameManager::SharedObject();
    match.playerTeamGoals = c.p;
    match.opponentTeamGoals = c.o;
    ScreenText* label = nullptr;
    app.Build([&] {
      GameObject& object = app.scene().CreateObject("Score");
      label = &object.AddComponent<ScreenText>();
      MatchResult& result = object.AddComponent<MatchResult>();
      result.ourTeamScore = c.ours;
      result.opponentTeamScore = c.theirs;
    });
    app.Step(2);
    EXPECT_EQ(label->text, c.text) << c.name;
    EXPECT_EQ(label->color == colors::red, c.red) << c.name;
  }
}

// Going from 0 - 1 to 2 - 1 updates the text but not the colour, so red is not taken back. The two
// flags are left at their defaults, which give the label with both scores.
TEST(MatchResult, StaysRedOnceTheUserHasBeenBehind) {
  FrontEndFixture app;
  GameManager& match = GameManager::SharedObject();
  match.opponentTeamGoals = 1;
  ScreenText* label = nullptr;
  app.Build([&] {
    GameObject& object = app.scene().CreateObject("Score");
    label = &object.AddComponent<ScreenText>();
    object.AddComponent<MatchResult>();
  });
  app.Step(2);
  match.playerTeamGoals = 2;
  app.Step(2);
  EXPECT_EQ(label->text, "2 - 01");
  EXPECT_EQ(label->color, colors::red);
}

TEST(FinalMessageScript, ClosesTheCupAndShowsTheMessageRedForADefeatGreenOtherwise) {
  struct Case {
    const char* message;
    bool stored;
    bool red;
  };
  const Case cases[] = {{"Sorry!\nYou loose the International Cup.", true, true},
                        {"Congratulation!\nYou won the International Cup.", true, false},
                        {"", false, false}};
  for (const Case& c : cases) {
    FrontEndFixture app;
    app.store().SetInt("HasPendingCup", 1);
    if (c.stored) app.store().SetString("message", c.message);
    // Flushed with 1 first, so the saved 0 found below can come only from a flush after the final
    // screen has opened.
    app.store().Save();
    ScreenText* label = nullptr;
    app.SetScene("FinalCeleberation", [&](Scene& scene) {
      GameObject& object = scene.CreateObject("Message");
      label = &object.AddComponent<ScreenText>();
      object.AddComponent<FinalMessageScript>();
    });
    app.Open("FinalCeleberation");
    EXPECT_EQ(app.SavedInt("HasPendingCup"), 0) << "flushed";
    EXPECT_FALSE(MatchesSceneController::HasPendingCup(app.store()));
    EXPECT_EQ(label->text, c.message);
    EXPECT_EQ(label->color == colors::red, c.red) << c.message;
    EXPECT_EQ(label->color.y, c.red ? 0.0f : 1.0f) << "green for any other message";
  }
}

}  // namespace
}  // namespace tl
