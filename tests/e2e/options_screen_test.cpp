// The options screen on the screens the game ships, reached with a finger: the main menu's gear
// and the paused match's OPTIONS open it, its arrows store an option at once for the next match,
// and BACK or the back key return to the screen it came from as it was. A paused match visited
// this way plays on exactly as one that only stayed paused.
#include "frontend/options_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "content/screen_layout.h"
#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {
namespace {

class ShippedOptions : public ::testing::Test {
 protected:
  ShippedOptions() { StaticState::ResetAll(); }
  ~ShippedOptions() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  void Start(uint32_t seed = 1, int width = 1920, int height = 1080) {
    runner_.reset();
    StaticState::ResetAll();
    EngineConfig config;
    config.seed = seed;
    config.screenWidth = width;
    config.screenHeight = height;
    runner_ = std::make_unique<HeadlessRunner>(config);
    RegisterGameScenes(engine().sceneManager(), ContentSettings{true});
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  void Step(int frames = 1) { runner_->Step(frames); }
  void Load(const char* name, int frames = 2) {
    ASSERT_TRUE(engine().sceneManager().LoadNow(name)) << name;
    Step(frames);
  }
  // The visible picture of that name that a finger put on its centre would touch.
  const ScreenImage* Touchable(const std::string& name) {
    for (ScreenElement* element : engine().screen().elements())
      if (element->visible() && element->gameObject().name() == name)
        if (auto* image = dynamic_cast<ScreenImage*>(element))
          if (engine().screen().HitTest(image->screenRect().center()) == image) return image;
    return nullptr;
  }
  // Down on the picture, up over it in the next frame; two frames in all.
  void Tap(const std::string& name) {
    const ScreenImage* target = Touchable(name);
    ASSERT_NE(target, nullptr) << "no \"" << name << "\" under a finger";
    const Vector2 at = target->screenRect().center();
    engine().input().TouchDown(1, at);
    Step();
    engine().input().TouchUp(1, at);
    Step();
  }
  // The kick-off: a tap on the match's KICK button as the last frame drew it.
  void KickOff() {
    for (int frame = 0; frame < 120; ++frame) {
      for (const GuiCommand& command : engine().gui().displayList())
        if (command.texture && command.texture->name() == "button KICK") {
          const Vector2 at = engine().screen().GuiToScreen(command.rect.center());
          engine().input().TouchDown(1, at);
          Step();
          engine().input().TouchUp(1, at);
          Step();
          return;
        }
      Step();
    }
    FAIL() << "no kick-off button";
  }
  void BackKey() {
    engine().input().TapKey(KeyCode::Escape);
    Step(2);
  }
  OptionsScreen* Options() { return scene().FindObjectOfType<OptionsScreen>(); }
  bool OptionsOpen() { return Options() != nullptr && Options()->isOpen(); }
  bool Shown(const char* name) {
    const GameObject* object = scene().Find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  std::string ValueShown(int slot) {
    const GameObject* value = scene().Find("OptionValue" + std::to_string(slot));
    return value != nullptr ? value->GetComponent<ScreenText>()->text : "";
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(ShippedOptions, TheMenusGearOpensTheOptionsOverTheMenuAndBackReturnsToIt) {
  Start();
  Load("MainMenu");
  ASSERT_FALSE(OptionsOpen());
  ASSERT_NE(Touchable("PLAY"), nullptr);
  Tap("OptionsButton");
  ASSERT_TRUE(OptionsOpen());
  EXPECT_EQ(Touchable("PLAY"), nullptr) << "the menu's buttons lie under the options";
  EXPECT_EQ(Touchable("OptionsButton"), nullptr);
  EXPECT_EQ(scene().Find("OptionLabel0")->GetComponent<ScreenText>()->text, "DIFFICULTY");
  EXPECT_EQ(ValueShown(0), "NORMAL");

  Tap("OptionMore0");
  EXPECT_EQ(ValueShown(0), "HARD");
  EXPECT_EQ(engine().store().GetString("option.difficulty"), "hard");
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Normal) << "in force from the next match";

  Tap("Options BACK");
  EXPECT_FALSE(OptionsOpen());
  EXPECT_EQ(engine().sceneManager().activeSceneName(), "MainMenu");
  EXPECT_NE(Touchable("PLAY"), nullptr);
  EXPECT_FALSE(Shown("QuitDialog"));

  // The back key closes the options and only that; once they are closed it asks to quit.
  Tap("OptionsButton");
  ASSERT_TRUE(OptionsOpen());
  BackKey();
  EXPECT_FALSE(OptionsOpen());
  EXPECT_FALSE(Shown("QuitDialog")) << "the back key that closed the options also asked to quit";
  BackKey();
  EXPECT_TRUE(Shown("QuitDialog"));
  // The gear beside the quit dialog opens the options over it.
  ASSERT_NE(Touchable("YES"), nullptr);
  Tap("OptionsButton");
  EXPECT_EQ(Touchable("YES"), nullptr) << "the quit dialog lies over the options";
  BackKey();
  EXPECT_FALSE(OptionsOpen());
  EXPECT_TRUE(Shown("QuitDialog")) << "the dialog the options came from";
  BackKey();
  EXPECT_FALSE(Shown("QuitDialog"));

  // The next match plays with the stored option.
  Load("MatchScene");
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Hard);
}

TEST_F(ShippedOptions, EveryOptionOfTheRegistryHasItsRowAndTheArrowsStepAndStoreIt) {
  Start();
  Load("MainMenu");
  Tap("OptionsButton");
  const OptionsScreen& options = *Options();
  const std::vector<OptionInfo>& all = GameOptions::All();
  const int perPage = static_cast<int>(options.slots.size());
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].name);
    const int slot = static_cast<int>(i) % perPage;
    if (slot == 0 && i > 0) Tap("Options MORE");
    EXPECT_EQ(scene().Find("OptionLabel" + std::to_string(slot))->GetComponent<ScreenText>()->text,
              OptionsScreen::Label(all[i].name));
    EXPECT_EQ(ValueShown(slot), OptionsScreen::Shown(all[i].defaultValue));
    // Away from the default, the way it can go, and back.
    const bool up = OptionsScreen::Stepped(all[i], all[i].defaultValue, 1) != all[i].defaultValue;
    const std::string away = OptionsScreen::Stepped(all[i], all[i].defaultValue, up ? 1 : -1);
    const std::string key = std::string("option.") + all[i].name;
    Tap((up ? "OptionMore" : "OptionLess") + std::to_string(slot));
    EXPECT_EQ(engine().store().GetString(key), away);
    EXPECT_EQ(ValueShown(slot), OptionsScreen::Shown(away));
    Tap((up ? "OptionLess" : "OptionMore") + std::to_string(slot));
    EXPECT_EQ(engine().store().GetString(key), all[i].defaultValue);
  }
  // After every option, the layout editor's row; the editor goes back to the menu it came from.
  const int editorSlot = static_cast<int>(all.size()) % perPage;
  if (editorSlot == 0) Tap("Options MORE");
  const std::string editor = "OptionEditLayout" + std::to_string(editorSlot);
  ASSERT_NE(Touchable(editor), nullptr) << "the menu's options offer the layout editor";
  Tap(editor);
  Step(2);
  EXPECT_EQ(engine().sceneManager().activeSceneName(), "LayoutEditor");
  Tap("LayoutDone");
  Step(2);
  EXPECT_EQ(engine().sceneManager().activeSceneName(), "MainMenu");
}

TEST_F(ShippedOptions, ThePausedMatchsOptionsOfferNoLayoutEditorWhichWouldStartTheHalfAgain) {
  Start();
  Load("MatchScene", 30);
  OptionsScreen* options = Options();
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->editLayout) << "the match's options open no editor";
}

// What a match looks like at one moment: its clock, score, pause and every figure and the ball.
struct MatchMoment {
  int gameTime = 0;
  int userGoals = 0, computerGoals = 0;
  bool paused = false;
  std::vector<Vector3> places;
};

MatchMoment Moment(Scene& scene) {
  MatchMoment m;
  const GameManager& match = GameManager::SharedObject();
  m.gameTime = match.GameTime;
  m.userGoals = match.playerTeamGoals;
  m.computerGoals = match.opponentTeamGoals;
  m.paused = PauseController::isPaused;
  for (const char* tag : {"TheSoccerBall", "Player", "Striker", "Midfielder", "Defender"})
    for (GameObject* object : scene.FindAllWithTag(tag)) m.places.push_back(object->transform().position());
  return m;
}

void ExpectSame(const MatchMoment& a, const MatchMoment& b) {
  EXPECT_EQ(a.gameTime, b.gameTime);
  EXPECT_EQ(a.userGoals, b.userGoals);
  EXPECT_EQ(a.computerGoals, b.computerGoals);
  EXPECT_EQ(a.paused, b.paused);
  ASSERT_EQ(a.places.size(), b.places.size());
  for (size_t i = 0; i < a.places.size(); ++i) EXPECT_EQ(a.places[i], b.places[i]) << "figure " << i;
}

TEST_F(ShippedOptions, ThePauseDialogsOptionsReturnToTheSamePausedMatchWhichPlaysOnAsIfOnlyPaused) {
  constexpr int kPlayBefore = 600, kPlayAfter = 600;
  constexpr uint32_t kSeed = 7;
  // Paused, then the options: two options stepped, closed by BACK, opened again, closed by the key.
  Start(kSeed);
  Load("MatchScene");
  KickOff();
  Step(kPlayBefore);
  ASSERT_GT(GameManager::SharedObject().GameTime, 0) << "the clock runs";
  Tap("PauseButton");
  ASSERT_TRUE(PauseController::isPaused);
  const Scene* match = &scene();
  const int64_t frameAtPause = engine().time().frameCount;
  // The pause dialog's three buttons, apart from one another.
  std::vector<const ScreenImage*> buttons;
  for (const char* name : {"RESUME", "OPTIONS", "MAIN MENU"}) {
    buttons.push_back(Touchable(name));
    ASSERT_NE(buttons.back(), nullptr) << name << " is not under a finger";
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(buttons[i]->screenRect().Overlaps(buttons[j]->screenRect()));
  Tap("OPTIONS");
  ASSERT_TRUE(OptionsOpen());
  EXPECT_EQ(Touchable("RESUME"), nullptr) << "the pause dialog lies under the options";
  Tap("OptionMore0");
  Tap("OptionLess1");
  Tap("Options BACK");
  EXPECT_FALSE(OptionsOpen());
  EXPECT_TRUE(PauseController::isPaused);
  EXPECT_NE(Touchable("RESUME"), nullptr) << "back on the pause dialog";
  Tap("OPTIONS");
  BackKey();
  EXPECT_FALSE(OptionsOpen());
  EXPECT_TRUE(PauseController::isPaused) << "the back key that closed the options also resumed the match";
  EXPECT_EQ(&scene(), match) << "the match was loaded again";
  EXPECT_EQ(engine().store().GetString("option.difficulty"), "hard");
  EXPECT_EQ(engine().store().GetString("option.switching"), "manual");
  EXPECT_EQ(GameOptions::current().difficulty, Difficulty::Normal) << "this match plays on as it began";
  const int pausedFrames = static_cast<int>(engine().time().frameCount - frameAtPause);
  const MatchMoment visitedPaused = Moment(scene());
  BackKey();
  EXPECT_FALSE(PauseController::isPaused);
  Step(kPlayAfter);
  const MatchMoment visitedAfter = Moment(scene());

  // The same match, paused as long, without the options.
  Start(kSeed);
  Load("MatchScene");
  KickOff();
  Step(kPlayBefore);
  Tap("PauseButton");
  Step(pausedFrames);
  ExpectSame(Moment(scene()), visitedPaused);
  BackKey();
  Step(kPlayAfter);
  ExpectSame(Moment(scene()), visitedAfter);
  EXPECT_GT(visitedAfter.gameTime, visitedPaused.gameTime) << "the match played on";
}

TEST_F(ShippedOptions, TheGearAndTheOptionsFitInsideTheScreenClearOfTheBannersOnEveryShape) {
  const std::pair<int, int> sizes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Start(1, width, height);
    Load("MainMenu");
    const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    const ScreenImage* gear = Touchable("OptionsButton");
    ASSERT_NE(gear, nullptr);
    for (Banner banner : {Banner::SmallTopLeft, Banner::SmallTopRight, Banner::LargeBottomLeft,
                          Banner::LargeBottomRight, Banner::SmallBottomLeft})
      EXPECT_FALSE(gear->guiRect().Overlaps(BannerRect(banner, screen))) << "a banner covers the gear";
    Tap("OptionsButton");
    ASSERT_TRUE(OptionsOpen());
    // Every control of the panel and every text on it lies on the screen, no two controls touch.
    std::vector<const ScreenElement*> controls;
    for (ScreenElement* e : engine().screen().elements()) {
      if (!e->visible() || e->gameObject().name() == "OptionsShade") continue;
      const Rect r = e->screenRect();
      if (e->depth() < 40.0f) continue;  // the menu under the panel
      EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.xMax() <= screen.x && r.yMax() <= screen.y)
          << e->gameObject().name() << " reaches off the screen";
      if (e->hitTestable() && e->gameObject().name() != "OptionsPanel") controls.push_back(e);
    }
    EXPECT_GE(controls.size(), 16u) << "two arrows on each of seven rows, BACK and MORE";
    // A row's label ends before its arrows begin.
    for (int slot = 0; slot < 7; ++slot) {
      const std::string n = std::to_string(slot);
      const ScreenElement* label = scene().Find("OptionLabel" + n)->GetComponent<ScreenText>();
      EXPECT_LT(label->screenRect().xMax(), Touchable("OptionLess" + n)->screenRect().x) << "row " << n;
    }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->screenRect().Overlaps(controls[j]->screenRect()))
            << controls[i]->gameObject().name() << " and " << controls[j]->gameObject().name();
  }
}

}  // namespace
}  // namespace tl
