#include "shell/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <optional>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/game_options.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"
#include "shell/focus_pause.h"
#include "shell/font.h"
#include "shell/game_loop.h"
#include "shell/gl_window.h"
#include "shell/png_writer.h"
#include "shell/render_quality.h"
#include "shell/renderer.h"
#include "shell/sdl_audio.h"

namespace tl {

namespace {

constexpr float kMaxDrawSeconds = 0.25f;        // the renderer's easing never jumps further
constexpr int kMouseFinger = 0;                 // the mouse is finger 0
constexpr int kFrameHistory = 120;              // frames in the developer overlay
constexpr int64_t kScreenshotDrawnFrames = 12;  // frames drawn before a screenshot is taken

int Fail(const char* step, const std::string& why) {
  std::fprintf(stderr, "touchline: %s failed: %s\n", step, why.c_str());
  return 1;
}

// SDL's finger ids are large and arbitrary; the game sees small ones from 1 up.
class FingerIds {
 public:
  int Down(SDL_FingerID id) {
    int next = 1;
    while (std::any_of(ids_.begin(), ids_.end(), [&](const auto& kv) { return kv.second == next; })) ++next;
    ids_[id] = next;
    return next;
  }
  int Find(SDL_FingerID id) const {
    const auto it = ids_.find(id);
    return it == ids_.end() ? -1 : it->second;
  }
  void Up(SDL_FingerID id) { ids_.erase(id); }
  void Clear() { ids_.clear(); }

 private:
  std::map<SDL_FingerID, int> ids_;
};

// One frame's timing for the F3 overlay: the whole frame and the share spent in the game.
struct FrameTimes {
  std::array<float, kFrameHistory> total{};
  std::array<float, kFrameHistory> logic{};
  int count = 0;
  void Add(float totalMs, float logicMs) {
    total[count % kFrameHistory] = totalMs;
    logic[count % kFrameHistory] = logicMs;
    ++count;
  }
  std::string Text() const {
    const int n = std::min(count, kFrameHistory);
    if (n == 0) return "";
    const float sum = std::accumulate(total.begin(), total.begin() + n, 0.0f);
    const float logicSum = std::accumulate(logic.begin(), logic.begin() + n, 0.0f);
    const float worst = *std::max_element(total.begin(), total.begin() + n);
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps   frame %.2f ms (worst %.2f)   game %.2f ms",
                  1000.0f * n / sum, sum / n, worst, logicSum / n);
    return line;
  }
};

}  // namespace

int KeyFromSdl(int sdlKey) {
  KeyCode k = KeyCode::None;
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
    k = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
  } else if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
    k = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
  } else if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
    k = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
  } else {
    switch (sdlKey) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:  // the Android back key
        k = KeyCode::Escape;
        break;
      case SDLK_RETURN:
        k = KeyCode::Return;
        break;
      case SDLK_SPACE:
        k = KeyCode::Space;
        break;
      case SDLK_BACKSPACE:
        k = KeyCode::Backspace;
        break;
      case SDLK_TAB:
        k = KeyCode::Tab;
        break;
      case SDLK_LSHIFT:
        k = KeyCode::LeftShift;
        break;
      case SDLK_RSHIFT:
        k = KeyCode::RightShift;
        break;
      case SDLK_LCTRL:
        k = KeyCode::LeftControl;
        break;
      case SDLK_RCTRL:
        k = KeyCode::RightControl;
        break;
      case SDLK_UP:
        k = KeyCode::UpArrow;
        break;
      case SDLK_DOWN:
        k = KeyCode::DownArrow;
        break;
      case SDLK_LEFT:
        k = KeyCode::LeftArrow;
        break;
      case SDLK_RIGHT:
        k = KeyCode::RightArrow;
        break;
      default:
        break;
    }
  }
  return static_cast<int>(k);
}

// [SECTION] The engine and its services
EngineConfig WindowEngineConfig(const WindowOptions& options, int drawW, int drawH) {
  EngineConfig config;
  config.seed = options.seed;
  config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  config.screenWidth = drawW;
  config.screenHeight = drawH;
  config.echoLog = options.verbose;
  config.logFile = (std::filesystem::path(config.dataDir) / kLogFileName).string();
  return config;
}

namespace {

std::unique_ptr<Engine> MakeEngine(const WindowOptions& options, const Font& font, int drawW, int drawH) {
  auto engine = std::make_unique<Engine>(WindowEngineConfig(options, drawW, drawH));
  engine->screen().SetTextMeasure(
      [&font](const std::string& text, int size) { return font.Measure(text, size); });
  if (options.noAds) engine->ads().SetVisualsEnabled(false);
  // A screenshot run opens no links and makes no sound.
  if (options.screenshot.empty()) {
    engine->application().SetLauncher(Application::SystemLauncher());
    std::string audioError;
    if (auto audio = SdlAudioBackend::Open(&audioError)) {
      engine->audio().SetBackend(std::move(audio));
    } else {
      engine->log().Warning("No sound device (" + audioError + "); the game runs silent");
    }
  }
  RegisterGameScenes(engine->sceneManager(), ContentSettings{options.quickHalves});
  return engine;
}

// [SECTION] The loop: events, one engine frame, one rendered frame
class WindowLoop {
 public:
  WindowLoop(const WindowOptions& options, GlWindow& window, Renderer& renderer, Engine& engine, int drawW,
             int drawH)
      : options_(options),
        window_(window),
        renderer_(renderer),
        engine_(engine),
        drawW_(drawW),
        drawH_(drawH),
        screenshotRun_(!options.screenshot.empty()),
        screenshotFrames_(options.frames > 0 ? options.frames : 1),
        frameLimit_(options.screenshot.empty() ? options.frames : -1),
        // The virtual user, when asked, plays through the same touches a person's mouse makes.
        user_(options.autoplay
                  ? std::make_unique<VirtualUser>(
                        engine, *options.autoplay, options.seed, options.player,
                        GameOptions::Parse(GameOptions::thisRun()).switching != Switching::Nearest)
                  : nullptr),
        game_(engine, user_.get()) {
    if (user_) user_->SetFloatingStick(GameOptions::Parse(GameOptions::thisRun()).floatingStick);
  }

  // Runs until the player quits (or the screenshot is written); the process exit code.
  int Run() {
    last_ = SDL_GetPerformanceCounter();
    while (running_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) Handle(e);
      const Uint64 now = SDL_GetPerformanceCounter();
      const float logicMs = Step(FrameSeconds(now));
      Draw();
      times_.Add(Milliseconds(SDL_GetPerformanceCounter() - now), logicMs);
      if (engine_.application().quitRequested()) running_ = false;
      if (frameLimit_ >= 0 && game_.framesRun() >= frameLimit_) {
        std::printf("touchline: stopped after %lld frames, as asked\n",
                    static_cast<long long>(game_.framesRun()));
        running_ = false;
      }
    }
    // Nothing the player did is lost when the window closes.
    engine_.store().Save();
    return result_;
  }

 private:
  float Milliseconds(Uint64 ticks) const {
    return static_cast<float>(static_cast<double>(ticks) / frequency_ * 1000.0);
  }

  // Real seconds since the last drawn frame.
  double FrameSeconds(Uint64 now) {
    const double seconds = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return seconds;
  }

  // A mouse position in the window as a touch in drawn pixels, which count from the bottom left.
  Vector2 ToPixels(float wx, float wy) const {
    int ww = 1, wh = 1;
    window_.WindowSize(&ww, &wh);
    const float sx = static_cast<float>(drawW_) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(drawH_) / static_cast<float>(std::max(wh, 1));
    return Vector2(wx * sx, static_cast<float>(drawH_) - wy * sy);
  }
  // A finger's place (0..1 from the top left) in drawn pixels from the bottom left.
  Vector2 FingerPixels(const SDL_TouchFingerEvent& f) const {
    return Vector2(f.x * static_cast<float>(drawW_), (1.0f - f.y) * static_cast<float>(drawH_));
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_WINDOWEVENT:
        HandleWindow(e.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        HandleMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
          engine_.input().TouchMove(kMouseFinger,
                                    ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        HandleFinger(e.tfinger, e.type);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(e.key, e.type == SDL_KEYDOWN);
        break;
      default:
        break;
    }
  }

  void HandleWindow(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST || w.event == SDL_WINDOWEVENT_MINIMIZED) {
      engine_.input().ReleaseAll();
      fingers_.Clear();
      mouseDown_ = false;
      PauseForFocusLoss(engine_);
    } else if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      window_.DrawableSize(&drawW_, &drawH_);
      engine_.screen().SetSize(drawW_, drawH_);
    }
  }

  // The left button is finger 0. A tap on the house advert closes it and reaches nothing else.
  void HandleMouseButton(const SDL_MouseButtonEvent& b, bool down) {
    if (b.button != SDL_BUTTON_LEFT || b.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 at = ToPixels(static_cast<float>(b.x), static_cast<float>(b.y));
    if (down) {
      if (engine_.ads().interstitialShowing()) {
        engine_.ads().DismissInterstitial();
        swallowTouch_ = true;
        return;
      }
      mouseDown_ = true;
      engine_.input().TouchDown(kMouseFinger, at);
      return;
    }
    if (swallowTouch_) {
      swallowTouch_ = false;
      return;
    }
    if (mouseDown_) engine_.input().TouchUp(kMouseFinger, at);
    mouseDown_ = false;
  }

  void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    Input& input = engine_.input();
    if (type == SDL_FINGERDOWN) {
      if (engine_.ads().interstitialShowing()) {
        engine_.ads().DismissInterstitial();
        return;
      }
      input.TouchDown(fingers_.Down(f.fingerId), FingerPixels(f));
      return;
    }
    const int id = fingers_.Find(f.fingerId);
    if (id < 0) return;
    if (type == SDL_FINGERMOTION) {
      input.TouchMove(id, FingerPixels(f));
    } else {
      input.TouchUp(id, FingerPixels(f));
      fingers_.Up(f.fingerId);
    }
  }

  // F3 also shows or hides the developer overlay.
  void HandleKey(const SDL_KeyboardEvent& k, bool down) {
    if (k.repeat) return;
    const auto key = static_cast<KeyCode>(KeyFromSdl(k.keysym.sym));
    if (key == KeyCode::None) return;
    if (down) {
      if (key == KeyCode::F3) overlay_ = !overlay_;
      engine_.input().PressKey(key);
    } else {
      engine_.input().ReleaseKey(key);
    }
  }

  // The fixed game frames that the real time since the last drawn frame asks for (a screenshot
  // run or a run of so many frames: exactly one a drawn frame), with the virtual user's touches before each;
  // the milliseconds they took.
  float Step(double realSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (screenshotRun_)
      game_.StepOne();
    else if (frameLimit_ >= 0)
      // A run of so many frames (--frames): one a drawn frame, as a screenshot run, to the last.
      game_.StepOne();
    else
      game_.Step(realSeconds);
    if (user_) PrintAutoplayLines(*user_, printed_, stdout);
    lastDt_ = screenshotRun_ ? static_cast<float>(FixedStep::kFrameSeconds)
                             : std::min(static_cast<float>(realSeconds), kMaxDrawSeconds);
    return Milliseconds(SDL_GetPerformanceCounter() - start);
  }

  // A screenshot run draws only its last frames (enough for the poses to settle): the picture is
  // the same and a long run takes seconds instead of minutes on a software GL.
  void Draw() {
    renderer_.SetOverlay(overlay_ ? times_.Text() : std::string());
    const bool draw = !screenshotRun_ || frame_ + kScreenshotDrawnFrames >= screenshotFrames_;
    // The player's quality, or the one picked from the match frames drawn so far (a screenshot is
    // drawn at the best, the same picture on every machine).
    const std::optional<RenderQuality> chosen = QualityOf(GameOptions::current().quality);
    const bool measured = draw && !chosen && !screenshotRun_;
    renderer_.SetQuality(chosen ? *chosen : screenshotRun_ ? RenderQuality::High : autoQuality_.quality());
    const Uint64 start = SDL_GetPerformanceCounter();
    if (draw) renderer_.Render(engine_, drawW_, drawH_, lastDt_);
    ++frame_;
    if (screenshotRun_ && frame_ >= screenshotFrames_) {
      std::string writeError;
      if (!WritePng(options_.screenshot, drawW_, drawH_, renderer_.ReadPixels(drawW_, drawH_), &writeError))
        result_ = Fail("writing the screenshot", writeError);
      running_ = false;
    }
    if (draw) window_.Swap();
    if (measured && renderer_.drewStadium() &&
        autoQuality_.Measure(Milliseconds(SDL_GetPerformanceCounter() - start)))
      engine_.log().Info(std::string("the picture's quality steps down to ") +
                         NameOf(autoQuality_.quality()) + ": the match frames took too long");
  }

  const WindowOptions& options_;
  GlWindow& window_;
  Renderer& renderer_;
  Engine& engine_;
  int drawW_, drawH_;  // pixels GL draws
  const bool screenshotRun_;
  AutoQuality autoQuality_;
  const int64_t screenshotFrames_;
  const int64_t frameLimit_;  // game frames the run stops after (--frames), or -1 for none
  std::unique_ptr<VirtualUser> user_;
  GameLoop game_;       // after the virtual user, which it drives
  size_t printed_ = 0;  // the virtual user's event lines printed so far
  FingerIds fingers_;
  FrameTimes times_;
  bool overlay_ = false, mouseDown_ = false, swallowTouch_ = false, running_ = true;
  int64_t frame_ = 0;
  float lastDt_ = 0.0f;
  Uint64 last_ = 0;
  const double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  int result_ = 0;
};

}  // namespace

int RunWindowed(const WindowOptions& options) {
  // [SECTION] Window and GL context, then what draws in it
  GlWindow window;
  std::string error;
  if (!window.Open(options.width, options.height, options.fullscreen, !options.screenshot.empty(), &error)) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string display = wayland != nullptr && *wayland != '\0' ? wayland : x11 != nullptr ? x11 : "";
    std::fprintf(stderr,
                 "touchline: cannot open a window on the display \"%s\" (%s); --headless runs without one\n",
                 display.c_str(), error.c_str());
    return 1;
  }
  Font font;
  if (!font.Load(Font::DefaultPaths(), &error)) return Fail("loading the font", error);
  Renderer renderer;
  if (!renderer.Init(font, &error)) return Fail("setting up the renderer", error);

  int drawW = options.width, drawH = options.height;
  window.DrawableSize(&drawW, &drawH);
  const std::unique_ptr<Engine> engine = MakeEngine(options, font, drawW, drawH);
  if (!engine->sceneManager().LoadNow(options.scene.empty() ? FirstSceneName() : options.scene)) {
    std::fprintf(stderr, "touchline: there is no scene \"%s\"\n", options.scene.c_str());
    return 2;
  }
  return WindowLoop(options, window, renderer, *engine, drawW, drawH).Run();
}

}  // namespace tl
