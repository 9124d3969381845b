/*
 * Paints flat pictures into an RGBA byte buffer and hands them over as textures. Shapes given in
 * fractions are scaled to pixels, work out how much of each pixel they cover and go through Blend,
 * which mixes the colour in and stores it with Set. Later shapes paint over earlier ones, so the
 * order of calls is the order of layers. A file-wide switch, read when a canvas is made, decides
 * whether it gets a buffer at all; without one the painting methods return at once.
 */
#include "content/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/maths.h"

namespace tl {

namespace {
// Undoes the sRGB curve, since luminance weights apply to linear light: a straight line for the
// darkest values, a power curve above them.
float Channel(uint8_t v) {
  const float c = static_cast<float>(v) / 255.0f;
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Whether a point lies inside a polygon (even-odd rule), points in pixels.
bool Inside(const std::vector<Vector2>& poly, float x, float y) {
  // Counts the edges crossed by a ray going right from the point; an odd count means inside. The
  // test on y also drops level edges, so the division never meets a zero height.
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2& a = poly[i];
    const Vector2& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}
}  // namespace

float ColourDistance(const Rgb& a, const Rgb& b) {
  const float dr = static_cast<float>(a.r) - b.r, dg = static_cast<float>(a.g) - b.g,
              db = static_cast<float>(a.b) - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

float Luminance(const Rgb& c) {
  return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

float ContrastRatio(const Rgb& a, const Rgb& b) {
  // The 0.05 keeps black from dividing by zero and sets the top of the range: white on black gives
  // 1.05 / 0.05 = 21.
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Needs t within 0..1, or the result may not fit a byte. From 10 to 20 at t = 0.25 gives 12.5,
// stored as 13. Alpha is mixed like the colours.
Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  auto mix = [t](uint8_t x, uint8_t y) {
    // Between the two channels, so never negative: adding a half and truncating rounds as lround
    // does, at a fraction of its cost per pixel.
    return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - x) * t + 0.5f);
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

namespace {
// Shared by all canvases. Changing it leaves existing ones as they are, because they go by whether
// their own buffer is empty.
bool sPainting = true;
}

void Canvas::SetPaintingEnabled(bool enabled) {
  sPainting = enabled;
}
bool Canvas::paintingEnabled() {
  return sPainting;
}

Canvas::Canvas(int width, int height, Rgb fill) : width_(width), height_(height) {
  if (!sPainting) return;
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  Fill(fill);
}

Rgb Canvas::At(int x, int y) const {
  // Coordinates are not checked against the size here, unlike in Set and Blend, so callers must
  // stay inside the picture.
  if (!painting()) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Canvas::Set(int x, int y, Rgb c) {
  if (!painting() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  pixels_[i] = c.r;
  pixels_[i + 1] = c.g;
  pixels_[i + 2] = c.b;
  pixels_[i + 3] = c.a;
}

void Canvas::Blend(int x, int y, Rgb c, float coverage) {
  // The bounds test has to come before At, which reads the buffer unchecked.
  if (!painting() || x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  const float alpha = std::min(1.0f, coverage) * (static_cast<float>(c.a) / 255.0f);
  const Rgb under = At(x, y);
  Rgb out = Mix(under, c, alpha);
  // Alpha builds up towards opaque instead of being mixed towards the colour's own alpha: 100
  // under a half-covering opaque colour becomes 100 + 155 × 0.5 = 177.5, stored as 178.
  out.a = static_cast<uint8_t>(std::min(255.0f, under.a + (255.0f - under.a) * alpha) + 0.5f);
  Set(x, y, out);
}

int Canvas::PixelX(float fx) const {
  // Edges round to the nearest whole pixel, so two rectangles given the same edge meet without a
  // gap or an overlap.
  return static_cast<int>(std::lround(fx * width_));
}
int Canvas::PixelY(float fy) const {
  return static_cast<int>(std::lround(fy * height_));
}

void Canvas::Fill(Rgb c) {
  if (!painting()) return;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Set(x, y, c);
}

void Canvas::Rectangle(float x0, float y0, float x1, float y1, Rgb c) {
  if (!painting()) return;
  // The right and bottom edges are exclusive: 0 to 0.5 of a picture 10 pixels wide fills columns 0
  // to 4. Corners given in reverse order paint nothing.
  const int px0 = std::max(0, PixelX(x0)), px1 = std::min(width_, PixelX(x1));
  const int py0 = std::max(0, PixelY(y0)), py1 = std::min(height_, PixelY(y1));
  for (int y = py0; y < py1; ++y)
    for (int x = px0; x < px1; ++x) Blend(x, y, c, 1.0f);
}

void Canvas::HorizontalBands(const std::vector<Rgb>& colours, const std::vector<float>& weights) {
  if (!painting()) return;
  float total = 0.0f;
  // A colour without a weight counts as 1, so three colours with the single weight 2 take 0.5,
  // 0.25 and 0.25 of the height.
  for (size_t i = 0; i < colours.size(); ++i) total += i < weights.size() ? weights[i] : 1.0f;
  float at = 0.0f;
  for (size_t i = 0; i < colours.size(); ++i) {
    const float w = (i < weights.size() ? weights[i] : 1.0f) / total;
    Rectangle(0.0f, at, 1.0f, at + w, colours[i]);
    at += w;
  }
}

void Canvas::VerticalBands(const std::vector<Rgb>& colours, const std::vector<float>& weights) {
  if (!painting()) return;
  float total = 0.0f;
  for (size_t i = 0; i < colours.size(); ++i) total += i < weights.size() ? weights[i] : 1.0f;
  float at = 0.0f;
  for (size_t i = 0; i < colours.size(); ++i) {
    // Dividing by the total makes the weights relative, so they need not add up to 1.
    const float w = (i < weights.size() ? weights[i] : 1.0f) / total;
    Rectangle(at, 0.0f, at + w, 1.0f, colours[i]);
    at += w;
  }
}

void Canvas::Disc(float cx, float cy, float radius, Rgb c) {
  if (!painting()) return;
  // The radius is scaled by the height in both directions, which keeps the disc round in a picture
  // that is not square.
  const float px = cx * width_, py = cy * height_, r = radius * height_;
  for (int y = std::max(0, static_cast<int>(py - r - 1)); y < std::min(height_, static_cast<int>(py + r + 2));
       ++y)
    for (int x = std::max(0, static_cast<int>(px - r - 1));
         x < std::min(width_, static_cast<int>(px + r + 2)); ++x) {
      // Distance is measured from the pixel's centre. Coverage falls from 1 to 0 over one pixel
      // across the rim: with r = 10, a centre 9.8 away gets 0.7 and one exactly on the rim 0.5.
      const float d = std::hypot(x + 0.5f - px, y + 0.5f - py);
      Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
    }
}

void Canvas::Crescent(float cx, float cy, float radius, float shift, float innerRadius, Rgb c) {
  if (!painting()) return;
  const float px = cx * width_, py = cy * height_, r = radius * height_;
  // The shift is a fraction of the width, like cx, while both radii are fractions of the height.
  const float ix = (cx + shift) * width_, ir = innerRadius * height_;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float outer = std::clamp(r - std::hypot(x + 0.5f - px, y + 0.5f - py) + 0.5f, 0.0f, 1.0f);
      const float inner = std::clamp(ir - std::hypot(x + 0.5f - ix, y + 0.5f - py) + 0.5f, 0.0f, 1.0f);
      // Multiplying by what the inner disc leaves free softens the cut edge as well as the outer
      // one.
      Blend(x, y, c, outer * (1.0f - inner));
    }
}

void Canvas::SplitDisc(float cx, float cy, float radius, Rgb top, Rgb bottom) {
  if (!painting()) return;
  const float px = cx * width_, py = cy * height_, r = radius * height_;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float cover = std::clamp(r - std::hypot(x + 0.5f - px, y + 0.5f - py) + 0.5f, 0.0f, 1.0f);
      // Each row takes one colour by its centre, so the seam between the halves is sharp and only
      // the rim is softened.
      Blend(x, y, y + 0.5f < py ? top : bottom, cover);
    }
}

void Canvas::Star(float cx, float cy, float radius, Rgb c) {
  if (!painting()) return;
  std::vector<float> points;
  // Polygon scales x by the width, so horizontal offsets are shrunk first: at 200 × 100 a radius
  // of 0.4 becomes 0.4 × 0.5 × 200 = 40 pixels across, matching 0.4 × 100 down.
  const float aspect = static_cast<float>(height_) / static_cast<float>(width_);
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0 ? radius : radius * 0.4f);
    // Starts at the top, as y grows downwards, and moves 36 degrees a step, with tips at even
    // steps and notches at odd ones.
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    points.push_back(cx + std::cos(angle) * r * aspect);
    points.push_back(cy + std::sin(angle) * r);
  }
  Polygon(points, c);
}

void Canvas::Polygon(const std::vector<float>& points, Rgb c) {
  if (!painting()) return;
  std::vector<Vector2> poly;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  // Takes the values in pairs; an odd one left at the end is ignored.
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    poly.emplace_back(points[i] * width_, points[i + 1] * height_);
    minX = std::min(minX, poly.back().x);
    maxX = std::max(maxX, poly.back().x);
    minY = std::min(minY, poly.back().y);
    maxY = std::max(maxY, poly.back().y);
  }
  if (poly.size() < 3) return;
  // Four samples a pixel keep the edges of stars and triangles smooth at small sizes.
  for (int y = std::max(0, static_cast<int>(minY)); y < std::min(height_, static_cast<int>(maxY) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(minX)); x < std::min(width_, static_cast<int>(maxX) + 1); ++x) {
      // The samples sit a quarter and three quarters of the way across and down the pixel; three
      // of them inside give a coverage of 0.75.
      int hits = 0;
      for (int s = 0; s < 4; ++s)
        hits += Inside(poly, x + 0.25f + 0.5f * (s % 2), y + 0.25f + 0.5f * (s / 2)) ? 1 : 0;
      Blend(x, y, c, hits / 4.0f);
    }
}

void Canvas::Cross(float cx, float cy, float thickness, Rgb c) {
  if (!painting()) return;
  const float halfY = thickness / 2.0f;
  // Converts half the thickness from a fraction of the height to one of the width, so both bars
  // come out equally thick in pixels.
  const float halfX = halfY * static_cast<float>(height_) / static_cast<float>(width_);
  Rectangle(0.0f, cy - halfY, 1.0f, cy + halfY, c);
  Rectangle(cx - halfX, 0.0f, cx + halfX, 1.0f, c);
}

void Canvas::Checks(float x0, float y0, float x1, float y1, int cells, Rgb a, Rgb b) {
  if (!painting()) return;
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // The top left square gets colour a, and neighbours alternate by the parity of i + j.
      const float cx0 = x0 + (x1 - x0) * i / cells, cy0 = y0 + (y1 - y0) * j / cells;
      Rectangle(cx0, cy0, cx0 + (x1 - x0) / cells, cy0 + (y1 - y0) / cells, (i + j) % 2 == 0 ? a : b);
    }
}

void Canvas::RoundedRectangle(float x0, float y0, float x1, float y1, float radius, Rgb c) {
  if (!painting()) return;
  const float px0 = x0 * width_, px1 = x1 * width_, py0 = y0 * height_, py1 = y1 * height_;
  const float r = radius * height_;
  for (int y = std::max(0, static_cast<int>(py0)); y < std::min(height_, static_cast<int>(py1) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(px0)); x < std::min(width_, static_cast<int>(px1) + 1); ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // qx and qy say how far the pixel lies past the centre lines of the corner circles, and are
      // zero between them. With r = 8, qx = 6 and qy = 5 the distance is 7.81, so outside is -0.19
      // and the coverage 0.69.
      const float qx = std::max({px0 + r - fx, fx - (px1 - r), 0.0f});
      const float qy = std::max({py0 + r - fy, fy - (py1 - r), 0.0f});
      const float outside = std::hypot(qx, qy) - r;
      const float edge = std::min({fx - px0, px1 - fx, fy - py0, py1 - fy});
      Blend(x, y, c, std::clamp(std::min(0.5f - outside, edge + 0.5f), 0.0f, 1.0f));
    }
}

void Canvas::VerticalGradient(float topShade, float bottomShade) {
  if (!painting()) return;
  for (int y = 0; y < height_; ++y) {
    // Runs evenly from the first row to the last: 0.2 to -0.2 over five rows gives 0 in the middle
    // one. The max avoids dividing by zero in a picture one row high. Shades must stay within
    // -1..1, as their size becomes Mix's t.
    const float shade = topShade + (bottomShade - topShade) * y / std::max(1, height_ - 1);
    const Rgb towards = shade >= 0.0f ? Rgb{255, 255, 255, 255} : Rgb{0, 0, 0, 255};
    for (int x = 0; x < width_; ++x) {
      Rgb p = At(x, y);
      if (p.a == 0) continue;
      // The colour mixed towards is opaque, so the pixel's own alpha is kept and put back to leave
      // soft edges unchanged.
      const uint8_t alpha = p.a;
      p = Mix(p, towards, std::fabs(shade));
      p.a = alpha;
      Set(x, y, p);
    }
  }
}

void Canvas::Border(int thickness, Rgb c) {
  if (!painting()) return;
  // Uses Set, so the frame replaces what is there, alpha included, instead of blending over it.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (x < thickness || y < thickness || x >= width_ - thickness || y >= height_ - thickness) Set(x, y, c);
}

TexturePtr Canvas::Later(const std::string& name, int width, int height, std::function<Canvas()> paint) {
  if (!sPainting) return Texture::Make(name, width, height);
  // The painter is kept and run later, so whatever it refers to must still exist then. Only its
  // pixels are passed on, so its canvas must have the width and height given here.
  return Texture::Painted(name, width, height, [paint = std::move(paint)] { return paint().pixels_; });
}

TexturePtr Canvas::ToTexture(const std::string& name) const {
  if (!painting()) return Texture::Make(name, width_, height_);
  return Texture::Make(name, width_, height_, pixels_);
}

}  // namespace tl
