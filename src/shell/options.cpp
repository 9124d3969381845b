#include "shell/options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace tl {

namespace {

bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: touchline [options]\n"
         "  --headless        run the game loop without a window\n"
         "  --autoplay        let the built-in virtual user play\n"
         "  --frames N        stop after N frames (N >= 0)\n"
         "  --seed N          seed of the random generator (0 to 4294967295)\n"
         "  --data-dir DIR    folder of the saved settings and cup (default: the user's data folder)\n"
         "  --screen WxH      screen size in pixels (default 1920x1080)\n"
         "  --screenshot FILE render one frame to a PNG file and exit\n"
         "  --no-ads          show no advert visuals\n"
         "  --help            show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    int64_t number = 0;
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--no-ads") {
      options.noAds = true;
    } else if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--frames") {
      if (!value(text)) return {std::nullopt, "--frames needs a number of frames"};
      if (!ParseInteger(text, 0, std::numeric_limits<int64_t>::max(), number))
        return {std::nullopt, "--frames takes a whole number of frames, 0 or more, not \"" + text + "\""};
      options.frames = number;
    } else if (flag == "--seed") {
      if (!value(text)) return {std::nullopt, "--seed needs a number"};
      if (!ParseInteger(text, 0, std::numeric_limits<uint32_t>::max(), number))
        return {std::nullopt, "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\""};
      options.seed = static_cast<uint32_t>(number);
    } else if (flag == "--data-dir") {
      if (!value(text) || text.empty()) return {std::nullopt, "--data-dir needs a folder"};
      options.dataDir = text;
    } else if (flag == "--screenshot") {
      if (!value(text) || text.empty()) return {std::nullopt, "--screenshot needs a file name"};
      options.screenshot = text;
    } else if (flag == "--screen") {
      if (!value(text)) return {std::nullopt, "--screen needs a size such as 1280x720"};
      const size_t x = text.find('x');
      int64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInteger(text.substr(0, x), 160, 16384, w) ||
          !ParseInteger(text.substr(x + 1), 120, 16384, h))
        return {std::nullopt,
                "--screen takes WIDTHxHEIGHT in pixels (160x120 to 16384x16384), not \"" + text + "\""};
      options.screenWidth = static_cast<int>(w);
      options.screenHeight = static_cast<int>(h);
    } else {
      return {std::nullopt, "unknown option \"" + flag + "\" (see --help)"};
    }
  }
  return {options, ""};
}

}  // namespace tl
