// The menus' pictures as a player reads them: a pressed button sits lower and darker than at rest,
// a dialog hides what is behind it, the backdrop's pitch lines stay faint behind the words, and the
// cup's final pictures are there to be seen.
#include "content/game_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/canvas.h"

namespace tl {
namespace {

// The mean luminance of the opaque pixels of the middle half of a picture, its lettering left out,
// and the first row with any opaque pixel.
struct Face {
  float luminance = 0.0f;
  int top = -1;  // first row with an opaque pixel
};

Face Measure(const Canvas& c) {
  Face out;
  double sum = 0.0;
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = c.width() / 4; x < c.width() * 3 / 4; ++x) {
      const Rgb p = c.At(x, y);
      if (p.a < 250) continue;
      if (out.top < 0) out.top = y;
      if (std::min({p.r, p.g, p.b}) > 150) continue;  // the label
      sum += Luminance(p);
      ++n;
    }
  out.luminance = n ? static_cast<float>(sum / n) : 0.0f;
  return out;
}

TEST(MenuArt, APressedButtonSitsLowerAndDarkerThanAtRest) {
  for (const char* label : {"PLAY", "BACK", "INTERNATIONAL CUP", "NO"}) {
    SCOPED_TRACE(label);
    const Face rest = Measure(PaintButton(label, false, GameArt::kButtonWidth, GameArt::kButtonHeight));
    const Face pressed = Measure(PaintButton(label, true, GameArt::kButtonWidth, GameArt::kButtonHeight));
    EXPECT_LT(pressed.luminance, rest.luminance * 0.6f) << "darker under the finger";
    EXPECT_GT(pressed.luminance, 0.01f) << "still a button, not a hole";
    EXPECT_GE(pressed.top, rest.top + GameArt::kButtonHeight / 25) << "pushed in";
  }
}

TEST(MenuArt, DialogsAreOpaqueToTheirRoundedCorners) {
  for (const char* title : {"QUIT GAME?", "PAUSED", "FULL TIME"}) {
    const Canvas dialog = PaintDialog(title);
    // Everything but the rounding of the corners and the soft outermost pixel, frame included,
    // covers the screen behind it completely.
    const int r = dialog.height() / 10, w = dialog.width(), h = dialog.height();
    int seeThrough = 0;
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x)
        if ((x >= r && x < w - r) || (y >= r && y < h - r)) seeThrough += dialog.At(x, y).a < 255 ? 1 : 0;
    EXPECT_EQ(seeThrough, 0) << title;
  }
}

TEST(MenuArt, TheBackdropsPitchLinesAreFaintBesideItsGrass) {
  const Canvas backdrop = PaintBackground("CHOOSE YOUR GAME");
  // The halfway line runs down the middle, under the menus' buttons and words.
  const int x = backdrop.width() / 2, y = backdrop.height() * 3 / 4;
  const Rgb line = backdrop.At(x, y);
  const Rgb grass = backdrop.At(x + backdrop.width() / 20, y);
  EXPECT_GT(ColourDistance(line, grass), 3.0f) << "the line still shows";
  EXPECT_LT(ColourDistance(line, grass), 45.0f) << "but does not compete with white lettering";
}

TEST(MenuArt, TheTrophyIsGoldAndTheConsolationBallWhite) {
  const auto share = [](const Canvas& c, auto&& is) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) n += is(c.At(x, y)) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(c.width() * c.height());
  };
  const Canvas trophy = PaintTrophy(128);
  EXPECT_GT(share(trophy, [](Rgb p) { return p.a > 200 && p.r > 200 && p.g > 140 && p.b < 100; }), 0.12f);
  const Canvas ball = PaintConsolation(128);
  EXPECT_GT(share(ball, [](Rgb p) { return p.a > 200 && p.r > 230 && p.g > 230 && p.b > 230; }), 0.12f);
}

}  // namespace
}  // namespace tl
