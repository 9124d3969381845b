// The game in a browser page: a WebGL2 canvas that fills the window, the engine stepped on the
// page's animation frames in the fixed 1/60 s game frames, the renderer, sound through Web Audio,
// the store in the browser's storage, and the page's touches, mouse and keys turned into the
// engine's touches and keys. The page's address may carry the program's own flags, as
// ?autoplay=quick&seed=3&quick-halves (index.html turns them into arguments).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/game_options.h"
#include "match/haptics.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "shell/focus_pause.h"
#include "shell/font.h"
#include "shell/game_loop.h"
#include "shell/options.h"
#include "shell/render_quality.h"
#include "shell/renderer.h"
#include "shell/web/web_audio.h"
#include "shell/web/web_store.h"
#include "shell/web/web_view.h"
#include "util/settings_fields.h"
#include "util/utility_log.h"

extern "C" {
void tl_page_line(const char* line);
void tl_page_first_frame();
void tl_page_portrait(int portrait);
void tl_page_pixels(const uint8_t* rgba, int width, int height);
void tl_page_stats(double frames, double gameMs, double drawMs);
void tl_page_vibrate(int milliseconds);
}

namespace tl {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseFinger = 0;           // the mouse is finger 0, as on the desktop
constexpr float kMaxDrawSeconds = 0.25f;  // the renderer's easing never jumps further
// A virtual user's run asked to go fast (?fast, for the tests) runs game frames for this long in
// each animation frame, then draws once.
constexpr double kFastMillisecondsPerDraw = 40.0;

class Page {
 public:
  Page(const Options& options, bool fast) : options_(options), fast_(fast) {}

  bool Start(std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;  // the renderer draws into its own multisampled target and blits it
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
      *error = "this browser cannot draw WebGL2";
      return false;
    }
    if (!font_.Load(Font::DefaultPaths(), error)) return false;
    if (!renderer_.Init(font_, error)) return false;
    Measure();

    EngineConfig config;
    config.seed = options_.seed;
    config.screenWidth = size_.width;
    config.screenHeight = size_.height;
    config.echoLog = true;
    engine_ = std::make_unique<Engine>(config);
    engine_->SetStore(OpenBrowserStore(engine_->log()));
    engine_->screen().SetTextMeasure(
        [this](const std::string& text, int size) { return font_.Measure(text, size); });
    if (options_.noAds) engine_->ads().SetVisualsEnabled(false);
    if (auto audio = WebAudioBackend::Open()) {
      audio_ = audio.get();
      engine_->audio().SetBackend(std::move(audio));
    } else {
      std::fprintf(stderr, "touchline: this browser has no Web Audio; the game runs silent\n");
    }
    RegisterGameScenes(engine_->sceneManager(), ContentSettings{options_.quickHalves});
    // The phone's vibration, where the browser offers it, for the haptics option.
    Haptics::SetDevice([](int milliseconds) { tl_page_vibrate(milliseconds); });
    if (!engine_->sceneManager().LoadNow(options_.scene.empty() ? FirstSceneName() : options_.scene)) {
      *error = "there is no scene \"" + options_.scene + "\"";
      return false;
    }
    if (options_.autoplay) {
      user_ = std::make_unique<VirtualUser>(*engine_, *options_.autoplay, options_.seed);
      user_->SetFloatingStick(GameOptions::Parse(GameOptions::thisRun()).floatingStick);
    }
    loop_ = std::make_unique<GameLoop>(*engine_, user_.get());
    Listen();
    emscripten_request_animation_frame_loop(&Page::OnAnimationFrame, this);
    return true;
  }

  void Back() {
    if (engine_) engine_->input().TapKey(KeyCode::Escape);
  }
  void AskForPixels() { pixelsAsked_ = true; }

  // What a person sees, for the tests that play by touch: the screen's pictures with their places in
  // CSS pixels from the top left (and whether a finger at their centre lands on them), the GUI's,
  // the scene, the ball and the user's players. JSON.
  std::string Describe() const {
    const Screen& screen = engine_->screen();
    const auto quote = [](const std::string& text) {
      std::string out = "\"";
      for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
      }
      return out + "\"";
    };
    const auto box = [this](const Rect& r) {  // screen pixels from the bottom left
      const double sx = static_cast<double>(size_.width) / size_.cssWidth;
      const double sy = static_cast<double>(size_.height) / size_.cssHeight;
      char text[160];
      std::snprintf(text, sizeof text, "\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f", r.x / sx,
                    (size_.height - r.yMax()) / sy, r.width / sx, r.height / sy);
      return std::string(text);
    };
    std::string out = "{\"scene\":" + quote(engine_->sceneManager().activeSceneName()) + ",\"images\":[";
    bool first = true;
    for (ScreenElement* element : screen.elements()) {
      auto* image = dynamic_cast<ScreenImage*>(element);
      if (image == nullptr || !image->visible() || !image->texture) continue;
      const Rect r = image->screenRect();
      const bool hit = screen.HitTest(r.center()) == image;
      out += std::string(first ? "" : ",") + "{\"name\":" + quote(image->texture->name()) + "," + box(r) +
             ",\"hit\":" + (hit ? "true" : "false") + "}";
      first = false;
    }
    out += "],\"gui\":[";
    first = true;
    for (const GuiCommand& command : engine_->gui().displayList()) {
      if (!command.texture) continue;
      out += std::string(first ? "" : ",") + "{\"name\":" + quote(command.texture->name()) + "," +
             box(screen.GuiToScreen(command.rect)) + "}";
      first = false;
    }
    out += "],\"players\":[";
    first = true;
    char at[96];
    for (GameObject* player : engine_->scene().FindAllWithTag(contract::tags::kUserPlayer)) {
      const Vector3 p = player->transform().position();
      std::snprintf(at, sizeof at, "%s[%.3f,%.3f,%.3f]", first ? "" : ",", p.x, p.y, p.z);
      out += at;
      first = false;
    }
    out += "]";
    if (GameObject* ball = engine_->scene().FindWithTag(contract::tags::kBall)) {
      const Vector3 p = ball->transform().position();
      std::snprintf(at, sizeof at, ",\"ball\":[%.3f,%.3f,%.3f]", p.x, p.y, p.z);
      out += at;
    }
    return out + "}";
  }

 private:
  // ---- the canvas --------------------------------------------------------------------------
  // Follows the window, the phone's turns and the pixel ratio (a window dragged to another
  // screen): asked again at every drawn frame, which costs a few property reads.
  void Measure() {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const CanvasSize size = CanvasSize::For(cssW, cssH, emscripten_get_device_pixel_ratio());
    if (size.width == size_.width && size.height == size_.height && size.cssWidth == size_.cssWidth &&
        size.cssHeight == size_.cssHeight)
      return;
    const bool wasPortrait = size_.portrait();
    size_ = size;
    emscripten_set_canvas_element_size(kCanvas, size_.width, size_.height);
    if (engine_) engine_->screen().SetSize(size_.width, size_.height);
    if (size_.portrait() != wasPortrait || !measured_) tl_page_portrait(size_.portrait() ? 1 : 0);
    measured_ = true;
    // Turned upright in the middle of a match: it waits, paused, behind the "turn your phone" screen.
    if (size_.portrait() && engine_) LetGo();
  }

  // What a phone call does: fingers lifted, live play paused, the store written.
  void LetGo() {
    engine_->input().ReleaseAll();
    fingers_.Clear();
    mouseDown_ = false;
    PauseForFocusLoss(*engine_);
    engine_->store().Save();
  }

  // ---- the frame -----------------------------------------------------------------------------
  static EM_BOOL OnAnimationFrame(double milliseconds, void* self) {
    static_cast<Page*>(self)->Frame(milliseconds / 1000.0);
    return EM_TRUE;
  }

  void Frame(double now) {
    const double seconds = started_ ? now - last_ : 0.0;
    last_ = now;
    started_ = true;
    Measure();
    const double gameStart = emscripten_get_now();
    if (!size_.portrait() && !hidden_) {
      if (fast()) {
        do loop_->StepOne();
        while (!user_->finished() && emscripten_get_now() - gameStart < kFastMillisecondsPerDraw);
      } else {
        loop_->Step(seconds);
      }
    }
    const double gameMs = emscripten_get_now() - gameStart;
    PrintEvents();
    if (audio_) audio_->Pump(now);
    // The player's quality, or the one picked from how often the page gets to draw a match (a
    // fast-played run fills its frames with play and is not measured).
    const std::optional<RenderQuality> chosen = QualityOf(GameOptions::current().quality);
    if (!chosen && !fast() && renderer_.drewStadium() && seconds > 0.0 &&
        autoQuality_.Measure(seconds * 1000.0))
      engine_->log().Info(std::string("the picture's quality steps down to ") +
                          NameOf(autoQuality_.quality()) + ": the match frames took too long");
    renderer_.SetQuality(chosen ? *chosen : autoQuality_.quality());
    const double drawStart = emscripten_get_now();
    renderer_.Render(*engine_, size_.width, size_.height,
                     std::min(static_cast<float>(seconds), kMaxDrawSeconds));
    if (pixelsAsked_) {
      pixelsAsked_ = false;
      const std::vector<uint8_t> pixels = renderer_.ReadPixels(size_.width, size_.height);
      tl_page_pixels(pixels.data(), size_.width, size_.height);
    }
    frames_ += 1.0;
    gameMsTotal_ += gameMs;
    drawMsTotal_ += emscripten_get_now() - drawStart;
    tl_page_stats(static_cast<double>(loop_->framesRun()), gameMsTotal_, drawMsTotal_);
    tl_page_first_frame();
  }

  bool fast() const { return fast_ && user_ && !user_->finished(); }

  // The virtual user's lines, as the desktop program prints them, to the console and the page.
  void PrintEvents() {
    if (!user_) return;
    for (const std::string& line : TakeAutoplayLines(*user_, printed_)) {
      std::printf("%s\n", line.c_str());
      tl_page_line(line.c_str());
    }
    if (user_->finished() && !finishTold_) {
      finishTold_ = true;
      engine_->store().Save();
      tl_page_line("touchline: the virtual user's run is over");
    }
  }

  // ---- the player's hands ---------------------------------------------------------------------
  void Listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, &Page::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, &Page::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, &Page::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, &Page::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, &Page::OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, &Page::OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, &Page::OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_FALSE, &Page::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Page::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Page::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Page::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Page::OnBlur);
  }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& page = *static_cast<Page*>(self);
    WebAudioBackend::Unlock();
    Input& input = page.engine_->input();
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const Vector2 at = page.size_.ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // A touch on the house advert closes it and reaches nothing else.
        if (page.engine_->ads().interstitialShowing()) {
          page.engine_->ads().DismissInterstitial();
          continue;
        }
        input.TouchDown(page.fingers_.Down(t.identifier), at);
        continue;
      }
      const int finger = page.fingers_.Find(t.identifier);
      if (finger < 0) continue;
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        input.TouchMove(finger, at);
      } else {
        if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
          input.TouchCancel(finger);
        else
          input.TouchUp(finger, at);
        page.fingers_.Up(t.identifier);
      }
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& page = *static_cast<Page*>(self);
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    Input& input = page.engine_->input();
    const Vector2 at = page.size_.ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        WebAudioBackend::Unlock();
        if (page.engine_->ads().interstitialShowing()) {
          page.engine_->ads().DismissInterstitial();
          page.swallowMouse_ = true;
          return EM_TRUE;
        }
        page.mouseDown_ = true;
        input.TouchDown(kMouseFinger, at);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (page.mouseDown_) input.TouchMove(kMouseFinger, at);
        return EM_TRUE;
      default:  // up, or out of the canvas with the button held
        if (page.swallowMouse_) {
          page.swallowMouse_ = false;
          return EM_TRUE;
        }
        if (page.mouseDown_) input.TouchUp(kMouseFinger, at);
        page.mouseDown_ = false;
        return EM_TRUE;
    }
  }

  static KeyCode KeyOf(const std::string& key) {
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return KeyCode::Escape;
    if (key == "Enter") return KeyCode::Return;
    if (key == " ") return KeyCode::Space;
    if (key == "Backspace") return KeyCode::Backspace;
    if (key == "ArrowUp") return KeyCode::UpArrow;
    if (key == "ArrowDown") return KeyCode::DownArrow;
    if (key == "ArrowLeft") return KeyCode::LeftArrow;
    if (key == "ArrowRight") return KeyCode::RightArrow;
    if (key == "F3") return KeyCode::F3;
    return KeyCode::None;
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& page = *static_cast<Page*>(self);
    const KeyCode key = KeyOf(e->key);
    if (key == KeyCode::None) return EM_FALSE;
    WebAudioBackend::Unlock();
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
      if (!e->repeat) page.engine_->input().PressKey(key);
    } else {
      page.engine_->input().ReleaseKey(key);
    }
    return EM_TRUE;
  }

  // Hidden (another tab, another app, a call, the screen off): live play pauses and the sound goes
  // quiet; shown again, the sound comes back and the game waits, paused, for the player.
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& page = *static_cast<Page*>(self);
    page.hidden_ = e->hidden != 0;
    if (page.hidden_) page.LetGo();
    if (page.audio_) page.audio_->Mute(page.hidden_);
    return EM_FALSE;
  }

  static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& page = *static_cast<Page*>(self);
    page.engine_->input().ReleaseAll();
    page.fingers_.Clear();
    page.mouseDown_ = false;
    return EM_FALSE;
  }

  Options options_;
  bool fast_;
  Font font_;
  Renderer renderer_;
  AutoQuality autoQuality_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<VirtualUser> user_;
  std::unique_ptr<GameLoop> loop_;
  WebAudioBackend* audio_ = nullptr;  // owned by the engine's audio
  CanvasSize size_;
  FingerNumbers fingers_;
  bool measured_ = false, started_ = false, hidden_ = false, mouseDown_ = false, swallowMouse_ = false;
  bool pixelsAsked_ = false, finishTold_ = false;
  double last_ = 0.0;
  size_t printed_ = 0;
  double frames_ = 0.0, gameMsTotal_ = 0.0, drawMsTotal_ = 0.0;
};

Page* thePage = nullptr;

}  // namespace

}  // namespace tl

extern "C" {

// The browser's back navigation (index.html): the game's back key.
EMSCRIPTEN_KEEPALIVE void tl_web_back() {
  if (tl::thePage) tl::thePage->Back();
}

// The pixels of the next drawn frame go to the page (Module.tlPixels), for the tests.
EMSCRIPTEN_KEEPALIVE void tl_web_ask_for_pixels() {
  if (tl::thePage) tl::thePage->AskForPixels();
}

// The screen as the tests see it (Page::Describe).
EMSCRIPTEN_KEEPALIVE const char* tl_web_describe() {
  static std::string text;
  text = tl::thePage ? tl::thePage->Describe() : "{}";
  return text.c_str();
}

// Reads a remote settings text as the game's settings fetcher does: the number of name=value pairs
// it holds, or -1 for a text the game refuses (a name given twice), which it logs and survives.
EMSCRIPTEN_KEEPALIVE int tl_web_read_settings(const char* text) {
  try {
    return static_cast<int>(tl::ParseSettingsPairs(text).size());
  } catch (const tl::UtilityError& error) {
    std::fprintf(stderr, "touchline: refused the settings text: %s\n", error.what());
    return -1;
  }
}

}  // extern "C"

int main(int argc, char** argv) {
  // --fast is the page's own: the virtual user's run as fast as the machine goes (the tests).
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool fast = std::erase(args, std::string("--fast")) > 0;
  const tl::ParseResult parsed = tl::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "touchline: %s\n", parsed.error.c_str());
    return 2;
  }
  // This visit's options (?option=left-handed=on) lie over the stored ones; never saved.
  for (const auto& [name, value] : parsed.options->gameOptions) tl::GameOptions::SetForThisRun(name, value);
  static tl::Page page(*parsed.options, fast);
  std::string error;
  if (!page.Start(&error)) {
    std::fprintf(stderr, "touchline: %s\n", error.c_str());
    return 1;
  }
  tl::thePage = &page;
  // The page lives on after main returns: its frames come from the browser.
  emscripten_exit_with_live_runtime();
  return 0;
}
