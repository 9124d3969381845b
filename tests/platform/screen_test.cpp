// Screen images and texts: where they sit on the screen, which one a finger lands on, and the
// pointer events that menu buttons and the sound toggles are built on.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"

namespace tl {
namespace {

// Writes "<object>.<event>" for every pointer event it gets.
class PointerSpy : public Behaviour {
 public:
  explicit PointerSpy(std::vector<std::string>& journal) : journal_(journal) {}
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerUpAsButton(const PointerEventData&) override { Note("click"); }
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }

 private:
  void Note(const char* what) { journal_.push_back(gameObject().name() + "." + what); }
  std::vector<std::string>& journal_;
};

struct ScreenFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the runner: spies are freed with the engine
  HeadlessRunner runner;             // 1920 x 1080
  Input& input = runner.engine().input();
  Screen& screen = runner.engine().screen();

  // A 200 x 100 button whose bottom-left corner is at `corner` pixels, drawn at `depth`.
  ScreenImage& Button(const std::string& name, Vector2 corner, float depth = 1.0f) {
    GameObject& o = runner.scene().CreateObject(name);
    o.transform().SetPosition({0.0f, 0.0f, depth});
    auto& image = o.AddComponent<ScreenImage>();
    image.pixelInset = {corner.x, corner.y, 200.0f, 100.0f};
    o.AddComponent<PointerSpy>(journal);
    return image;
  }
  std::vector<std::string> Journal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
};

using Events = std::vector<std::string>;

TEST_F(ScreenFixture, AnImageSitsAtItsViewportPositionMovedByItsPixelInset) {
  GameObject& o = runner.scene().CreateObject("flag");
  o.transform().SetPosition({0.5f, 0.25f, 2.0f});
  auto& image = o.AddComponent<ScreenImage>();
  image.pixelInset = {-50.0f, -20.0f, 100.0f, 40.0f};
  EXPECT_EQ(image.screenRect(), (Rect{910.0f, 250.0f, 100.0f, 40.0f}));
  EXPECT_EQ(image.guiRect(), (Rect{910.0f, 790.0f, 100.0f, 40.0f}));
  EXPECT_FLOAT_EQ(image.depth(), 2.0f);

  // A parent moved above the top of the screen takes its elements along (the HUD while paused).
  GameObject& hud = runner.scene().CreateObject("hud");
  o.transform().SetParent(&hud.transform());
  hud.transform().SetPosition({0.0f, 2.0f, 0.0f});
  EXPECT_EQ(image.screenRect(), (Rect{910.0f, 2410.0f, 100.0f, 40.0f}));
}

TEST_F(ScreenFixture, ATextLiesAgainstItsAnchorPoint) {
  screen.SetTextMeasure([](const std::string& text, int fontSize) {
    return Vector2(10.0f * static_cast<float>(text.size()), static_cast<float>(fontSize));
  });
  GameObject& o = runner.scene().CreateObject("clock");
  o.transform().SetPosition({0.5f, 0.5f, 1.0f});  // (960, 540)
  auto& text = o.AddComponent<ScreenText>();
  text.text = "45:00";  // 50 x 20 with the measure above
  text.fontSize = 20;
  text.pixelOffset = {0.0f, 10.0f};
  const struct {
    TextAnchor anchor;
    Rect expected;
  } cases[] = {
      {TextAnchor::UpperLeft, {960.0f, 530.0f, 50.0f, 20.0f}},
      {TextAnchor::MiddleCenter, {935.0f, 540.0f, 50.0f, 20.0f}},
      {TextAnchor::LowerRight, {910.0f, 550.0f, 50.0f, 20.0f}},
      {TextAnchor::UpperCenter, {935.0f, 530.0f, 50.0f, 20.0f}},
  };
  for (const auto& c : cases) {
    text.anchor = c.anchor;
    EXPECT_EQ(text.screenRect(), c.expected) << static_cast<int>(c.anchor);
  }
}

TEST_F(ScreenFixture, WithoutAFontATextIsMeasuredByItsCharactersAndLines) {
  const Vector2 size = screen.MeasureText("Über\nab", 20);  // four characters wide, two lines
  EXPECT_FLOAT_EQ(size.x, 4 * 20 * Screen::kApproximateAdvance);
  EXPECT_FLOAT_EQ(size.y, 2 * 20 * Screen::kApproximateLineHeight);
}

TEST_F(ScreenFixture, ATapOnAButtonEntersPressesReleasesClicksAndLeaves) {
  Button("play", {100.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"play.enter", "play.down"}));
  runner.Step(3);  // held still: nothing new
  EXPECT_EQ(Journal(), Events{});
  input.TouchUp(0);
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"play.up", "play.click", "play.exit"}));
}

TEST_F(ScreenFixture, AFingerReleasedOverAnotherButtonPressesNeither) {
  Button("yes", {100.0f, 100.0f});
  Button("no", {400.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  input.TouchMove(0, {450.0f, 150.0f});
  runner.Step();
  input.TouchUp(0);
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"yes.enter", "yes.down", "yes.exit", "no.enter", "yes.up", "no.exit"}));
}

TEST_F(ScreenFixture, AFingerThatLeavesAndComesBackBeforeLiftingStillClicks) {
  Button("next", {100.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  input.TouchMove(0, {900.0f, 900.0f});
  runner.Step();
  input.TouchMove(0, {160.0f, 140.0f});
  runner.Step();
  input.TouchUp(0);
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"next.enter", "next.down", "next.exit", "next.enter", "next.up", "next.click",
                               "next.exit"}));
}

TEST_F(ScreenFixture, ACancelledTouchReleasesTheButtonWithoutClickingIt) {
  Button("kickoff", {100.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  input.TouchCancel(0);
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"kickoff.enter", "kickoff.down", "kickoff.up", "kickoff.exit"}));
}

TEST_F(ScreenFixture, AButtonMovedAwayUnderAStillFingerIsLeft) {
  ScreenImage& resume = Button("resume", {100.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  Journal();
  resume.transform().SetPosition({3.0f, 3.0f, 5.0f});  // the pause dialog goes off screen
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"resume.exit"}));
}

TEST_F(ScreenFixture, TheTopmostElementThatTakesTouchesGetsThePress) {
  enum class Top { Plain, NotATarget, Disabled, Inactive };
  const struct {
    Top top;
    const char* receiver;
  } cases[] = {
      {Top::Plain, "top"},
      {Top::NotATarget, "bottom"},
      {Top::Disabled, "bottom"},
      {Top::Inactive, "bottom"},
  };
  for (const auto& c : cases) {
    HeadlessRunner local;
    std::vector<std::string> events;
    auto make = [&](const char* name, float depth) -> ScreenImage& {
      GameObject& o = local.scene().CreateObject(name);
      o.transform().SetPosition({0.0f, 0.0f, depth});
      auto& image = o.AddComponent<ScreenImage>();
      image.pixelInset = {0.0f, 0.0f, 100.0f, 100.0f};
      o.AddComponent<PointerSpy>(events);
      return image;
    };
    ScreenImage& top = make("top", 5.0f);  // made first: depth decides, not creation order
    make("bottom", 1.0f);
    if (c.top == Top::NotATarget) top.raycastTarget = false;
    if (c.top == Top::Disabled) top.enabled = false;
    if (c.top == Top::Inactive) top.gameObject().SetActive(false);
    local.Step();
    local.engine().input().TouchDown(0, {50.0f, 50.0f});
    local.Step();
    const std::string receiver = c.receiver;
    EXPECT_EQ(events, (Events{receiver + ".enter", receiver + ".down"})) << static_cast<int>(c.top);
  }
}

TEST_F(ScreenFixture, OnlyEnabledBehavioursOfTheElementsObjectHearIt) {
  ScreenImage& music = Button("music", {0.0f, 0.0f});
  auto& silent = music.gameObject().AddComponent<PointerSpy>(journal);
  silent.SetEnabled(false);
  runner.Step();
  input.TouchDown(0, {10.0f, 10.0f});
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"music.enter", "music.down"}));
}

TEST_F(ScreenFixture, ElementsAreDrawnByDepthThenInTheOrderTheyWereMade) {
  ScreenImage& a = Button("a", {0.0f, 0.0f}, 3.0f);
  ScreenImage& b = Button("b", {0.0f, 0.0f}, 1.0f);
  ScreenImage& c = Button("c", {0.0f, 0.0f}, 3.0f);
  ScreenImage& hidden = Button("hidden", {0.0f, 0.0f}, 2.0f);
  hidden.enabled = false;
  EXPECT_EQ(screen.DrawOrder(), (std::vector<ScreenElement*>{&b, &a, &c}));
  EXPECT_EQ(screen.HitTest({10.0f, 10.0f}), &c);
  runner.scene().Destroy(c.gameObject());
  runner.Step();
  EXPECT_EQ(screen.DrawOrder(), (std::vector<ScreenElement*>{&b, &a}));
}

}  // namespace
}  // namespace tl
