// Helpers for the tests that draw scenes in a hidden window and judge the picture as a person would:
// where the pictures are kept, the share of a region that looks a given way, and whether pictures
// can be taken at all (a display, and not the sanitizer build, whose leak checker the GL driver upsets).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/screenshot.h"

namespace tl::pictures {

// Pictures are kept next to the test binary, in artefacts/, for a person to look at.
inline std::string ArtefactPath(const std::string& name) {
  const char* dir = std::getenv("TOUCHLINE_TEST_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "artefacts";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

// Share of the pixels in a box (fractions of the picture, y from the top) for which `test` holds.
template <class F>
float Share(const Picture& p, float x0, float y0, float x1, float y1, F test) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); y += 2)
    for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); x += 2) {
      const uint8_t* c = p.at(x, y);
      hits += test(c[0], c[1], c[2]) ? 1 : 0;
      ++all;
    }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

inline bool Grass(int r, int g, int b) {
  return g > r + 20 && g > b + 20;
}

// Empty when pictures can be taken here; otherwise why not.
inline std::string WhyNoPictures() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "no display: the pictures are taken under Xvfb";
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps memory of its own to the end of the process, which the leak checker
  // reports: the sanitizer build takes the pictures only in its run without the leak check.
  if (std::getenv("TL_PICTURES_WITHOUT_LEAK_CHECK") != nullptr) return {};
  return "pictures are not taken in the sanitizer build (the GL driver keeps its own memory)";
#else
  return {};
#endif
}

}  // namespace tl::pictures
