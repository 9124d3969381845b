// The canvas the art is painted on: a run that draws nothing paints nothing, and the fast rounding of
// its colour mixing gives what rounding to the nearest does.
#include "content/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/lettering.h"

namespace tl {
namespace {

// Turns painting off for one test and back on after it, whatever happens.
struct PaintingOff {
  PaintingOff() { Canvas::SetPaintingEnabled(false); }
  ~PaintingOff() { Canvas::SetPaintingEnabled(true); }
};

TEST(Canvas, WithPaintingOffACanvasKeepsItsSizeAndNameAndPaintsNothing) {
  {
    PaintingOff off;
    Canvas c(64, 32, Rgb{200, 10, 10, 255});
    c.Disc(0.5f, 0.5f, 0.4f, Rgb{0, 0, 255, 255});
    c.RoundedRectangle(0.1f, 0.1f, 0.9f, 0.9f, 0.2f, Rgb{0, 255, 0, 128});
    c.Polygon({0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f}, Rgb{1, 2, 3, 255});
    c.Border(2, Rgb{255, 255, 255, 255});
    c.Set(3, 3, Rgb{9, 9, 9, 255});
    Lettering::Bold().DrawCentred(c, "GOAL", 20.0f, 32.0f, 16.0f, Rgb{255, 255, 255, 255});
    EXPECT_FALSE(c.painting());
    EXPECT_TRUE(c.pixels().empty());
    EXPECT_EQ(c.At(3, 3), (Rgb{0, 0, 0, 0}));
    const TexturePtr texture = c.ToTexture("art");
    EXPECT_EQ(texture->name(), "art");
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    EXPECT_FALSE(texture->hasPixels());
  }
  // Painting is back for the canvases made after.
  Canvas c(4, 4, Rgb{200, 10, 10, 255});
  EXPECT_TRUE(c.painting());
  EXPECT_EQ(c.At(1, 1), (Rgb{200, 10, 10, 255}));
  EXPECT_TRUE(c.ToTexture("art")->hasPixels());
}

// Art made up front is painted only when it is first shown, once, and is then the picture the
// canvas paints; with painting off it has no pixels to give at all.
TEST(Canvas, ArtForLaterIsPaintedOnceWhenFirstAskedFor) {
  int paints = 0;
  auto paint = [&paints] {
    ++paints;
    Canvas c(8, 4, Rgb{10, 20, 30, 255});
    c.Set(1, 2, Rgb{200, 100, 50, 255});
    return c;
  };
  const TexturePtr later = Canvas::Later("later", 8, 4, paint);
  EXPECT_EQ(paints, 0) << "painted before anybody asked";
  EXPECT_TRUE(later->hasPixels());
  EXPECT_FALSE(later->painted());
  EXPECT_EQ(later->pixels(), paint().pixels());
  EXPECT_EQ(later->pixels(), paint().pixels());
  EXPECT_EQ(paints, 3) << "the texture painted more than once";
  EXPECT_TRUE(later->painted());
  EXPECT_EQ(later->version(), 0u) << "a first painting is no change to upload again";
  // New pixels set by hand replace a painting still to come.
  const TexturePtr replaced = Canvas::Later("replaced", 8, 4, paint);
  replaced->SetPixels(std::vector<uint8_t>(8 * 4 * 4, 7));
  EXPECT_EQ(replaced->pixels(), std::vector<uint8_t>(8 * 4 * 4, 7));
  EXPECT_EQ(paints, 3);
  PaintingOff off;
  const TexturePtr none = Canvas::Later("none", 8, 4, paint);
  EXPECT_FALSE(none->hasPixels());
  EXPECT_EQ(paints, 3);
}

TEST(Canvas, MixRoundsEveryChannelToTheNearestAsLroundDoes) {
  for (int a = 0; a <= 255; a += 3)
    for (int b = 0; b <= 255; b += 5)
      for (int step = 0; step <= 64; ++step) {
        const float t = static_cast<float>(step) / 64.0f;
        const auto ca = static_cast<uint8_t>(a), cb = static_cast<uint8_t>(b);
        const Rgb mixed = Mix(Rgb{ca, cb, ca, cb}, Rgb{cb, ca, cb, ca}, t);
        const auto expect = [&](int x, int y) {
          return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
        };
        ASSERT_EQ(mixed.r, expect(a, b)) << a << " to " << b << " at " << t;
        ASSERT_EQ(mixed.g, expect(b, a)) << b << " to " << a << " at " << t;
      }
}

}  // namespace
}  // namespace tl
