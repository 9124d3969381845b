// Screen images and texts: where they sit on the screen, which one a finger lands on, and the
// pointer events that menu buttons and the sound toggles are built on.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/texture.h"

namespace tl {
namespace {

// Writes "<object>.<event>" for every pointer event it gets.
class PointerSpy : public Behaviour {
 public:
  // All spies of a test share one journal, so it holds the order of events across objects and not
  // just within one of them.
  explicit PointerSpy(std::vector<std::string>& journal) : journal_(journal) {}
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerUpAsButton(const PointerEventData&) override { Note("click"); }
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }

 private:
  // The name is read when the event arrives, so two spies on one object write identical entries.
  void Note(const char* what) { journal_.push_back(gameObject().name() + "." + what); }
  std::vector<std::string>& journal_;
};

struct ScreenFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the runner: spies are freed with the engine
  // Must stay declared above `input` and `screen`: members are initialised in order of
  // declaration, and both references are taken from this runner's engine.
  HeadlessRunner runner;             // 1920 x 1080
  Input& input = runner.engine().input();
  Screen& screen = runner.engine().screen();

  // A 200 x 100 button whose bottom-left corner is at `corner` pixels, drawn at `depth`.
  ScreenImage& Button(const std::string& name, Vector2 corner, float depth = 1.0f) {
    GameObject& o = runner.scene().CreateObject(name);
    // With x and y at zero the element starts from the screen's bottom-left corner, so
    // `pixelInset` alone places it in pixels. The z coordinate serves as the depth.
    o.transform().SetPosition({0.0f, 0.0f, depth});
    auto& image = o.AddComponent<ScreenImage>();
    image.pixelInset = {corner.x, corner.y, 200.0f, 100.0f};
    // The spy has to sit on the image's own object, since pointer events go to the behaviours of
    // the element's object.
    o.AddComponent<PointerSpy>(journal);
    return image;
  }
  // Hands over the events gathered since the last call and leaves the journal empty, so each
  // expectation covers only the steps just before it.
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
  // Half of 1920 is 960, less 50 gives 910; a quarter of 1080 is 270, less 20 gives 250.
  EXPECT_EQ(image.screenRect(), (Rect{910.0f, 250.0f, 100.0f, 40.0f}));
  // The same rectangle with y counted down from the top of the screen to the top edge: 1080 - 250
  // - 40 = 790.
  EXPECT_EQ(image.guiRect(), (Rect{910.0f, 790.0f, 100.0f, 40.0f}));
  EXPECT_FLOAT_EQ(image.depth(), 2.0f);

  // A parent moved above the top of the screen takes its elements along (the HUD while paused).
  GameObject& hud = runner.scene().CreateObject("hud");
  o.transform().SetParent(&hud.transform());
  // The parent's 2 adds to the child's 0.25, so the viewport y is 2.25 and the bottom edge lands
  // at 2.25 * 1080 - 20 = 2410. The x coordinate stays as it was.
  hud.transform().SetPosition({0.0f, 2.0f, 0.0f});
  EXPECT_EQ(image.screenRect(), (Rect{910.0f, 2410.0f, 100.0f, 40.0f}));
}

TEST_F(ScreenFixture, ATextLiesAgainstItsAnchorPoint) {
  // A fixed measure keeps the expected rectangles independent of fonts: ten pixels of width per
  // byte of text, and the font size as the height.
  screen.SetTextMeasure([](const std::string& text, int fontSize) {
    return Vector2(10.0f * static_cast<float>(text.size()), static_cast<float>(fontSize));
  });
  GameObject& o = runner.scene().CreateObject("clock");
  o.transform().SetPosition({0.5f, 0.5f, 1.0f});  // (960, 540)
  auto& text = o.AddComponent<ScreenText>();
  text.text = "45:00";  // 50 x 20 with the measure above
  text.fontSize = 20;
  // The offset lifts the anchor point from (960, 540) to (960, 550). The anchor then names the
  // part of the text that touches this point: UpperLeft hangs the text below it, y = 550 - 20 =
  // 530, while MiddleCenter takes off half of each side, giving 960 - 25 = 935 and 550 - 10 = 540.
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
    // Only the anchor changes between cases, so the rectangle has to be worked out afresh from the
    // current fields at each call.
    text.anchor = c.anchor;
    EXPECT_EQ(text.screenRect(), c.expected) << static_cast<int>(c.anchor);
  }
}

TEST_F(ScreenFixture, WithoutAFontATextIsMeasuredByItsCharactersAndLines) {
  // The umlaut takes two bytes in UTF-8 but must count as one character; counting bytes would make
  // the first line five wide. The widest line sets the width, and the line break adds to the
  // height only.
  const Vector2 size = screen.MeasureText("Über\nab", 20);  // four characters wide, two lines
  EXPECT_FLOAT_EQ(size.x, 4 * 20 * Screen::kApproximateAdvance);
  EXPECT_FLOAT_EQ(size.y, 2 * 20 * Screen::kApproximateLineHeight);
}

TEST_F(ScreenFixture, ATapOnAButtonEntersPressesReleasesClicksAndLeaves) {
  Button("play", {100.0f, 100.0f});
  runner.Step();
  // Touch calls are followed by a step before the journal is read, because the pointer events are
  // expected from the frame that takes the input in.
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  EXPECT_EQ(Journal(), (Events{"play.enter", "play.down"}));
  runner.Step(3);  // held still: nothing new
  EXPECT_EQ(Journal(), Events{});
  input.TouchUp(0);
  runner.Step();
  // The release comes before the click, and the exit comes last: once the finger is lifted,
  // nothing is over the button any more.
  EXPECT_EQ(Journal(), (Events{"play.up", "play.click", "play.exit"}));
}

TEST_F(ScreenFixture, AFingerReleasedOverAnotherButtonPressesNeither) {
  Button("yes", {100.0f, 100.0f});
  Button("no", {400.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  // The new point lies inside "no", which spans x from 400 to 600 and y from 100 to 200.
  input.TouchMove(0, {450.0f, 150.0f});
  runner.Step();
  input.TouchUp(0);
  runner.Step();
  // The release goes to the element that was pressed, even though the finger is now elsewhere.
  // "no" gets enter and exit, but neither down nor up, as the press did not begin there.
  EXPECT_EQ(Journal(), (Events{"yes.enter", "yes.down", "yes.exit", "no.enter", "yes.up", "no.exit"}));
}

TEST_F(ScreenFixture, AFingerThatLeavesAndComesBackBeforeLiftingStillClicks) {
  Button("next", {100.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  // Leaving the button ends the hover but not the press. That is why coming back gives a second
  // enter without a second down, and why lifting the finger there still counts as a click.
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
  // The order is that of a normal tap with the click left out, so a behaviour that reacts to down
  // can still undo it on up.
  EXPECT_EQ(Journal(), (Events{"kickoff.enter", "kickoff.down", "kickoff.up", "kickoff.exit"}));
}

TEST_F(ScreenFixture, AButtonMovedAwayUnderAStillFingerIsLeft) {
  ScreenImage& resume = Button("resume", {100.0f, 100.0f});
  runner.Step();
  input.TouchDown(0, {150.0f, 150.0f});
  runner.Step();
  // Throws away the enter and down of the press, so that only the effect of the move is compared
  // below.
  Journal();
  resume.transform().SetPosition({3.0f, 3.0f, 5.0f});  // the pause dialog goes off screen
  runner.Step();
  // The finger never moved, so the element under it must be looked up again in each frame. There
  // is no up, because the finger is still on the screen.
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
    // A runner for each case keeps the elements of earlier cases from lying under the finger.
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
    // Each of these three switches must make the touch fall through to the element below, and the
    // top one must then hear nothing at all, not even an enter.
    if (c.top == Top::NotATarget) top.raycastTarget = false;
    if (c.top == Top::Disabled) top.enabled = false;
    if (c.top == Top::Inactive) top.gameObject().SetActive(false);
    local.Step();
    // The point lies inside both squares, which cover the same 100 x 100 pixels, so only depth and
    // the switches decide.
    local.engine().input().TouchDown(0, {50.0f, 50.0f});
    local.Step();
    const std::string receiver = c.receiver;
    EXPECT_EQ(events, (Events{receiver + ".enter", receiver + ".down"})) << static_cast<int>(c.top);
  }
}

TEST_F(ScreenFixture, OnlyEnabledBehavioursOfTheElementsObjectHearIt) {
  ScreenImage& music = Button("music", {0.0f, 0.0f});
  // A second spy on the same object and journal: if it heard the events too, each entry would
  // appear twice.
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
  // Lowest depth first, so b at 1 leads. a and c share depth 3 and keep their order of creation.
  // The disabled image at depth 2, which would stand between them, is left out.
  EXPECT_EQ(screen.DrawOrder(), (std::vector<ScreenElement*>{&b, &a, &c}));
  // What is drawn last lies on top, so the hit test picks the last element in drawing order that
  // contains the point: c rather than a.
  EXPECT_EQ(screen.HitTest({10.0f, 10.0f}), &c);
  runner.scene().Destroy(c.gameObject());
  runner.Step();
  EXPECT_EQ(screen.DrawOrder(), (std::vector<ScreenElement*>{&b, &a}));
}

// Readers of the screen (the virtual user, the hit test) keep what they found while its version
// stands: it must move with every change that can bring an element into sight, take it away or
// give it another look, and stand still through a frame that changes none of that.
TEST_F(ScreenFixture, TheVersionMovesWithWhatShowsAndStandsThroughAQuietFrame) {
  using Change = std::function<void(ScreenFixture&, ScreenImage&)>;
  // Stands in as the `build` step of cases that need no preparation.
  const Change nothing = [](ScreenFixture&, ScreenImage&) {};
  const struct {
    const char* change;
    // `build` brings the element into its starting state before the version is read; `apply` makes
    // the change under test. "switched on", for instance, first has to switch the element off.
    Change build, apply;
    bool moves;
  } cases[] = {
      {"an element added", nothing,
       [](ScreenFixture& f, ScreenImage&) {
         f.Button("new", {0.0f, 0.0f});
       },
       true},
      {"an element added to an object already there", nothing,
       [](ScreenFixture&, ScreenImage& e) { e.gameObject().AddComponent<ScreenText>().text = "PLAY"; }, true},
      {"an element removed", nothing,
       [](ScreenFixture& f, ScreenImage& e) {
         f.runner.scene().Destroy(e.gameObject());
         f.runner.Step();
       },
       true},
      {"switched off", nothing, [](ScreenFixture&, ScreenImage& e) { e.enabled = false; }, true},
      {"switched on", [](ScreenFixture&, ScreenImage& e) { e.enabled = false; },
       [](ScreenFixture&, ScreenImage& e) { e.enabled = true; }, true},
      {"its object switched off", nothing,
       [](ScreenFixture&, ScreenImage& e) { e.gameObject().SetActive(false); }, true},
      {"its object switched on", [](ScreenFixture&, ScreenImage& e) { e.gameObject().SetActive(false); },
       [](ScreenFixture&, ScreenImage& e) { e.gameObject().SetActive(true); }, true},
      {"its object renamed", nothing,
       [](ScreenFixture&, ScreenImage& e) { e.gameObject().SetName("renamed"); }, true},
      {"no longer taking touches", nothing, [](ScreenFixture&, ScreenImage& e) { e.raycastTarget = false; },
       true},
      {"taking touches again", [](ScreenFixture&, ScreenImage& e) { e.raycastTarget = false; },
       [](ScreenFixture&, ScreenImage& e) { e.raycastTarget = true; }, true},
      {"another picture", nothing,
       [](ScreenFixture&, ScreenImage& e) { e.texture = Texture::Make("button NEXT", 4, 4); }, true},
      {"its own values written again", nothing,
       [](ScreenFixture&, ScreenImage& e) {
         e.enabled = true;
         e.raycastTarget = true;
         // A new pointer to the same texture: what counts is whether the value differs, not that
         // an assignment took place.
         e.texture = TexturePtr(e.texture);
       },
       false},
      {"moved", nothing,
       [](ScreenFixture&, ScreenImage& e) {
         // Neither position nor depth is covered by the version. A reader that keeps elements
         // while the version stands must still read where they are each time.
         e.transform().SetPosition({0.5f, 0.5f, 4.0f});
       },
       false},
      {"a frame", nothing, [](ScreenFixture& f, ScreenImage&) { f.runner.Step(); }, false},
  };
  for (const auto& c : cases) {
    // Images of earlier cases stay in the scene. This does no harm, since only the version just
    // before and just after the change is compared.
    ScreenImage& image = Button("play", {0.0f, 0.0f});
    image.texture = Texture::Make("button PLAY", 4, 4);
    c.build(*this, image);
    // Lets a frame pass after the set-up, so that nothing left over from it can move the version
    // once it has been read.
    runner.Step();
    const uint64_t before = screen.version();
    c.apply(*this, image);
    // Checks only whether the version differs, not by how much, so one change may move it by
    // several counts.
    EXPECT_EQ(screen.version() != before, c.moves) << c.change;
  }
}

// The hit test keeps the elements that took touches on its last call; an element that starts or
// stops taking touches in between is found, or passed over, on the next.
TEST_F(ScreenFixture, AHitTestSeesWhatChangedSinceTheLastOne) {
  struct Pair {
    // Parent of `front` but not of `back`, so hiding it takes away the front element alone.
    GameObject* panel;
    ScreenImage* back;
    ScreenImage* front;
    GameObject* top;  // drawn over both, with no element yet
  };
  const struct {
    const char* change;
    std::function<void(ScreenFixture&, Pair&)> build, apply;
    const char *before, *after;  // the names of the elements hit
  } cases[] = {
      {"the front one switched off", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture&, Pair& p) { p.front->enabled = false; }, "front", "back"},
      {"the front one switched on", [](ScreenFixture&, Pair& p) { p.front->enabled = false; },
       [](ScreenFixture&, Pair& p) { p.front->enabled = true; }, "back", "front"},
      {"its panel hidden", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture&, Pair& p) { p.panel->SetActive(false); }, "front", "back"},
      {"its panel shown", [](ScreenFixture&, Pair& p) { p.panel->SetActive(false); },
       [](ScreenFixture&, Pair& p) { p.panel->SetActive(true); }, "back", "front"},
      {"taking touches again", [](ScreenFixture&, Pair& p) { p.front->raycastTarget = false; },
       [](ScreenFixture&, Pair& p) { p.front->raycastTarget = true; }, "back", "front"},
      {"destroyed", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture& f, Pair& p) { f.runner.scene().Destroy(*p.front); }, "front", "back"},
      {"destroyed and freed", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture& f, Pair& p) {
         f.runner.scene().Destroy(*p.front);
         // This step frees the element, so a kept list that still pointed to it would now be
         // reading freed memory.
         f.runner.Step();
       },
       "front", "back"},
      {"a picture added to an object on top", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture&, Pair& p) {
         auto& picture = p.top->AddComponent<ScreenImage>();
         // Copying the inset puts the picture over this case's own pair, as every case has a
         // different x.
         picture.pixelInset = p.back->pixelInset;
       },
       "front", "top"},
      {"a new one on top", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture& f, Pair& p) {
         f.Button("top", {p.back->pixelInset.x, 0.0f}, 3.0f);
       },
       "front", "top"},
      {"the front one moved away", [](ScreenFixture&, Pair&) {},
       [](ScreenFixture&, Pair& p) {
         // Front now starts at y = 540, far above the tested point at y = 10. The hit test has to
         // notice this although a move leaves the version as it was.
         p.front->transform().SetPosition({0.5f, 0.5f, 2.0f});
       },
       "front", "back"},
  };
  float x = 0.0f;  // each case in a corner of its own
  for (const auto& c : cases) {
    // Buttons are 200 wide, so steps of 300 leave a gap of 100 between cases. From the seventh
    // case on x is 2100 or more, beyond the 1920 of the screen, so the test also relies on hits
    // being found past its edge.
    x += 300.0f;
    Pair p{&runner.scene().CreateObject("panel"), &Button("back", {x, 0.0f}, 1.0f),
           &Button("front", {x, 0.0f}, 2.0f), &runner.scene().CreateObject("top")};
    p.top->transform().SetPosition({0.0f, 0.0f, 3.0f});
    p.front->transform().SetParent(&p.panel->transform());
    c.build(*this, p);
    // Returns a name rather than the pointer, so a miss reads as "nothing" and the result can be
    // compared even after the element has been freed.
    auto hit = [&] {
      const ScreenElement* e = screen.HitTest({x + 10.0f, 10.0f});
      return e != nullptr ? e->gameObject().name() : std::string("nothing");
    };
    // Besides checking the start, this call makes the hit test fill the list it keeps. Without it
    // the second call would have nothing outdated to trip over.
    EXPECT_EQ(hit(), c.before) << c.change;
    c.apply(*this, p);
    EXPECT_EQ(hit(), c.after) << c.change;
  }
}

}  // namespace
}  // namespace tl
