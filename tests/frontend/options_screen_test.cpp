// The options screen's rows: the values a tap on an arrow steps to, the labels, and a small screen
// of three rows a page whose taps store the option at once, page through every option of the
// registry and offer the layout editor only when there is one.
#include "frontend/options_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frontend/front_end_fixture.h"
#include "match/game_options.h"

namespace tl {
namespace {

// Looks an option up by name for the tests below. A wrong name is reported as a failure and gives
// an empty option instead of a null reference. EXPECT is used because ASSERT can't leave a
// function that returns a value.
const OptionInfo& Option(const char* name) {
  const OptionInfo* option = GameOptions::Find(name);
  EXPECT_NE(option, nullptr) << name;
  static const OptionInfo none;
  return option != nullptr ? *option : none;
}

struct StepCase {
  const char* option;
  const char* from;
  int step;
  const char* to;
};

TEST(OptionsScreen, AnArrowStepsAListRoundItsEndsAndANumberByItsStepUpToItsLimits) {
  const StepCase cases[] = {
      {"difficulty", "normal", 1, "hard"},
      {"difficulty", "hard", 1, "easy"},  // round the end
      {"difficulty", "easy", -1, "hard"},
      {"difficulty", "normal", -1, "easy"},
      {"switching", "nearest", 1, "assisted"},
      {"left-handed", "off", 1, "on"},
      {"left-handed", "on", -1, "off"},
      {"half-minutes", "4.5", 1, "8"},
      {"half-minutes", "8", 1, "2"},
      {"difficulty", "no such level", 1, "normal"},  // from the list's first value
      {"controls-size", "100", 1, "105"},
      {"controls-size", "100", -1, "95"},
      {"controls-size", "150", 1, "150"},  // no further than the largest
      {"controls-size", "75", -1, "75"},   // nor below the smallest
      {"controls-size", "147", 1, "150"},
      {"controls-opacity", "30", 1, "35"},
      {"camera-height", "50", -1, "50"},
      {"camera-height", "100", 1, "105"},
      {"dead-zone", "0.1", 1, "0.15"},
      {"dead-zone", "0.1", -1, "0.05"},
      {"dead-zone", "0.3", 1, "0.3"},
      {"dead-zone", "0.05", -1, "0.05"},
      {"dead-zone", "0.12", 1, "0.15"},  // between two steps: on to the next one its way
      {"dead-zone", "0.12", -1, "0.1"},
      {"dead-zone", "0.25", 1, "0.3"},
      {"dead-zone", "0.14", 1, "0.15"},
      {"dead-zone", "0.15", 1, "0.2"},  // a step read back from its text is on the step
      {"dead-zone", "0.2", -1, "0.15"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.from + " " + std::to_string(c.step));
    EXPECT_EQ(OptionsScreen::Stepped(Option(c.option), c.from, c.step), c.to);
  }
}

TEST(OptionsScreen, SteppingANumberFromEndToEndTakesOnlyValuesTheOptionTakes) {
  for (const OptionInfo& option : GameOptions::All()) {
    // Options with a list of values have no range to walk, so they are left out.
    if (!option.values.empty()) continue;
    SCOPED_TRACE(option.name);
    const double step = OptionsScreen::StepOf(option);
    // Rounded and not cut off, since a division such as 0.25 by 0.05 need not come out whole in
    // floating point, and a cast could then lose a step.
    const int steps = static_cast<int>(std::lround((option.max - option.min) / step));
    EXPECT_GE(steps, 5) << "too coarse";
    EXPECT_LE(steps, 25) << "too many taps from end to end";
    // Up from the default to the top, then down to the bottom.
    std::string value = option.defaultValue;
    std::vector<std::string> seen;
    // Makes steps + 1 taps up and as many down. With 5 steps that is 12 taps, up for i from 0 to 5
    // and down from 6 to 11. The one tap beyond the range also tries the stop at each limit.
    for (int i = 0; i < 2 * steps + 2; ++i) {
      const int direction = i <= steps ? 1 : -1;
      value = OptionsScreen::Stepped(option, value, direction);
      // An empty text from Check means that the value is accepted, so each text on the way must be
      // one the registry would take.
      EXPECT_EQ(GameOptions::Check(option.name, value), "") << value;
      seen.push_back(value);
    }
    // This index is the last tap upwards. From whatever default, steps + 1 taps are enough to
    // reach the top.
    EXPECT_EQ(std::stod(seen[static_cast<size_t>(steps)]), option.max);
    EXPECT_EQ(std::stod(seen.back()), option.min);
  }
}

TEST(OptionsScreen, EveryOptionHasAnUpperCaseLabelAndOnesItDoesNotKnowShowTheirName) {
  const std::pair<const char*, const char*> cases[] = {{"difficulty", "DIFFICULTY"},
                                                       {"dead-zone", "STICK DEAD ZONE"},
                                                       {"half-minutes", "MINUTES A HALF"},
                                                       {"quality", "PICTURE QUALITY"},
                                                       {"frame-rate", "FRAME RATE"}};
  for (const auto& [name, label] : cases) EXPECT_EQ(OptionsScreen::Label(name), label) << name;
  std::vector<std::string> labels;
  for (const OptionInfo& option : GameOptions::All()) {
    const std::string label = OptionsScreen::Label(option.name);
    // Shown() puts a text in capitals, so a label that it leaves unchanged was in capitals
    // already.
    EXPECT_EQ(label, OptionsScreen::Shown(label)) << option.name << ": not in capitals";
    for (const std::string& other : labels) EXPECT_NE(label, other) << "two rows read alike";
    labels.push_back(label);
  }
  EXPECT_EQ(OptionsScreen::Shown("normal"), "NORMAL");
  EXPECT_EQ(OptionsScreen::Shown("0.15"), "0.15");
}

// A screen of three rows a page, each slot's texts and buttons plain objects.
class OptionsPage : public ::testing::Test {
 protected:
  static constexpr int kSlots = 3;
  OptionsPage() { Build(kSlots); }
  // Can be called again with another number of slots: it replaces the scene and opens it anew, so
  // screen then points at a new object. The count is stored first because the builder and Arrow()
  // read it while the scene loads.
  void Build(int slots) {
    slotCount = slots;
    app.SetScene("MainMenu", [this](Scene& s) {
      screen = &s.CreateObject("Options").AddComponent<OptionsScreen>();
      GameObject& panel = s.CreateObject("Panel");
      for (int i = 0; i < slotCount; ++i) {
        OptionsScreen::Slot slot;
        slot.label = &s.CreateObject("Label", &panel.transform()).AddComponent<ScreenText>();
        slot.value = &s.CreateObject("Value", &panel.transform()).AddComponent<ScreenText>();
        // The step doubles as the kind of button: -1 and 1 for the two arrows, 0 for the layout
        // editor's. All three stand in one row at different x positions.
        slot.less = &Arrow(s, panel, i, -1, 0.2f);
        slot.more = &Arrow(s, panel, i, 1, 0.8f);
        slot.editLayout = &Arrow(s, panel, i, 0, 0.5f);
        screen->slots.push_back(slot);
      }
      screen->pageText = &s.CreateObject("Page", &panel.transform()).AddComponent<ScreenText>();
      screen->pageButton = &s.CreateObject("More", &panel.transform());
      screen->panel = &panel;
      // The screen begins closed. Tests call Open() themselves, after they have put values in the
      // store or set editLayout.
      panel.SetActive(false);
    });
    app.Open("MainMenu");
  }
  GameObject& Arrow(Scene& s, GameObject& panel, int slot, int step, float x) {
    GameObject& arrow = s.CreateObject("Arrow", &panel.transform());
    // Spreads the rows over the height so that no two buttons share a place. With three slots the
    // rows stand at 0.1, about 0.37 and about 0.63.
    arrow.transform().SetLocalPosition(Vector3(x, 0.1f + 0.8f * static_cast<float>(slot) / slotCount, 1.0f));
    arrow.AddComponent<ScreenImage>().pixelInset = Rect{-20.0f, -20.0f, 40.0f, 40.0f};
    OptionsRowButton& button = arrow.AddComponent<OptionsRowButton>();
    button.screen = screen;
    button.slot = slot;
    button.step = step;
    return arrow;
  }
  const OptionsScreen::Slot& slot(int i) const { return screen->slots[static_cast<size_t>(i)]; }
  // Tests the text object's own active flag, so a slot that the page leaves empty reads as "-"
  // whatever text it held before.
  std::string label(int i) const {
    return slot(i).label->gameObject().activeSelf() ? slot(i).label->text : "-";
  }
  std::string value(int i) const {
    return slot(i).value->gameObject().activeSelf() ? slot(i).value->text : "-";
  }
  // Looks at the object's own flag and not at the panel's, so it tells how the page set up a slot.
  // Whether the screen is open is asked through isOpen().
  static bool Shown(const Ref<GameObject>& object) { return object->activeSelf(); }
  // What the page shows: each slot's label and value ("-" for a slot that shows none).
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int i = 0; i < slotCount; ++i) out.push_back(label(i) + " " + value(i));
    return out;
  }
  // Reads through a second store built on the saved data. A value that was set in the app's store
  // but not yet saved would not be found here.
  std::string SavedText(const std::string& key) const {
    return KeyValueStore(std::make_unique<MemoryStoreBackend>(app.saved())).GetString(key);
  }

  FrontEndFixture app;
  OptionsScreen* screen = nullptr;
  int slotCount = 0;
};

TEST_F(OptionsPage, OpensOnItsFirstPageWithTheStoredValuesInTheRegistrysOrder) {
  // Both values go in before Open(), which is where the screen has to pick them up and mend the
  // faulty one.
  app.store().SetString("option.switching", "manual");
  app.store().SetString("option.stick", "sideways");  // not a value it takes: shown as the default
  EXPECT_FALSE(screen->isOpen());
  screen->Open();
  EXPECT_TRUE(screen->isOpen());
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"DIFFICULTY NORMAL", "PLAYER SWITCHING MANUAL", "STICK FIXED"}));
  EXPECT_EQ(app.store().GetString("option.stick"), "fixed") << "the stored fault is mended";
  for (int i = 0; i < kSlots; ++i) {
    EXPECT_TRUE(Shown(slot(i).less));
    EXPECT_TRUE(Shown(slot(i).more));
    EXPECT_FALSE(Shown(slot(i).editLayout));
  }
  // Five pages of three, the last with a slot to spare as a later test expects, mean 13 or 14
  // options. Adding options to the registry can change this text.
  EXPECT_EQ(screen->pageText->text, "PAGE 1/5");
  EXPECT_TRUE(Shown(screen->pageButton));
  EXPECT_GE(app.clicks(), 1);
}

TEST_F(OptionsPage, AnArrowStoresAndSavesTheNewValueAtOnceAndShowsIt) {
  screen->Open();
  // Goes through the button's own release, so the slot and step set on it in Arrow() are tested
  // along with the screen.
  app.Release(*slot(0).more->GetComponent<OptionsRowButton>());
  EXPECT_EQ(value(0), "HARD");
  EXPECT_EQ(SavedText("option.difficulty"), "hard") << "saved, not only set";
  app.Release(*slot(1).less->GetComponent<OptionsRowButton>());
  EXPECT_EQ(value(1), "MANUAL");
  EXPECT_EQ(SavedText("option.switching"), "manual");
  EXPECT_EQ(SavedText("option.difficulty"), "hard") << "the other row is left alone";
  // On the next page the same slots hold the next options.
  screen->NextPage();
  // Slot 1 of the second page holds the option at index 3 + 1 = 4, so the screen must add the
  // page's offset to the slot. Its size steps from 100 to 105.
  app.Release(*slot(1).more->GetComponent<OptionsRowButton>());
  EXPECT_EQ(label(1), "CONTROLS SIZE %");
  EXPECT_EQ(SavedText("option.controls-size"), "105");
}

TEST_F(OptionsPage, ThePagesShowEveryOptionOnceThenGoRoundAndAClosedScreenTakesNoTaps) {
  screen->Open();
  std::vector<std::string> labels;
  // Turns the page once for each page there is, so the last turn leads back to the first, which is
  // checked further down.
  for (int p = 0; p < screen->pageCount(); ++p) {
    for (int i = 0; i < kSlots; ++i)
      if (label(i) != "-") labels.push_back(label(i));
    screen->NextPage();
  }
  // Has to stop the test on a difference, because the loop below uses the labels' indices on the
  // registry.
  ASSERT_EQ(labels.size(), GameOptions::All().size());
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(labels[i], OptionsScreen::Label(GameOptions::All()[i].name));
  EXPECT_EQ(screen->page(), 0) << "round to the first page";
  // The last page's spare slot shows nothing at all.
  while (screen->page() != screen->pageCount() - 1) screen->NextPage();
  EXPECT_EQ(Rows().back(), "- -");
  EXPECT_FALSE(Shown(slot(kSlots - 1).less));
  EXPECT_FALSE(Shown(slot(kSlots - 1).editLayout));

  screen->Back();
  EXPECT_FALSE(screen->isOpen());
  for (int i = 0; i < kSlots; ++i) screen->Step(i, 1);
  // No key at all may exist: neither the taps on the closed screen nor the opening and paging
  // before them may write a default to the store.
  for (const OptionInfo& option : GameOptions::All())
    EXPECT_FALSE(app.store().HasKey(std::string("option.") + option.name))
        << "a closed screen changed " << option.name;
}

TEST_F(OptionsPage, TheLayoutEditorsRowFollowsTheOptionsOnlyWhenThereIsAnEditor) {
  int edits = 0;
  // Set before Open(), so the page count and the rows are checked with the editor's row already in
  // them.
  screen->editLayout = [&edits] { ++edits; };
  screen->Open();
  // Every option and then the editor's row, three to a page: the editor stands in the slot after
  // the last option, on the last page.
  const int options = static_cast<int>(GameOptions::All().size());
  // With 14 options and three slots the editor is in slot 2 of page 4, counted from 0, and there
  // are five pages. With 15 it would have page 5 to itself, in slot 0.
  const int editorSlot = options % kSlots;
  const int lastPage = options / kSlots;
  ASSERT_EQ(screen->pageCount(), lastPage + 1);
  while (screen->page() != lastPage) screen->NextPage();
  std::vector<std::string> expected;
  for (int i = lastPage * kSlots; i < options; ++i) {
    const OptionInfo& option = GameOptions::All()[static_cast<size_t>(i)];
    // Nothing was stored in this test, so the rows must show the defaults.
    expected.push_back(OptionsScreen::Label(option.name) + " " + OptionsScreen::Shown(option.defaultValue));
  }
  while (static_cast<int>(expected.size()) < kSlots) expected.push_back("- -");
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(Shown(slot(editorSlot).editLayout));
  EXPECT_FALSE(Shown(slot(editorSlot).less));
  for (int i = 0; i < kSlots; ++i) {
    if (i != editorSlot) {
      EXPECT_FALSE(Shown(slot(i).editLayout)) << "slot " << i;
    }
  }
  app.Release(*slot(editorSlot).editLayout->GetComponent<OptionsRowButton>());
  EXPECT_EQ(edits, 1);
  screen->Step(editorSlot, 1);  // an arrow of the editor's row, were it shown, changes nothing
  for (const OptionInfo& option : GameOptions::All())
    EXPECT_FALSE(app.store().HasKey(std::string("option.") + option.name)) << option.name;

  screen->Back();
  // A direct call, as the button would make it. The count must stay at 1 because the screen is
  // closed.
  screen->EditLayout();
  EXPECT_EQ(edits, 1) << "the closed screen's editor opened";

  screen->editLayout = nullptr;
  screen->Open();
  EXPECT_EQ(screen->page(), 0) << "opens on its first page again";
  EXPECT_EQ(label(0), "DIFFICULTY");
  // Without the editor's row this is the number of options divided by the slots and rounded up: 14
  // options give (14 + 2) / 3 = 5.
  EXPECT_EQ(screen->pageCount(), (options + kSlots - 1) / kSlots);
  while (screen->page() != screen->pageCount() - 1) screen->NextPage();
  for (int i = 0; i < kSlots; ++i) EXPECT_FALSE(Shown(slot(i).editLayout)) << "slot " << i;
  // The screen is open this time but has no editor, so the call must do nothing, and the empty
  // function must not be called.
  screen->EditLayout();
  EXPECT_EQ(edits, 1);
}

TEST_F(OptionsPage, WhenEveryRowFitsOnePageThereIsNoPageToTurn) {
  const int rows = static_cast<int>(GameOptions::All().size());
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "with the editor" : "without");
    // One slot for each option and one over, at index rows, which is either the editor's or empty.
    // Building again also gives each pass a screen without the editor of the last one.
    Build(rows + 1);
    screen->editLayout = editor ? std::function<void()>([] {}) : nullptr;
    screen->Open();
    EXPECT_EQ(screen->pageCount(), 1);
    EXPECT_FALSE(screen->pageText->gameObject().activeSelf());
    EXPECT_FALSE(Shown(screen->pageButton));
    EXPECT_EQ(Shown(slot(rows).editLayout), editor);
    EXPECT_EQ(label(rows - 1), OptionsScreen::Label(GameOptions::All().back().name));
  }
  // One row more than a page holds makes a second page.
  Build(rows);
  // As many slots as options, so the editor's row is the one that no longer fits.
  screen->editLayout = [] {};
  screen->Open();
  EXPECT_EQ(screen->pageCount(), 2);
  EXPECT_TRUE(Shown(screen->pageButton));
}

TEST_F(OptionsPage, TheBackKeyClosesTheScreenAndIsItsOwnWhileOpenAndInTheFrameItCloses) {
  // The question is put with a frame number and to the class, not to one screen, so other code
  // that handles the back key can ask it without holding a pointer to the screen.
  EXPECT_FALSE(OptionsScreen::HoldsTheBackKey(app.engine().time().frameCount));
  screen->Open();
  EXPECT_TRUE(OptionsScreen::HoldsTheBackKey(app.engine().time().frameCount));
  app.input().TapKey(KeyCode::Escape);
  app.Step();
  EXPECT_FALSE(screen->isOpen());
  // Read after the step, so it is the frame in which the screen closed. The key still counts as
  // held in that frame, so that the same tap is not also taken by another screen, and is free from
  // the next one on.
  const int64_t closed = app.engine().time().frameCount;
  EXPECT_TRUE(OptionsScreen::HoldsTheBackKey(closed));
  EXPECT_FALSE(OptionsScreen::HoldsTheBackKey(closed + 1));
  // The back key on a closed screen opens nothing.
  app.Back();
  EXPECT_FALSE(screen->isOpen());
}

}  // namespace
}  // namespace tl
