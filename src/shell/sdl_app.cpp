#include "shell/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"
#include "shell/focus_pause.h"
#include "shell/font.h"
#include "shell/gl_window.h"
#include "shell/png_writer.h"
#include "shell/renderer.h"
#include "shell/sdl_audio.h"

namespace tl {

namespace {

constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;  // fixed step of a screenshot run
constexpr float kMaxFrameSeconds = 0.25f;                // a stall is not replayed as a jump
constexpr int kMouseFinger = 0;                          // the mouse is finger 0
constexpr int kFrameHistory = 120;                       // frames in the developer overlay
constexpr int64_t kScreenshotDrawnFrames = 12;           // frames drawn before a screenshot is taken
constexpr float kInterstitialSeconds = 5.0f;             // a house advert closes by itself after this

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

int RunWindowed(const WindowOptions& options) {
  // [SECTION] Window and GL context
  GlWindow glWindow;
  std::string openError;
  if (!glWindow.Open(options.width, options.height, options.fullscreen, !options.screenshot.empty(),
                     &openError)) {
    std::fprintf(stderr, "touchline: %s\n", openError.c_str());
    return 1;
  }

  int result = 0;
  {
    Font font;
    std::string error;
    if (!font.Load(Font::DefaultPaths(), &error)) {
      result = Fail("loading the font", error);
    }
    Renderer renderer;
    if (result == 0 && !renderer.Init(font, &error)) result = Fail("setting up the renderer", error);

    if (result == 0) {
      // [SECTION] The engine and its services
      EngineConfig config;
      config.seed = options.seed;
      config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
      int drawW = options.width, drawH = options.height;
      glWindow.DrawableSize(&drawW, &drawH);
      config.screenWidth = drawW;
      config.screenHeight = drawH;
      config.echoLog = true;
      Engine engine(config);
      engine.screen().SetTextMeasure(
          [&font](const std::string& text, int size) { return font.Measure(text, size); });
      if (options.noAds) engine.ads().SetVisualsEnabled(false);
      const bool screenshotRun = !options.screenshot.empty();
      if (!screenshotRun) {
        engine.application().SetLauncher(Application::SystemLauncher());
        std::string audioError;
        if (auto audio = SdlAudioBackend::Open(&audioError)) {
          engine.audio().SetBackend(std::move(audio));
        } else {
          std::fprintf(stderr, "touchline: no sound device (%s); the game runs silent\n", audioError.c_str());
        }
      }
      RegisterGameScenes(engine.sceneManager(), ContentSettings{options.quickHalves});
      if (!engine.sceneManager().LoadNow(options.scene.empty() ? FirstSceneName() : options.scene)) {
        std::fprintf(stderr, "touchline: there is no scene \"%s\"\n", options.scene.c_str());
        return 2;
      }

      // The virtual user, when asked, plays through the same touches a person's mouse makes.
      std::unique_ptr<VirtualUser> user;
      if (options.autoplay) user = std::make_unique<VirtualUser>(engine, *options.autoplay, options.seed);
      size_t printed = 0;
      float advertShown = 0.0f;  // real seconds the interstitial has been up

      // [SECTION] The loop: events, one engine frame, one rendered frame
      FingerIds fingers;
      FrameTimes times;
      bool overlay = false, mouseDown = false, swallowTouch = false, running = true;
      const int64_t screenshotFrames = options.frames > 0 ? options.frames : 1;
      int64_t frame = 0;
      Uint64 last = SDL_GetPerformanceCounter();
      const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
      const auto toPixels = [&](float wx, float wy) {
        int ww = 1, wh = 1;
        glWindow.WindowSize(&ww, &wh);
        const float sx = static_cast<float>(drawW) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(drawH) / static_cast<float>(std::max(wh, 1));
        return Vector2(wx * sx, static_cast<float>(drawH) - wy * sy);  // touches are from the bottom left
      };
      while (running) {
        SDL_Event e;
        Input& input = engine.input();
        while (SDL_PollEvent(&e)) {
          switch (e.type) {
            case SDL_QUIT:
              running = false;
              break;
            case SDL_WINDOWEVENT:
              if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                  e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input.ReleaseAll();
                fingers.Clear();
                mouseDown = false;
                PauseForFocusLoss(engine);
              } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                glWindow.DrawableSize(&drawW, &drawH);
                engine.screen().SetSize(drawW, drawH);
              }
              break;
            case SDL_MOUSEBUTTONDOWN:
              if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
              if (engine.ads().interstitialShowing()) {  // a tap closes the house advert, nothing else
                engine.ads().DismissInterstitial();
                swallowTouch = true;
                break;
              }
              mouseDown = true;
              input.TouchDown(kMouseFinger,
                              toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
              break;
            case SDL_MOUSEMOTION:
              if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                input.TouchMove(kMouseFinger,
                                toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
              break;
            case SDL_MOUSEBUTTONUP:
              if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
              if (swallowTouch) {
                swallowTouch = false;
                break;
              }
              if (mouseDown)
                input.TouchUp(kMouseFinger,
                              toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
              mouseDown = false;
              break;
            case SDL_FINGERDOWN: {
              if (engine.ads().interstitialShowing()) {
                engine.ads().DismissInterstitial();
                break;
              }
              const int id = fingers.Down(e.tfinger.fingerId);
              input.TouchDown(id, Vector2(e.tfinger.x * drawW, (1.0f - e.tfinger.y) * drawH));
              break;
            }
            case SDL_FINGERMOTION:
              if (const int id = fingers.Find(e.tfinger.fingerId); id >= 0)
                input.TouchMove(id, Vector2(e.tfinger.x * drawW, (1.0f - e.tfinger.y) * drawH));
              break;
            case SDL_FINGERUP:
              if (const int id = fingers.Find(e.tfinger.fingerId); id >= 0) {
                input.TouchUp(id, Vector2(e.tfinger.x * drawW, (1.0f - e.tfinger.y) * drawH));
                fingers.Up(e.tfinger.fingerId);
              }
              break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
              if (e.key.repeat) break;
              const auto key = static_cast<KeyCode>(KeyFromSdl(e.key.keysym.sym));
              if (key == KeyCode::None) break;
              if (e.type == SDL_KEYDOWN) {
                if (key == KeyCode::F3) overlay = !overlay;
                input.PressKey(key);
              } else {
                input.ReleaseKey(key);
              }
              break;
            }
            default:
              break;
          }
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (screenshotRun) dt = kScreenshotFrameSeconds;
        dt = std::min(dt, kMaxFrameSeconds);
        const Uint64 logicStart = SDL_GetPerformanceCounter();
        // The house advert is the game's own: it never holds a player for longer than a few seconds.
        if (engine.ads().interstitialShowing()) {
          advertShown += dt;
          if (advertShown >= kInterstitialSeconds) engine.ads().DismissInterstitial();
        } else {
          advertShown = 0.0f;
        }
        if (user && !user->finished()) user->BeforeFrame();
        engine.Frame(dt);
        if (user)
          for (; printed < user->events().size(); ++printed)
            std::printf("%s\n", user->events()[printed].c_str());
        const float logicMs = static_cast<float>(
            static_cast<double>(SDL_GetPerformanceCounter() - logicStart) / frequency * 1000.0);
        renderer.SetOverlay(overlay ? times.Text() : std::string());
        // A screenshot run draws only its last frames (enough for the poses to settle): the picture
        // is the same and a long run takes seconds instead of minutes on a software GL.
        const bool draw = !screenshotRun || frame + kScreenshotDrawnFrames >= screenshotFrames;
        if (draw) renderer.Render(engine, drawW, drawH, dt);
        ++frame;
        if (screenshotRun && frame >= screenshotFrames) {
          std::string writeError;
          if (!WritePng(options.screenshot, drawW, drawH, renderer.ReadPixels(drawW, drawH), &writeError))
            result = Fail("writing the screenshot", writeError);
          running = false;
        }
        if (draw) glWindow.Swap();
        times.Add(
            static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency * 1000.0),
            logicMs);
        if (engine.application().quitRequested()) running = false;
      }
      // Nothing the player did is lost when the window closes.
      engine.store().Save();
    }
  }
  return result;
}

}  // namespace tl
