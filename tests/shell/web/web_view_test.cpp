// The page's canvas: its drawing buffer for the window and the pixel ratio, where a touch lands in
// drawn pixels, when the phone is upright, and the engine's small finger numbers for the
// browser's large ones.
#include "shell/web/web_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tl {
namespace {

TEST(WebCanvas, TheBufferFollowsThePixelRatioUpToTwo) {
  const struct {
    const char* name;
    double cssW, cssH, ratio;
    int width, height;
  } cases[] = {
      {"a desktop window", 1280, 720, 1.0, 1280, 720},
      {"a 2x phone", 844, 390, 2.0, 1688, 780},
      {"a 3x phone draws at 2x", 932, 430, 3.0, 1864, 860},
      {"a fractional ratio", 800, 360, 1.5, 1200, 540},
      {"below 1 counts as 1", 640, 360, 0.5, 640, 360},
      {"an unknown ratio counts as 1", 640, 360, std::numeric_limits<double>::quiet_NaN(), 640, 360},
      {"a canvas of no size is still a pixel", 0, 0, 2.0, 1, 1},
  };
  for (const auto& c : cases) {
    const CanvasSize size = CanvasSize::For(c.cssW, c.cssH, c.ratio);
    EXPECT_EQ(size.width, c.width) << c.name;
    EXPECT_EQ(size.height, c.height) << c.name;
  }
}

TEST(WebCanvas, ATouchLandsInDrawnPixelsFromTheBottomLeft) {
  const CanvasSize size = CanvasSize::For(932, 430, 3.0);  // 1864 x 860
  const struct {
    double x, y;
    float px, py;
  } cases[] = {{0, 0, 0, 860}, {932, 430, 1864, 0}, {466, 215, 932, 430}, {100, 30, 200, 800}};
  for (const auto& c : cases) {
    const Vector2 at = size.ToPixels(c.x, c.y);
    EXPECT_FLOAT_EQ(at.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(at.y, c.py) << c.x << "," << c.y;
  }
}

TEST(WebCanvas, AnUprightPhoneIsPortrait) {
  EXPECT_TRUE(CanvasSize::For(390, 844, 3.0).portrait());
  EXPECT_FALSE(CanvasSize::For(844, 390, 3.0).portrait());
  EXPECT_FALSE(CanvasSize::For(500, 500, 1.0).portrait());
}

TEST(WebFingers, EachFingerGetsTheLowestFreeNumberAndKeepsIt) {
  FingerNumbers fingers;
  EXPECT_EQ(fingers.Down(907), 1);
  EXPECT_EQ(fingers.Down(12), 2);
  EXPECT_EQ(fingers.Down(907), 1);  // the same finger again: the same number
  EXPECT_EQ(fingers.Find(12), 2);
  fingers.Up(907);
  EXPECT_EQ(fingers.Find(907), -1);
  EXPECT_EQ(fingers.Down(4000000000L), 1);  // the freed number goes to the next finger down
  EXPECT_EQ(fingers.Down(5), 3);
  fingers.Clear();
  EXPECT_TRUE(fingers.empty());
  EXPECT_EQ(fingers.Down(5), 1);
}

}  // namespace
}  // namespace tl
