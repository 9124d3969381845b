// The command line of the touchline program: every flag is checked, and a bad one is reported
// with a clear message (the program then exits with code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/autoplay_mode.h"

namespace tl {

struct Options {
  bool headless = false;
  std::optional<AutoplayMode> autoplay;          // --autoplay quick|cup: the virtual user plays
  VirtualPlayer player = VirtualPlayer::Expert;  // --player expert|casual: how it plays
  bool help = false;
  bool noAds = false;
  bool quickHalves = false;  // the match clock's fast halves (demos, the virtual user's runs)
  int64_t frames = -1;       // -1: run until the game quits
  uint32_t seed = 1;
  std::string dataDir;  // empty: the default data folder
  int screenWidth = 1920;
  int screenHeight = 1080;
  std::string screenshot;  // file to render one frame to, then exit
  int windowWidth = 1280;  // the desktop window, pixels
  int windowHeight = 720;
  bool fullscreen = false;
  std::string scene;        // developer aid: start in this scene instead of the splash
  bool verbose = false;     // the window's log on the terminal too, not only in its file
  std::string recordSound;  // headless: a WAV file of the run's mixed sound, written at its end
  // --option NAME=VALUE, in the order given: the player's options for this run only, never saved.
  std::vector<std::pair<std::string, std::string>> gameOptions;
};

struct ParseResult {
  std::optional<Options> options;  // none when the command line is bad
  std::string error;               // what was wrong, for the user
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace tl
