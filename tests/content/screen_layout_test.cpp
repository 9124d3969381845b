// Every screen of the game as built, on landscape windows from 20:9 down to nearly square: what
// is meant to show lies on the screen, every control stays clear of the house banners and of the
// other controls, and a window that changes size is laid out again at once, as a screen built
// for the new size would be.
#include "content/screen_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_art.h"
#include "content/game_scenes.h"
#include "frontend/button_action.h"
#include "frontend/operation_button.h"
#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/joystick.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "presentation/music_button.h"
#include "presentation/radar_system.h"
#include "presentation/sfx_button.h"
#include "userteam/player.h"

namespace tl {
namespace {

struct WindowSize {
  int width, height;
};
// 20:9 at a phone's height, squarer than 4:3 (5:4), 20:9 at full HD height, and a desktop window
// dragged almost square.
constexpr WindowSize kSizes[] = {{1280, 576}, {900, 720}, {2400, 1080}, {1000, 900}};

// What a screen shows in one state, in GUI pixels (from the top left).
struct Item {
  std::string name;
  Rect rect;
  bool control = false;  // takes a finger
  bool inDialog = false;
  bool drawn = false;  // one of the match's buttons the players draw, alternatives of each other
};

bool IsControl(const GameObject& object) {
  return object.GetComponent<ButtonAction>() != nullptr ||
         object.GetComponent<OperationButton>() != nullptr || object.GetComponent<MusicButton>() != nullptr ||
         object.GetComponent<SFXButton>() != nullptr || object.GetComponent<Joystick>() != nullptr;
}

bool Inside(const GameObject& object, const GameObject* dialog) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    if (dialog != nullptr && t == &dialog->transform()) return true;
  return false;
}

class ScreenLayouts : public ::testing::Test {
 protected:
  ScreenLayouts() { StaticState::ResetAll(); }
  ~ScreenLayouts() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  void Start(int width, int height) {
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    runner_ = std::make_unique<HeadlessRunner>(config);
    RegisterGameScenes(engine().sceneManager());
    // The match's name plates show the teams' pictures once a team is chosen.
    GameManager& match = GameManager::SharedObject();
    match.playerTeamTexture = GameArt::Get().teams[3].nameUser;
    match.opponentTeamTexture = GameArt::Get().teams[9].nameOpponent;
    match.playerTeamFlag = GameArt::Get().teams[3].flag;
    match.opponentTeamFlag = GameArt::Get().teams[9].flag;
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  void Open(const std::string& name) {
    ASSERT_TRUE(engine().sceneManager().LoadNow(name)) << name;
    runner_->Step(3);
  }

  // Every element meant to be on the screen (its place is on it: the HUD lifted off a paused match
  // and the dialogs parked off screen are not), and the match's touch buttons drawn by the players.
  std::vector<Item> Look(const GameObject* dialog = nullptr) {
    std::vector<Item> out;
    for (ScreenElement* e : engine().screen().elements()) {
      if (!e->visible()) continue;
      const Vector3 at = e->viewportPosition();
      if (at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f) continue;
      if (auto* image = dynamic_cast<ScreenImage*>(e); image != nullptr && !image->texture) continue;
      if (auto* text = dynamic_cast<ScreenText*>(e); text != nullptr && text->text.empty()) continue;
      const GameObject& object = e->gameObject();
      out.push_back(
          {object.name(), e->guiRect(), e->hitTestable() && IsControl(object), Inside(object, dialog)});
    }
    if (const Player* player = scene().FindObjectOfType<Player>()) {
      out.push_back({"sprint button", player->GetSprintButtonRect(), true, false, true});
      out.push_back({"pass button", player->GetPassButtonRect(), true, false, true});
      out.push_back({"shoot and tackle button", player->GetShootButtonRect(), true, false, true});
    }
    if (const PlayerPosition* kickOff = scene().FindObjectOfType<PlayerPosition>())
      out.push_back({"kick-off button", kickOff->KickOffButtonRect(), true, false, true});
    return out;
  }

  // On the screen, controls clear of the banners that can be up, and clear of each other (the
  // match's drawn buttons share their corner by turns: the kick-off button takes the pass
  // button's place, tackle takes shoot's).
  void Expect(const std::vector<Item>& items, bool match, const GameObject* dialog,
              const std::string& state) {
    SCOPED_TRACE(state);
    const Vector2 size = engine().screen().size();
    int controls = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      const Rect& r = item.rect;
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= size.x + 0.5f && r.yMax() <= size.y + 0.5f)
          << item.name << " reaches off the screen: " << r.x << ", " << r.y << ", " << r.width << " x "
          << r.height;
      if (!item.control) continue;
      ++controls;
      for (int b = 0; b < kBannerCount; ++b) {
        const Banner banner = static_cast<Banner>(b);
        // No way into a match leaves the large bottom-right banner up: the kick-off screen, Next
        // and Replay all take it down, and nothing in the match puts it up.
        if (match && banner == Banner::LargeBottomRight) continue;
        EXPECT_FALSE(r.Overlaps(BannerRect(banner, size))) << item.name << " under banner " << b;
      }
      if (dialog != nullptr && !item.inDialog) continue;
      for (size_t j = i + 1; j < items.size(); ++j)
        if (items[j].control && (dialog == nullptr || items[j].inDialog) && !(item.drawn && items[j].drawn)) {
          EXPECT_FALSE(r.Overlaps(items[j].rect)) << item.name << " and " << items[j].name;
        }
    }
    EXPECT_GT(controls, 0) << "a screen with no way on or back";
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(ScreenLayouts, EveryScreenAndDialogKeepsItsControlsOnTheScreenAndOffTheBanners) {
  for (const WindowSize& window : kSizes) {
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    for (const char* name : GameSceneNames()) {
      if (std::string(name) == "SplashScene") continue;  // no controls: it moves on by itself
      SCOPED_TRACE(size + " " + name);
      Start(window.width, window.height);
      Open(name);
      // The layout editor shows the match, its buttons where the match has them, the banners down.
      const bool match = std::string(name) == "MatchScene" || std::string(name) == "LayoutEditor";
      Expect(Look(), match, nullptr, "as it opens");

      // Each dialog of the screen, shown by itself over it.
      std::vector<GameObject*> dialogs;
      if (GameObject* quit = scene().FindIncludingInactive(contract::names::kQuitDialog))
        dialogs.push_back(quit);
      for (const char* d : {contract::names::kHalfTimeDialog, contract::names::kMatchEndDialog})
        if (GameObject* dialog = scene().FindIncludingInactive(d)) dialogs.push_back(dialog);
      for (GameObject* dialog : dialogs) {
        dialog->SetActive(true);
        runner_->Step(2);
        Expect(Look(dialog), match, dialog, dialog->name());
        dialog->SetActive(false);
      }
      if (match) {
        PauseController::isPaused = true;
        runner_->Step(2);
        Expect(Look(scene().Find(contract::names::kPauseDialog)), match,
               scene().Find(contract::names::kPauseDialog), "paused");
      }
    }
  }
}

// Every element's place and size, the match's drawn buttons, the stick's rest and the radar, in
// order.
std::vector<Rect> Layout(Engine& engine) {
  std::vector<Rect> out;
  for (ScreenElement* e : engine.screen().elements()) out.push_back(e->guiRect());
  if (const Player* player = engine.scene().FindObjectOfType<Player>()) {
    out.push_back(player->GetSprintButtonRect());
    out.push_back(player->GetPassButtonRect());
    out.push_back(player->GetShootButtonRect());
  }
  if (const Joystick* stick = engine.scene().FindObjectOfType<Joystick>())
    out.push_back(stick->restingRect());
  if (const RadarSystem* radar = engine.scene().FindObjectOfType<RadarSystem>())
    out.push_back(Rect{radar->inposition().x, radar->inposition().y, radar->Size, radar->Size});
  return out;
}

TEST_F(ScreenLayouts, AWindowThatChangesSizeIsLaidOutAtOnceAsIfBuiltForTheNewSize) {
  for (const char* name :
       {"MainMenu", "1stTeamSelection", "MatchesScene", "MatchScene", "FinalCeleberation", "IntroScene"}) {
    for (const WindowSize& to : {WindowSize{900, 720}, WindowSize{2400, 1080}}) {
      SCOPED_TRACE(std::string(name) + " to " + std::to_string(to.width) + "x" + std::to_string(to.height));
      Start(to.width, to.height);
      Open(name);
      const std::vector<Rect> built = Layout(engine());

      Start(1280, 720);
      Open(name);
      engine().screen().SetSize(to.width, to.height);
      runner_->Step(2);  // the frame of the change, and one fixed step for the HUD's fonts
      const std::vector<Rect> resized = Layout(engine());

      ASSERT_EQ(resized.size(), built.size());
      for (size_t i = 0; i < built.size(); ++i) {
        const std::string what = i < engine().screen().elements().size()
                                     ? engine().screen().elements()[i]->gameObject().name()
                                     : "drawn control " + std::to_string(i);
        EXPECT_NEAR(resized[i].x, built[i].x, 1.0f) << what;
        EXPECT_NEAR(resized[i].y, built[i].y, 1.0f) << what;
        EXPECT_NEAR(resized[i].width, built[i].width, 1.0f) << what;
        EXPECT_NEAR(resized[i].height, built[i].height, 1.0f) << what;
      }
      const ScreenImage* backdrop = scene().Find("Background") != nullptr
                                        ? scene().Find("Background")->GetComponent<ScreenImage>()
                                        : nullptr;
      if (backdrop != nullptr) {
        EXPECT_EQ(backdrop->guiRect(),
                  (Rect{0.0f, 0.0f, static_cast<float>(to.width), static_cast<float>(to.height)}))
            << "the backdrop fills the new window";
      }
    }
  }
}

}  // namespace
}  // namespace tl
