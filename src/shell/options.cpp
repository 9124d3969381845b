/*
 * Turns the program's arguments into an Options value, or into one message saying what is wrong.
 * ParseOptions walks the arguments from left to right, taking a flag and, where it needs one, the
 * argument after it; numbers go through ParseInteger and the player's options through
 * GameOptions::Check. The first mistake ends the walk, and nothing gathered before it is returned.
 * Rules that join several flags are left to main, since flags may come in any order.
 */
#include "shell/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "match/game_options.h"
#include "platform/log.h"

namespace tl {

namespace {

// Numbers on the command line are plain decimal digits: no sign, no spaces, no hexadecimal, so that
// " 5" or "+5" is a typing slip reported as such rather than read as 5.
bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  // The empty text needs its own test, because all_of holds for an empty range and strtoll would
  // then yield 0.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old error must be wiped
  // first.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // A number too big for long long comes back clamped to the largest one, which --frames would
  // accept as in range; only errno tells them apart. On failure out keeps its old value.
  if (errno != 0 || end == nullptr || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

// A value such as "--headless" or "-h" is the next flag, not the value the flag before it was missing.
// "-1" is a negative number, refused by the number's own check with a message that says why.
bool LooksLikeAFlag(const std::string& text) {
  // A lone "-" is too short to count as a flag and is taken as a value.
  return text.size() >= 2 && text[0] == '-' && !(text[1] >= '0' && text[1] <= '9');
}

// The player's options, one line each: name, values and default.
std::string OptionsText() {
  // The list is built from GameOptions::All(), so an option added there shows up in the help
  // without an edit here.
  std::string text = "options (--option NAME=VALUE; the default first in brackets):\n";
  for (const OptionInfo& option : GameOptions::All())
    text += "  " + std::string(option.name) + " [" + option.defaultValue +
            "]: " + GameOptions::ValuesText(option) + "\n";
  return text;
}

}  // namespace

// The flags and their defaults are written out by hand, so a change in ParseOptions or in the
// Options defaults has to be repeated here.
std::string UsageText() {
  return "usage: touchline [options]\n"
         "  --headless        run the game loop without a window\n"
         "  --autoplay MODE   let the built-in virtual user play: quick (one match) or cup\n"
         "  --player KIND     how the virtual user plays: expert (the default) or casual (a thumb on a\n"
         "                    phone: a quarter of a second late, shooting from the box)\n"
         "  --frames N        stop after N frames (N >= 0)\n"
         "  --seed N          seed of the random generator (0 to 4294967295)\n"
         "  --data-dir DIR    folder of the saved settings and cup (default: the user's data folder)\n"
         "  --screen WxH      screen size in pixels (default 1920x1080)\n"
         "  --screenshot FILE render one frame to a PNG file and exit\n"
         "  --window WxH      size of the desktop window in pixels (default 1280x720)\n"
         "  --fullscreen      play full screen\n"
         "  --scene NAME      start in the scene NAME (a developer aid; the game starts with the splash)\n"
         "  --no-ads          show no advert visuals\n"
         "  --quick-halves    fast halves: 2701 frames of live play each, 45 s at 60 frames a second\n"
         "  --record-sound FILE  with --headless, write the run's mixed sound to a WAV file\n"
         "  --verbose         print the window's log on the terminal (it is always in touchline.log in the\n"
         "                    data folder)\n"
         "  --option NAME=VALUE  set one of the player's options for this run, without saving it\n"
         "                    (repeatable; the options and their values are listed below)\n"
         "  --help            show this text\n" +
         OptionsText();
}

// A flag given twice keeps its last value, except --option, which collects them. No arguments give
// the plain defaults. --help does not stop the walk, so a bad flag after it is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    // This refers to the argument itself, so it still names the flag after value() has moved i on.
    const std::string& flag = args[i];
    std::string text;
    // The value after a flag; a missing one and one that is itself a flag are both refused.
    std::string error;
    // On success i moves to the value, so the loop does not read it as the next flag. On failure i
    // stays, and error is filled only when the next argument looked like a flag.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      if (LooksLikeAFlag(args[i + 1])) {
        error = flag + " needs a value, not the option " + Quoted(args[i + 1]);
        // A folder called "-shots" can be given as "./-shots", which names the same place but does
        // not start with a dash.
        if (flag == "--data-dir" || flag == "--screenshot")
          error += " (a name that starts with '-' is written " + Quoted("./" + args[i + 1]) + ")";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Used once value() has failed or given an empty text. The more exact error from value() wins;
    // otherwise the flag's own message is used.
    auto missing = [&](const std::string& message) {
      return ParseResult{std::nullopt, error.empty() ? message : error};
    };
    int64_t number = 0;
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--autoplay") {
      if (!value(text)) return missing("--autoplay needs what to play: quick or cup");
      if (text == "quick")
        options.autoplay = AutoplayMode::Quick;
      else if (text == "cup")
        options.autoplay = AutoplayMode::Cup;
      else
        return {std::nullopt, "--autoplay takes quick or cup, not " + Quoted(text)};
    } else if (flag == "--player") {
      if (!value(text)) return missing("--player needs how the virtual user plays: expert or casual");
      if (text == "expert")
        options.player = VirtualPlayer::Expert;
      else if (text == "casual")
        options.player = VirtualPlayer::Casual;
      else
        return {std::nullopt, "--player takes expert or casual, not " + Quoted(text)};
    } else if (flag == "--fullscreen") {
      options.fullscreen = true;
    } else if (flag == "--window") {
      if (!value(text)) return missing("--window needs a size such as 1280x720");
      const size_t x = text.find('x');
      int64_t w = 0, h = 0;
      // The test for npos must come first, as npos + 1 wraps to 0. The split is at the first 'x',
      // so "1280x720x2" leaves "720x2", which ParseInteger refuses, as it does the empty height of
      // "1280x".
      if (x == std::string::npos || !ParseInteger(text.substr(0, x), 320, 16384, w) ||
          !ParseInteger(text.substr(x + 1), 200, 16384, h))
        return {std::nullopt,
                "--window takes WIDTHxHEIGHT in pixels (320x200 to 16384x16384), not " + Quoted(text)};
      // Both sizes are at most 16384 here, so the narrowing to int loses nothing.
      options.windowWidth = static_cast<int>(w);
      options.windowHeight = static_cast<int>(h);
    } else if (flag == "--scene") {
      // An empty name is refused because an empty scene in Options stands for the usual first
      // scene.
      if (!value(text) || text.empty()) return missing("--scene needs the name of a scene");
      options.scene = text;
    } else if (flag == "--no-ads") {
      options.noAds = true;
    } else if (flag == "--quick-halves") {
      options.quickHalves = true;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else if (flag == "--record-sound") {
      if (!value(text) || text.empty()) return missing("--record-sound needs a file name");
      // main checks that --headless is given too; it cannot be checked here, as it may still
      // follow.
      options.recordSound = text;
    } else if (flag == "--option") {
      if (!value(text)) return missing("--option needs NAME=VALUE, such as difficulty=hard");
      // Only the first '=' splits, so any later one belongs to the value: "difficulty=hard" gives
      // "difficulty" and "hard".
      const size_t equals = text.find('=');
      if (equals == std::string::npos)
        return {std::nullopt, "--option takes NAME=VALUE, such as difficulty=hard, not " + Quoted(text)};
      const std::string name = text.substr(0, equals), setting = text.substr(equals + 1);
      // Check answers with an empty text when name and value are fine, and with the complaint
      // otherwise. Checking here stops a bad option before the game starts.
      const std::string wrong = GameOptions::Check(name, setting);
      if (!wrong.empty()) return {std::nullopt, "--option: " + wrong};
      // Repeats are kept in the order given, and main applies them in that order.
      options.gameOptions.emplace_back(name, setting);
    } else if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--frames") {
      if (!value(text)) return missing("--frames needs a number of frames");
      // 0 is a real limit, unlike the default of -1, which means none was asked for.
      if (!ParseInteger(text, 0, std::numeric_limits<int64_t>::max(), number))
        return {std::nullopt, "--frames takes a whole number of frames, 0 or more, not " + Quoted(text)};
      options.frames = number;
    } else if (flag == "--seed") {
      if (!value(text)) return missing("--seed needs a number");
      // The upper limit makes the cast to uint32_t exact: 4294967295 fits and 4294967296 is
      // refused.
      if (!ParseInteger(text, 0, std::numeric_limits<uint32_t>::max(), number))
        return {std::nullopt, "--seed takes a whole number from 0 to 4294967295, not " + Quoted(text)};
      options.seed = static_cast<uint32_t>(number);
    } else if (flag == "--data-dir") {
      // An empty folder is refused because an empty dataDir means the default one.
      if (!value(text) || text.empty()) return missing("--data-dir needs a folder");
      options.dataDir = text;
    } else if (flag == "--screenshot") {
      if (!value(text) || text.empty()) return missing("--screenshot needs a file name");
      options.screenshot = text;
    } else if (flag == "--screen") {
      if (!value(text)) return missing("--screen needs a size such as 1280x720");
      const size_t x = text.find('x');
      int64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInteger(text.substr(0, x), 160, 16384, w) ||
          !ParseInteger(text.substr(x + 1), 120, 16384, h))
        return {std::nullopt,
                "--screen takes WIDTHxHEIGHT in pixels (160x120 to 16384x16384), not " + Quoted(text)};
      // main gives this size to the headless engine; a windowed run takes its size from --window
      // instead.
      options.screenWidth = static_cast<int>(w);
      options.screenHeight = static_cast<int>(h);
    } else {
      // Stray words end up here too, and so does "--seed=5", since a value has to be a separate
      // argument.
      return {std::nullopt, "unknown option " + Quoted(flag) + " (see --help)"};
    }
  }
  return {options, ""};
}

}  // namespace tl
