// The immediate-mode GUI as the touch buttons, the power bar and the radar use it: groups that clip
// and offset, buttons that act on release, colour, rotation and depth in the display list.
#include "platform/gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"

namespace tl {
namespace {

// Touchpoint flips y with this height, so it has to match the height of the headless screen, which
// the unclipped draws report as 1920 x 1080.
constexpr float kScreenHeight = 1080.0f;  // pixels, the headless screen
constexpr float kTolerance = 1e-3f;       // pixels or degrees

// Runs the drawing it is given in its OnGUI.
class Painter : public Behaviour {
 public:
  // Run again in every pass while it is set. The lambdas stored here capture test locals by
  // reference, so those locals must still be alive at the last Step.
  std::function<void(Gui&)> draw;
  void OnGUI() override {
    if (draw) draw(engine().gui());
  }
};

// For rects that went through a rotation, where sines and cosines leave rounding errors; the tests
// compare untouched rects exactly.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// A GUI point as a touch position (pixels from the bottom left).
Vector2 Touchpoint(float guiX, float guiY) {
  // GUI y grows downwards and touch y upwards: GUI (150, 150) becomes touch (150, 930).
  return {guiX, kScreenHeight - guiY};
}

// gui and input are references into the runner's engine, so runner has to stay declared before
// them.
struct GuiFixture : ::testing::Test {
  HeadlessRunner runner;
  Gui& gui = runner.engine().gui();
  Input& input = runner.engine().input();
  TexturePtr bar = Texture::Make("bar", 43, 236);
  TexturePtr button = Texture::Make("pass", 110, 110);
  TexturePtr buttonSel = Texture::Make("passSel", 110, 110);

  // Nothing is drawn here. The drawing first runs in the next Step, so a test can still change
  // what the lambda captured before then.
  Painter& Paint(const std::string& name, std::function<void(Gui&)> draw) {
    auto& painter = runner.scene().CreateObject(name).AddComponent<Painter>();
    painter.draw = std::move(draw);
    return painter;
  }
  // Reads the list of the latest pass, so call it again after each Step instead of keeping an
  // element across frames.
  const std::vector<GuiCommand>& List() { return gui.displayList(); }
};

// The group is as tall as the risen part, while the bar inside it keeps its full height. At
// progress 0.5 the group starts at y 246 - 118 = 128 and is 118 tall; the bar's rect stays 236
// tall and the clip cuts away its lower half.
TEST_F(GuiFixture, APowerBarGroupShowsOnlyTheRisenPartOfTheBar) {
  float progress = 0.5f;
  Paint("player", [&](Gui& g) {
    g.BeginGroup({1800.0f, 246.0f - 236.0f * progress, 43.0f, 236.0f * progress});
    g.DrawTexture({0.0f, 0.0f, 43.0f, 236.0f}, bar);
    g.EndGroup();
    g.DrawTexture({10.0f, 10.0f, 110.0f, 110.0f}, button);  // after the group: no offset, no clip
  });
  runner.Step();
  ASSERT_EQ(List().size(), 2u);
  EXPECT_EQ(List()[0].texture, bar);
  EXPECT_EQ(List()[0].rect, (Rect{1800.0f, 128.0f, 43.0f, 236.0f}));
  EXPECT_EQ(List()[0].clip, (Rect{1800.0f, 128.0f, 43.0f, 118.0f}));
  EXPECT_TRUE(List()[0].partlyClipped);
  EXPECT_EQ(List()[0].owner, "player");
  EXPECT_EQ(List()[1].rect, (Rect{10.0f, 10.0f, 110.0f, 110.0f}));
  EXPECT_EQ(List()[1].clip, (Rect{0.0f, 0.0f, 1920.0f, 1080.0f}));
  EXPECT_FALSE(List()[1].partlyClipped);

  // With a group of no height the bar is left out of the list altogether and only counted as
  // clipped, so the button moves up to index 0.
  progress = 0.0f;  // nothing of the bar shows
  runner.Step();
  ASSERT_EQ(List().size(), 1u);
  EXPECT_EQ(List()[0].texture, button);
  EXPECT_EQ(gui.clippedCount(), 1);
}

// The inner group starts at 100 + 150 = 250 across and 100 + 50 = 150 down. It would reach x 450,
// but the outer one ends at 300, which leaves a clip 50 wide and 100 high. The second texture
// would start at 250 + 60 = 310, past that edge, so it is dropped and counted.
TEST_F(GuiFixture, NestedGroupsAddTheirOffsetsAndClipToWhatTheyShare) {
  Paint("radar", [&](Gui& g) {
    g.BeginGroup({100.0f, 100.0f, 200.0f, 200.0f});
    g.BeginGroup({150.0f, 50.0f, 200.0f, 100.0f});  // sticks out of the outer group on the right
    g.DrawTexture({0.0f, 0.0f, 20.0f, 20.0f}, button);
    g.DrawTexture({60.0f, 0.0f, 20.0f, 20.0f}, button);  // beyond the outer group's right edge
    g.EndGroup();
    g.EndGroup();
  });
  runner.Step();
  ASSERT_EQ(List().size(), 1u);
  EXPECT_EQ(List()[0].rect, (Rect{250.0f, 150.0f, 20.0f, 20.0f}));
  EXPECT_EQ(List()[0].clip, (Rect{250.0f, 150.0f, 50.0f, 100.0f}));
  EXPECT_EQ(gui.clippedCount(), 1);
}

// A click needs both ends of the touch on the button, tested where the button really appears, with
// the group's offset and the rotation applied. The two rotated cases are a pair: (110, 155) lies
// only in the unturned rect, (155, 110) only in the turned one, which spans x 140 to 160 and y 105
// to 205.
TEST_F(GuiFixture, AButtonActsOnlyInTheFrameAFingerThatWentDownOnItIsLiftedOnIt) {
  enum class Place { None, Rotated, InGroup };
  const struct {
    const char* what;
    Place place;
    Vector2 down, up;  // GUI pixels
    bool cancel;
    bool clicks;
  } cases[] = {
      {"down and up inside", Place::None, {150, 150}, {190, 160}, false, true},
      {"lifted outside", Place::None, {150, 150}, {400, 150}, false, false},
      {"went down outside", Place::None, {400, 150}, {150, 150}, false, false},
      {"cancelled inside", Place::None, {150, 150}, {150, 150}, true, false},
      {"inside a group that moves it", Place::InGroup, {650, 150}, {650, 150}, false, true},
      {"in the button's place before turning", Place::Rotated, {110, 155}, {110, 155}, false, false},
      {"in the turned button", Place::Rotated, {155, 110}, {155, 110}, false, true},
  };
  for (const auto& c : cases) {
    // Every case gets its own runner, so no finger, hot button or earlier result reaches the next
    // one.
    HeadlessRunner local;
    std::vector<bool> results;
    auto& painter = local.scene().CreateObject("pause").AddComponent<Painter>();
    painter.draw = [&](Gui& g) {
      if (c.place == Place::InGroup) g.BeginGroup({500.0f, 0.0f, 400.0f, 400.0f});
      // A 100 x 20 button at (100, 145); turned, it stands 20 x 100 about its centre (150, 155).
      if (c.place == Place::Rotated) g.RotateAroundPivot(90.0f, {150.0f, 155.0f});
      // One result is recorded for each pass, so the position in results is the frame number. The
      // rotation needs no undoing, because each OnGUI starts with a fresh matrix.
      results.push_back(g.Button({100.0f, 145.0f, 100.0f, 20.0f}, button));
      if (c.place == Place::InGroup) g.EndGroup();
    };
    Input& in = local.engine().input();
    local.Step();
    in.TouchDown(0, Touchpoint(c.down.x, c.down.y));
    local.Step(2);
    in.TouchMove(0, Touchpoint(c.up.x, c.up.y));
    local.Step();
    if (c.cancel)
      in.TouchCancel(0);
    else
      in.TouchUp(0);
    local.Step(2);
    // Six frames are run: one idle, two with the finger down, one after the move, two after the
    // lift. The click may show only at index 4, the first frame after the lift, and must not
    // repeat at index 5.
    const std::vector<bool> expected = {false, false, false, false, c.clicks, false};
    EXPECT_EQ(results, expected) << c.what;
  }
}

// The active look follows the finger, not just the press: sliding off the button brings the normal
// look back, and sliding on again with the same finger restores the active one.
TEST_F(GuiFixture, AStyledButtonShowsItsActiveLookWhileHeldOverIt) {
  GuiStyle style;
  style.normal = button;
  style.active = buttonSel;
  Paint("shoot", [&](Gui& g) { g.Button({100.0f, 100.0f, 110.0f, 110.0f}, style); });
  // Every call runs one frame before it looks, so each touch event below is seen by the very next
  // check.
  auto look = [&] {
    runner.Step();
    return List().at(0).texture->name() + (List().at(0).pressed ? " pressed" : "");
  };
  EXPECT_EQ(look(), "pass");
  input.TouchDown(0, Touchpoint(150.0f, 150.0f));
  EXPECT_EQ(look(), "passSel pressed");
  input.TouchMove(0, Touchpoint(500.0f, 500.0f));
  EXPECT_EQ(look(), "pass");
  input.TouchMove(0, Touchpoint(120.0f, 120.0f));
  EXPECT_EQ(look(), "passSel pressed");
  input.TouchUp(0);
  EXPECT_EQ(look(), "pass");
}

// Colour and rotation are taken at the moment of each call, so later changes to g leave the draws
// already listed as they were.
TEST_F(GuiFixture, TheDisplayListKeepsTheColourAndTheTurnOfEveryDraw) {
  Paint("radar", [&](Gui& g) {
    g.color = {0.2f, 0.4f, 0.6f, 0.5f};
    const Vector2 pivot{400.0f, 300.0f};
    g.RotateAroundPivot(-30.0f, pivot);
    g.DrawTexture({390.0f, 190.0f, 20.0f, 20.0f}, button);  // a marker 100 pixels above the pivot
    // Rotations add up within one OnGUI, so turning back by the same angle about the same pivot
    // cancels the first turn. The tint is not touched by this and still applies to the overlay.
    g.RotateAroundPivot(30.0f, pivot);
    g.DrawTexture({390.0f, 290.0f, 20.0f, 20.0f}, bar);  // the overlay, no longer turned
    g.color = colors::white;
    g.Label({0.0f, 0.0f, 100.0f, 30.0f}, "45:00");
  });
  runner.Step();
  ASSERT_EQ(List().size(), 3u);
  const GuiCommand& marker = List()[0];
  EXPECT_EQ(marker.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  // The listed rect keeps its upright size with only its centre moved, and the angle is stored
  // apart. Here the centre goes from (400, 200) to about (350, 213.4), so the corner is at about
  // (340, 203.4).
  EXPECT_NEAR(marker.rotation, -30.0f, kTolerance);
  // Turned anticlockwise on the screen by 30 degrees about the pivot: centre at pivot + 100 (−sin, −cos).
  ExpectRectNear(marker.rect, {400.0f - 50.0f - 10.0f, 300.0f - 86.6025f - 10.0f, 20.0f, 20.0f});
  EXPECT_NEAR(List()[1].rotation, 0.0f, kTolerance);
  ExpectRectNear(List()[1].rect, {390.0f, 290.0f, 20.0f, 20.0f});
  EXPECT_EQ(List()[1].color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(List()[2].kind, GuiCommandKind::Label);
  EXPECT_EQ(List()[2].text, "45:00");
  EXPECT_EQ(List()[2].color, colors::white);
}

// The careless painter draws nothing itself, so the single command is the player's. Had the open
// group leaked, the rect would start at 510 instead of 10; colour, rotation and depth are checked
// for the same kind of leak.
TEST_F(GuiFixture, EveryOnGuiStartsFreshWhateverTheOneBeforeLeft) {
  Paint("careless", [&](Gui& g) {
    g.color = colors::red;
    g.depth = 5;
    g.RotateAroundPivot(45.0f, {0.0f, 0.0f});
    g.BeginGroup({500.0f, 500.0f, 10.0f, 10.0f});  // never closed
  });
  Paint("player", [&](Gui& g) { g.DrawTexture({10.0f, 10.0f, 110.0f, 110.0f}, button); });
  runner.Step(2);
  ASSERT_EQ(List().size(), 1u);
  EXPECT_EQ(List()[0].rect, (Rect{10.0f, 10.0f, 110.0f, 110.0f}));
  EXPECT_EQ(List()[0].color, colors::white);
  EXPECT_EQ(List()[0].rotation, 0.0f);
  EXPECT_EQ(List()[0].depth, 0);
  EXPECT_TRUE(runner.engine().log().Contains("\"careless\" left 1 group(s) open"));
}

// The list runs from the highest depth to the lowest, and whatever comes later covers what came
// before. Draws of equal depth must keep the order of their calls, as middle1 and middle2 do, so
// the sort has to be stable.
TEST_F(GuiFixture, ALowerDepthIsDrawnOnTopWhateverTheOrderOfTheCalls) {
  Paint("front", [&](Gui& g) {
    g.depth = -1;
    g.DrawTexture({0.0f, 0.0f, 10.0f, 10.0f}, Texture::Make("front", 1, 1));
  });
  Paint("back", [&](Gui& g) {
    g.depth = 2;
    g.DrawTexture({0.0f, 0.0f, 10.0f, 10.0f}, Texture::Make("back", 1, 1));
  });
  Paint("middle", [&](Gui& g) {
    g.DrawTexture({0.0f, 0.0f, 10.0f, 10.0f}, Texture::Make("middle1", 1, 1));
    g.DrawTexture({0.0f, 0.0f, 10.0f, 10.0f}, Texture::Make("middle2", 1, 1));
  });
  runner.Step();
  std::vector<std::string> order;
  for (const GuiCommand& c : List()) order.push_back(c.texture->name());
  EXPECT_EQ(order, (std::vector<std::string>{"back", "middle1", "middle2", "front"}));
}

// Each pass's list holds that pass's calls only, with their own texts and owners, however many the
// pass before made and whatever they said.
TEST_F(GuiFixture, EachPassListsOnlyItsOwnCallsWithTheirOwnTexts) {
  // Set by the test between passes and read by both painters through their captures; it does not
  // advance by itself.
  int frame = 0;
  Paint("a scoreboard with a long name", [&](Gui& g) {
    if (frame == 0) {
      g.Label({0.0f, 0.0f, 100.0f, 20.0f}, "Brazil 2 - 1 Argentina, second half");
      g.Label({0.0f, 20.0f, 100.0f, 20.0f}, "45:00");
      g.depth = -1;
      g.Label({0.0f, 40.0f, 100.0f, 20.0f}, "on top");
    } else {
      g.Label({0.0f, 0.0f, 100.0f, 20.0f}, "GOAL");
    }
  });
  Paint("clock", [&](Gui& g) {
    if (frame == 1) g.Label({0.0f, 60.0f, 100.0f, 20.0f}, "90:00 and the referee looks at his watch");
  });
  runner.Step();
  ASSERT_EQ(List().size(), 3u);
  EXPECT_EQ(List()[0].text, "Brazil 2 - 1 Argentina, second half");
  EXPECT_EQ(List()[2].text, "on top") << "the lower depth last, on top";
  // The second pass makes fewer calls, with a shorter text in the first place and another owner in
  // the second, so a length, text or owner left from the first pass would show.
  frame = 1;
  runner.Step();
  ASSERT_EQ(List().size(), 2u);
  EXPECT_EQ(List()[0].text, "GOAL");
  EXPECT_EQ(List()[0].owner, "a scoreboard with a long name");
  EXPECT_EQ(List()[1].text, "90:00 and the referee looks at his watch");
  EXPECT_EQ(List()[1].owner, "clock");
  // The scoreboard's depth of -1 in the pass before must not stay with the clock's label.
  EXPECT_EQ(List()[1].depth, 0);
}

// Compares exactly, without a tolerance, since both GUIs do the same arithmetic on the same calls.
// A field added to GuiCommand has to be added here too, or a leftover value in it would go
// unnoticed.
void ExpectSameCommand(const GuiCommand& actual, const GuiCommand& expected) {
  EXPECT_EQ(actual.kind, expected.kind);
  EXPECT_EQ(actual.rect, expected.rect);
  EXPECT_EQ(actual.clip, expected.clip);
  EXPECT_EQ(actual.texture, expected.texture);
  EXPECT_EQ(actual.color, expected.color);
  EXPECT_EQ(actual.text, expected.text);
  EXPECT_EQ(actual.fontSize, expected.fontSize);
  EXPECT_EQ(actual.textColor, expected.textColor);
  EXPECT_EQ(actual.alignment, expected.alignment);
  EXPECT_EQ(actual.rotation, expected.rotation);
  EXPECT_EQ(actual.matrix, expected.matrix);
  EXPECT_EQ(actual.depth, expected.depth);
  EXPECT_EQ(actual.pressed, expected.pressed);
  EXPECT_EQ(actual.partlyClipped, expected.partlyClipped);
  EXPECT_EQ(actual.owner, expected.owner);
}

// The caller passes the rect in, so one and the same draw can be made on a new GUI and on a used
// one.
struct PlainDraw {
  const char* name;
  std::function<void(Gui&, const Rect&)> draw;
};

// A pass fills the places of the pass before last: whatever filled a place then, a draw comes out
// as it would on a GUI that never drew anything.
TEST_F(GuiFixture, ADrawKeepsNothingOfTheDrawThatHadItsPlaceBefore) {
  const TexturePtr plain = Texture::Make("plain", 16, 16);
  const PlainDraw cases[] = {
      {"a label", [](Gui& g, const Rect& r) { g.Label(r, "1st"); }},
      {"a box without a background", [](Gui& g, const Rect& r) { g.Box(r, "GOAL"); }},
      {"a texture", [&](Gui& g, const Rect& r) { g.DrawTexture(r, plain); }},
      {"a button", [&](Gui& g, const Rect& r) { g.Button(r, plain); }},
  };
  // Two places, because the rich passes leave two commands: one plain draw then lands on the old
  // button and the other on the old turned texture.
  const Rect places[] = {{300.0f, 300.0f, 50.0f, 20.0f}, {400.0f, 300.0f, 50.0f, 20.0f}};
  for (const PlainDraw& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRunner fresh;
    // The object has the same name as the one on the used GUI, since the owner is compared as
    // well.
    auto& alone = fresh.scene().CreateObject("hud").AddComponent<Painter>();
    alone.draw = [&](Gui& g) {
      for (const Rect& r : places) c.draw(g, r);
    };
    fresh.Step();
    const std::vector<GuiCommand> expected = fresh.engine().gui().displayList();
    ASSERT_EQ(expected.size(), 2u);

    HeadlessRunner used;
    Gui& gui = used.engine().gui();
    GuiStyle style;
    style.normal = button;
    style.active = buttonSel;
    style.fontSize = 40;
    style.textColor = {1.0f, 0.0f, 0.0f, 1.0f};
    style.alignment = TextAnchor::LowerRight;
    int frame = 0;
    auto& hud = used.scene().CreateObject("hud").AddComponent<Painter>();
    hud.draw = [&](Gui& g) {
      // Passes 0 and 1 draw richly, passes 2 and 3 plainly. The list compared at the end is that
      // of pass 3, which reuses the places of pass 1.
      if (frame++ >= 2) {
        for (const Rect& r : places) c.draw(g, r);
        return;
      }
      // Two passes of rich draws first: a held, styled button with a text, tinted and deeper, and
      // a turned texture half outside its group.
      g.color = {0.5f, 0.5f, 1.0f, 0.5f};
      g.depth = 3;
      g.Button({100.0f, 100.0f, 110.0f, 110.0f}, style, "a long caption for a button");
      g.BeginGroup({500.0f, 500.0f, 100.0f, 100.0f});
      g.RotateAroundPivot(30.0f, {50.0f, 50.0f});
      g.DrawTexture({60.0f, 60.0f, 80.0f, 80.0f}, bar);
      g.EndGroup();
    };
    // The finger goes down before the first frame so that the rich button is already held in both
    // rich passes and leaves its pressed flag and active texture behind.
    used.engine().input().TouchDown(0, Touchpoint(150.0f, 150.0f));
    used.Step(2);
    ASSERT_EQ(gui.displayList().size(), 2u);
    {
      // The rich button carries its style's look into the list.
      const GuiCommand& rich = gui.displayList()[0];
      // Makes sure the rich draw really set these fields; otherwise the comparison below would
      // pass with nothing there to leak.
      ASSERT_TRUE(rich.pressed);
      EXPECT_EQ(rich.texture, buttonSel);
      EXPECT_EQ(rich.text, "a long caption for a button");
      EXPECT_EQ(rich.fontSize, 40);
      EXPECT_EQ(rich.textColor, style.textColor);
      EXPECT_EQ(rich.alignment, TextAnchor::LowerRight);
    }
    used.engine().input().TouchUp(0);
    used.Step(2);
    ASSERT_EQ(gui.displayList().size(), 2u);
    for (size_t i = 0; i < 2; ++i) ExpectSameCommand(gui.displayList()[i], expected[i]);
  }
}

}  // namespace
}  // namespace tl
