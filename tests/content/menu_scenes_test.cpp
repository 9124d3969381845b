// The screens around the match as the game builds them, pressed with a finger: the main menu's
// buttons for the three web pages and where they sit, and the cup's bracket telling the player of a
// saved cup that is damaged or cannot be read.
#include "content/menu_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/game_scenes.h"
#include "content/teams.h"
#include "frontend/cup_final_screen.h"
#include "frontend/matches_scene_controller.h"
#include "frontend/menu.h"
#include "match/game_manager.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {
namespace {

// A store whose file could not be opened: it reads nothing of what was saved.
class UnopenedBackend : public MemoryStoreBackend {
 public:
  bool IsOpen() const override { return false; }
};

class BuiltScreens : public ::testing::Test {
 protected:
  BuiltScreens() { StaticState::ResetAll(); }
  ~BuiltScreens() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  void Start(const EngineConfig& config = {}) {
    runner_ = std::make_unique<HeadlessRunner>(config);
    RegisterGameScenes(engine().sceneManager());
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  const std::string& activeScene() { return engine().sceneManager().activeSceneName(); }
  void Load(const std::string& name) {
    ASSERT_TRUE(engine().sceneManager().LoadNow(name)) << name;
    runner_->Step(2);
  }
  // A finger goes down on the object's picture and is lifted over it; then the frame of any load.
  void Release(const GameObject& button) {
    const Vector2 at = button.GetComponent<ScreenImage>()->screenRect().center();
    engine().input().TouchDown(0, at);
    runner_->Step();
    engine().input().TouchUp(0);
    runner_->Step(2);
  }
  static bool Shown(const GameObject* object) {
    if (object == nullptr) return false;
    if (const ScreenImage* image = object->GetComponent<ScreenImage>()) return image->visible();
    if (const ScreenText* text = object->GetComponent<ScreenText>()) return text->visible();
    return false;
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> out;
    for (ScreenElement* e : runner_->engine().screen().elements())
      if (auto* text = dynamic_cast<ScreenText*>(e); text != nullptr && text->visible())
        out.push_back(text->text);
    return out;
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

// ---- the main menu ------------------------------------------------------------------------------

struct PageCase {
  const char* button;
  std::string WebPages::*page;
};

TEST_F(BuiltScreens, EachPageButtonOfTheMainMenuOpensItsPageWithAClickAndStaysOnTheMenu) {
  const PageCase cases[] = {{"RATE US", &WebPages::storePage},
                            {"MORE GAMES", &WebPages::makerPage},
                            {"PRIVACY POLICY", &WebPages::privacyPage}};
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.button);
    Start();
    Load("MainMenu");
    const Menu* menu = scene().FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    GameObject* button = scene().FindIncludingInactive(c.button);
    ASSERT_TRUE(Shown(button));
    engine().audio().recording()->Clear();
    Release(*button);
    EXPECT_EQ(engine().application().openedUrls(), std::vector<std::string>{menu->pages.*c.page});
    EXPECT_GE(engine().audio().recording()->StartCount("click"), 1);
    EXPECT_EQ(activeScene(), "MainMenu");
  }
}

TEST_F(BuiltScreens, TheMainMenusControlsLieOnTheScreenApartOnWideAndSquarerScreens) {
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    Start(config);
    Load("MainMenu");
    const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    std::vector<const ScreenElement*> controls;
    for (ScreenElement* e : engine().screen().elements())
      if (e->hitTestable()) controls.push_back(e);
    ASSERT_GE(controls.size(), 7u) << "play, how to play, the three pages, music and sound";
    for (size_t i = 0; i < controls.size(); ++i) {
      const Rect r = controls[i]->screenRect();
      const std::string& name = controls[i]->gameObject().name();
      EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= screen.width && r.yMax() <= screen.height)
          << name << " reaches off the screen";
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(r.Overlaps(controls[j]->screenRect()))
            << name << " and " << controls[j]->gameObject().name();
    }
  }
}

// ---- the cup's bracket --------------------------------------------------------------------------

enum class SavedCup { Sound, Damaged, TeamLost, Unreadable };

struct BracketCase {
  const char* name;
  SavedCup cup;
  std::string notice;     // shown, or "" for none
  bool opponentShown;     // the next opponent's name
  const char* nextLoads;  // the scene NEXT leads to, or nullptr when it is hidden
};

void PrintTo(const BracketCase& c, std::ostream* os) {
  *os << c.name;
}

class BuiltBracket : public BuiltScreens, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(BuiltBracket, TellsThePlayerOfTheSavedCupAndLeavesAWayOn) {
  const BracketCase& c = GetParam();
  Start();
  if (c.cup == SavedCup::Unreadable)
    engine().SetStore(std::make_unique<KeyValueStore>(std::make_unique<UnopenedBackend>(), &engine().log()));
  KeyValueStore& store = engine().store();
  if (c.cup != SavedCup::Unreadable) {
    // Team 5's cup after two group matches; the damaged one names a team beyond the list in a
    // later round, and the other has lost the user's team.
    const int opponents[] = {4, 6, 7, 2, 11, c.cup == SavedCup::Damaged ? 57 : 20, 30};
    store.SetInt("HasPendingCup", 1);
    store.SetInt("playerTeamIndex", c.cup == SavedCup::TeamLost ? 40 : 5);
    for (int n = 1; n <= 7; ++n) {
      store.SetInt("match" + std::to_string(n) + "TeamIndex", opponents[n - 1]);
      store.SetInt("match" + std::to_string(n) + "score1", n == 1 ? 3 : n == 2 ? 1 : -1);
      store.SetInt("match" + std::to_string(n) + "score2", n <= 2 ? n - 1 : -1);
    }
    store.SetInt("matchNumber", 3);
  }
  Load("MatchesScene");
  runner_->Step(5);  // the result labels have read the store

  GameObject* notice = scene().FindIncludingInactive("CupNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Shown(notice), !c.notice.empty());
  if (!c.notice.empty()) {
    EXPECT_EQ(notice->GetComponent<ScreenText>()->text, c.notice);
  }

  const std::vector<std::string> texts = ShownTexts();
  const auto shows = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // A sound cup shows its two results, and so does one damaged only in a later round; the one that
  // lost its team began again and the unreadable one shows none.
  const bool results = c.cup == SavedCup::Sound || c.cup == SavedCup::Damaged;
  EXPECT_EQ(shows("03 - 00") && shows("01 - 01"), results);
  EXPECT_FALSE(shows("00 - 00")) << "a result read from nothing";
  if (!results) {
    for (int n = 1; n <= 7; ++n)
      EXPECT_FALSE(Shown(scene().FindIncludingInactive("MatchGoals" + std::to_string(n)))) << n;
  }
  EXPECT_EQ(Shown(scene().FindIncludingInactive("OpponentName")), c.opponentShown);

  GameObject* next = scene().FindIncludingInactive("NEXT");
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(Shown(next), c.nextLoads != nullptr);
  GameObject* back = scene().FindIncludingInactive("BACK");
  ASSERT_TRUE(Shown(back)) << "the way back to the choice of game";
  if (c.nextLoads != nullptr) {
    Release(*next);
    EXPECT_EQ(activeScene(), c.nextLoads);
  } else {
    Release(*back);
    EXPECT_EQ(activeScene(), "GameSelectionScene");
    EXPECT_FALSE(store.HasKey("HasPendingCup")) << "the cup that may be saved is left as it is";
  }
}

INSTANTIATE_TEST_SUITE_P(
    SavedCups, BuiltBracket,
    ::testing::Values(BracketCase{"Sound", SavedCup::Sound, "", true, "KickOffScene"},
                      BracketCase{"Damaged", SavedCup::Damaged,
                                  MatchesSceneController::RepairedCupText(3, true), true, "KickOffScene"},
                      BracketCase{"TeamLost", SavedCup::TeamLost, MatchesSceneController::kDamagedCupText,
                                  true, "KickOffScene"},
                      BracketCase{"Unreadable", SavedCup::Unreadable,
                                  MatchesSceneController::kUnreadableCupText, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- how to play and the cup's final screen -----------------------------------------------------

TEST_F(BuiltScreens, HowToPlayLeadsBackToTheMainMenuByItsButtonAndByTheBackKey) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "BACK button");
    Start();
    Load("IntroScene");
    GameObject* back = scene().FindIncludingInactive("BACK");
    ASSERT_TRUE(Shown(back));
    engine().audio().recording()->Clear();
    if (byKey) {
      engine().input().TapKey(KeyCode::Escape);
      runner_->Step(2);
    } else {
      Release(*back);
    }
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_GE(engine().audio().recording()->StartCount("click"), 1);
  }
}

struct FinalCase {
  const char* name;
  const char* message;
  int matchNumber;  // as the full-time bookkeeping leaves it
  int opponent;     // of the deciding match; 99 for a damaged store
  bool trophy;
  std::string line;  // the deciding match's line, "" for none
};

void PrintTo(const FinalCase& c, std::ostream* os) {
  *os << c.name;
}

class BuiltFinalScreen : public BuiltScreens, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(BuiltFinalScreen, CelebratesACupWonAndConsolesACupLostWithTheDecidingMatch) {
  const FinalCase& c = GetParam();
  Start();
  KeyValueStore& store = engine().store();
  store.SetString("message", c.message);
  store.SetInt("matchNumber", c.matchNumber);
  store.SetInt("playerTeamIndex", 2);
  for (int n = 1; n <= 7; ++n) {
    // The user's team won every match but the last it played, 2-1 in match n, and lost 0-1.
    const bool deciding = n == std::min(c.matchNumber, 7);
    store.SetInt("match" + std::to_string(n) + "TeamIndex", deciding ? c.opponent : 10 + n);
    store.SetInt("match" + std::to_string(n) + "score1", deciding && !c.trophy ? 0 : 2);
    store.SetInt("match" + std::to_string(n) + "score2", 1);
  }
  Load("FinalCeleberation");
  EXPECT_EQ(Shown(scene().FindIncludingInactive("Trophy")), c.trophy);
  EXPECT_EQ(Shown(scene().FindIncludingInactive("Consolation")), !c.trophy);
  EXPECT_EQ(Shown(scene().FindIncludingInactive("Comfort")), !c.trophy);
  GameObject* line = scene().FindIncludingInactive("FinalScoreLine");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Shown(line), !c.line.empty());
  if (!c.line.empty()) {
    EXPECT_EQ(line->GetComponent<ScreenText>()->text, c.line);
  }
  // The message stays as the cup left it, over its plate.
  const std::vector<std::string> texts = ShownTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cups, BuiltFinalScreen,
    ::testing::Values(
        FinalCase{"Won", "Congratulation!\nYou won the International Cup.", 8, 20, true,
                  std::string("Final: ") + Teams()[2].name + " 2 - 1 " + Teams()[20].name},
        FinalCase{"LostInTheQuarterFinal", "Sorry!\nYou loose the International Cup.", 5, 9, false,
                  std::string("Quarter-final: ") + Teams()[2].name + " 0 - 1 " + Teams()[9].name},
        FinalCase{"LostWithADamagedStore", "Sorry!\nYou loose the International Cup.", 6, 99, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- store trouble where the player is ------------------------------------------------------------

// A store on a disk that fills up when the test says so; the flag lives as long as the app.
class FillingDisk : public MemoryStoreBackend {
 public:
  explicit FillingDisk(std::shared_ptr<const bool> full) : full_(std::move(full)) {}
  bool Commit(const Entries& changed, const std::map<std::string, bool>& deleted) override {
    return !*full_ && MemoryStoreBackend::Commit(changed, deleted);
  }
  std::string LastError() const override {
    return *full_ ? "cannot save to \"/home/player/.local/share/touchline/store.sqlite3\" (database or disk "
                    "is full)"
                  : "";
  }

 private:
  std::shared_ptr<const bool> full_;
};

class StoreTrouble : public BuiltScreens, public ::testing::WithParamInterface<const char*> {};

// A save that fails is told on the screen the player is on, the main menu, the bracket or the match
// (at half time, when the match saves), in short plain lines, and stays until it is touched.
TEST_P(StoreTrouble, IsToldOnTheScreenInShortPlainLinesUntilTouched) {
  const std::string screen = GetParam();
  const auto disk = std::make_shared<bool>(false);
  bool& full = *disk;
  Start();
  engine().SetStore(std::make_unique<KeyValueStore>(std::make_unique<FillingDisk>(disk), &engine().log()));
  KeyValueStore& store = engine().store();
  if (screen == "MatchScene") {
    Load(screen);
    full = true;
    GameManager& match = GameManager::SharedObject();
    match.IsGameReady = true;
    match.GameTime = 2700;  // the half ends, and the match saves
    runner_->Step(3);
  } else {
    full = true;
    store.SetInt("isMusicOn", 0);
    store.Save();
    Load(screen);
  }
  GameObject* panel = scene().FindIncludingInactive("StoreNotice");
  GameObject* text = scene().FindIncludingInactive("StoreNoticeText");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(text, nullptr);
  runner_->Step(120);  // it stays
  ASSERT_TRUE(panel->GetComponent<ScreenImage>()->visible());
  const ScreenText& words = *text->GetComponent<ScreenText>();
  EXPECT_TRUE(words.visible());
  EXPECT_NE(words.text.find("Your progress cannot be saved (the disk is full)"), std::string::npos)
      << words.text;
  EXPECT_EQ(words.text.find('/'), std::string::npos) << "no file names: " << words.text;
  std::stringstream lines(words.text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 52u) << line;
  // The whole panel lies on the screen.
  const Rect r = panel->GetComponent<ScreenImage>()->screenRect();
  EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= static_cast<float>(engine().screen().width()) &&
              r.yMax() <= static_cast<float>(engine().screen().height()));

  Release(*panel);
  EXPECT_FALSE(panel->GetComponent<ScreenImage>()->visible());
  EXPECT_FALSE(words.visible());
  EXPECT_EQ(activeScene(), screen) << "the touch closed the notice and did nothing else";
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreTrouble, ::testing::Values("MainMenu", "MatchesScene", "MatchScene"));

}  // namespace
}  // namespace tl
