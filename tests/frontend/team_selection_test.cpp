// Team selection: the two indices wrap round the 32 teams, the opponent never lands on the user's
// team, the chosen teams' pictures and names reach the match record, and the short names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/front_end_fixture.h"
#include "frontend/team_index.h"
#include "frontend/team_name_controller.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"

namespace tl {
namespace {

// Position in the list is the team index, so List("flag")[9] is the picture made as "flag9". Tests
// compare these pointers with what a controller has put on show or in the match record.
std::vector<TexturePtr> List(const std::string& prefix) {
  std::vector<TexturePtr> list;
  for (int i = 0; i < 32; ++i) list.push_back(Texture::Make(prefix + std::to_string(i), 16, 16));
  return list;
}

// Both selection screens: each controller on a flag image, the Prev and Next buttons, and a
// name text with 32 names.
class SelectionScreens {
 public:
  // The scene builders keep this pointer and run only when a scene is opened. The object must
  // therefore stay where it is while scenes are opened, and names changed between construction and
  // Open still reach the screen.
  explicit SelectionScreens(FrontEndFixture& app) : app_(app) {
    for (const char* scene : {"1stTeamSelection", "2ndTeamSelection"}) {
      // The comparison is made here and captured by value, since the loop variable is gone by the
      // time the builder runs. Wrapping the name in std::string compares the text and not the
      // pointers.
      app.SetScene(scene, [this, first = std::string(scene) == "1stTeamSelection"](Scene& s) {
        GameObject& flag = s.CreateObject("Flag");
        flag.AddComponent<ScreenImage>();
        if (first) {
          TeamSelectionController& c = flag.AddComponent<TeamSelectionController>();
          c.teams = flags;
          c.clothes = kits;
          c.textures_team_names = names;
          c.HDTextures = hd;
        } else {
          TeamSelectionController2& c = flag.AddComponent<TeamSelectionController2>();
          c.teams = flags;
          c.clothes = kits;
          c.textures_oppponent_team_names = names;
          c.HDTextures = hd;
        }
        // Each build overwrites the image, text and button pointers, so they refer to the screen
        // opened last and are null before the first Open.
        image = flag.GetComponent<ScreenImage>();
        GameObject& label = s.CreateObject("Name");
        text = &label.AddComponent<ScreenText>();
        label.AddComponent<TeamNameController>().TeamNames = teamNames;
        prev = &FrontEndFixture::MakeButton(s, Buttons::PrevTeam, {0.2f, 0.5f});
        next = &FrontEndFixture::MakeButton(s, Buttons::NextTeam, {0.8f, 0.5f});
      });
    }
    // Filled after the builders are registered, which is early enough because they read it only on
    // opening.
    for (int i = 0; i < 32; ++i) teamNames.push_back("Team" + std::to_string(i));
  }

  // Opens the screen and steps long enough for a physics step to have run.
  void Open(const char* scene) {
    app_.Open(scene);
    app_.Step(2);
  }
  // The button must belong to the screen now open. The two steps after the release let the
  // controllers act on the new index before a test reads the flag or the name.
  void Tap(ButtonAction* button) {
    app_.Release(*button);
    app_.Step(2);
  }
  // The flag shown, as its team index.
  int ShownTeam() const {
    // Needs an opened screen, as image is null before that. The search compares texture pointers,
    // so an equal-looking picture from another list would not count.
    for (int i = 0; i < 32; ++i)
      if (image->texture == flags[static_cast<size_t>(i)]) return i;
    // No case expects -1, so a missing or foreign picture fails the test.
    return -1;
  }

  // Four lists with different prefixes, so that a kit or name picture stored in the wrong field of
  // the record does not compare equal.
  const std::vector<TexturePtr> flags = List("flag");
  const std::vector<TexturePtr> kits = List("kit");
  const std::vector<TexturePtr> names = List("name");
  const std::vector<TexturePtr> hd = List("hd");
  std::vector<std::string> teamNames;
  ScreenImage* image = nullptr;
  ScreenText* text = nullptr;
  ButtonAction* prev = nullptr;
  ButtonAction* next = nullptr;

 private:
  // Only referred to, so the app has to be declared before the screens, as the tests here do.
  FrontEndFixture& app_;
};

struct SelectionStepCase {
  const char* name;
  const char* scene;
  bool next;  // NextTeam, else PrevTeam
  // The indices before the tap. They differ in every case, so opening the screen meets no clash
  // and any skip comes from the tap.
  int user, opponent;
  int shown;  // the team index shown on the screen afterwards
};

// GoogleTest finds this through the type's namespace and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const SelectionStepCase& c, std::ostream* os) {
  *os << c.name;
}

class TeamSelection : public ::testing::TestWithParam<SelectionStepCase> {};

TEST_P(TeamSelection, TheIndexWrapsRoundAndTheOpponentPassesOverTheUsersTeam) {
  const SelectionStepCase& c = GetParam();
  FrontEndFixture app;
  SelectionScreens screens(app);
  // Both indices are static and belong to no scene, so they can be set before the screen exists
  // and it opens on them.
  TeamSelectionController::teamIndex = c.user;
  TeamSelectionController2::teamIndex = c.opponent;
  screens.Open(c.scene);
  screens.Tap(c.next ? screens.next : screens.prev);
  // The flag, the stored index and the name are checked separately, since they could disagree: the
  // picture might still show the old team after the index has moved.
  EXPECT_EQ(screens.ShownTeam(), c.shown);
  const bool first = std::string(c.scene) == "1stTeamSelection";
  EXPECT_EQ(first ? TeamSelectionController::teamIndex : TeamSelectionController2::teamIndex, c.shown);
  EXPECT_EQ(screens.text->text, "Team" + std::to_string(c.shown));
}

// Only the opponent skips. A user at 4 may step to 5 although the opponent is there, but an
// opponent at 6 with the user at 7 goes to 8. Skip and wrap combine: from 30 with the user at 31,
// Next gives 31, which is taken, then 0; from 0, Prev gives 31, then 30.
INSTANTIATE_TEST_SUITE_P(
    Steps, TeamSelection,
    ::testing::Values(
        SelectionStepCase{"NextFrom31GoesTo0", "1stTeamSelection", true, 31, 5, 0},
        SelectionStepCase{"PrevFrom0GoesTo31", "1stTeamSelection", false, 0, 5, 31},
        SelectionStepCase{"UserStepsOntoTheOpponentFreely", "1stTeamSelection", true, 4, 5, 5},
        SelectionStepCase{"NextOntoTheUserGoesOneFurther", "2ndTeamSelection", true, 7, 6, 8},
        SelectionStepCase{"NextOntoTheUserAt31WrapsTo0", "2ndTeamSelection", true, 31, 30, 0},
        SelectionStepCase{"PrevSkipsTheUser", "2ndTeamSelection", false, 4, 5, 3},
        SelectionStepCase{"OpponentPrevFrom0GoesTo31", "2ndTeamSelection", false, 4, 0, 31},
        SelectionStepCase{"OpponentPrevOntoTheUserAt31Skips", "2ndTeamSelection", false, 31, 0, 30},
        SelectionStepCase{"OpponentNextFrom31GoesTo0", "2ndTeamSelection", true, 4, 31, 0},
        SelectionStepCase{"OpponentNextFrom31OntoUser0Goes1", "2ndTeamSelection", true, 0, 31, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TeamSelection, AClashOnTheLastTeamIsResolvedToTeamZeroWithinTheSameStep) {
  FrontEndFixture app;
  const std::vector<TexturePtr> flags = List("flag");
  TeamSelectionController2* opponent = nullptr;
  app.Build([&] {
    GameObject& o = app.scene().CreateObject("Opponent");
    o.AddComponent<ScreenImage>();
    opponent = &o.AddComponent<TeamSelectionController2>();
    opponent->teams = flags;
  });
  // The clash is made after the scene is built and no button is tapped, so the single call below
  // has to find and resolve it.
  TeamSelectionController::teamIndex = 31;
  TeamSelectionController2::teamIndex = 31;
  opponent->FixedUpdate();  // one physics step
  EXPECT_EQ(TeamSelectionController2::teamIndex, 0);
  // The picture and the record must already use the wrapped index 0. Resolving the clash after
  // they were written would leave them on the user's team.
  EXPECT_EQ(opponent->gameObject().GetComponent<ScreenImage>()->texture, flags[0]);
  EXPECT_EQ(GameManager::SharedObject().opponentTeamFlag, flags[0]);
}

TEST(TeamSelection, TheChosenTeamsPicturesAndNamesReachTheMatchRecord) {
  FrontEndFixture app;
  SelectionScreens screens(app);
  screens.teamNames[9] = "Brazil";
  // The second letter takes two bytes in UTF-8, so a short name cut by bytes would come out wrong.
  screens.teamNames[12] = "Côte d'Ivoire";
  TeamSelectionController::teamIndex = 9;
  TeamSelectionController2::teamIndex = 12;
  GameManager& match = GameManager::SharedObject();

  screens.Open("1stTeamSelection");
  EXPECT_EQ(match.playerTeamFlag, screens.flags[9]);
  EXPECT_EQ(match.cloth, screens.kits[9]);
  EXPECT_EQ(match.playerTeamTexture, screens.names[9]);
  EXPECT_EQ(match.playerTeamHDTexture, screens.hd[9]);
  EXPECT_EQ(match.playerTeamName, "Brazil");
  EXPECT_EQ(match.playerTeamShortName, "BRA");
  EXPECT_EQ(match.opponentTeamName, "OpponentTeam") << "the first screen leaves the opponent alone";

  // Opening the second screen replaces the widgets but not the record, which is why the user's
  // short name is checked again below.
  screens.Open("2ndTeamSelection");
  EXPECT_EQ(match.opponentTeamFlag, screens.flags[12]);
  EXPECT_EQ(match.opcloth, screens.kits[12]);
  EXPECT_EQ(match.opponentTeamTexture, screens.names[12]);
  EXPECT_EQ(match.opponentTeamHDTexture, screens.hd[12]);
  EXPECT_EQ(match.opponentTeamName, "Côte d'Ivoire");
  EXPECT_EQ(match.opponentTeamShortName, "CÔT");
  EXPECT_EQ(match.playerTeamShortName, "BRA");
  EXPECT_EQ(screens.text->text, "Côte d'Ivoire");
  // Integer division, so the expected size is 67 and not 67.5.
  EXPECT_EQ(screens.text->fontSize, 1080 / 16);
}

TEST(TeamSelection, AControllerWithoutAFlagImageStillWritesTheRecordAndNeverMovesTheOpponent) {
  FrontEndFixture app;
  const std::vector<TexturePtr> flags = List("flag");
  TeamSelectionController::teamIndex = 6;
  TeamSelectionController2::teamIndex = 6;  // a clash is only resolved on a screen that shows it
  app.Build([&] {
    app.scene().CreateObject("Player").AddComponent<TeamSelectionController>().teams = flags;
    app.scene().CreateObject("Opponent").AddComponent<TeamSelectionController2>().teams = flags;
  });
  app.Step(2);
  EXPECT_EQ(TeamSelectionController2::teamIndex, 6);
  EXPECT_EQ(GameManager::SharedObject().playerTeamFlag, flags[6]);
  EXPECT_EQ(GameManager::SharedObject().opponentTeamFlag, flags[6]);
  // The whole call list is compared, so a banner call from the user's controller as well would
  // fail here.
  EXPECT_EQ(app.ads().CallsText(), "ShowLargeBottomLeftBanner") << "the opponent's screen's banner";
}

TEST(TeamSelection, TheNameOnTheBracketScreenIsTheOpponentsAndTeamZeroElsewhere) {
  FrontEndFixture app;
  std::vector<std::string> names;
  for (int i = 0; i < 32; ++i) names.push_back("Team" + std::to_string(i));
  ScreenText* text = nullptr;
  const auto build = [&](Scene& s) {
    GameObject& o = s.CreateObject("Name");
    text = &o.AddComponent<ScreenText>();
    o.AddComponent<TeamNameController>().TeamNames = names;
  };
  app.SetScene("MatchesScene", build);
  app.SetScene("GroupsScene", build);
  // Wrapped, 40 would be team 8 and -1 is team 31. The "Team0" expected below can thus come from
  // neither index, while "Team31" shows that the opponent's was used.
  TeamSelectionController::teamIndex = 40;  // read wrapped, left as it is
  TeamSelectionController2::teamIndex = -1;
  app.Open("MatchesScene");
  EXPECT_EQ(text->text, "Team31");
  EXPECT_EQ(GameManager::SharedObject().playerTeamName, "Team0");
  // Reading an index out of range must not write the wrapped value back.
  EXPECT_EQ(TeamSelectionController::teamIndex, 40);
  app.Open("GroupsScene");
  EXPECT_EQ(text->text, "Team0");
}

TEST(TeamSelection, ShortNamesAreTheFirstThreeTextUnitsInUpperCase) {
  // Units are counted as in UTF-16, where the four-byte character takes two. After "a" it fills
  // units two and three and the "z" is cut; after "ab" only half of it would fit, so it is dropped
  // whole. Names shorter than three units stay short, and an empty one stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Brazil", "BRA"},
      {"bra", "BRA"},
      {"España", "ESP"},
      {"Türkiye", "TÜR"},
      {"çeska", "ÇES"},
      {"Österreich", "ÖST"},
      {"ab", "AB"},
      {"", ""},
      {"Łódź", "ŁÓD"},
      {"a\xF0\x9F\x8F\x86z", "A\xF0\x9F\x8F\x86"},
      {"ab\xF0\x9F\x8F\x86", "AB"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ShortTeamName(name), expected) << name;
}

}  // namespace
}  // namespace tl
