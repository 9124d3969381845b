/*
 * Finds one bold font file, keeps its bytes for the run, and uses them to measure, fit and paint
 * single lines of text onto a canvas. The constructor settles whether there is a font, and the
 * measuring and drawing methods check that through loaded() before they touch the stb data.
 * FitHeight and DrawCentred both rely on Measure, so the advance and kerning sums in Measure and
 * in the drawing loop must stay alike or text drifts off centre.
 */
#include "content/lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

// Private copy of the rasteriser: static functions, so another user of stb_truetype in the same
// program (the shell's text renderer) cannot clash with these symbols.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tl {

namespace {
// Call only once loaded() is true: without a font the byte buffer is empty and there is no font
// info to view.
const stbtt_fontinfo& Info(const std::vector<unsigned char>& raw) {
  return *reinterpret_cast<const stbtt_fontinfo*>(raw.data());
}
}  // namespace

const std::vector<std::string>& Lettering::FontPaths() {
  static const std::vector<std::string> paths = {
#ifdef __EMSCRIPTEN__
      "/fonts/DejaVuSans-Bold.ttf",  // the page's file system: the font the page is built with
#endif
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
      "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
      "assets/DejaVuSans-Bold.ttf",
  };
  return paths;
}

// The static is built on the first call, so the disk is searched once, and a failed search is kept
// too.
const Lettering& Lettering::Bold() {
  static const Lettering bold;
  return bold;
}

Lettering::Lettering() {
  for (const std::string& candidate : FontPaths()) {
    std::ifstream file(candidate, std::ios::binary);
    if (!file) continue;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    info_.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    // The empty test comes first so that stb is not handed a null or zero-length buffer.
    if (data.empty() || stbtt_InitFont(info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0)
      continue;
    fontData_ = std::move(data);
    // The font info points into the data: fix it up now that the data has its final home.
    stbtt_InitFont(info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0));
    path_ = candidate;
    return;
  }
  // A rejected candidate leaves its bytes here; fontData_ is still empty, which is what makes
  // loaded() false.
  info_.clear();
  std::fprintf(stderr, "touchline: DejaVu Sans Bold not found; generated pictures have no lettering\n");
}

Vector2 Lettering::Measure(const std::string& text, float pixelHeight) const {
  if (!loaded()) return {0.0f, 0.0f};
  const stbtt_fontinfo& info = Info(info_);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelHeight);
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    // Through unsigned char, so a byte above 127 gives a code point of 128 to 255 and not a
    // negative number.
    const int ch = static_cast<unsigned char>(text[i]);
    stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
    width += advance * scale;
    if (i + 1 < text.size())
      width += stbtt_GetCodepointKernAdvance(&info, ch, static_cast<unsigned char>(text[i + 1])) * scale;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Descent is negative below the baseline, so subtracting adds it: 1900 and -500 give 2400 font
  // units.
  return {width, (ascent - descent) * scale};
}

float Lettering::FitHeight(const std::string& text, float maxWidth, float maxHeight) const {
  // Goes down in whole pixels and stops at 6 or just under, even if the line is still too wide:
  // 20.5 can end at 5.5. Without a font the width is 0 and maxHeight comes back unchanged.
  float size = maxHeight;
  while (size > 6.0f && Measure(text, size).x > maxWidth) size -= 1.0f;
  return size;
}

void Lettering::DrawCentred(Canvas& canvas, const std::string& text, float pixelHeight, float cx, float cy,
                            Rgb colour) const {
  if (!loaded() || text.empty() || !canvas.painting()) return;
  const stbtt_fontinfo& info = Info(info_);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Centre the capital height on cy: capitals dominate labels, so they sit visually centred.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
  const float capHeight = y1 * scale;
  // Canvas y grows downwards: with capitals 20 pixels high and cy at 50, the baseline is 60 and
  // they span 40 to 60.
  const float baseline = cy + capHeight / 2.0f;
  float penX = cx - Measure(text, pixelHeight).x / 2.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    const int ch = static_cast<unsigned char>(text[i]);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The fraction of the pen position goes into the rasteriser and the whole part into gx: at
    // 12.25 the glyph is shifted by 0.25 and placed from column 12, which keeps the spacing even.
    unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&info, scale, scale, penX - std::floor(penX),
                                                            0.0f, ch, &w, &h, &xoff, &yoff);
    if (glyph != nullptr) {
      const int gx = static_cast<int>(std::floor(penX)) + xoff;
      const int gy = static_cast<int>(std::lround(baseline)) + yoff;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.Blend(gx + x, gy + y, colour, glyph[y * w + x] / 255.0f);
      stbtt_FreeBitmap(glyph, nullptr);
    }
    // Outside the null check, so a space, which has no bitmap, still moves the pen.
    penX += advance * scale;
    if (i + 1 < text.size())
      penX += stbtt_GetCodepointKernAdvance(&info, ch, static_cast<unsigned char>(text[i + 1])) * scale;
  }
}

}  // namespace tl
