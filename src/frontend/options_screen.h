// The options screen: a panel over the main menu or over the paused match (the match goes on
// under it exactly as it would under the pause dialog alone) with one row per option, in the order
// of the game's list of options, a page at a time. Each row shows the option's label and its stored
// value; its arrows step through the values, and every change is stored and saved at once (a match
// reads it when it starts). BACK, the phone's back key or Escape close the panel and leave the
// screen under it as it was. A last row opens the touch-layout editor, when the game has one.
// Callbacks: Update, pointer events of its buttons. No match fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/texture.h"

namespace tl {

class GameObject;
class ScreenText;
struct OptionInfo;

class OptionsScreen : public Behaviour {
 public:
  OptionsScreen();

  // One row of the page: the places the options of the page are shown in, top to bottom.
  struct Slot {
    Ref<ScreenText> label;
    Ref<ScreenText> value;
    Ref<GameObject> less, more;  // the arrows that step the value down and up
    Ref<GameObject> editLayout;  // the layout editor's button, in the row after the options
  };

  Ref<GameObject> panel;  // shown while the screen is open
  std::vector<Slot> slots;
  Ref<ScreenText> pageText;    // "PAGE 1/2", while there is more than one page
  Ref<GameObject> pageButton;  // turns to the next page, while there is more than one
  // Opens the touch-layout editor; while empty the screen offers no such row.
  std::function<void()> editLayout;

  bool isOpen() const;
  int page() const { return page_; }
  int pageCount() const;

  void Update() override;
  void OnDestroy() override;

  // Opens the panel on its first page with the stored values; closes it. Both are bound to
  // buttons by these names ("Open", "Back", "NextPage").
  void Open();
  void Back();
  void NextPage();
  // A tap on a row's arrow (`step` -1 or +1), or on the layout editor's button.
  void Step(int slot, int step);
  void EditLayout();

  // While an options screen is open, and in the frame one closed, the back key is its own: the
  // screens under it leave it alone.
  static bool HoldsTheBackKey(int64_t frame);

  // The option's label as the screen shows it ("DIFFICULTY"); an option the screen has no label
  // for shows its name in capitals.
  static std::string Label(std::string_view name);
  // The value as the screen shows it ("NORMAL", "100").
  static std::string Shown(std::string_view value);
  // The value a tap on the arrow makes of `value`: a list goes round to its other end; a number
  // moves by its step (5 for the percentages, 0.05 for the dead zone) and stops at min and max.
  static std::string Stepped(const OptionInfo& option, std::string_view value, int step);
  // The step of a number option: half the largest power of ten within half its range.
  static double StepOf(const OptionInfo& option);

 private:
  // The rows on the screen: every option, then the layout editor's row when there is an editor.
  int rowCount() const;
  void ShowPage();

  int page_ = 0;
  static bool open_;
  static int64_t closedOnFrame_;
  friend struct OptionsScreenReset;
};

// A button of the options screen (a row's arrow or layout editor, BACK, MORE, the gear that opens
// it): its pressed picture while the finger is on it and, for a row's button, on release over it
// the arrow's step (or the layout editor) of its row.
class OptionsRowButton : public Behaviour {
 public:
  Ref<OptionsScreen> screen;
  int slot = 0;
  int step = 0;  // -1 or +1 for the arrows; 0 for the layout editor
  TexturePtr normalTexture, pressedTexture;

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
  void OnPointerUpAsButton(const PointerEventData&) override;
};

}  // namespace tl
