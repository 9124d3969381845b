/*
 * Pages through the game's option list, with the store as the only holder of values: ShowPage
 * reads them from it, and Step reads one, computes its neighbour with Stepped, and writes it back.
 * The rows on view follow from page_ and the number of slots, so a tap finds its option by the
 * same arithmetic that drew it. Open and close also keep two static marks, through which screens
 * underneath learn whether the back key is taken.
 */
#include "frontend/options_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "match/game_options.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
// The player's words for the options; an option not listed shows its name in capitals.
struct OptionLabel {
  const char* name;
  const char* label;
};
constexpr OptionLabel kLabels[] = {
    {"difficulty", "DIFFICULTY"},
    {"switching", "PLAYER SWITCHING"},
    {"stick", "STICK"},
    {"left-handed", "LEFT-HANDED"},
    {"controls-size", "CONTROLS SIZE %"},
    {"controls-opacity", "CONTROLS OPACITY %"},
    {"dead-zone", "STICK DEAD ZONE"},
    {"camera", "CAMERA"},
    {"camera-height", "CAMERA HEIGHT %"},
    {"radar", "RADAR"},
    {"half-minutes", "MINUTES A HALF"},
    {"replay", "GOAL REPLAYS"},
    {"haptics", "VIBRATION"},
    {"quality", "PICTURE QUALITY"},
};

// A slack for numbers read back from their text: a value within it of a step counts as on it.
constexpr double kOnTheStep = 1e-6;

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A number as the options are written: no trailing zeros, no trailing point ("0.15", "100").
std::string NumberText(double value) {
  // to_string writes six decimals: "0.150000" is cut to "0.15", and "100.000000" to "100." and
  // then "100". The decimal point stops the cut, so the zeros of 100 itself survive.
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

void Click() {
  AudioManager::PlayButtonClickSound();
}

// SetActive is called only on a real change, so redrawing a page leaves objects already in the
// right state alone.
void SetShown(GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

// Static, so that HoldsTheBackKey can answer callers that have no reference to the screen.
bool OptionsScreen::open_ = false;
int64_t OptionsScreen::closedOnFrame_ = -1;

// A named struct because the header makes it a friend; the reset lambda could not reach the
// private statics by itself.
struct OptionsScreenReset {
  static void Reset() {
    OptionsScreen::open_ = false;
    OptionsScreen::closedOnFrame_ = -1;
  }
};
static const StaticReset kReset([] { OptionsScreenReset::Reset(); });

OptionsScreen::OptionsScreen() {
  RegisterInvocable("Open", [this] { Open(); });
  RegisterInvocable("Back", [this] { Back(); });
  RegisterInvocable("NextPage", [this] { NextPage(); });
}

// [SECTION] Words and values

std::string OptionsScreen::Label(std::string_view name) {
  for (const OptionLabel& known : kLabels)
    if (name == known.name) return known.label;
  std::string label = Upper(name);
  std::replace(label.begin(), label.end(), '-', ' ');
  return label;
}

std::string OptionsScreen::Shown(std::string_view value) {
  return Upper(value);
}

// For 0 to 100, half is 50, the power of ten within it 10, and the step 5. For a range of 0.5,
// half is 0.25, the power 0.1, and the step 0.05. An empty or reversed range returns 1 before
// log10 can meet zero or a negative number.
double OptionsScreen::StepOf(const OptionInfo& option) {
  const double half = (option.max - option.min) / 2.0;
  if (half <= 0.0) return 1.0;
  return std::pow(10.0, std::floor(std::log10(half))) / 2.0;
}

std::string OptionsScreen::Stepped(const OptionInfo& option, std::string_view value, int step) {
  if (!option.values.empty()) {
    const int count = static_cast<int>(option.values.size());
    int at = 0;  // a value the option does not take steps from its first one
    for (int i = 0; i < count; ++i)
      if (value == option.values[static_cast<size_t>(i)]) at = i;
    // The remainder of a negative number is negative in C++, hence the added count: with 3 values,
    // stepping down from 0 gives -1, then 2, the last one.
    const int next = ((at + step) % count + count) % count;
    return option.values[static_cast<size_t>(next)];
  }
  const double size = StepOf(option);
  // Text that is not a number reads as 0, and the clamp below still brings the result into range.
  const double now = std::strtod(std::string(value).c_str(), nullptr);
  // Steps are counted from the minimum; a value between two steps moves to the next one its way.
  const double steps = (now - option.min) / size;
  // With minimum 0 and step 5, a stored 52 is 10.4 steps: up gives 11 (55), down gives 10 (50).
  // The slack matters when 50 reads as 9.9999999 steps: a bare floor plus one would give 10 again,
  // and the tap would change nothing.
  double to = step > 0 ? std::floor(steps + kOnTheStep) + 1.0 : std::ceil(steps - kOnTheStep) - 1.0;
  double next = option.min + to * size;
  next = std::clamp(next, option.min, option.max);
  return NumberText(next);
}

// [SECTION] Open and close

bool OptionsScreen::isOpen() const {
  const GameObject* shown = panel.get();
  return shown != nullptr && shown->activeSelf();
}

// The closing frame counts too because Back clears open_ while the same key press can still be
// read by others. Without it, a pause dialog updated later in that frame would take the Escape and
// end the pause.
bool OptionsScreen::HoldsTheBackKey(int64_t frame) {
  return open_ || closedOnFrame_ == frame;
}

int OptionsScreen::rowCount() const {
  return static_cast<int>(GameOptions::All().size()) + (editLayout ? 1 : 0);
}

int OptionsScreen::pageCount() const {
  // At least 1, so that a screen with no slots does not divide by zero.
  const int perPage = std::max<int>(1, static_cast<int>(slots.size()));
  // Rounds up: 15 rows on 7 slots make (15 + 6) / 7 = 3 pages. The result is never below 1, which
  // NextPage needs for its remainder.
  return std::max(1, (rowCount() + perPage - 1) / perPage);
}

void OptionsScreen::Open() {
  Click();
  // Set before ShowPage, which works out its rows from it.
  page_ = 0;
  SetShown(panel.get(), true);
  open_ = true;
  ShowPage();
}

void OptionsScreen::Back() {
  // A call while closed must not play the click or mark this frame as a closing one.
  if (!isOpen()) return;
  Click();
  SetShown(panel.get(), false);
  open_ = false;
  closedOnFrame_ = time().frameCount;
}

void OptionsScreen::NextPage() {
  Click();
  page_ = (page_ + 1) % pageCount();
  ShowPage();
}

void OptionsScreen::Update() {
  if (isOpen() && engine().input().GetKeyDown(KeyCode::Escape)) Back();
}

void OptionsScreen::OnDestroy() {
  // The flag outlives the object. Left true by a screen destroyed while open, it would keep
  // PauseController deaf to Escape.
  if (isOpen()) open_ = false;
}

// [SECTION] The rows

void OptionsScreen::ShowPage() {
  const std::vector<OptionInfo>& options = GameOptions::All();
  const int perPage = static_cast<int>(slots.size());
  for (int s = 0; s < perPage; ++s) {
    const Slot& slot = slots[static_cast<size_t>(s)];
    // On page 1 with 6 slots, slot 2 shows row 8. Rows below the option count are options, the
    // next one is the editor's if there is one, and slots past that have all their parts hidden.
    const int row = page_ * perPage + s;
    const bool isOption = row < static_cast<int>(options.size());
    const bool isEditor = !isOption && row < rowCount();
    std::string label, value;
    if (isOption) {
      const OptionInfo& option = options[static_cast<size_t>(row)];
      label = Label(option.name);
      value = Shown(GameOptions::Stored(engine().store(), log(), option));
    }
    if (ScreenText* text = slot.label.get()) {
      text->text = label;
      SetShown(&text->gameObject(), isOption);
    }
    if (ScreenText* text = slot.value.get()) {
      text->text = value;
      SetShown(&text->gameObject(), isOption);
    }
    SetShown(slot.less.get(), isOption);
    SetShown(slot.more.get(), isOption);
    SetShown(slot.editLayout.get(), isEditor);
  }
  const bool paged = pageCount() > 1;
  if (ScreenText* text = pageText.get()) {
    text->text = "PAGE " + std::to_string(page_ + 1) + "/" + std::to_string(pageCount());
    SetShown(&text->gameObject(), paged);
  }
  SetShown(pageButton.get(), paged);
}

void OptionsScreen::Step(int slot, int step) {
  const std::vector<OptionInfo>& options = GameOptions::All();
  const int row = page_ * static_cast<int>(slots.size()) + slot;
  // The slot comes from a button's field, so it is checked before it indexes anything. The last
  // test turns away the editor's row and the unused slots of the last page, which have no option
  // behind them.
  if (!isOpen() || slot < 0 || slot >= static_cast<int>(slots.size()) ||
      row >= static_cast<int>(options.size()))
    return;
  Click();
  const OptionInfo& option = options[static_cast<size_t>(row)];
  KeyValueStore& store = engine().store();
  // Steps from the stored value, not from the text on screen, which Shown has put in capitals and
  // which would not match the option's list.
  const std::string next = Stepped(option, GameOptions::Stored(store, log(), option), step);
  GameOptions::Store(store, option.name, next);
  if (ScreenText* text = slots[static_cast<size_t>(slot)].value.get()) text->text = Shown(next);
}

void OptionsScreen::EditLayout() {
  if (!isOpen() || !editLayout) return;
  Click();
  editLayout();
}

// [SECTION] The rows' buttons

void OptionsRowButton::OnPointerDown(const PointerEventData&) {
  // A button without a pressed texture keeps its picture, as does an object without an image.
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>(); image != nullptr && pressedTexture)
    image->texture = pressedTexture;
}

void OptionsRowButton::OnPointerExit(const PointerEventData&) {
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>(); image != nullptr && normalTexture)
    image->texture = normalTexture;
}

void OptionsRowButton::OnPointerUpAsButton(const PointerEventData&) {
  // Restored before the action, whether or not a screen is set; a button with no screen does
  // nothing more than change its picture.
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>(); image != nullptr && normalTexture)
    image->texture = normalTexture;
  OptionsScreen* owner = screen.get();
  if (owner == nullptr) return;
  // Zero selects the editor, so slot plays no part in that case.
  if (step == 0)
    owner->EditLayout();
  else
    owner->Step(slot, step);
}

}  // namespace tl
