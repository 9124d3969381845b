// Pictures of a running engine without the game loop: a hidden window draws the engine's current
// frame and the pixels come back. The screenshot tests use it under Xvfb to see what a player sees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class Engine;
class Renderer;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
  // The pixel at (x, y) from the top left, components 0..255.
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class Photographer {
 public:
  Photographer();
  ~Photographer();
  // Opens a hidden window of that size with the renderer; false with `error` (no display, no GL).
  bool Open(int width, int height, std::string* error);
  // Installs the real font's measure on the engine's screen, as the window's game does.
  void Attach(Engine& engine);
  // Draws the engine's scene as it stands (after its last frame) and reads the picture back.
  // `frames` renders that many times first, so that pose blends settle.
  Picture Take(Engine& engine, int frames = 1);
  // The renderer that draws the pictures (at high quality until told otherwise), and what its last
  // frame cost.
  Renderer& renderer();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tl
