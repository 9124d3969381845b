// Touches and keys as the game sees them frame by frame, from events injected the way the shell,
// the virtual user and the tests inject them.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_runner.h"

namespace tl {
namespace {

// Injected events do not show at once: they are taken in by the next Step, and the queries then
// describe that frame.
struct InputFixture : ::testing::Test {
  HeadlessRunner runner;
  Input& input = runner.engine().input();

  // The phase of a finger after the next frame, or "gone".
  std::string PhaseAfterFrame(int fingerId) {
    // Each call moves the game on by one frame, so a row of PhaseAfterFrame checks reads as a
    // timeline and cannot be reordered or repeated freely.
    runner.Step();
    const Touch* t = input.FindTouch(fingerId);
    if (t == nullptr) return "gone";
    switch (t->phase) {
      case TouchPhase::Began:
        return "began";
      case TouchPhase::Moved:
        return "moved";
      case TouchPhase::Stationary:
        return "stationary";
      case TouchPhase::Ended:
        return "ended";
      case TouchPhase::Canceled:
        return "cancelled";
    }
    // Reached only by a value outside the five phases. The switch has no default, so a compiler
    // can point out a phase added later.
    return "?";
  }
};

// FindTouch takes the finger's id, 3, but GetTouch takes a place in the list, 0. The delta covers
// one frame only: (130 - 100, 190 - 200) gives (30, -10), and it is zero again in the next frame,
// while startPosition stays where the finger went down.
TEST_F(InputFixture, AFingerIsSeenDownHeldMovedAndLiftedOneFrameEach) {
  input.TouchDown(3, {100.0f, 200.0f});
  EXPECT_EQ(PhaseAfterFrame(3), "began");
  EXPECT_EQ(PhaseAfterFrame(3), "stationary");
  EXPECT_EQ(PhaseAfterFrame(3), "stationary");
  input.TouchMove(3, {130.0f, 190.0f});
  EXPECT_EQ(PhaseAfterFrame(3), "moved");
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30.0f, -10.0f));
  EXPECT_EQ(input.GetTouch(0).startPosition, Vector2(100.0f, 200.0f));
  EXPECT_EQ(PhaseAfterFrame(3), "stationary");
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0.0f));
  input.TouchUp(3);
  EXPECT_EQ(PhaseAfterFrame(3), "ended");
  EXPECT_EQ(input.GetTouch(0).position, Vector2(130.0f, 190.0f));  // lifted where it last was
  EXPECT_EQ(PhaseAfterFrame(3), "gone");
  EXPECT_EQ(input.touchCount(), 0);
}

// The move is folded into the first frame, which shows the touch begun at x 12, but the lift waits
// a frame. Shown together with the press, one of the two phases would be lost to the game.
TEST_F(InputFixture, AQuickTapBetweenTwoFramesIsStillSeenDownThenUp) {
  input.TouchDown(0, {10.0f, 10.0f});
  input.TouchMove(0, {12.0f, 10.0f});
  input.TouchUp(0, {14.0f, 10.0f});
  EXPECT_EQ(PhaseAfterFrame(0), "began");
  EXPECT_EQ(input.GetTouch(0).position, Vector2(12.0f, 10.0f));
  EXPECT_EQ(PhaseAfterFrame(0), "ended");
  EXPECT_EQ(input.GetTouch(0).position, Vector2(14.0f, 10.0f));
  EXPECT_EQ(PhaseAfterFrame(0), "gone");
}

// The delta runs from the position in the last frame to the newest one, whatever the path between:
// (0, 0) to (9, 7).
TEST_F(InputFixture, SeveralMovesBetweenFramesMergeIntoOneMove) {
  input.TouchDown(1, {0.0f, 0.0f});
  runner.Step();
  input.TouchMove(1, {5.0f, 0.0f});
  input.TouchMove(1, {5.0f, 7.0f});
  input.TouchMove(1, {9.0f, 7.0f});
  EXPECT_EQ(PhaseAfterFrame(1), "moved");
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(9.0f, 7.0f));
  EXPECT_EQ(input.GetTouch(0).position, Vector2(9.0f, 7.0f));
}

TEST_F(InputFixture, ACancelledTouchIsSeenOnceThenGone) {
  input.TouchDown(2, {50.0f, 50.0f});
  runner.Step();
  input.TouchCancel(2);
  EXPECT_EQ(PhaseAfterFrame(2), "cancelled");
  EXPECT_EQ(PhaseAfterFrame(2), "gone");
}

// The order is by time of going down, not by finger id, so 7 stays ahead of 2 and 5.
TEST_F(InputFixture, TouchesAreListedInTheOrderTheirFingersWentDown) {
  input.TouchDown(7, {1.0f, 1.0f});
  runner.Step();
  input.TouchDown(2, {2.0f, 2.0f});
  input.TouchDown(5, {3.0f, 3.0f});
  runner.Step();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  EXPECT_EQ(input.GetTouch(2).fingerId, 5);
  input.TouchUp(2);
  // Two frames are needed: finger 2 is still listed as ended in the first and leaves the list in
  // the second, when finger 5 moves up to index 1.
  runner.Step(2);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(1).fingerId, 5);
}

// Each finger is lifted or cancelled where it itself last was, whichever fingers went down before
// or after it and whichever is let go first.
TEST_F(InputFixture, AFingerLetGoWithoutAPlaceEndsWhereThatFingerWas) {
  struct Case {
    const char* name;
    bool cancel;
    int first;  // the finger let go first; then the other
  };
  for (const Case& c :
       {Case{"lift first down first", false, 1}, Case{"lift second down first", false, 2},
        Case{"cancel first down first", true, 1}, Case{"cancel second down first", true, 2}}) {
    SCOPED_TRACE(c.name);
    const Vector2 one{100.0f, 50.0f}, two{900.0f, 600.0f};
    input.TouchDown(1, {10.0f, 10.0f});
    input.TouchDown(2, {20.0f, 20.0f});
    runner.Step();
    input.TouchMove(1, one);
    input.TouchMove(2, two);
    runner.Step();
    const int second = c.first == 1 ? 2 : 1;
    for (const int finger : {c.first, second}) {
      if (c.cancel)
        input.TouchCancel(finger);
      else
        input.TouchUp(finger);
      runner.Step();
      const Touch* t = input.FindTouch(finger);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->phase, c.cancel ? TouchPhase::Canceled : TouchPhase::Ended);
      EXPECT_EQ(t->position, finger == 1 ? one : two) << "finger " << finger;
      // The finger counts as up already in the frame that still lists its ended or cancelled
      // touch.
      EXPECT_EQ(input.IsFingerDown(finger), false);
    }
    // Clears the last touch from the list, because the next case uses the same runner and puts the
    // same two fingers down again.
    runner.Step();
    EXPECT_EQ(input.touchCount(), 0);
  }
}

// A finger has one phase a frame, so the new press is held back until the old touch has been seen
// to end. startPosition then shows a new touch and not the old one moved.
TEST_F(InputFixture, AFingerLiftedAndPutDownAgainInOneFrameStartsAFreshTouchNextFrame) {
  input.TouchDown(0, {10.0f, 10.0f});
  runner.Step();
  input.TouchUp(0, {10.0f, 10.0f});
  input.TouchDown(0, {500.0f, 300.0f});
  EXPECT_EQ(PhaseAfterFrame(0), "ended");
  EXPECT_EQ(PhaseAfterFrame(0), "began");
  EXPECT_EQ(input.GetTouch(0).startPosition, Vector2(500.0f, 300.0f));
}

TEST_F(InputFixture, ASecondQuickTapAtTheSamePlaceCountsTwoButASlowOneCountsOne) {
  // Takes two frames, one for the press and one for the lift. The count is read while the finger
  // is down, as the touch has to be in the list for GetTouch(0).
  auto tap = [&](Vector2 at) {
    input.TouchDown(0, at);
    runner.Step();
    const int count = input.GetTouch(0).tapCount;
    input.TouchUp(0);
    runner.Step();
    return count;
  };
  EXPECT_EQ(tap({100.0f, 100.0f}), 1);
  runner.Step(3);  // 50 ms
  // Five pixels off still counts as the same place; the next tap, 295 pixels away, starts again at
  // one.
  EXPECT_EQ(tap({105.0f, 100.0f}), 2);
  runner.Step(3);
  EXPECT_EQ(tap({400.0f, 100.0f}), 1);  // too far away
  // The place is the same as in the tap before, so only the longer wait can bring the count back
  // to one.
  runner.StepSeconds(Input::kMultiTapSeconds + 0.1f);
  EXPECT_EQ(tap({400.0f, 100.0f}), 1);  // too late
}

// The second frame is there to catch an event that was put off instead of dropped.
TEST_F(InputFixture, EventsOfAFingerThatIsNotDownAreDropped) {
  input.TouchMove(4, {10.0f, 10.0f});
  input.TouchUp(4, {10.0f, 10.0f});
  runner.Step();
  EXPECT_EQ(input.touchCount(), 0);
  runner.Step();
  EXPECT_EQ(input.touchCount(), 0);
}

// Every finger and key gets its normal last frame, cancelled or up, so game code waiting for the
// end of a touch or a key press still sees it.
TEST_F(InputFixture, LosingFocusCancelsEveryFingerAndReleasesEveryKey) {
  input.TouchDown(0, {1.0f, 1.0f});
  input.TouchDown(1, {2.0f, 2.0f});
  input.PressKey(KeyCode::K);
  runner.Step();
  input.ReleaseAll();
  runner.Step();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::K));
  EXPECT_FALSE(input.IsFingerDown(0));
}

// GetKeyDown and GetKeyUp are true for a single frame each, while GetKey holds from the press to
// the release and is already false in the frame that reports the key up.
TEST_F(InputFixture, AKeyIsDownInTheFrameItIsPressedHeldUntilReleasedAndUpInTheFrameAfter) {
  input.PressKey(KeyCode::F);
  runner.Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::F));
  EXPECT_TRUE(input.GetKey("f"));
  EXPECT_TRUE(input.anyKeyDown());
  runner.Step();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::F));
  EXPECT_TRUE(input.GetKey(KeyCode::F));
  input.ReleaseKey(KeyCode::F);
  runner.Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::F));
  EXPECT_FALSE(input.GetKey(KeyCode::F));
  runner.Step();
  EXPECT_FALSE(input.GetKeyUp(KeyCode::F));
}

// Press and release both arrive before the frame, so the release is put off by one, as with a
// quick tap of a finger. The name "back" reads the same key as Escape.
TEST_F(InputFixture, TheBackKeyTappedBetweenFramesIsDownInOneFrameAndUpInTheNext) {
  input.TapKey(KeyCode::Escape);
  runner.Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyDown("back"));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  runner.Step();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  runner.Step();
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

// Several names may lead to one key, as "escape" and "Back" do, so a name need not come back
// unchanged from KeyName. The other direction must hold, as checked for RightControl: the name
// given for a key reads as that key again. Unknown names give None and not a near match.
TEST(InputKeyNames, NamesReadAsTheirKeysWhateverTheCase) {
  const struct {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"escape", KeyCode::Escape},
      {"Back", KeyCode::Escape},
      {"K", KeyCode::K},
      {"z", KeyCode::Z},
      {"7", KeyCode::Alpha7},
      {"F12", KeyCode::F12},
      {"left shift", KeyCode::LeftShift},
      {"f13", KeyCode::None},
      {"", KeyCode::None},
      {"kk", KeyCode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << c.name;
  EXPECT_EQ(Input::KeyName(KeyCode::Alpha7), "7");
  EXPECT_EQ(Input::KeyName(KeyCode::F10), "f10");
  EXPECT_EQ(Input::KeyFromName(Input::KeyName(KeyCode::RightControl)), KeyCode::RightControl);
}

}  // namespace
}  // namespace tl
