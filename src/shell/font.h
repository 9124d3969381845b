// The screen font: DejaVu Sans baked once into an alpha atlas with stb_truetype, measured and laid
// out here so that the screen's text measure and the renderer agree to the pixel. No GL in here:
// the renderer uploads `atlas()` itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maths.h"

namespace tl {

// One glyph quad of laid-out text, in pixels from the top left of the text's box.
struct GlyphQuad {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // pixels
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // atlas coordinates 0..1
};

class Font {
 public:
  static constexpr float kBakeSize = 64.0f;  // pixels of the baked glyphs; drawn sizes scale from it
  static constexpr int kAtlasSize = 1024;    // pixels square
  static constexpr int kFirstCode = 32;      // space
  static constexpr int kLastCode = 255;      // end of Latin-1

  // Loads the first font file that exists of `paths`; false (and `error`) when none can be baked.
  bool Load(const std::vector<std::string>& paths, std::string* error);
  bool loaded() const { return !atlas_.empty(); }

  // Size of `text` at `fontSize` pixels: the widest line by the number of lines.
  Vector2 Measure(std::string_view text, int fontSize) const;
  float LineHeight(int fontSize) const { return lineHeight_ * Scale(fontSize); }
  // Lays out `text` at `fontSize`; lines are aligned within the box by `align` (0 left, 0.5
  // centre, 1 right). Quads are relative to the top left of the text's box.
  std::vector<GlyphQuad> Layout(std::string_view text, int fontSize, float align) const;

  const std::vector<uint8_t>& atlas() const { return atlas_; }  // kAtlasSize² alpha bytes

  // The default font files, bold first for legibility on small phone screens.
  static std::vector<std::string> DefaultPaths();
  // Where the browser build finds its font, in the page's file system.
  static constexpr const char* kWebFontPath = "/fonts/DejaVuSans-Bold.ttf";

 private:
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels
    float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;
    float advance = 0;
  };
  float Scale(int fontSize) const { return static_cast<float>(fontSize) / kBakeSize; }
  const Glyph& GlyphFor(uint32_t code) const;
  static std::vector<std::string_view> Lines(std::string_view text);
  float LineWidth(std::string_view line) const;  // at the bake size

  std::vector<uint8_t> atlas_;
  std::vector<Glyph> glyphs_;  // kFirstCode .. kLastCode
  float ascent_ = 0.0f;        // bake pixels
  float lineHeight_ = 0.0f;    // bake pixels
};

// Decodes one UTF-8 code point from `text` at `i`, moving `i` past it; malformed bytes read as '?'.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace tl
