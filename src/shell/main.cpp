// The touchline program: parses the command line, then plays in a window when there is a display,
// or runs the same game loop headless (tests, the demo, machines without a screen).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/canvas.h"
#include "content/game_scenes.h"
#include "match/game_options.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/audio_mix.h"
#include "platform/audio_synth.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "shell/game_loop.h"
#include "shell/options.h"
#include "shell/sdl_app.h"

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Frames the virtual user gets for one match before its run counts as stalled. The clock runs only
// while play is live: a quick half is 2701 frames of it (45 s at 60 frames a second), a full half
// about 17 600 (a game second every 0.1 s, rounded up to whole frames: about five minutes); the
// stoppages and the break between the halves come on top.
constexpr int64_t kAutoplayFramesPerQuickMatch = 60 * 60 * 5;
constexpr int64_t kAutoplayFramesPerMatch = 60 * 60 * 100;
constexpr int64_t kCupMatches = 7;

// The virtual user plays until its run is over, printing each event line as it comes.
int RunAutoplay(tl::HeadlessRunner& runner, const tl::Options& options) {
  tl::Engine& engine = runner.engine();
  // Under the assisted and manual switching options the virtual user steers the marked player.
  const tl::OptionValues given = tl::GameOptions::Parse(tl::GameOptions::thisRun());
  const bool followsMarker = given.switching != tl::Switching::Nearest;
  tl::VirtualUser user(engine, *options.autoplay, options.seed, options.player, followsMarker);
  user.SetFloatingStick(given.floatingStick);
  const int64_t perMatch = options.quickHalves ? kAutoplayFramesPerQuickMatch : kAutoplayFramesPerMatch;
  const int64_t limit = options.frames >= 0
                            ? options.frames
                            : perMatch * (*options.autoplay == tl::AutoplayMode::Cup ? kCupMatches + 1 : 1);
  size_t printed = 0;
  int64_t frames = 0;
  for (; frames < limit && !user.finished() && !engine.application().quitRequested(); ++frames) {
    user.BeforeFrame();
    runner.Step();
    tl::PrintAutoplayLines(user, printed, stdout);
    std::fflush(stdout);
  }
  engine.store().Save();
  if (user.finished()) return 0;
  if (options.frames >= 0) {
    std::printf("touchline: stopped after %lld frames, as asked; %s\n", static_cast<long long>(frames),
                user.Summary().c_str());
    return 0;
  }
  std::fprintf(stderr, "touchline: the virtual user did not finish within %lld frames (in scene \"%s\")\n",
               static_cast<long long>(frames), engine.sceneManager().activeSceneName().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) makes a write past it fail with an error the store reports as
  // "cannot be saved", instead of ending the game with SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const tl::ParseResult parsed = tl::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "touchline: %s\n", parsed.error.c_str());
    return 2;
  }
  tl::Options options = *parsed.options;
  if (options.help) {
    std::fputs(tl::UsageText().c_str(), stdout);
    return 0;
  }

  if (!options.recordSound.empty() && !options.headless) {
    std::fprintf(stderr, "touchline: --record-sound records a headless run: add --headless\n");
    return 2;
  }
  // This run's options lie over the stored ones from the first match on; they are never saved.
  for (const auto& [name, value] : options.gameOptions) tl::GameOptions::SetForThisRun(name, value);

  if (!options.headless && HasDisplay()) {
    tl::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.seed = options.seed;
    window.dataDir = options.dataDir;
    window.noAds = options.noAds;
    window.screenshot = options.screenshot;
    window.scene = options.scene;
    window.quickHalves = options.quickHalves;
    window.autoplay = options.autoplay;
    window.player = options.player;
    window.frames = options.frames;
    window.verbose = options.verbose;
    return tl::RunWindowed(window);
  }
  if (args.empty()) {
    // Nothing asked and nowhere to draw: show the game playing itself.
    std::fprintf(
        stderr,
        "touchline: no display found; running the demo: --headless --autoplay quick --quick-halves\n");
    options.headless = true;
    options.autoplay = tl::AutoplayMode::Quick;
    options.quickHalves = true;
  }
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "touchline: --screenshot draws with the window, which needs a display (%s)\n",
                 options.headless ? "not with --headless" : "none was found");
    return 2;
  }

  tl::EngineConfig config;
  config.seed = options.seed;
  config.dataDir = options.dataDir.empty() ? tl::DefaultDataDir() : options.dataDir;
  config.screenWidth = options.screenWidth;
  config.screenHeight = options.screenHeight;
  config.echoLog = true;

  if (!options.headless) std::fprintf(stderr, "touchline: no display found; running the game headless\n");

  // Nothing is drawn: the art keeps its names and sizes, and no pixel of it is painted. Nothing is
  // heard either, unless the sound is recorded: the clips keep their lengths and no samples.
  tl::Canvas::SetPaintingEnabled(false);
  tl::AudioSynth::SetMakingSamples(!options.recordSound.empty());
  tl::HeadlessRunner runner(config);
  tl::Engine& engine = runner.engine();
  tl::MixingAudioBackend* recorder = nullptr;
  if (!options.recordSound.empty()) {
    auto mix = std::make_unique<tl::MixingAudioBackend>();
    recorder = mix.get();
    engine.audio().SetBackend(std::move(mix));
  }
  if (options.noAds) engine.ads().SetVisualsEnabled(false);
  tl::RegisterGameScenes(engine.sceneManager(), tl::ContentSettings{options.quickHalves});
  if (!engine.sceneManager().LoadNow(options.scene.empty() ? tl::FirstSceneName() : options.scene)) {
    std::fprintf(stderr, "touchline: there is no scene \"%s\"\n", options.scene.c_str());
    return 2;
  }

  int result = 0;
  if (options.autoplay) {
    result = RunAutoplay(runner, options);
  } else {
    const int64_t frames = options.frames >= 0 ? options.frames : 600;
    for (int64_t i = 0; i < frames && !engine.application().quitRequested(); ++i) runner.Step();
    std::printf("touchline: ran %lld frames headless in scene \"%s\"\n", static_cast<long long>(frames),
                engine.sceneManager().activeSceneName().c_str());
    engine.store().Save();
  }
  if (recorder != nullptr) {
    // The mix is made as the sounds come and go; the last stretch is mixed here.
    recorder->RenderUntil(engine.time().unscaledTime);
    if (!recorder->WriteWav(options.recordSound)) {
      std::fprintf(stderr, "touchline: cannot write the sound to %s\n", options.recordSound.c_str());
      return 1;
    }
  }
  return result;
}
