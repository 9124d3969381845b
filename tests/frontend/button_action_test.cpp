// The button dispatcher: what each kind of button does on release (scene, match fields, adverts,
// clicks), the back key on every screen, the pressed look, and the pause button's refusal while an
// end-of-half dialog is up.
#include "frontend/button_action.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "frontend/front_end_fixture.h"
#include "frontend/other_dialogues_active.h"
#include "frontend/pause_controller.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/player_position.h"
#include "platform/application.h"
#include "platform/log.h"

namespace tl {
namespace {

constexpr const char* kNoLoad = "";

// One row of the release table. Rows are filled by position, so a field added in the middle shifts
// what follows it in the whole table. The name becomes part of the test's name and must be unique
// within the suite.
struct ReleaseCase {
  const char* name;
  const char* scene;  // where the button is
  Buttons type;
  bool quickMatch;
  // Left empty, the key is not written at all, so the button meets a store without it. The number
  // is that of the next match: after match 3 the store holds 4.
  std::optional<int> matchNumber;  // stored "matchNumber"
  bool pendingCup;
  const char* loads;  // kNoLoad: nothing is loaded
  // Back is the one kind in the table with two clicks. None and the two cast values give 0, since
  // they do nothing.
  int clicks;
  const char* adverts;  // the advertising calls, in order
};

std::string Name(const ReleaseCase& c) {
  return c.name;
}
// GoogleTest finds this overload through the type's namespace and uses it when it prints a
// parameter. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The order of the setup matters: the match kind and the stored keys are in place before the scene
// opens, and the advert calls and the load count are taken after the scene and the button exist.
// What is compared at the end is therefore the work of the release.
TEST_P(ButtonRelease, LoadsItsSceneClicksAndCallsItsAdverts) {
  const ReleaseCase& c = GetParam();
  FrontEndFixture app;
  GameManager::SharedObject().isQuickMatch = c.quickMatch;
  if (c.matchNumber) app.store().SetInt("matchNumber", *c.matchNumber);
  if (c.pendingCup) app.store().SetInt("HasPendingCup", 1);
  app.Open(c.scene);
  ButtonAction& button = app.AddButton(c.type);
  app.ads().ClearCalls();
  // A counter is needed besides the scene name because some buttons load the scene they stand in.
  // Replay in MatchScene leaves the name as it was, and only loadsBefore + 1 shows that a load
  // took place.
  const int loadsBefore = app.engine().sceneManager().loadsDone();

  app.ReleaseAndLoad(button);
  app.Seconds(0.5f);  // routines the button started (the pause adverts) have run

  // The text is compared, not the pointer: two const char* with equal contents need not have the
  // same address.
  if (std::string(c.loads).empty()) {
    EXPECT_EQ(app.engine().sceneManager().loadsDone(), loadsBefore) << "loaded " << app.activeScene();
  } else {
    EXPECT_EQ(app.activeScene(), c.loads);
    EXPECT_EQ(app.engine().sceneManager().loadsDone(), loadsBefore + 1);
  }
  EXPECT_EQ(app.clicks(), c.clicks);
  EXPECT_EQ(app.ads().CallsText(), c.adverts);
}

// Expected of Next wherever it stands. The row NextElsewhere loads nothing and still expects both
// calls, so hiding the banners does not depend on there being a scene to go to.
const char* const kNextAds = "HideLargeBottomLeftBanner, HideLargeBottomRightBanner";

// The QuickMatch and cup rows start with the match kind on the opposite side, so the button has to
// set it. MainMenu in a cup goes by the stored number: 4 and 6 lead back to the bracket, 7 to the
// splash, 8 to the final screen, and on the final screen itself 8 leads to the splash.
// PlaySecondHalf reloads the match in a quick match but goes through the kick-off screen in a cup.
// The casts to 25 and -1 check that values without a kind are ignored, without even a click.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ButtonRelease,
    ::testing::Values(
        ReleaseCase{"Play", "MainMenu", Buttons::Play, false, {}, false, "GameSelectionScene", 1, ""},
        ReleaseCase{"MoreGames", "MainMenu", Buttons::MoreGames, false, {}, false, kNoLoad, 1, ""},
        ReleaseCase{"RateUs", "MainMenu", Buttons::RateUs, false, {}, false, kNoLoad, 1, ""},
        ReleaseCase{"Share", "MainMenu", Buttons::Share, false, {}, false, kNoLoad, 1, ""},
        ReleaseCase{"QuickMatch",
                    "GameSelectionScene",
                    Buttons::QuickMatch,
                    false,
                    {},
                    false,
                    "1stTeamSelection",
                    1,
                    ""},
        ReleaseCase{"CupWithoutPendingCup",
                    "GameSelectionScene",
                    Buttons::InternationalCup,
                    true,
                    {},
                    false,
                    "1stTeamSelection",
                    1,
                    ""},
        ReleaseCase{"CupWithPendingCup",
                    "GameSelectionScene",
                    Buttons::InternationalCup,
                    true,
                    {},
                    true,
                    "MatchesScene",
                    1,
                    ""},
        ReleaseCase{"BackClicksTwice",
                    "1stTeamSelection",
                    Buttons::Back,
                    false,
                    {},
                    false,
                    "GameSelectionScene",
                    2,
                    ""},
        ReleaseCase{"NextFromFirstSelectionQuick",
                    "1stTeamSelection",
                    Buttons::Next,
                    true,
                    {},
                    false,
                    "2ndTeamSelection",
                    1,
                    kNextAds},
        ReleaseCase{"NextFromFirstSelectionCup",
                    "1stTeamSelection",
                    Buttons::Next,
                    false,
                    {},
                    false,
                    "GroupsScene",
                    1,
                    kNextAds},
        ReleaseCase{
            "NextFromGroups", "GroupsScene", Buttons::Next, false, {}, false, "MatchesScene", 1, kNextAds},
        ReleaseCase{
            "NextFromBracket", "MatchesScene", Buttons::Next, false, {}, false, "KickOffScene", 1, kNextAds},
        ReleaseCase{"NextFromSecondSelection",
                    "2ndTeamSelection",
                    Buttons::Next,
                    true,
                    {},
                    false,
                    "KickOffScene",
                    1,
                    kNextAds},
        ReleaseCase{"NextElsewhere", "MainMenu", Buttons::Next, false, {}, false, kNoLoad, 1, kNextAds},
        ReleaseCase{"KickOff",
                    "KickOffScene",
                    Buttons::KickOff,
                    false,
                    {},
                    false,
                    "MatchScene",
                    1,
                    "ShowSmallTopRightBanner, HideSmallTopLeftBanner"},
        ReleaseCase{"MainMenuOnFinalScreen", "FinalCeleberation", Buttons::MainMenu, false, 8, false,
                    "SplashScene", 1, ""},
        ReleaseCase{"MainMenuCupWon", "MatchScene", Buttons::MainMenu, false, 8, true, "FinalCeleberation", 1,
                    ""},
        ReleaseCase{"MainMenuCupAfterMatch3", "MatchScene", Buttons::MainMenu, false, 4, true, "MatchesScene",
                    1, ""},
        ReleaseCase{"MainMenuCupAfterMatch5", "MatchScene", Buttons::MainMenu, false, 6, true, "MatchesScene",
                    1, ""},
        ReleaseCase{"MainMenuCupBeforeFinal", "MatchScene", Buttons::MainMenu, false, 7, true, "SplashScene",
                    1, ""},
        ReleaseCase{"MainMenuQuickMatch", "MatchScene", Buttons::MainMenu, true, 3, false, "SplashScene", 1,
                    ""},
        ReleaseCase{"PlaySecondHalfQuick",
                    "MatchScene",
                    Buttons::PlaySecondHalf,
                    true,
                    {},
                    false,
                    "MatchScene",
                    1,
                    "HideLargeBottomLeftBanner, HideSmallBottomLeftBanner, HideLargeBottomLeftBanner"},
        ReleaseCase{"PlaySecondHalfCup",
                    "MatchScene",
                    Buttons::PlaySecondHalf,
                    false,
                    {},
                    false,
                    "KickOffScene",
                    1,
                    "HideLargeBottomLeftBanner, HideSmallBottomLeftBanner"},
        ReleaseCase{"Replay",
                    "MatchScene",
                    Buttons::Replay,
                    true,
                    {},
                    false,
                    "MatchScene",
                    1,
                    "HideSmallTopLeftBanner, HideLargeBottomLeftBanner, HideLargeBottomRightBanner"},
        ReleaseCase{"NoQuit", "MainMenu", Buttons::NO_QUIT, false, {}, false, kNoLoad, 1, ""},
        ReleaseCase{"Resume",
                    "MatchScene",
                    Buttons::Resume,
                    true,
                    {},
                    false,
                    kNoLoad,
                    1,
                    "HideSmallTopLeftBanner, HideLargeBottomLeftBanner"},
        ReleaseCase{"Pause",
                    "MatchScene",
                    Buttons::Pause,
                    true,
                    {},
                    false,
                    kNoLoad,
                    1,
                    "ShowSmallTopLeftBanner, ShowLargeBottomLeftBanner, ShowInterstitial"},
        ReleaseCase{"Intro", "MainMenu", Buttons::intro, false, {}, false, "IntroScene", 1, ""},
        ReleaseCase{"NoneDoesNothing", "MainMenu", Buttons::None, false, {}, false, kNoLoad, 0, ""},
        ReleaseCase{
            "UnknownKindDoesNothing", "MainMenu", static_cast<Buttons>(25), false, {}, false, kNoLoad, 0, ""},
        ReleaseCase{"NegativeKindDoesNothing",
                    "MainMenu",
                    static_cast<Buttons>(-1),
                    false,
                    {},
                    false,
                    kNoLoad,
                    0,
                    ""}),
    [](const auto& info) { return Name(info.param); });

// The match kind starts on the wrong side: with cup true isQuickMatch is true and has to become
// false, with cup false the reverse. A button that left the flag alone would fail in both rounds.
TEST(ButtonAction, QuickMatchAndCupChooseTheKindOfMatchAndTheUsersKickOff) {
  for (const bool cup : {false, true}) {
    FrontEndFixture app;
    GameManager& match = GameManager::SharedObject();
    match.isQuickMatch = cup;
    match.IsFirstHalf = false;
    PlayerPosition::PlayerTurn = false;
    app.Open("GameSelectionScene");
    app.ReleaseAndLoad(app.AddButton(cup ? Buttons::InternationalCup : Buttons::QuickMatch));
    EXPECT_EQ(match.isQuickMatch, !cup);
    EXPECT_TRUE(match.IsFirstHalf);
    EXPECT_TRUE(PlayerPosition::PlayerTurn);
  }
}

// The flags are set after the scene has opened, so opening it cannot change them, and to the
// opposite of what the release should leave. They are read before the further step after which the
// splash is active.
TEST(ButtonAction, MainMenuClearsPauseTimeScaleAndTheEndOfHalfFlagsAndTogglesTheKickOff) {
  FrontEndFixture app;
  app.Open("MatchScene");
  ButtonAction& button = app.AddButton(Buttons::MainMenu);
  GameManager::SharedObject().isQuickMatch = true;
  PauseController::isPaused = true;
  InitGame::halfComplete = true;
  InitGame::matchcomplete = true;
  // True here, so the first release gives false and the second, on the splash screen, gives true
  // again. One release would not tell a toggle from a plain assignment of false.
  PlayerPosition::PlayerTurn = true;
  app.engine().time().timeScale = 0.1f;

  app.Release(button);
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_FLOAT_EQ(app.engine().time().timeScale, 1.0f);
  EXPECT_FALSE(InitGame::halfComplete);
  EXPECT_FALSE(InitGame::matchcomplete);
  EXPECT_FALSE(PlayerPosition::PlayerTurn);
  app.Step();
  EXPECT_EQ(app.activeScene(), "SplashScene");

  // The kick-off flag is toggled, whichever side it stood on.
  ButtonAction& again = app.AddButton(Buttons::MainMenu);
  app.Release(again);
  EXPECT_TRUE(PlayerPosition::PlayerTurn);
}

// The keys are stored after the scene and the button exist, so the button has to read them at
// release. With 8 the cup is over and HasPendingCup goes from 1 to 0.
TEST(ButtonAction, MainMenuAfterTheCupIsWonClosesItAndStopsTheCrowdOnlyOnTheWayToTheBracket) {
  FrontEndFixture app;
  app.Open("MatchScene");
  ButtonAction& button = app.AddButton(Buttons::MainMenu);
  app.store().SetInt("HasPendingCup", 1);
  app.store().SetInt("matchNumber", 8);
  app.ReleaseAndLoad(button);
  EXPECT_EQ(app.store().GetInt("HasPendingCup"), 0);

  // The crowd is stopped on the way back to the bracket, not on the way to the splash.
  for (const int matchNumber : {4, 7}) {
    FrontEndFixture cup;
    cup.Open("MatchScene");
    ButtonAction& b = cup.AddButton(Buttons::MainMenu);
    cup.store().SetInt("matchNumber", matchNumber);
    AudioManager::PlayAudienceSound();
    AudioManager::PlayOnGoalRoar();
    cup.Step();
    cup.Release(b);
    EXPECT_FALSE(cup.sounds().IsSounding("goal_roar")) << matchNumber;
    // With 4 the crowd must be silent, with 7 it must still sound. The second round also proves
    // that the crowd was playing at all, without which the silence in the first would mean little.
    EXPECT_EQ(cup.sounds().IsSounding("crowd"), matchNumber == 7) << matchNumber;
  }
}

TEST(ButtonAction, PlaySecondHalfRestartsTheClockForTheSecondHalfWithTheComputerKickingOff) {
  FrontEndFixture app;
  app.Open("MatchScene");
  ButtonAction& button = app.AddButton(Buttons::PlaySecondHalf);
  GameManager& match = GameManager::SharedObject();
  // This and the four values below are the opposite of what the second half needs, so a field the
  // button left alone would show up. The clock goes from 2701 back to 0, not on from where the
  // first half ended.
  match.GameTime = 2701;
  match.IsFirstHalf = true;
  match.IsGameReady = false;
  InitGame::halfComplete = true;
  PlayerPosition::PlayerTurn = true;
  app.ReleaseAndLoad(button);
  EXPECT_EQ(app.activeScene(), "KickOffScene");
  EXPECT_EQ(match.GameTime, 0);
  EXPECT_FALSE(match.IsFirstHalf);
  EXPECT_TRUE(match.IsGameReady);
  EXPECT_FALSE(InitGame::halfComplete);
  EXPECT_FALSE(PlayerPosition::PlayerTurn);
}

// The flags and the 3 to 2 score are set after the scene opens and are looked at right after the
// release, with no extra step in between, so they have to be reset by the button.
TEST(ButtonAction, ReplayStartsTheMatchAgainFromNilNil) {
  FrontEndFixture app;
  app.Open("MatchScene");
  ButtonAction& button = app.AddButton(Buttons::Replay);
  GameManager& match = GameManager::SharedObject();
  match.IsFirstHalf = false;
  match.IsGameReady = false;
  match.ShowHalfTimeDialog = true;
  match.ShowMatchEndDialog = true;
  match.playerTeamGoals = 3;
  match.opponentTeamGoals = 2;
  app.Release(button);
  EXPECT_TRUE(match.IsFirstHalf);
  EXPECT_TRUE(match.IsGameReady);
  EXPECT_FALSE(match.ShowHalfTimeDialog);
  EXPECT_FALSE(match.ShowMatchEndDialog);
  EXPECT_EQ(match.playerTeamGoals, 0);
  EXPECT_EQ(match.opponentTeamGoals, 0);
}

// SavedInt reads what has been flushed, while the store itself already gives an unflushed value.
// The 6 is written without a Save, so it can be found there only if the button flushed the store.
TEST(ButtonAction, KickOffAndIntroFlushTheStoreBeforeLeaving) {
  for (const Buttons type : {Buttons::KickOff, Buttons::intro}) {
    FrontEndFixture app;
    app.Open("KickOffScene");
    ButtonAction& button = app.AddButton(type);
    app.store().SetInt("match1TeamIndex", 6);  // a new bracket's keys are written unflushed
    app.Release(button);
    EXPECT_EQ(app.SavedInt("match1TeamIndex"), 6);
  }
}

TEST(ButtonAction, YesQuitsTheAppAndNoClosesTheQuitDialogWithTheSoundBackOnlyIfMusicIsOn) {
  FrontEndFixture app;
  app.Open("MainMenu");
  ButtonAction& yes = app.AddButton(Buttons::YES_QUIT);
  app.Release(yes);
  EXPECT_TRUE(app.engine().application().quitRequested());

  for (const bool music : {true, false}) {
    FrontEndFixture menu;
    menu.Open("MainMenu");
    GameObject* dialog = nullptr;
    ButtonAction* no = nullptr;
    // The button is not handed the dialog, so it has to find it by itself. The dialog is created
    // first, which puts it into the scene before the button.
    menu.Build([&] {
      dialog = &menu.scene().CreateObject("QuitDialog");
      no = &FrontEndFixture::MakeButton(menu.scene(), Buttons::NO_QUIT);
    });
    AudioManager::isMusicOn = music;
    // Stands for the silence while the dialog is up. No raises the volume to 1 with music on and
    // leaves it at 0 with music off, so closing a dialog does not undo the user's choice.
    menu.engine().audio().listenerVolume = 0.0f;
    menu.Release(*no);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FLOAT_EQ(menu.engine().audio().listenerVolume, music ? 1.0f : 0.0f);
  }
}

TEST(ButtonAction, ResumeAndPauseSetThePauseFlag) {
  FrontEndFixture app;
  app.Open("MatchScene");
  ButtonAction& pause = app.AddButton(Buttons::Pause, {0.2f, 0.5f});
  ButtonAction& resume = app.AddButton(Buttons::Resume, {0.8f, 0.5f});
  app.Release(pause);
  EXPECT_TRUE(PauseController::isPaused);
  app.Release(resume);
  EXPECT_FALSE(PauseController::isPaused);
}

// The adverts do not come with the release itself: right after it the panel is up and no advert
// call has been made, and 0.35 seconds later the panel is hidden and one interstitial has been
// shown.
TEST(ButtonAction, PauseShowsItsPanelForAMomentBeforeTheAdverts) {
  FrontEndFixture app;
  app.Open("MatchScene");
  GameObject* panel = nullptr;
  ButtonAction* pause = nullptr;
  app.Build([&] {
    panel = &app.scene().CreateObject("AdPanel");
    panel->SetActive(false);
    pause = &FrontEndFixture::MakeButton(app.scene(), Buttons::Pause);
    pause->adPanel = panel;
  });
  app.Release(*pause);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(app.ads().CallsText(), "");
  app.Seconds(0.35f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(app.ads().interstitialCount(), 1);
}

// The pause button looks at the dialog watcher before it acts. With the half-time dialog up it
// must neither set the pause flag nor start the adverts, but the touch still clicks, so clicks is
// 1.
TEST(ButtonAction, PauseWhileAnEndOfHalfDialogIsUpOnlyClicks) {
  FrontEndFixture app;
  app.Open("MatchScene");
  GameObject* halfTime = nullptr;
  GameObject* fullTime = nullptr;
  ButtonAction* pause = nullptr;
  app.Build([&] {
    GameObject& camera = app.scene().CreateObject("Main Camera");
    OtherDialoguesActive& watcher = camera.AddComponent<OtherDialoguesActive>();
    halfTime = &app.scene().CreateObject("HalfTime");
    fullTime = &app.scene().CreateObject("FullTime");
    watcher.halfCompleted = halfTime;
    watcher.matchCompleted = fullTime;
    pause = &FrontEndFixture::MakeButton(app.scene(), Buttons::Pause);
  });
  // The test assigns no watcher to the button, so this shows that it found the one on the camera
  // itself. It is an ASSERT because the refusal checked below has no ground without a watcher.
  ASSERT_TRUE(pause->oda);
  app.scene().Destroy(*fullTime);  // as the director does when the first half ends
  app.Step(2);
  app.ads().ClearCalls();

  app.Release(*pause);
  app.Seconds(0.5f);
  EXPECT_EQ(app.clicks(), 1);
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_EQ(app.ads().CallsText(), "") << "no pause adverts";
}

// Press and Lift split the release in two, so the button can be looked at while held. Picture and
// colour both change, and both have to come back: the colour goes above 1 and then returns to
// exactly the neutral one.
TEST(ButtonAction, ThePressedPictureShowsWhileTheFingerIsDownAndTheNormalOneAfterRelease) {
  FrontEndFixture app;
  app.Open("MainMenu");
  ButtonAction& button = app.AddButton(Buttons::Share);
  ScreenImage& image = *button.gameObject().GetComponent<ScreenImage>();
  EXPECT_EQ(image.color, colors::neutralImage) << "dim at rest";
  app.Press(button);
  EXPECT_EQ(image.texture, FrontEndFixture::hoverPicture());
  EXPECT_GT(image.color.x, 1.0f) << "full brightness while held";
  app.Lift();
  EXPECT_EQ(image.texture, FrontEndFixture::normalPicture());
  EXPECT_EQ(image.color, colors::neutralImage) << "the image's own colour again";
  EXPECT_EQ(app.clicks(), 1);
}

// Play is used because its action is easy to see: had it acted, GameSelectionScene would be active
// after the last step. The step after the move lets the button notice that the finger has gone
// before it is lifted.
TEST(ButtonAction, AFingerThatSlidesOffShowsTheNormalPictureAndDoesNotAct) {
  FrontEndFixture app;
  app.Open("MainMenu");
  ButtonAction& button = app.AddButton(Buttons::Play);
  ScreenImage& image = *button.gameObject().GetComponent<ScreenImage>();
  app.Press(button);
  app.input().TouchMove(0, {10.0f, 10.0f});
  app.Step();
  EXPECT_EQ(image.texture, FrontEndFixture::normalPicture());
  app.Lift();
  app.Step();
  EXPECT_EQ(app.activeScene(), "MainMenu");
  EXPECT_EQ(app.clicks(), 0);
}

TEST(ButtonAction, AButtonWithoutAPressedPictureKeepsItsOwnWhileHeld) {
  FrontEndFixture app;
  app.Open("MainMenu");
  ButtonAction& button = app.AddButton(Buttons::Share);
  button.gameObject().GetComponent<ButtonController>()->hoverTexture = nullptr;
  app.Press(button);
  EXPECT_EQ(button.gameObject().GetComponent<ScreenImage>()->texture, FrontEndFixture::normalPicture());
}

// A button that put back its normal picture when the finger slides off would wipe out the flag set
// since. With no pressed picture shown there is nothing to undo, so the flag must stay.
TEST(ButtonAction, WithoutAPressedPictureSlidingOffLeavesWhateverTheButtonShowsNow) {
  FrontEndFixture app;
  app.Open("MainMenu");
  ButtonAction& button = app.AddButton(Buttons::Share);
  button.gameObject().GetComponent<ButtonController>()->hoverTexture = nullptr;
  ScreenImage& image = *button.gameObject().GetComponent<ScreenImage>();
  const TexturePtr shownSince = Texture::Make("flag", 64, 64);  // set by another behaviour
  image.texture = shownSince;
  app.Press(button);
  app.input().TouchMove(0, {10.0f, 10.0f});
  app.Step();
  EXPECT_EQ(image.texture, shownSince);
}

// ---- team steps ------------------------------------------------------------------------------

struct TeamStepCase {
  const char* name;
  const char* scene;
  Buttons type;
  int user, opponent;
  int expectedUser, expectedOpponent;  // before the controllers wrap or move them
};

void PrintTo(const TeamStepCase& c, std::ostream* os) {
  *os << c.name;
}

class TeamStep : public ::testing::TestWithParam<TeamStepCase> {};

TEST_P(TeamStep, StepsTheIndexOfTheScreensSide) {
  const TeamStepCase& c = GetParam();
  FrontEndFixture app;
  app.Open(c.scene);
  ButtonAction& button = app.AddButton(c.type);
  TeamSelectionController::teamIndex = c.user;
  TeamSelectionController2::teamIndex = c.opponent;
  app.Release(button);
  EXPECT_EQ(TeamSelectionController::teamIndex, c.expectedUser);
  EXPECT_EQ(TeamSelectionController2::teamIndex, c.expectedOpponent);
  EXPECT_EQ(app.clicks(), 1);
}

// The button itself does not wrap: 0 steps to -1 and 31 to 32 on the first selection. On the
// second, Prev skips the user's team, so with user 4 the opponent goes from 5 past 4 to 3. Next
// does not skip: with user 7 the opponent goes from 6 to 7 and lands on it. On a screen without a
// selection both indexes stay as they were, though the touch still clicks.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TeamStep,
    ::testing::Values(TeamStepCase{"PrevOnFirst", "1stTeamSelection", Buttons::PrevTeam, 0, 9, -1, 9},
                      TeamStepCase{"NextOnFirst", "1stTeamSelection", Buttons::NextTeam, 31, 9, 32, 9},
                      TeamStepCase{"PrevSkipsTheUsersTeam", "2ndTeamSelection", Buttons::PrevTeam, 4, 5, 4,
                                   3},
                      TeamStepCase{"PrevOnSecond", "2ndTeamSelection", Buttons::PrevTeam, 4, 9, 4, 8},
                      TeamStepCase{"NextOnSecond", "2ndTeamSelection", Buttons::NextTeam, 7, 6, 7, 7},
                      TeamStepCase{"PrevElsewhere", "MatchesScene", Buttons::PrevTeam, 4, 9, 4, 9},
                      TeamStepCase{"NextElsewhere", "MainMenu", Buttons::NextTeam, 4, 9, 4, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the operations offered to controls ---------------------------------------------------------

TEST(ButtonAction, KickoffFlushesAndLoadsTheMatchFiveSecondsLaterWithTheMatchBanners) {
  // Kickoff is called by name on a button of kind None, so its effect cannot come from the kind.
  // The flush and the click happen at once; the load and the banners wait.
  FrontEndFixture app;
  app.Open("KickOffScene");
  ButtonAction& button = app.AddButton(Buttons::None);
  app.store().SetInt("HasPendingCup", 1);
  ASSERT_TRUE(button.CallInvocable("Kickoff"));
  EXPECT_EQ(app.SavedInt("HasPendingCup"), 1);
  EXPECT_EQ(app.clicks(), 1);
  bool logged = false;
  for (const LogLine& line : app.engine().log().lines()) logged = logged || line.text == "Ads e Oye";
  EXPECT_TRUE(logged);

  // 4.9 seconds fall short of the delay of 5, and the 0.2 below pass it, at 5.1. Checking both
  // sides pins the delay and shows that the banners change with the load and not before.
  app.Seconds(4.9f);
  EXPECT_EQ(app.activeScene(), "KickOffScene");
  EXPECT_EQ(app.ads().CallsText(), "");
  app.Seconds(0.2f);
  EXPECT_EQ(app.activeScene(), "MatchScene");
  EXPECT_EQ(app.ads().CallsText(),
            "HideSmallTopLeftBanner, HideLargeBottomLeftBanner, HideLargeBottomRightBanner, "
            "ShowSmallTopRightBanner");
}

// The operations are found by their text, spelled internationcup and QuickMatch. The pending cup
// stays stored for the second part, yet QuickMatch goes to the team selection, so it pays no heed
// to the cup.
TEST(ButtonAction, TheNamedCupAndQuickMatchOperationsDoWhatTheirButtonsDo) {
  FrontEndFixture app;
  app.Open("GameSelectionScene");
  ButtonAction& button = app.AddButton(Buttons::None);
  app.store().SetInt("HasPendingCup", 1);
  ASSERT_TRUE(button.CallInvocable("internationcup"));
  app.Step();
  EXPECT_EQ(app.activeScene(), "MatchesScene");
  EXPECT_FALSE(GameManager::SharedObject().isQuickMatch);

  app.Open("GameSelectionScene");
  ButtonAction& again = app.AddButton(Buttons::None);
  ASSERT_TRUE(again.CallInvocable("QuickMatch"));
  app.Step();
  EXPECT_EQ(app.activeScene(), "1stTeamSelection");
  EXPECT_TRUE(GameManager::SharedObject().isQuickMatch);
  EXPECT_EQ(app.clicks(), 2);
}

// ---- back key --------------------------------------------------------------------------------

struct BackCase {
  const char* name;
  const char* scene;
  bool quickMatch;
  bool pendingCup;
  const char* loads;  // kNoLoad: nothing
};

void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.name;
}

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, ClicksAndLoadsByTheScreen) {
  const BackCase& c = GetParam();
  FrontEndFixture app;
  GameManager::SharedObject().isQuickMatch = c.quickMatch;
  if (c.pendingCup) app.store().SetInt("HasPendingCup", 1);
  app.Open(c.scene);
  // A button of kind None is enough, which shows that the back key goes by the screen and the
  // state, not by the kind.
  app.AddButton(Buttons::None);
  const int loadsBefore = app.engine().sceneManager().loadsDone();
  app.Back();
  if (std::string(c.loads).empty())
    EXPECT_EQ(app.engine().sceneManager().loadsDone(), loadsBefore) << "loaded " << app.activeScene();
  else
    EXPECT_EQ(app.activeScene(), c.loads);
  EXPECT_EQ(app.clicks(), 1);
}

// The match kind comes before the pending cup: KickOffQuickMatch has both set and goes to the
// second selection, not to the bracket. In a cup the kick-off screen leads to the bracket while
// the cup is pending and to the first selection otherwise. The bracket leads back only with a
// pending cup, and the groups only in a cup.
INSTANTIATE_TEST_SUITE_P(
    EveryScreen, BackKey,
    ::testing::Values(BackCase{"GameSelection", "GameSelectionScene", false, false, "MainMenu"},
                      BackCase{"FirstSelection", "1stTeamSelection", true, false, "GameSelectionScene"},
                      BackCase{"SecondSelection", "2ndTeamSelection", true, false, "1stTeamSelection"},
                      BackCase{"BracketWithPendingCup", "MatchesScene", false, true, "GameSelectionScene"},
                      BackCase{"BracketWithoutPendingCup", "MatchesScene", false, false, kNoLoad},
                      BackCase{"KickOffCupPending", "KickOffScene", false, true, "MatchesScene"},
                      BackCase{"KickOffCupNotPending", "KickOffScene", false, false, "1stTeamSelection"},
                      BackCase{"KickOffQuickMatch", "KickOffScene", true, true, "2ndTeamSelection"},
                      BackCase{"GroupsCup", "GroupsScene", false, false, "1stTeamSelection"},
                      BackCase{"GroupsQuickMatch", "GroupsScene", true, false, kNoLoad},
                      BackCase{"MainMenu", "MainMenu", false, false, kNoLoad},
                      BackCase{"Match", "MatchScene", false, false, kNoLoad},
                      BackCase{"FinalScreen", "FinalCeleberation", false, false, kNoLoad}),
    [](const auto& info) { return std::string(info.param.name); });

// Three buttons answer one key press, so there are three clicks, but their requests for the same
// scene come down to one load. Yes is among them because it would quit the app if the back key ran
// a button's own action.
TEST(ButtonAction, EveryButtonOfTheScreenAnswersTheBackKeyAndAllLoadTheSameScene) {
  FrontEndFixture app;
  app.store().SetInt("HasPendingCup", 1);
  app.Open("MatchesScene");
  app.Build([&] {
    FrontEndFixture::MakeButton(app.scene(), Buttons::Next, {0.2f, 0.2f});
    FrontEndFixture::MakeButton(app.scene(), Buttons::YES_QUIT, {0.5f, 0.5f});
    FrontEndFixture::MakeButton(app.scene(), Buttons::NO_QUIT, {0.8f, 0.8f});
  });
  const int loadsBefore = app.engine().sceneManager().loadsDone();
  app.Back();
  EXPECT_EQ(app.clicks(), 3);
  EXPECT_EQ(app.activeScene(), "GameSelectionScene");
  EXPECT_EQ(app.engine().sceneManager().loadsDone(), loadsBefore + 1);
  EXPECT_FALSE(app.engine().application().quitRequested());
}

TEST(ButtonAction, TheBackButtonAlsoTakesTheBackKeysWay) {
  FrontEndFixture app;
  GameManager::SharedObject().isQuickMatch = true;
  app.Open("KickOffScene");
  app.ReleaseAndLoad(app.AddButton(Buttons::Back));
  EXPECT_EQ(app.activeScene(), "2ndTeamSelection");
}

}  // namespace
}  // namespace tl
