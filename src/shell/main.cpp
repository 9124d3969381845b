// The touchline program: parses the command line, opens the store, registers the scenes and runs
// the game loop, headless for now.
#include <cstdio>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "shell/options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const tl::ParseResult parsed = tl::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "touchline: %s\n", parsed.error.c_str());
    return 2;
  }
  const tl::Options& options = *parsed.options;
  if (options.help) {
    std::fputs(tl::UsageText().c_str(), stdout);
    return 0;
  }

  tl::EngineConfig config;
  config.seed = options.seed;
  config.dataDir = options.dataDir.empty() ? tl::DefaultDataDir() : options.dataDir;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.echoLog = true;

  if (!options.headless)
    std::fprintf(stderr, "touchline: this build has no window yet; running the game headless\n");

  tl::HeadlessRunner runner(config);
  tl::Engine& engine = runner.engine();
  if (options.noAds) engine.ads().SetVisualsEnabled(false);
  tl::RegisterGameScenes(engine.sceneManager());
  engine.sceneManager().LoadNow(tl::FirstSceneName());

  const int64_t frames = options.frames >= 0 ? options.frames : 600;
  for (int64_t i = 0; i < frames && !engine.application().quitRequested(); ++i) runner.Step();
  std::printf("touchline: ran %lld frames headless in scene \"%s\"\n", static_cast<long long>(frames),
              engine.sceneManager().activeSceneName().c_str());
  return 0;
}
