/*
 * Bakes one font into a single-channel atlas at a fixed pixel size, then measures and places text
 * by scaling those baked numbers. Load must succeed first: it fills the atlas, the glyph table and
 * the vertical metrics that the rest reads. Measure and Layout split the text at newlines, decode
 * each line from UTF-8 and add up glyph advances at the bake size, applying the scale for the
 * drawn size only at the end. Sharing that path keeps measured boxes and drawn quads in agreement.
 */
#include "shell/font.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

// Private copy of the rasteriser: static, so it cannot clash with another one linked in.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tl {

namespace {
constexpr int kGlyphCount = Font::kLastCode - Font::kFirstCode + 1;
constexpr int kPadding = 2;  // pixels between glyphs in the atlas, so filtering never bleeds
}  // namespace

// Needs `i` below the text's size, as the first byte is read unchecked. Every path moves `i` by at
// least one, so the loops over a line always end. The bytes C3 A9 give 0x03, then (0x03 << 6) |
// 0x29 = 0xE9.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  uint32_t code = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    code = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    code = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    code = b0 & 0x07;
  } else {
    ++i;
    return '?';
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      // Steps over the bytes accepted so far but not the one that broke the sequence, so a plain
      // letter after a cut-off sequence is still read as itself.
      i += k;
      return '?';
    }
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return code;
}

std::vector<std::string> Font::DefaultPaths() {
#ifdef __EMSCRIPTEN__
  return {kWebFontPath};  // the page's own copy, cut down to Latin-1 when the page is built
#else
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
#endif
}

bool Font::Load(const std::vector<std::string>& paths, std::string* error) {
  std::vector<unsigned char> file;
  std::string tried;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!file.empty()) break;
  }
  if (file.empty()) {
    if (error) *error = "no font file could be read (tried " + tried + ")";
    return false;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    if (error) *error = "the font file is not a TrueType font";
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  // Descent is negative below the baseline, so subtracting it adds to the height.
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

  // A non-empty atlas is what loaded() tests, so the failures below clear it again.
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<stbtt_packedchar> packed(kGlyphCount);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr)) {
    atlas_.clear();
    if (error) *error = "the font atlas could not be made";
    return false;
  }
  stbtt_PackSetOversampling(&pack, 1, 1);
  const int ok =
      stbtt_PackFontRange(&pack, file.data(), 0, kBakeSize, kFirstCode, kGlyphCount, packed.data());
  stbtt_PackEnd(&pack);
  if (!ok) {
    atlas_.clear();
    if (error) *error = "the font's glyphs do not fit the atlas";
    return false;
  }
  glyphs_.resize(kGlyphCount);
  for (int i = 0; i < kGlyphCount; ++i) {
    const stbtt_packedchar& p = packed[i];
    glyphs_[i] = Glyph{static_cast<float>(p.x0),
                       static_cast<float>(p.y0),
                       static_cast<float>(p.x1),
                       static_cast<float>(p.y1),
                       p.xoff,
                       p.yoff,
                       p.xoff2,
                       p.yoff2,
                       p.xadvance};
  }
  return true;
}

// Codes outside the baked range share the glyph of '?', which keeps the index inside the table:
// '?' is 63, so entry 31.
const Font::Glyph& Font::GlyphFor(uint32_t code) const {
  if (code < static_cast<uint32_t>(kFirstCode) || code > static_cast<uint32_t>(kLastCode)) code = '?';
  return glyphs_[code - kFirstCode];
}

// The views point into `text` and hold no copy. Each newline ends a line, even the last one: "a\n"
// gives "a" and an empty line, and empty text gives one empty line.
std::vector<std::string_view> Font::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

float Font::LineWidth(std::string_view line) const {
  float width = 0.0f;
  for (size_t i = 0; i < line.size();) width += GlyphFor(NextCodePoint(line, i)).advance;
  return width;
}

Vector2 Font::Measure(std::string_view text, int fontSize) const {
  if (!loaded() || text.empty()) return {0.0f, text.empty() ? 0.0f : LineHeight(fontSize)};
  float widest = 0.0f;
  const auto lines = Lines(text);
  for (std::string_view line : lines) widest = std::max(widest, LineWidth(line));
  return {widest * Scale(fontSize), LineHeight(fontSize) * static_cast<float>(lines.size())};
}

std::vector<GlyphQuad> Font::Layout(std::string_view text, int fontSize, float align) const {
  std::vector<GlyphQuad> quads;
  if (!loaded()) return quads;
  const float s = Scale(fontSize);
  const auto lines = Lines(text);
  float widest = 0.0f;
  for (std::string_view line : lines) widest = std::max(widest, LineWidth(line));
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  // Glyph offsets count down from the baseline, so the first one lies an ascent below the top of
  // the box.
  float baseline = ascent_;
  for (std::string_view line : lines) {
    float pen = (widest - LineWidth(line)) * align;
    for (size_t i = 0; i < line.size();) {
      const Glyph& g = GlyphFor(NextCodePoint(line, i));
      // A glyph without ink, such as a space, gets no quad but still moves the pen.
      if (g.x1 > g.x0) {
        quads.push_back(GlyphQuad{(pen + g.xoff) * s, (baseline + g.yoff) * s, (pen + g.xoff2) * s,
                                  (baseline + g.yoff2) * s, g.x0 * inv, g.y0 * inv, g.x1 * inv, g.y1 * inv});
      }
      pen += g.advance;
    }
    baseline += lineHeight_;
  }
  return quads;
}

}  // namespace tl
