// The options screen as a player sees it, drawn in a hidden window under Xvfb: the main menu's gear
// in its corner, the options over the menu on a desktop window and on a phone held either way, and
// the options over a paused match. The checks are a person's: the gear stands out, the panel hides
// what lies under it, the rows' labels and values are lettered, BACK reads as a button. The
// pictures are kept in artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_scenes.h"
#include "frontend/options_screen.h"
#include "frontend/pause_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "shell/png_writer.h"
#include "shell/screenshot.h"

namespace tl {
namespace {

std::string OptionsArtefactPath(const std::string& name) {
  const char* dir = std::getenv("TOUCHLINE_TEST_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "artefacts";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

struct Shade {
  float r = 0, g = 0, b = 0;
  float light = 0;   // share of near-white pixels
  float bright = 0;  // share of white or yellow pixels, the lettering of the rows
  float grass = 0;   // share of green pixels
};

Shade LookAtOptions(const Picture& p, const Rect& r) {
  Shade out;
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(p.height, static_cast<int>(r.yMax())); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(p.width, static_cast<int>(r.xMax())); ++x) {
      const uint8_t* c = p.at(x, y);
      out.r += c[0];
      out.g += c[1];
      out.b += c[2];
      out.light += (c[0] > 200 && c[1] > 200 && c[2] > 200) ? 1.0f : 0.0f;
      out.bright += (c[0] > 200 && c[1] > 170) ? 1.0f : 0.0f;
      out.grass += (c[1] > c[0] + 20 && c[1] > c[2] + 20) ? 1.0f : 0.0f;
      ++n;
    }
  if (n > 0) {
    const float k = static_cast<float>(n);
    out = {out.r / k, out.g / k, out.b / k, out.light / k, out.bright / k, out.grass / k};
  }
  return out;
}

float OptionsDifference(const Shade& a, const Shade& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class OptionsRender : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: the pictures are taken under Xvfb";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pictures are not taken in the sanitizer build (the GL driver keeps its own memory)";
#endif
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  void Start(int width, int height) {
    runner_.reset();
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    runner_ = std::make_unique<HeadlessRunner>(config);
    photographer_ = std::make_unique<Photographer>();
    std::string error;
    ASSERT_TRUE(photographer_->Open(width, height, &error)) << error;
    photographer_->Attach(engine());
    RegisterGameScenes(engine().sceneManager(), ContentSettings{true});
  }
  Engine& engine() {
    return runner_->engine();
  }
  void Open(const char* scene, int frames) {
    ASSERT_TRUE(engine().sceneManager().LoadNow(scene));
    runner_->Step(frames);
  }
  const ScreenElement* Element(const std::string& name) {
    for (ScreenElement* element : engine().screen().elements())
      if (element->visible() && element->gameObject().name() == name) return element;
    return nullptr;
  }
  void Tap(const std::string& name) {
    const ScreenElement* target = Element(name);
    ASSERT_NE(target, nullptr) << "no \"" << name << "\" on the screen";
    const Vector2 at = target->screenRect().center();
    engine().input().TouchDown(1, at);
    runner_->Step();
    engine().input().TouchUp(1, at);
    runner_->Step(3);
  }
  Picture Take(const std::string& artefact) {
    Picture p = photographer_->Take(engine(), 4);
    std::string error;
    EXPECT_TRUE(WritePng(OptionsArtefactPath(artefact), p.width, p.height, p.rgba, &error)) << error;
    return p;
  }
  // The open options as a person reads them: the panel hides the screen under it, each row's label
  // and value carry letters, BACK differs from the panel around it.
  void ExpectReadableOptions(const Picture& p) {
    ASSERT_NE(engine().scene().FindObjectOfType<OptionsScreen>(), nullptr);
    ASSERT_TRUE(engine().scene().FindObjectOfType<OptionsScreen>()->isOpen());
    const Rect panel = Element("OptionsPanel")->guiRect();
    EXPECT_LT(LookAtOptions(p, {panel.x + panel.width * 0.3f, panel.y + panel.height * 0.4f,
                                panel.width * 0.05f, panel.height * 0.2f})
                  .grass,
              0.05f)
        << "the screen under the panel shows through";
    for (int slot = 0; slot < 7; ++slot) {
      const std::string n = std::to_string(slot);
      for (const std::string& text : {"OptionLabel" + n, "OptionValue" + n}) {
        const ScreenElement* words = Element(text);
        ASSERT_NE(words, nullptr) << text;
        const Rect r = words->guiRect();
        EXPECT_GT(LookAtOptions(p, r).bright, 0.05f) << text << " is unlettered";
      }
      // In the real font's letters a label ends before its row's arrows begin.
      EXPECT_LT(Element("OptionLabel" + n)->guiRect().xMax(), Element("OptionLess" + n)->guiRect().x)
          << "row " << n << ": the label runs under the arrow";
    }
    for (const char* button : {"Options BACK", "OptionLess0", "OptionMore6"}) {
      const Rect r = Element(button)->guiRect();
      const Shade face =
          LookAtOptions(p, {r.x + r.width * 0.1f, r.y + r.height * 0.2f, r.width * 0.8f, r.height * 0.6f});
      const Shade beside = LookAtOptions(p, {r.xMax() + 4.0f, r.y, 6.0f, r.height});
      EXPECT_GT(OptionsDifference(face, beside), 30.0f) << button << " does not stand out from the panel";
      EXPECT_GT(face.light, 0.02f) << button << " shows no lettering";
    }
  }

  std::unique_ptr<HeadlessRunner> runner_;
  std::unique_ptr<Photographer> photographer_;
};

TEST_F(OptionsRender, TheMenusGearStandsOutInItsCorner) {
  Start(1280, 720);
  Open("MainMenu", 60);
  const Picture p = Take("options_gear_menu.png");
  const Rect gear = Element("OptionsButton")->guiRect();
  const Shade inside = LookAtOptions(
      p, {gear.x + gear.width * 0.3f, gear.y + gear.height * 0.3f, gear.width * 0.4f, gear.height * 0.4f});
  const Shade right = LookAtOptions(p, {gear.xMax() + 6.0f, gear.y, 12.0f, gear.height});
  EXPECT_GT(OptionsDifference(inside, right), 60.0f) << "the gear does not stand out";
  EXPECT_GT(inside.light, 0.3f) << "the gear's light metal";
}

TEST_F(OptionsRender, TheOptionsOverTheMenuReadOnADesktopWindowAndOnAPhoneEitherWayUp) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{1600, 720}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(size);
    Start(w, h);
    Open("MainMenu", 30);
    Tap("OptionsButton");
    ExpectReadableOptions(Take("options_menu_" + size + ".png"));
  }
}

TEST_F(OptionsRender, TheOptionsOverAPausedMatchHideItAndItsPauseDialog) {
  Start(1280, 720);
  Open("MatchScene", 120);
  Tap("PauseButton");
  ASSERT_TRUE(PauseController::isPaused);
  Tap("OPTIONS");
  ExpectReadableOptions(Take("options_paused_match.png"));
  Tap("Options MORE");
  Take("options_paused_match_page2.png");
}

}  // namespace
}  // namespace tl
