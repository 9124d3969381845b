/*
 * Holds the table of options and turns their texts into the typed values a match reads. Check
 * judges a name and text against the table, and the other paths rest on it: Stored falls back to
 * the default on its refusal, and Parse skips a refused pair. ReadForMatch gathers the store's
 * texts, adds this run's after them and lets Parse apply the list in order, so the later pair
 * wins. The result sits in one static that stays as it is until the next read or reset.
 */
#include "match/game_options.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace tl {

namespace {
// [SECTION] The options
// Defaults are the game as it plays without options: the nearest player, a fixed stick of the
// usual size with a dead zone of 0.1, the usual camera, the radar on, 0.1 s a game second (a half
// of 2700 game seconds in 4.5 minutes), no replays and no vibration, and the picture's quality
// picked from how fast the device draws.
const std::vector<OptionInfo> kOptions = {
    {"difficulty", "normal", {"easy", "normal", "hard"}},
    {"switching", "nearest", {"nearest", "assisted", "manual"}},
    {"stick", "fixed", {"fixed", "floating"}},
    {"left-handed", "off", {"on", "off"}},
    {"controls-size", "100", {}, 75.0, 150.0},     // percent
    {"controls-opacity", "100", {}, 30.0, 100.0},  // percent
    {"dead-zone", "0.1", {}, 0.05, 0.3},           // stick fraction
    {"camera", "normal", {"near", "normal", "far"}},
    {"camera-height", "100", {}, 50.0, 150.0},  // percent of the follow camera's height
    {"radar", "on", {"on", "off"}},
    {"half-minutes", "4.5", {"2", "4.5", "8"}},  // real minutes per half
    {"replay", "off", {"on", "off"}},
    {"haptics", "off", {"on", "off"}},
    {"quality", "auto", {"auto", "low", "medium", "high"}},  // of the picture
};

// The separator is chosen by what follows: the last value gets " or ", earlier ones a comma, so
// three values read "easy, normal or hard". A single value stands alone, and an empty list gives
// an empty text.
std::string Join(const std::vector<const char*>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += i + 1 == values.size() ? " or " : ", ";
    out += values[i];
  }
  return out;
}

std::string Text(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A refused text leaves the 0.0 in place, so callers pass only text that Check has accepted.
float Number(std::string_view text) {
  double value = 0.0;
  ParsePlainNumber(text, value);
  return static_cast<float>(value);
}

// Expects a pair that passed Check. The last branch of each choice takes whatever text was not
// named, so a value added to the table needs its own branch here or it reads as that fallback.
// Percentages are rounded by adding a half before the cut: "87.6" becomes 88.1, then 88.
void Apply(OptionValues& values, std::string_view name, std::string_view text) {
  const bool on = text == "on";
  if (name == "difficulty")
    values.difficulty = text == "easy"   ? Difficulty::Easy
                        : text == "hard" ? Difficulty::Hard
                                         : Difficulty::Normal;
  else if (name == "switching")
    values.switching = text == "assisted" ? Switching::Assisted
                       : text == "manual" ? Switching::Manual
                                          : Switching::Nearest;
  else if (name == "stick")
    values.floatingStick = text == "floating";
  else if (name == "left-handed")
    values.leftHanded = on;
  else if (name == "controls-size")
    values.controlsSize = static_cast<int>(Number(text) + 0.5f);
  else if (name == "controls-opacity")
    values.controlsOpacity = static_cast<int>(Number(text) + 0.5f);
  else if (name == "dead-zone")
    values.deadZone = Number(text);
  else if (name == "camera")
    values.camera = text == "near" ? CameraView::Near : text == "far" ? CameraView::Far : CameraView::Normal;
  else if (name == "camera-height")
    values.cameraHeight = static_cast<int>(Number(text) + 0.5f);
  else if (name == "radar")
    values.radar = on;
  else if (name == "half-minutes")
    values.halfMinutes = Number(text);
  else if (name == "replay")
    values.replay = on;
  else if (name == "haptics")
    values.haptics = on;
  else if (name == "quality")
    values.quality = text == "low"      ? GraphicsQuality::Low
                     : text == "medium" ? GraphicsQuality::Medium
                     : text == "high"   ? GraphicsQuality::High
                                        : GraphicsQuality::Auto;
}

std::string Key(std::string_view name) {
  return std::string(GameOptions::kKeyPrefix) + std::string(name);
}
}  // namespace

// Accepts ".5" and "5." but not "." alone, which has no digit. On refusal `out` is left untouched.
bool ParsePlainNumber(std::string_view text, double& out) {
  if (text.empty() || text.size() > 16) return false;
  int points = 0, digits = 0;
  for (char c : text) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      return false;
  }
  if (points > 1 || digits == 0) return false;
  // The view need not end in a null, which strtod relies on, hence the copy.
  out = std::strtod(std::string(text).c_str(), nullptr);
  return true;
}

OptionValues GameOptions::current_;
bool GameOptions::readThisRun_ = false;
std::vector<std::pair<std::string, std::string>> GameOptions::thisRun_;

// The statics are private, so the reset goes through this befriended struct; the lambda below
// could not reach them itself.
struct GameOptionsReset {
  static void Reset() {
    GameOptions::current_ = OptionValues{};
    GameOptions::readThisRun_ = false;
    GameOptions::thisRun_.clear();
  }
};
static const StaticReset kReset([] { GameOptionsReset::Reset(); });

// [SECTION] The registry

const std::vector<OptionInfo>& GameOptions::All() {
  return kOptions;
}

// The pointer leads into the constant table, so it stays valid while the program runs. Names match
// exactly, case included.
const OptionInfo* GameOptions::Find(std::string_view name) {
  for (const OptionInfo& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

std::string GameOptions::ValuesText(const OptionInfo& option) {
  if (option.values.empty()) return "a number from " + Text(option.min) + " to " + Text(option.max);
  return Join(option.values);
}

// The name is settled first, because the value's rule depends on the option found. Both ends of a
// range count: for 75 to 150, "150" passes and "150.1" does not.
std::string GameOptions::Check(std::string_view name, std::string_view value) {
  const OptionInfo* option = Find(name);
  if (option == nullptr) {
    std::vector<const char*> names;
    for (const OptionInfo& o : kOptions) names.push_back(o.name);
    return "there is no option " + Quoted(name) + " (the options are " + Join(names) + ")";
  }
  if (!option->values.empty()) {
    if (std::any_of(option->values.begin(), option->values.end(), [&](const char* v) { return value == v; }))
      return "";
    return "the option " + std::string(name) + " takes " + ValuesText(*option) + ", not " + Quoted(value);
  }
  double number = 0.0;
  if (ParsePlainNumber(value, number) && number >= option->min && number <= option->max) return "";
  return "the option " + std::string(name) + " takes " + ValuesText(*option) + ", not " + Quoted(value);
}

// [SECTION] Store and this run

void GameOptions::SetForThisRun(std::string_view name, std::string_view value) {
  // The assert is gone when NDEBUG is defined; Parse checks the pair again before it applies it.
  assert(Check(name, value).empty() && "GameOptions::SetForThisRun: Check the option first");
  // Replacing in place keeps one pair per name: radar "on" and then "off" leaves a single "off" at
  // the first one's position.
  for (auto& [n, v] : thisRun_)
    if (n == name) {
      v = std::string(value);
      return;
    }
  thisRun_.emplace_back(std::string(name), std::string(value));
}

void GameOptions::Store(KeyValueStore& store, std::string_view name, std::string_view value) {
  assert(Check(name, value).empty() && "GameOptions::Store: Check the option first");
  store.SetString(Key(name), std::string(value));
  store.Save();
}

std::string GameOptions::Stored(KeyValueStore& store, Log& log, const OptionInfo& option) {
  const std::string key = Key(option.name);
  // A missing key is answered without writing it, so an option the player never changed follows
  // the table if its default changes.
  if (!store.HasKey(key)) return option.defaultValue;
  const std::string value = store.GetString(key);
  if (Check(option.name, value).empty()) return value;
  // Another version of the game, or a damaged store: play on with the default.
  log.Warning("option " + std::string(option.name) + ": the stored value " + Quoted(value) +
              " is not one it takes; using " + Quoted(option.defaultValue));
  store.SetString(key, option.defaultValue);
  return option.defaultValue;
}

void GameOptions::ReadForMatch(KeyValueStore& store, Log& log) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const OptionInfo& option : kOptions) texts.emplace_back(option.name, Stored(store, log, option));
  // These must come last: with radar stored "on" and "off" for this run, Apply sets true, then
  // false.
  for (const auto& pair : thisRun_) texts.push_back(pair);
  current_ = Parse(texts);
  readThisRun_ = true;
}

// Starts from the defaults of OptionValues, which therefore stand for names that are absent or
// refused; they need to agree with the table's defaults.
OptionValues GameOptions::Parse(const std::vector<std::pair<std::string, std::string>>& texts) {
  OptionValues values;
  for (const auto& [name, text] : texts)
    if (Check(name, text).empty()) Apply(values, name, text);
  return values;
}

}  // namespace tl
