// An SDL2 window with an OpenGL ES 3.0 context current on this thread; the program's window and the
// hidden one that screenshot tests draw into. Open says which step failed and why.
#pragma once

#include <string>

struct SDL_Window;

namespace tl {

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Landscape `width` × `height`, resizable; `hidden` for off-screen pictures.
  bool Open(int width, int height, bool fullscreen, bool hidden, std::string* error);
  void Swap();
  // The size in pixels of what GL draws (larger than the window on a high-density screen).
  void DrawableSize(int* width, int* height) const;
  void WindowSize(int* width, int* height) const;
  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
};

}  // namespace tl
