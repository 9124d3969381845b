// The command line: the input is the arguments, split at NUL bytes. Every parse must either give
// options within the ranges the usage text promises or say what was wrong, and never both.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/options.h"

namespace {

void Require(bool holds, const char* what, const std::vector<std::string>& args) {
  if (holds) return;
  std::fprintf(stderr, "command line: %s for", what);
  for (const std::string& arg : args) std::fprintf(stderr, " [%s]", arg.c_str());
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  if (size == 0) args.clear();
  const tl::ParseResult parsed = tl::ParseOptions(args);
  Require(parsed.options.has_value() != !parsed.error.empty(), "options and an error together, or neither",
          args);
  if (!parsed.options) return 0;
  const tl::Options& o = *parsed.options;
  Require(o.windowWidth >= 320 && o.windowWidth <= 16384 && o.windowHeight >= 200 && o.windowHeight <= 16384,
          "a window size out of range", args);
  Require(o.screenWidth >= 160 && o.screenWidth <= 16384 && o.screenHeight >= 120 && o.screenHeight <= 16384,
          "a screen size out of range", args);
  Require(o.frames >= -1, "a negative number of frames", args);
  // A parse is a pure function of the arguments.
  const tl::ParseResult again = tl::ParseOptions(args);
  Require(again.options.has_value() && again.options->seed == o.seed && again.options->frames == o.frames &&
              again.options->dataDir == o.dataDir && again.options->screenshot == o.screenshot,
          "a second parse that differs", args);
  return 0;
}
