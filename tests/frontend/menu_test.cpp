// The main menu and the small screen behaviours: music icons and toggle (saved even with no kept
// sound object), the exit panel, the three web pages, the store's notice, the back key's quit
// dialog, the splash routine, and where each screen asks for its adverts.
#include "frontend/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frontend/front_end_fixture.h"
#include "frontend/game_playadd.h"
#include "frontend/game_selection.h"
#include "frontend/groupmatch.h"
#include "frontend/gui_main_menu.h"
#include "frontend/halfadd.h"
#include "frontend/load_panel.h"
#include "frontend/loading.h"
#include "frontend/loading111.h"
#include "platform/application.h"

namespace tl {
namespace {

// The menu with its two icons, the exit panel, the button group and the notice text.
class MenuTest : public ::testing::Test {
 protected:
  // The scene builder runs each time MainMenu is opened, so menu points at the Menu of the latest
  // load and an earlier pointer must not be kept. The flag goes to the fixture so that a derived
  // class can run the same menu without a sound object.
  explicit MenuTest(bool withAudioManager = true) : app(withAudioManager) {
    app.SetScene("MainMenu", [this](Scene& s) {
      menu = &s.CreateObject("Menu").AddComponent<Menu>();
      menu->MusicOn = &s.CreateObject("MusicOn");
      menu->MusicOff = &s.CreateObject("MusicOff");
      GameObject& panel = s.CreateObject("Exitpanel");
      panel.SetActive(false);
      menu->Exitpanel = &panel;
      menu->Buttons = &s.CreateObject("Buttons");
      GameObject& notice = s.CreateObject("StoreNotice");
      notice.AddComponent<ScreenText>();
      menu->storeNotice = &notice;
    });
  }
  // Clears the calls made while the menu starts, the two top banners among them, so that a test's
  // CallsText holds just what its own actions asked for.
  void OpenMenu() {
    app.Open("MainMenu");
    app.ads().ClearCalls();
  }

  FrontEndFixture app;
  Menu* menu = nullptr;
};

TEST_F(MenuTest, StartsWithTheTopBannersAndTheIconsFollowTheMusicSetting) {
  app.Open("MainMenu");
  EXPECT_EQ(app.ads().CallsText(), "ShowSmallTopLeftBanner, ShowSmallTopRightBanner");
  EXPECT_TRUE(menu->MusicOn->activeSelf());
  EXPECT_FALSE(menu->MusicOff->activeSelf());
  // The flag is changed behind the menu's back, with no call to Music(). The icons must still swap
  // after one step, which shows that they are taken from the flag and not from the last tap.
  AudioManager::isMusicOn = false;
  app.Step();
  EXPECT_FALSE(menu->MusicOn->activeSelf());
  EXPECT_TRUE(menu->MusicOff->activeSelf());
  // The builder leaves the notice object active, so the menu itself must have hidden it.
  EXPECT_FALSE(menu->storeNotice->activeSelf()) << "no notice without store trouble";
}

TEST_F(MenuTest, MusicTogglesSavesAndStopsOrStartsTheMusicWithoutAClick) {
  OpenMenu();
  AudioManager::PlayBackgroundMusic();
  app.Step();
  menu->Music();
  app.Step();
  EXPECT_FALSE(AudioManager::isMusicOn);
  EXPECT_EQ(app.SavedInt("isMusicOn"), 0);
  EXPECT_FALSE(app.sounds().IsSounding(FrontEndFixture::kMusic));
  // Silences the listener by hand before the music is turned on again. Without this the volume
  // check below could pass on a value that was 1 all along.
  app.engine().audio().listenerVolume = 0.0f;
  // Calls the operation by its name this time, so the name lookup is covered as well as the direct
  // call above.
  ASSERT_TRUE(menu->CallInvocable("Music"));
  app.Step();
  EXPECT_TRUE(AudioManager::isMusicOn);
  EXPECT_EQ(app.SavedInt("isMusicOn"), 1);
  EXPECT_TRUE(app.sounds().IsSounding(FrontEndFixture::kMusic));
  EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, 1.0f);
  EXPECT_EQ(app.clicks(), 0);
}

class MenuWithoutSoundObject : public MenuTest {
 protected:
  MenuWithoutSoundObject() : MenuTest(false) {}
};

TEST_F(MenuWithoutSoundObject, MusicTurnedOffIsSavedAndHoldsAfterARestart) {
  OpenMenu();
  menu->Music();
  // One call to Music() writes both settings: the music as 0 and the untouched sound effects as 1.
  EXPECT_EQ(app.SavedInt("isMusicOn"), 0);
  EXPECT_EQ(app.SavedInt("isSFXOn"), 1);

  app.RestartApp(false);
  app.store().SetInt("jtsounds", 1);  // the settings were initialised on this device before
  // The manager is added after the key above is set, so isMusicOn has to come out as the 0 that
  // Music() saved before the restart.
  app.Build([&] { AudioManager::AddTo(app.scene().CreateObject("AudioManager")); });
  EXPECT_FALSE(AudioManager::isMusicOn);
}

// The order in the expected text matters: the interstitial is asked for before the large banner.
// No() has just the banner to take down.
TEST_F(MenuTest, ExitShowsThePanelAndAnAdvertAndNoPutsTheButtonsBack) {
  OpenMenu();
  menu->Exit();
  EXPECT_TRUE(menu->Exitpanel->activeSelf());
  EXPECT_FALSE(menu->Buttons->activeSelf());
  EXPECT_EQ(app.ads().CallsText(), "ShowInterstitial, ShowLargeBottomLeftBanner");
  app.ads().ClearCalls();
  menu->No();
  EXPECT_FALSE(menu->Exitpanel->activeSelf());
  EXPECT_TRUE(menu->Buttons->activeSelf());
  EXPECT_EQ(app.ads().CallsText(), "HideLargeBottomLeftBanner");
  // Exit() and No() have both run by now without a click. Yes() then makes the single click
  // counted below.
  EXPECT_EQ(app.clicks(), 0);
  menu->Yes();
  EXPECT_TRUE(app.engine().application().quitRequested());
  EXPECT_EQ(app.clicks(), 1);
}

TEST_F(MenuTest, PlayAndTheThreeWebPagesClickFirst) {
  OpenMenu();
  // The expected addresses are read from the menu's own pages, so the test fixes which operation
  // opens which page and leaves the addresses free to change.
  const std::pair<const char*, std::string> pages[] = {
      {"Rate", menu->pages.storePage}, {"More", menu->pages.makerPage}, {"policy", menu->pages.privacyPage}};
  // Raised before each comparison, so the expected totals are 1, 2 and 3: one click for each page.
  int clicks = 0;
  for (const auto& [operation, page] : pages) {
    ASSERT_TRUE(menu->CallInvocable(operation));
    EXPECT_EQ(app.clicks(), ++clicks) << operation;
    // Has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(app.engine().application().openedUrls().empty()) << operation << " opened nothing";
    EXPECT_EQ(app.engine().application().openedUrls().back(), page) << operation;
  }
  EXPECT_EQ(app.engine().application().openedUrls().size(), 3u) << "each a web address the app accepts";
  menu->Play();
  // Play() asks for the scene, and the step lets the load happen before the active scene is read.
  app.Step();
  EXPECT_EQ(app.activeScene(), "GameSelectionScene");
}

// A store whose saves fail, as on a full or read-only disk.
class FailingBackend : public MemoryStoreBackend {
 public:
  // Refuses each commit while the rest of the memory backend works as usual, so values can still
  // be set and read while saving fails.
  bool Commit(const Entries&, const std::map<std::string, bool>&) override { return false; }
  std::string LastError() const override { return "disk full"; }
};

TEST_F(MenuTest, TheStoresNoticeIsShownOnceOnTheMenu) {
  app.RestartApp(true, std::make_unique<FailingBackend>());  // the sound settings' first save fails
  // Stops here if the failed save left no notice, since the menu would then have nothing to show
  // and the checks below would mean little.
  ASSERT_TRUE(app.store().HasNotice());
  OpenMenu();
  ASSERT_TRUE(menu->storeNotice->activeSelf());
  EXPECT_NE(menu->storeNotice->GetComponent<ScreenText>()->text.find("disk full"), std::string::npos);
  // Leaving and coming back builds a new Menu and a new notice object. That the new one is hidden
  // shows the notice was used up in the store, not merely hidden on the old screen.
  app.Open("GameSelectionScene");
  OpenMenu();
  EXPECT_FALSE(menu->storeNotice->activeSelf()) << "shown once";
}

TEST(GUI_MainMenu, BackKeyTogglesTheQuitDialogSilencingTheMenuAndStartsTheMusic) {
  // Both settings are run on a fresh fixture, because closing the dialog must end at volume 1 with
  // music on but stay at 0 with it off.
  for (const bool music : {true, false}) {
    FrontEndFixture app;
    GUI_MainMenu* gui = nullptr;
    app.SetScene("MainMenu", [&](Scene& s) {
      gui = &s.CreateObject("GUI").AddComponent<GUI_MainMenu>();
      GameObject& dialog = s.CreateObject("QuitDialog");
      dialog.SetActive(false);
      gui->quitDialog = &dialog;
      GameObject& no = s.CreateObject("No");
      // Starts white so that the change to the neutral colour, when the dialog opens, can be seen.
      no.AddComponent<ScreenImage>().color = colors::white;
      gui->btn_no = &no;
    });
    // Set before the scene opens, since the check one step later expects the music to be sounding
    // or silent by this flag.
    AudioManager::isMusicOn = music;
    app.Open("MainMenu");
    app.Step();
    EXPECT_EQ(app.sounds().IsSounding(FrontEndFixture::kMusic), music);

    app.input().TapKey(KeyCode::Escape);
    app.Step(2);
    EXPECT_TRUE(gui->quitDialog->activeSelf());
    EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, 0.0f);
    EXPECT_EQ(gui->btn_no->GetComponent<ScreenImage>()->color, colors::neutralImage);
    app.input().TapKey(KeyCode::Escape);
    app.Step(2);
    EXPECT_FALSE(gui->quitDialog->activeSelf());
    EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, music ? 1.0f : 0.0f);
  }
}

// ---- splash and advert behaviours ---------------------------------------------------------------

TEST(Splash, HidesItsPanelShowsTheFourBannersForFourSecondsAndLoadsTheScreenAfterIt) {
  FrontEndFixture app;
  GameObject* panel = nullptr;
  app.SetScene("SplashScene", [&](Scene& s) {
    panel = &s.CreateObject("Panel");
    s.CreateObject("Splash").AddComponent<loadPanel>().loadPanel_ = panel;
  });
  app.Open("SplashScene");
  // The waits fall just before and just after each change. Added up they are 0.9, 1.1, 4.9, 5.1,
  // 5.9 and 6.2 seconds: the panel goes and the banners come at about 1, the banners go at about
  // 5, and the next scene loads at about 6.
  app.Seconds(0.9f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(app.ads().CallsText(), "");
  app.Seconds(0.2f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(app.ads().CallsText(),
            "ShowSmallTopLeftBanner, ShowSmallTopRightBanner, ShowLargeBottomLeftBanner, "
            "ShowLargeBottomRightBanner");
  // Forgets the four Show calls, so the empty text at 4.9 seconds means that no banner was hidden
  // early.
  app.ads().ClearCalls();
  app.Seconds(3.8f);
  EXPECT_EQ(app.ads().CallsText(), "");
  app.Seconds(0.2f);
  EXPECT_EQ(app.ads().CallsText(),
            "HideSmallTopLeftBanner, HideSmallTopRightBanner, HideLargeBottomLeftBanner, "
            "HideLargeBottomRightBanner");
  app.Seconds(0.8f);
  EXPECT_EQ(app.activeScene(), "SplashScene");
  app.Seconds(0.3f);
  EXPECT_EQ(app.activeScene(), "MainMenu") << "the scene at position 1 of the list";
}

TEST(Loading111, SwapsItsPanelsForTwoSeconds) {
  FrontEndFixture app;
  loading111* swap = nullptr;
  app.Build([&] {
    swap = &app.scene().CreateObject("Loading").AddComponent<loading111>();
    swap->loadPanel1 = &app.scene().CreateObject("One");
    GameObject& two = app.scene().CreateObject("Two");
    two.SetActive(false);
    swap->loadPanel2 = &two;
  });
  ASSERT_TRUE(swap->CallInvocable("ButtonMethod"));
  EXPECT_FALSE(swap->loadPanel1->activeSelf());
  EXPECT_TRUE(swap->loadPanel2->activeSelf());
  // A little over the two seconds, so that the swap back has surely run. The test does not check
  // that the panels stay swapped until then.
  app.Seconds(2.1f);
  EXPECT_TRUE(swap->loadPanel1->activeSelf());
  EXPECT_FALSE(swap->loadPanel2->activeSelf());
}

struct AdvertCase {
  // Becomes part of the test's name, so it must be unique in the list and hold just letters,
  // digits and underscores, as GoogleTest asks.
  const char* name;
  std::function<void(GameObject&)> add;  // puts the behaviour on an object
  std::function<void(GameObject&)> act;  // what a control or the scene does after it starts
  // The exact text of the calls in their order, joined by a comma and a space. An empty text means
  // that no advert may be asked for.
  const char* calls;
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const AdvertCase& c, std::ostream* os) {
  *os << c.name;
}

class AdvertPlacement : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(AdvertPlacement, AsksForItsAdverts) {
  const AdvertCase& c = GetParam();
  FrontEndFixture app;
  GameObject* object = nullptr;
  app.Build([&] {
    object = &app.scene().CreateObject("Screen");
    c.add(*object);
  });
  // Cases with nothing to do pass nullptr, which makes an empty function, and calling that would
  // throw.
  if (c.act) c.act(*object);
  app.Step(2);
  EXPECT_EQ(app.ads().CallsText(), c.calls);
}

// The two GamePlayadd cases differ in when check is set. Set while the object is being built, it
// brings no adverts; set afterwards through act, it brings the banner and then the interstitial.
INSTANTIATE_TEST_SUITE_P(
    Screens, AdvertPlacement,
    ::testing::Values(AdvertCase{"GameSelection", [](GameObject& o) { o.AddComponent<GameSelection>(); },
                                 nullptr, "ShowLargeBottomLeftBanner"},
                      AdvertCase{"Loading", [](GameObject& o) { o.AddComponent<loading>(); }, nullptr,
                                 "ShowLargeBottomLeftBanner, HideLargeBottomRightBanner"},
                      AdvertCase{"Groups", [](GameObject& o) { o.AddComponent<groupmatch>(); }, nullptr,
                                 "HideLargeBottomLeftBanner, HideLargeBottomRightBanner"},
                      AdvertCase{"HalfAdd", [](GameObject& o) { o.AddComponent<halfadd>(); },
                                 [](GameObject& o) { o.GetComponent<halfadd>()->CallInvocable("half"); },
                                 "HideLargeBottomLeftBanner, HideLargeBottomRightBanner"},
                      AdvertCase{"GamePlayaddUnset",
                                 [](GameObject& o) { o.AddComponent<GamePlayadd>().check = true; }, nullptr,
                                 ""},
                      AdvertCase{"GamePlayaddSet", [](GameObject& o) { o.AddComponent<GamePlayadd>(); },
                                 [](GameObject& o) { o.GetComponent<GamePlayadd>()->check = true; },
                                 "ShowLargeBottomLeftBanner, ShowInterstitial"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GamePlayadd, ClearsCheckAfterItsAdvertsSoTheyComeOncePerSetting) {
  FrontEndFixture app;
  GamePlayadd* add = nullptr;
  app.Build([&] { add = &app.scene().CreateObject("Add").AddComponent<GamePlayadd>(); });
  add->check = true;
  // Three steps, though one request is expected: if the flag stayed set, the later frames would
  // raise the count above 1.
  app.Step(3);
  EXPECT_FALSE(add->check);
  EXPECT_EQ(app.ads().interstitialCount(), 1);
}

TEST(GameSelection, ItsOperationsClickAndTheCupAndBackOnesReloadTheChoice) {
  FrontEndFixture app;
  app.SetScene("GameSelectionScene",
               [](Scene& s) { s.CreateObject("Choice").AddComponent<GameSelection>(); });
  app.Open("GameSelectionScene");
  GameSelection* choice = app.scene().FindObjectOfType<GameSelection>();
  // Opening the scene was itself a load, so later loads are counted from this figure.
  const int loads = app.engine().sceneManager().loadsDone();
  choice->Quick();
  app.Step();
  EXPECT_EQ(app.engine().sceneManager().loadsDone(), loads);
  for (const char* operation : {"International", "Back"}) {
    // Looked up again on each pass, because the reload replaces the object and the pointer in
    // choice no longer holds after the first one.
    ASSERT_TRUE(app.scene().FindObjectOfType<GameSelection>()->CallInvocable(operation));
    app.Step();
    EXPECT_EQ(app.activeScene(), "GameSelectionScene");
  }
  EXPECT_EQ(app.engine().sceneManager().loadsDone(), loads + 2);
  // One click each for Quick, International and Back, although Quick loads nothing.
  EXPECT_EQ(app.clicks(), 3);
}

}  // namespace
}  // namespace tl
