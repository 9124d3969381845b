// The desktop game: an SDL2 window with an OpenGL ES 3.0 context, the engine stepped with real
// time, the renderer, sound through the SDL audio device, and the mouse, fingers and keys turned
// into the engine's touches and keys. Each failed start-up step says why and the program exits
// non-zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "autoplay/autoplay_mode.h"

namespace tl {

struct WindowOptions {
  int width = 1280;  // pixels
  int height = 720;  // pixels
  bool fullscreen = false;
  uint32_t seed = 1;
  std::string dataDir;  // empty: the default data folder
  bool noAds = false;
  std::string scene;                     // the first scene; empty: the splash
  bool quickHalves = false;              // the match clock's fast halves
  std::optional<AutoplayMode> autoplay;  // the virtual user plays in the window
  VirtualPlayer player = VirtualPlayer::Expert;
  std::string screenshot;  // render `frames` frames at a fixed step, write this PNG and exit
  int64_t frames = -1;     // with a screenshot: frames to run first (default 1)
  bool verbose = false;    // the log on the terminal as well as in its file
};

struct EngineConfig;
// The name of the window's log file, in the data folder.
inline constexpr const char* kLogFileName = "touchline.log";
// The engine's settings for the window: its log goes to kLogFileName in the data folder, and to the
// terminal only when `verbose`.
EngineConfig WindowEngineConfig(const WindowOptions& options, int drawW, int drawH);

// Runs the game in a window until the player quits; the process exit code.
int RunWindowed(const WindowOptions& options);

// The key of an SDL key code, or KeyCode::None (as an int, so this header needs no SDL).
int KeyFromSdl(int sdlKey);

}  // namespace tl
