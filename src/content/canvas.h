// A picture being painted by the content code: RGBA pixels, rows from the top, with the few shapes
// the flags, kits, buttons and screen art are made of. Shapes take positions as fractions of the
// picture (0..1 across and down) so the same painting serves every size; sizes of round shapes are
// fractions of the height. Nothing here knows the engine beyond turning the result into a texture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/texture.h"

namespace tl {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgb& x, const Rgb& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

// Distance between two colours in RGB space (0 for the same colour, about 441 for black to white).
float ColourDistance(const Rgb& a, const Rgb& b);
// Relative luminance 0..1 (sRGB), and the contrast ratio of two colours (1 to 21) by it.
float Luminance(const Rgb& c);
float ContrastRatio(const Rgb& a, const Rgb& b);
Rgb Mix(const Rgb& a, const Rgb& b, float t);  // t = 0 gives a, 1 gives b

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {0, 0, 0, 0});

  // Whether canvases made from now on hold pixels and paint them (on by default). A run that draws
  // nothing (headless) turns it off: its canvases keep only their size and name, every shape is
  // skipped, and their textures carry no pixels.
  static void SetPaintingEnabled(bool enabled);
  static bool paintingEnabled();
  // This canvas holds pixels.
  bool painting() const { return !pixels_.empty(); }

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb c);
  // Paints `c` over the pixel with coverage 0..1 (and the colour's own alpha).
  void Blend(int x, int y, Rgb c, float coverage);

  void Fill(Rgb c);
  // Axis-aligned rectangle between two corners, fractions of the picture.
  void Rectangle(float x0, float y0, float x1, float y1, Rgb c);
  // Bands of the given relative weights, top to bottom or left to right.
  void HorizontalBands(const std::vector<Rgb>& colours, const std::vector<float>& weights = {});
  void VerticalBands(const std::vector<Rgb>& colours, const std::vector<float>& weights = {});
  void Disc(float cx, float cy, float radius, Rgb c);
  // A disc with a second disc, `shift` to the right and of `innerRadius`, cut out of it.
  void Crescent(float cx, float cy, float radius, float shift, float innerRadius, Rgb c);
  // A disc whose upper half is `top` and lower half `bottom`.
  void SplitDisc(float cx, float cy, float radius, Rgb top, Rgb bottom);
  // A five-pointed star, point up.
  void Star(float cx, float cy, float radius, Rgb c);
  // A filled polygon through points given as fractions (x, y, x, y, ...).
  void Polygon(const std::vector<float>& points, Rgb c);
  // A cross of bars `thickness` (fraction of the height) wide through (cx, cy).
  void Cross(float cx, float cy, float thickness, Rgb c);
  // A chequerboard of `cells` × `cells` squares in the rectangle.
  void Checks(float x0, float y0, float x1, float y1, int cells, Rgb a, Rgb b);
  // A rectangle with round corners (radius a fraction of the height), edges softened.
  void RoundedRectangle(float x0, float y0, float x1, float y1, float radius, Rgb c);
  // Darkens (negative) or lightens (positive) towards the bottom: a soft sheen for buttons.
  void VerticalGradient(float topShade, float bottomShade);
  // A frame `thickness` pixels wide around the edge.
  void Border(int thickness, Rgb c);

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  TexturePtr ToTexture(const std::string& name) const;
  // A texture of that size whose picture `paint` paints when it is first shown (none at all while
  // painting is off).
  static TexturePtr Later(const std::string& name, int width, int height, std::function<Canvas()> paint);

 private:
  int PixelX(float fx) const;
  int PixelY(float fy) const;

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace tl
