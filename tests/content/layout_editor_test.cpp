// The layout editor over a still match: a drag moves a control and keeps its place in the store at
// once, RESET puts every control back, DONE and the back key return where the editor was opened,
// the places survive a restart of the app and a change of screen size, and the next match puts its
// controls there.
#include "content/layout_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "userteam/player.h"
#include "userteam/touch_layout.h"

namespace tl {
namespace {

constexpr float kW = 1920.0f, kH = 1080.0f;

class LayoutEditorTest : public ::testing::Test {
 protected:
  LayoutEditorTest() : saved_(std::make_shared<MemoryStoreBackend::Entries>()) { StartApp(); }
  ~LayoutEditorTest() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  // A fresh run of the app on the same saved store, at the main menu.
  void StartApp(int width = 1920, int height = 1080) {
    runner_.reset();
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    runner_ = std::make_unique<HeadlessRunner>(config);
    engine().SetStore(std::make_unique<KeyValueStore>(std::make_unique<MemoryStoreBackend>(saved_)));
    RegisterGameScenes(engine().sceneManager());
    engine().sceneManager().LoadNow("MainMenu");
    Step(3);
  }
  void Open() {
    OpenLayoutEditor(engine().sceneManager());
    Step(3);
    ASSERT_EQ(engine().sceneManager().activeSceneName(), "LayoutEditor");
    editor_ = engine().scene().FindObjectOfType<LayoutEditor>();
    ASSERT_NE(editor_, nullptr);
  }
  Engine& engine() { return runner_->engine(); }
  Input& input() { return engine().input(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runner_->Step();
  }
  ScreenImage& Picture(TouchControl control) { return *editor_->pictures[static_cast<size_t>(control)]; }
  Vector2 CentreOf(TouchControl control) { return Picture(control).screenRect().center(); }
  // A finger drags the control's picture by `by` pixels, in a few moves.
  void Drag(TouchControl control, const Vector2& by, int finger = 1) {
    const Vector2 from = CentreOf(control);
    input().TouchDown(finger, from + Vector2(5.0f, -3.0f));  // off the centre: the grip is kept
    Step();
    for (int i = 1; i <= 3; ++i) {
      input().TouchMove(finger, from + Vector2(5.0f, -3.0f) + by * (static_cast<float>(i) / 3.0f));
      Step();
    }
    input().TouchUp(finger);
    Step();
  }
  void TapButton(const char* name) {
    const Vector2 at = engine().scene().Find(name)->GetComponent<ScreenImage>()->screenRect().center();
    input().TouchDown(5, at);
    Step();
    input().TouchUp(5);
    Step(2);
  }
  // What the store holds on "disk": saved entries only, read through a fresh store.
  std::string Saved(const std::string& key) {
    KeyValueStore disk(std::make_unique<MemoryStoreBackend>(saved_));
    return disk.HasKey(key) ? disk.GetString(key) : "(none)";
  }

  MemoryStoreBackend::Shared saved_;
  std::unique_ptr<HeadlessRunner> runner_;
  LayoutEditor* editor_ = nullptr;
};

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 0.6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(LayoutEditorTest, TheEditorShowsEveryControlInItsUsualPlaceOverAStillMatch) {
  // Whatever banners the screen it is opened from had up, it takes them down.
  AdService& ads = engine().ads();
  ads.ShowSmallTopLeftBanner();
  ads.ShowSmallTopRightBanner();
  ads.ShowLargeBottomLeftBanner();
  ads.ShowLargeBottomRightBanner();
  Open();
  const TouchLayout usual;
  const Vector2 screen{kW, kH};
  for (TouchControl control : {TouchControl::Sprint, TouchControl::Pass, TouchControl::Shoot}) {
    SCOPED_TRACE(TouchControlName(control));
    EXPECT_EQ(engine().screen().ScreenToGui(Picture(control).screenRect()),
              usual.ControlRect(control, screen));
  }
  const Joystick* stick = nullptr;
  if (GameObject* o = engine().scene().FindIncludingInactive(contract::names::kJoystick))
    stick = o->GetComponent<Joystick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(stick->gameObject().activeInHierarchy()) << "the match's own stick gives way to the picture";
  EXPECT_EQ(Picture(TouchControl::Stick).screenRect(), stick->restingRect());

  // Still: the clock, the kick-off and the players wait; no banner is up.
  const Vector3 ball = engine().scene().FindWithTag(contract::tags::kBall)->transform().position();
  Step(300);
  EXPECT_EQ(engine().time().timeScale, 0.0f);
  EXPECT_FALSE(GameManager::SharedObject().IsGameReady);
  EXPECT_EQ(GameManager::SharedObject().GameTime, 0);
  EXPECT_EQ(engine().scene().FindWithTag(contract::tags::kBall)->transform().position(), ball);
  for (int b = 0; b < kBannerCount; ++b) EXPECT_FALSE(engine().ads().IsVisible(static_cast<Banner>(b))) << b;

  // No pause button to leave by: DONE and the back key do that.
  for (ScreenElement* e : engine().screen().elements()) {
    const auto* image = dynamic_cast<ScreenImage*>(e);
    if (image != nullptr && image->visible() && image->texture) {
      EXPECT_NE(image->texture->name(), "button II");
    }
  }
  // The match's own buttons neither show nor take the fingers that drag their pictures.
  for (const GuiCommand& c : engine().gui().displayList())
    EXPECT_FALSE(c.texture && c.texture->name().rfind("button ", 0) == 0) << c.texture->name() << " drawn";
  for (TouchControl control : {TouchControl::Sprint, TouchControl::Shoot, TouchControl::Pass}) {
    const Vector2 at = CentreOf(control);
    input().TouchDown(1, at);
    Step();
    input().TouchMove(1, at + Vector2(-30.0f, 20.0f));
    Step();
    for (const Player* player : engine().scene().FindObjectsOfType<Player>()) {
      EXPECT_FALSE(player->IsSprintButtonPressed() || player->IsShootButtonPressed() ||
                   player->IsTackleButtonPressed() || player->IsPassButtonPressed())
          << TouchControlName(control);
    }
    input().TouchUp(1);
    Step();
  }
}

TEST_F(LayoutEditorTest, ADragMovesTheControlAndKeepsItsPlaceAtOnce) {
  Open();
  const Vector2 before = CentreOf(TouchControl::Sprint);
  const Vector2 passBefore = CentreOf(TouchControl::Pass);
  Drag(TouchControl::Sprint, {-900.0f, 300.0f});
  ExpectNear(CentreOf(TouchControl::Sprint), before + Vector2(-900.0f, 300.0f));
  ExpectNear(CentreOf(TouchControl::Pass), passBefore);  // the others stay
  const Vector2 fraction = (before + Vector2(-900.0f, 300.0f)) / Vector2(kW, kH);
  const std::optional<Vector2> kept = TouchLayout::ParsePlace(Saved("option.layout.sprint"));
  ASSERT_TRUE(kept.has_value()) << Saved("option.layout.sprint");
  ExpectNear(*kept, fraction, 1e-3f);
  EXPECT_EQ(Saved("option.layout.pass"), "(none)") << "only what was moved is kept";

  // The stick too, and a control cannot leave the screen: its centre stays on it.
  Drag(TouchControl::Stick, {3000.0f, 2000.0f});
  ExpectNear(CentreOf(TouchControl::Stick), {kW, kH});
  ExpectNear(*TouchLayout::ParsePlace(Saved("option.layout.stick")), {1.0f, 1.0f}, 1e-4f);
}

TEST_F(LayoutEditorTest, TwoFingersDragTwoControlsAtOnceAndATapMovesNothing) {
  Open();
  const Vector2 sprint = CentreOf(TouchControl::Sprint), shoot = CentreOf(TouchControl::Shoot);
  input().TouchDown(1, sprint);
  input().TouchDown(2, shoot);
  Step();
  input().TouchMove(1, sprint + Vector2(-400.0f, 0.0f));
  input().TouchMove(2, shoot + Vector2(0.0f, 300.0f));
  Step();
  input().TouchUp(1);
  input().TouchUp(2);
  Step();
  ExpectNear(CentreOf(TouchControl::Sprint), sprint + Vector2(-400.0f, 0.0f));
  ExpectNear(CentreOf(TouchControl::Shoot), shoot + Vector2(0.0f, 300.0f));

  const Vector2 pass = CentreOf(TouchControl::Pass);
  input().TouchDown(3, pass);
  Step();
  input().TouchUp(3);
  Step();
  ExpectNear(CentreOf(TouchControl::Pass), pass);
  EXPECT_EQ(Saved("option.layout.pass"), "(none)");
}

TEST_F(LayoutEditorTest, ACancelledDragPutsTheControlBack) {
  Open();
  const Vector2 before = CentreOf(TouchControl::Pass);
  input().TouchDown(1, before);
  Step();
  input().TouchMove(1, before - Vector2(500.0f, 200.0f));
  Step();
  input().TouchCancel(1);
  Step();
  ExpectNear(CentreOf(TouchControl::Pass), before);
  EXPECT_EQ(Saved("option.layout.pass"), "(none)");
}

TEST_F(LayoutEditorTest, ResetPutsEveryControlBackAndForgetsThePlaces) {
  Open();
  const Vector2 sprint = CentreOf(TouchControl::Sprint), stick = CentreOf(TouchControl::Stick);
  Drag(TouchControl::Sprint, {-700.0f, 200.0f});
  Drag(TouchControl::Stick, {600.0f, 300.0f});
  ASSERT_NE(Saved("option.layout.stick"), "(none)");
  TapButton("LayoutReset");
  ExpectNear(CentreOf(TouchControl::Sprint), sprint);
  ExpectNear(CentreOf(TouchControl::Stick), stick);
  for (TouchControl control : kTouchControls) EXPECT_EQ(Saved(TouchLayout::Key(control)), "(none)");
  EXPECT_EQ(engine().sceneManager().activeSceneName(), "LayoutEditor") << "RESET stays in the editor";
}

TEST_F(LayoutEditorTest, DoneAndTheBackKeyReturnWhereTheEditorWasOpened) {
  Open();
  TapButton("LayoutDone");
  EXPECT_EQ(engine().sceneManager().activeSceneName(), "MainMenu");
  EXPECT_EQ(engine().time().timeScale, 1.0f) << "time runs again";

  engine().sceneManager().LoadNow("GameSelectionScene");
  Step(2);
  Open();
  input().TapKey(KeyCode::Escape);
  Step(3);
  EXPECT_EQ(engine().sceneManager().activeSceneName(), "GameSelectionScene");
}

// Kept across a restart of the app, used by the next match, and as fractions of the screen on a
// screen of another size.
TEST_F(LayoutEditorTest, ThePlacesSurviveARestartAndTheNextMatchPutsItsControlsThere) {
  Open();
  Drag(TouchControl::Shoot, {-1000.0f, 400.0f});
  Drag(TouchControl::Stick, {800.0f, 500.0f});
  const Vector2 shoot = CentreOf(TouchControl::Shoot) / Vector2(kW, kH);
  const Vector2 stick = CentreOf(TouchControl::Stick) / Vector2(kW, kH);

  StartApp(1280, 720);
  engine().sceneManager().LoadNow("MatchScene");
  Step(3);
  const Player* player = engine().scene().FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  const Vector2 screen{1280.0f, 720.0f};
  const Vector2 shootAt = engine().screen().GuiToScreen(player->GetShootButtonRect().center()) / screen;
  ExpectNear(shootAt, shoot, 1e-3f);
  EXPECT_EQ(player->GetTackleButtonRect(), player->GetShootButtonRect());
  const Joystick* joystick = engine().scene().Find(contract::names::kJoystick)->GetComponent<Joystick>();
  ExpectNear(joystick->restingRect().center() / screen, stick, 1e-3f);

  // And the editor opened again shows them there.
  engine().sceneManager().LoadNow("MainMenu");
  Step(2);
  Open();
  ExpectNear(CentreOf(TouchControl::Shoot) / screen, shoot, 1e-3f);
  ExpectNear(CentreOf(TouchControl::Stick) / screen, stick, 1e-3f);
}

// The editor shows the controls as the match will: larger, fainter and on the other side.
TEST_F(LayoutEditorTest, TheEditorShowsTheControlsAtTheOptionsSizeOpacityAndHand) {
  GameOptions::SetForThisRun("controls-size", "150");
  GameOptions::SetForThisRun("controls-opacity", "50");
  GameOptions::SetForThisRun("left-handed", "on");
  Open();
  const Rect sprint = engine().screen().ScreenToGui(Picture(TouchControl::Sprint).screenRect());
  EXPECT_LT(sprint.center().x, kW / 2.0f) << "on the left";
  EXPECT_NEAR(sprint.width, 1.5f * 130.0f * kH / 640.0f, 1e-3f);
  EXPECT_GT(CentreOf(TouchControl::Stick).x, kW / 2.0f) << "the stick on the right";
  EXPECT_NEAR(Picture(TouchControl::Stick).screenRect().width, 1.5f * 0.16f * kH, 1e-3f);
  EXPECT_NEAR(Picture(TouchControl::Sprint).color.a, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace tl
