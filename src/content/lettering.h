// The lettering of every generated picture (button labels, team names, screen titles): DejaVu Sans
// Bold rasterised with stb_truetype, loaded once from the system's font folder. Without the font
// file (a stripped-down system) pictures are still made, only without their words, and the log
// says so once.
#pragma once

#include <string>
#include <vector>

#include "content/canvas.h"

namespace tl {

class Lettering {
 public:
  // The shared bold face; loaded on first use and kept for the run.
  static const Lettering& Bold();
  // Where the font was looked for, first found wins.
  static const std::vector<std::string>& FontPaths();

  bool loaded() const { return !fontData_.empty(); }
  const std::string& path() const { return path_; }

  // Width and height in pixels of one line at `pixelHeight` (the em size).
  Vector2 Measure(const std::string& text, float pixelHeight) const;
  // The largest em size up to `maxHeight` at which the line fits `maxWidth` pixels.
  float FitHeight(const std::string& text, float maxWidth, float maxHeight) const;
  // Draws one line centred on (cx, cy) in pixels, antialiased, in `colour`.
  void DrawCentred(Canvas& canvas, const std::string& text, float pixelHeight, float cx, float cy,
                   Rgb colour) const;

 private:
  Lettering();
  std::string path_;
  std::vector<unsigned char> fontData_;
  std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque so the header needs no stb
};

}  // namespace tl
