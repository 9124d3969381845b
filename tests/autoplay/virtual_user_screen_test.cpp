// The virtual user reads the screen as it is on each look: what it found on an earlier look is
// given up as soon as a button comes or goes, a panel is shown or hidden, a picture or a text
// changes, something covers a button or it moves off the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "autoplay/virtual_user_tuning.h"
#include "match/scene_contract.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {
namespace {

// Notes the name of its object when a finger goes down on it.
class PressNote : public Behaviour {
 public:
  explicit PressNote(std::vector<std::string>& pressed) : pressed_(pressed) {}
  void OnPointerDown(const PointerEventData&) override { pressed_.push_back(gameObject().name()); }

 private:
  std::vector<std::string>& pressed_;
};

using Names = std::vector<std::string>;

// A screen built by hand and a virtual user looking at it.
struct ScreenLooks {
  Names pressed;          // outlives the runner: the notes are freed with the engine
  HeadlessRunner runner;  // 1920 x 1080
  Scene& scene = runner.scene();
  VirtualUser user{runner.engine(), AutoplayMode::Quick, 1};

  // A 200 x 100 picture centred at `at` (fractions of the screen), drawn at `depth`.
  ScreenImage& Picture(const std::string& object, const std::string& picture, Vector2 at, float depth = 1.0f,
                       GameObject* panel = nullptr) {
    GameObject& o = scene.CreateObject(object);
    if (panel != nullptr) o.transform().SetParent(&panel->transform());
    o.transform().SetPosition({at.x, at.y, depth});
    auto& image = o.AddComponent<ScreenImage>();
    image.texture = Texture::Make(picture, 4, 4);
    image.pixelInset = {-100.0f, -50.0f, 200.0f, 100.0f};
    o.AddComponent<PressNote>(pressed);
    return image;
  }
  ScreenText& Text(const std::string& object, const std::string& words) {
    auto& text = scene.CreateObject(object).AddComponent<ScreenText>();
    text.text = words;
    return text;
  }
  // One look of the user and the frame that follows it.
  void LookAndStep() {
    user.BeforeFrame();
    runner.Step();
  }
};

// The user looks over a menu while it settles (the empty clock has it read the screen on every
// frame), the menu changes, and its first tap shows what it read on the next look.
TEST(ScreenLooks, TheFirstTapAfterTheMenuChangedPressesWhatShowsNow) {
  struct Menu {
    GameObject* panel = nullptr;
    ScreenImage* play = nullptr;
    ScreenImage* next = nullptr;
    ScreenImage* background = nullptr;
    ScreenText* clock = nullptr;
    GameObject* label = nullptr;  // words alone, no button yet
  };
  const struct {
    const char* change;
    std::function<void(ScreenLooks&, Menu&)> build;
    std::function<void(ScreenLooks&, Menu&)> apply;
    Names before, after;  // pressed on the first tap without the change, and with it
  } cases[] = {
      {"a button added",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks& f, Menu&) {
         f.Picture("kick off", "button KICK OFF", {0.5f, 0.25f});
       },
       {"play"},
       {"kick off"}},
      {"a button's picture put under words already shown",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) {
         auto& button = m.label->AddComponent<ScreenImage>();
         button.texture = Texture::Make("button KICK OFF", 4, 4);
         button.pixelInset = {-100.0f, -50.0f, 200.0f, 100.0f};
       },
       {"play"},
       {"kick off"}},
      {"its panel shown",
       [](ScreenLooks&, Menu& m) { m.panel->SetActive(false); },
       [](ScreenLooks&, Menu& m) { m.panel->SetActive(true); },
       {"next"},
       {"play"}},
      {"its panel hidden",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) { m.panel->SetActive(false); },
       {"play"},
       {"next"}},
      {"switched on",
       [](ScreenLooks&, Menu& m) { m.play->enabled = false; },
       [](ScreenLooks&, Menu& m) { m.play->enabled = true; },
       {"next"},
       {"play"}},
      {"switched off",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) { m.play->enabled = false; },
       {"play"},
       {"next"}},
      // Destroyed on their own, they are gone at once though freed only at the end of the frame.
      {"its picture destroyed",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks& f, Menu& m) { f.scene.Destroy(*m.play); },
       {"play"},
       {"next"}},
      {"the clock's words destroyed: a menu again",
       [](ScreenLooks&, Menu& m) { m.clock->text = "12:00"; },
       [](ScreenLooks& f, Menu& m) { f.scene.Destroy(*m.clock); },
       {},
       {"play"}},
      {"given the picture of another button",
       [](ScreenLooks&, Menu& m) { m.play->texture = Texture::Make("button OPTIONS", 4, 4); },
       [](ScreenLooks&, Menu& m) { m.play->texture = Texture::Make("button PLAY", 4, 4); },
       {"next"},
       {"play"}},
      {"no longer taking touches",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) { m.play->raycastTarget = false; },
       {"play"},
       {"next"}},
      {"taking touches again",
       [](ScreenLooks&, Menu& m) { m.play->raycastTarget = false; },
       [](ScreenLooks&, Menu& m) { m.play->raycastTarget = true; },
       {"next"},
       {"play"}},
      {"a look-alike added that takes no touches",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks& f, Menu&) {
         f.Picture("look-alike", "button PLAY", {0.25f, 0.75f}).raycastTarget = false;
       },
       {"play"},
       {"play"}},
      {"covered",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks& f, Menu&) {
         f.Picture("plate", "plate", {0.25f, 0.5f}, 2.0f);
       },
       {"play"},
       {"next"}},
      {"moved off the screen",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) {
         m.play->transform().SetPosition({0.25f, 1.5f, 1.0f});
       },
       {"play"},
       {"next"}},
      {"the screen's title changed",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) {
         m.background->texture = Texture::Make("background CHOOSE YOUR OPPONENT", 4, 4);
       },
       {"play"},
       {"arrow"}},
      // The title is that of the background drawn first: the lowest, or the oldest of equals.
      {"a background put under it",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks& f, Menu&) {
         f.Picture("backdrop", "background CHOOSE YOUR OPPONENT", {0.5f, 0.75f}, -1.0f);
       },
       {"play"},
       {"arrow"}},
      {"a background put beside it",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks& f, Menu&) {
         f.Picture("backdrop", "background CHOOSE YOUR OPPONENT", {0.5f, 0.75f}, 0.0f);
       },
       {"play"},
       {"play"}},
      {"the clock started: a match, not a menu",
       [](ScreenLooks&, Menu&) {},
       [](ScreenLooks&, Menu& m) { m.clock->text = "12:00"; },
       {"play"},
       {}},
  };
  for (const auto& c : cases) {
    for (const bool changed : {false, true}) {
      ScreenLooks f;
      Menu m;
      m.clock = &f.Text(contract::names::kClock, "");
      m.background = &f.Picture("background", "background MAIN MENU", {0.5f, 0.5f}, 0.0f);
      m.panel = &f.scene.CreateObject("panel");
      m.play = &f.Picture("play", "button PLAY", {0.25f, 0.5f}, 1.0f, m.panel);
      f.Picture("arrow", "button >", {0.75f, 0.25f});
      m.next = &f.Picture("next", "button NEXT", {0.75f, 0.5f});
      ScreenText& words = f.Text("kick off", "KICK OFF");
      m.label = &words.gameObject();
      m.label->transform().SetPosition({0.5f, 0.25f, 1.0f});
      words.raycastTarget = false;
      m.label->AddComponent<PressNote>(f.pressed);
      c.build(f, m);
      for (int frame = 1; frame < autoplay::kSettleFrames; ++frame) f.LookAndStep();
      ASSERT_EQ(f.pressed, Names{}) << c.change;
      if (changed) c.apply(f, m);
      f.LookAndStep();
      EXPECT_EQ(f.pressed, changed ? c.after : c.before) << c.change << (changed ? "" : ", left unchanged");
    }
  }
}

// On the match's board the words of the goals and the pictures of the teams' names change while
// everything else stands: each line the user writes reads them as they are.
TEST(ScreenLooks, TheScoreboardIsReadAsItIsNowAfterItsWordsAndPicturesChange) {
  ScreenLooks f;
  f.Text(contract::names::kClock, "12:00");
  ScreenText& userGoals = f.Text(contract::names::kUserGoals, "0");
  ScreenText& computerGoals = f.Text(contract::names::kComputerGoals, "0");
  ScreenImage& userName = f.Picture("PlayerName", "name Italy", {0.1f, 0.9f});
  f.Picture("OpponentName", "opponent name Spain", {0.9f, 0.9f});
  for (int frame = 0; frame <= autoplay::kScoreboardSettleFrames; ++frame) f.LookAndStep();
  ASSERT_EQ(f.user.events(), Names{});

  userGoals.text = "1";
  f.LookAndStep();
  userName.texture = Texture::Make("name France", 4, 4);
  computerGoals.text = "1";
  f.LookAndStep();
  f.Picture("SecondHalf", "button SECOND HALF", {0.5f, 0.5f}, 3.0f);
  f.LookAndStep();
  EXPECT_EQ(f.user.events(),
            (Names{"goal: 13' Italy (user), Italy 1-0 Spain", "goal: 13' Spain (computer), France 1-1 Spain",
                   "half time: France 1-1 Spain"}));
}

}  // namespace
}  // namespace tl
