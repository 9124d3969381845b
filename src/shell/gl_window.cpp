#include "shell/gl_window.h"

#include <SDL.h>

#include <cstdlib>

namespace tl {

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GlWindow::Open(int width, int height, bool fullscreen, bool hidden, std::string* error) {
  const auto fail = [&](const char* step) {
    if (error) *error = std::string(step) + " failed: " + SDL_GetError();
    return false;
  };
  // A window to play in opens on the display the environment names, or not at all: left to itself
  // SDL would fall back to drawing off the screen when that display cannot be reached, and the game
  // would run where nobody sees it. A hidden window (pictures) may be drawn off the screen.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!hidden && std::getenv("SDL_VIDEODRIVER") == nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && *wayland != '\0' ? "wayland,x11" : "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("starting SDL's video");
  sdlStarted_ = true;
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers, not also as a mouse
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ =
      SDL_CreateWindow("Touchline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return fail("opening the window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("making an OpenGL ES 3.0 context");
  if (!hidden && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);  // vsync where offered
  return true;
}

void GlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

void GlWindow::DrawableSize(int* width, int* height) const {
  SDL_GL_GetDrawableSize(window_, width, height);
}

void GlWindow::WindowSize(int* width, int* height) const {
  SDL_GetWindowSize(window_, width, height);
}

}  // namespace tl
