// The on-screen stick that steers the controllable player: one finger from its drag area moves it,
// other fingers do not, and it rests again when that finger lifts.
#include "platform/joystick.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace tl {
namespace {

constexpr float kStickTolerance = 1e-4f;

struct JoystickFixture : ::testing::Test {
  HeadlessRunner runner;  // 1920 x 1080
  Input& input = runner.engine().input();
  GameObject* object = nullptr;
  Joystick* stick = nullptr;
  ScreenImage* image = nullptr;
  const Rect rest{100.0f, 100.0f, 160.0f, 160.0f};  // centre (180, 180), travel 80 pixels
  const Vector2 centre{180.0f, 180.0f};

  void SetUp() override {
    runner.scene().Build([&] {
      object = &runner.scene().CreateObject("Single Joystick");
      object->transform().SetPosition({0.0f, 0.0f, 3.0f});
      image = &object->AddComponent<ScreenImage>();
      image->pixelInset = rest;
      stick = &object->AddComponent<Joystick>();
    });
    runner.Step();
  }
  Vector2 Read() {
    runner.Step();
    return stick->position();
  }
};

void ExpectNearOnStick(const Vector2& actual, const Vector2& expected) {
  EXPECT_NEAR(actual.x, expected.x, kStickTolerance);
  EXPECT_NEAR(actual.y, expected.y, kStickTolerance);
}

TEST_F(JoystickFixture, AFullRightDragReadsOneZeroAndTheStickRestsAgainOnRelease) {
  EXPECT_EQ(stick->restingRect(), rest);  // taken from the image
  input.TouchDown(0, centre);
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
  input.TouchMove(0, centre + Vector2(80.0f, 0.0f));
  ExpectNearOnStick(Read(), {1.0f, 0.0f});
  EXPECT_TRUE(stick->dragging());
  EXPECT_EQ(stick->stickRect(), rest.Offset({80.0f, 0.0f}));
  EXPECT_EQ(image->pixelInset, stick->stickRect());        // the image follows the finger
  EXPECT_NE(image->pixelInset.x, stick->restingRect().x);  // how the look swap tells a drag

  input.TouchUp(0);
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
  EXPECT_FALSE(stick->dragging());
  EXPECT_EQ(image->pixelInset, rest);
}

TEST_F(JoystickFixture, TheStickReadsTheFingersOffsetOverItsTravelClampedToTheUnitCircle) {
  const struct {
    Vector2 offset;  // pixels from the centre
    bool circle;
    Vector2 expected;
  } cases[] = {
      {{40.0f, 0.0f}, true, {0.5f, 0.0f}},
      {{0.0f, 40.0f}, true, {0.0f, 0.5f}},     // up the screen is +y
      {{0.0f, -300.0f}, true, {0.0f, -1.0f}},  // beyond its travel
      {{-80.0f, -80.0f}, true, {-0.70710678f, -0.70710678f}},
      {{-80.0f, -80.0f}, false, {-1.0f, -1.0f}},
      {{200.0f, 20.0f}, false, {1.0f, 0.25f}},
  };
  for (const auto& c : cases) {
    stick->clampToCircle = c.circle;
    input.TouchDown(0, centre);
    runner.Step();
    input.TouchMove(0, centre + c.offset);
    ExpectNearOnStick(Read(), c.expected);
    input.TouchUp(0);
    runner.Step();
  }
}

TEST_F(JoystickFixture, ASecondFingerNeitherMovesNorReleasesTheStick) {
  input.TouchDown(0, centre + Vector2(80.0f, 0.0f));
  ExpectNearOnStick(Read(), {1.0f, 0.0f});
  input.TouchDown(1, centre - Vector2(60.0f, 0.0f));  // also inside the drag area
  ExpectNearOnStick(Read(), {1.0f, 0.0f});
  input.TouchUp(1);
  ExpectNearOnStick(Read(), {1.0f, 0.0f});
  EXPECT_EQ(stick->fingerId(), 0);

  // A finger already down when the stick comes free does not take it: it went down elsewhere.
  input.TouchDown(2, centre);
  runner.Step();
  input.TouchUp(0);
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
  input.TouchMove(2, centre + Vector2(0.0f, 80.0f));
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
}

TEST_F(JoystickFixture, ATouchOutsideTheDragAreaIsIgnoredEvenWhenItSlidesIn) {
  input.TouchDown(0, {1500.0f, 150.0f});  // the action buttons' side
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
  input.TouchMove(0, centre + Vector2(80.0f, 0.0f));
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
  EXPECT_FALSE(stick->dragging());
}

TEST_F(JoystickFixture, AJoystickMovedOffScreenOrHiddenTakesNoTouches) {
  object->transform().SetPosition({0.0f, 20.0f, 3.0f});  // where the game puts it when play stops
  input.TouchDown(0, centre);
  runner.Step();
  input.TouchMove(0, centre + Vector2(80.0f, 0.0f));
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
  input.TouchUp(0);
  runner.Step();

  object->transform().SetPosition({0.0f, 0.0f, 3.0f});
  input.TouchDown(1, centre + Vector2(80.0f, 0.0f));
  ExpectNearOnStick(Read(), {1.0f, 0.0f});
  stick->SetVisible(false);  // lets go at once
  EXPECT_EQ(stick->position(), Vector2(0.0f));
  EXPECT_EQ(image->pixelInset, rest);
  input.TouchUp(1);
  runner.Step();
  input.TouchDown(2, centre + Vector2(80.0f, 0.0f));
  ExpectNearOnStick(Read(), {0.0f, 0.0f});
}

// A floating stick comes down where the finger lands in its drag area (anywhere in it, the stick's
// image included), reads from there, and goes home when the finger lifts; the image moves with it.
TEST_F(JoystickFixture, AFloatingStickComesDownUnderTheFingerAndGoesHomeOnRelease) {
  stick->floating = true;
  for (const Vector2 landing : {Vector2(500.0f, 400.0f), Vector2(30.0f, 600.0f), centre}) {
    SCOPED_TRACE(landing.x);
    input.TouchDown(0, landing);
    ExpectNearOnStick(Read(), {0.0f, 0.0f});
    EXPECT_TRUE(stick->dragging());
    ExpectNearOnStick(stick->restingRect().center(), landing);
    EXPECT_EQ(stick->restingRect().size(), rest.size());
    EXPECT_EQ(image->pixelInset, stick->restingRect()) << "the image came down with it, at rest";
    input.TouchMove(0, landing + Vector2(-40.0f, 20.0f));
    ExpectNearOnStick(Read(), {-0.5f, 0.25f});
    ExpectNearOnStick(image->pixelInset.position(), stick->restingRect().Offset({-40.0f, 20.0f}).position());
    input.TouchUp(0);
    ExpectNearOnStick(Read(), {0.0f, 0.0f});
    EXPECT_EQ(stick->restingRect(), rest);
    EXPECT_EQ(image->pixelInset, rest);
  }
  // A thumb that lands and moves on before the stick sees it: the stick is where it landed.
  input.TouchDown(0, {500.0f, 400.0f});
  input.TouchMove(0, {540.0f, 400.0f});
  ExpectNearOnStick(Read(), {0.5f, 0.0f});
  ExpectNearOnStick(stick->restingRect().center(), {500.0f, 400.0f});
  input.TouchUp(0);
  runner.Step();

  // A fixed stick reads the same landing from its own centre.
  stick->floating = false;
  input.TouchDown(0, centre + Vector2(40.0f, 0.0f));
  ExpectNearOnStick(Read(), {0.5f, 0.0f});
  EXPECT_EQ(stick->restingRect(), rest);
}

// A finger landing on another control inside the drag area is that control's, floating or fixed.
TEST_F(JoystickFixture, AFingerThatLandsOnABlockedAreaDoesNotTakeTheStick) {
  const Rect button{400.0f, 300.0f, 100.0f, 100.0f};
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating);
    stick->floating = floating;
    stick->blockedAreas = {button};
    input.TouchDown(0, button.center());
    ExpectNearOnStick(Read(), {0.0f, 0.0f});
    EXPECT_FALSE(stick->dragging());
    input.TouchMove(0, centre);  // sliding onto the stick takes nothing either
    ExpectNearOnStick(Read(), {0.0f, 0.0f});
    EXPECT_FALSE(stick->dragging());
    input.TouchDown(1, centre + Vector2(40.0f, 0.0f));  // the next finger, off the button
    runner.Step();
    EXPECT_EQ(stick->fingerId(), 1);
    input.TouchUp(0);
    input.TouchUp(1);
    runner.Step();
    stick->blockedAreas.clear();
  }
}

TEST(JoystickDefaults, WithoutAnImageTheStickAndItsAreaSitAtTheBottomLeft) {
  HeadlessRunner runner;
  auto& stick = runner.scene().CreateObject("Single Joystick").AddComponent<Joystick>();
  runner.Step();
  const float side = Joystick::kDefaultStickSize * 1080.0f;
  const float margin = Joystick::kDefaultStickMargin * 1080.0f;
  EXPECT_EQ(stick.restingRect(), (Rect{margin, margin, side, side}));
  EXPECT_EQ(stick.touchZone, (Rect{0.0f, 0.0f, Joystick::kDefaultZoneWidth * 1920.0f,
                                   Joystick::kDefaultZoneHeight * 1080.0f}));
  runner.engine().input().TouchDown(0, stick.restingRect().center() + Vector2(side, 0.0f));
  runner.Step();
  EXPECT_NEAR(stick.position().x, 1.0f, kStickTolerance);
}

}  // namespace
}  // namespace tl
