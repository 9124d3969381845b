// The player's options: every option the game offers, the values it takes and its default, which is
// the game as it plays when nobody changes anything. Each is kept in the store under its own key
// ("option." and its name), written and saved the moment it changes, and read when a match starts
// (the director's Awake at the first half). A value given for one run (--option NAME=VALUE) lies
// over the stored one and is never saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tl {

class KeyValueStore;
class Log;

enum class Difficulty { Easy, Normal, Hard };
enum class Switching {
  Nearest,   // the ball's owner, else the team-mate nearest the ball
  Assisted,  // while the computer has the ball: the team-mate best placed between it and our goal
  Manual     // changes only when our player wins the ball or on the SWITCH button
};
enum class CameraView { Near, Normal, Far };
// How much the picture costs: auto picks from how fast the device draws the first match frames.
enum class GraphicsQuality { Auto, Low, Medium, High };

// One option as the options screen shows it.
struct OptionInfo {
  const char* name = "";
  const char* defaultValue = "";
  // The values it takes, in the order shown; empty for a number, which takes min..max instead.
  std::vector<const char*> values;
  double min = 0.0;
  double max = 0.0;
};

// The options a match plays with, read off their stored text.
struct OptionValues {
  Difficulty difficulty = Difficulty::Normal;
  Switching switching = Switching::Nearest;
  bool floatingStick = false;  // stick: fixed or floating
  bool leftHanded = false;     // stick and buttons swap sides
  int controlsSize = 100;      // percent of the buttons' and the stick's size
  int controlsOpacity = 100;   // percent
  float deadZone = 0.1f;       // stick fraction below which the stick is at rest
  CameraView camera = CameraView::Normal;
  int cameraHeight = 100;    // percent of the follow camera's height
  bool radar = true;         // the mini-map is drawn
  float halfMinutes = 4.5f;  // real minutes a half lasts (the clock still shows 45 game minutes)
  bool replay = false;       // replays of goals
  bool haptics = false;      // a short vibration on a kick and a goal, where the device has one
  GraphicsQuality quality = GraphicsQuality::Auto;
};

// A number as the options take it: plain decimal digits with at most one point, no sign, so that a
// typing slip (" 5", "1e2", "0x10") is refused rather than read as something else.
bool ParsePlainNumber(std::string_view text, double& out);

class GameOptions {
 public:
  static constexpr const char* kKeyPrefix = "option.";

  // Every option, in the order of the options screen.
  static const std::vector<OptionInfo>& All();
  // None for a name the game does not know.
  static const OptionInfo* Find(std::string_view name);
  // What an option takes, for the player: "easy, normal or hard", "a number from 75 to 150".
  static std::string ValuesText(const OptionInfo& option);
  // Empty when `value` is one `name` takes; else what is wrong, for the player.
  static std::string Check(std::string_view name, std::string_view value);

  // The options of the match under way (the defaults until a match has read the store).
  static const OptionValues& current() { return current_; }

  // The options set for this run, in the order given.
  static const std::vector<std::pair<std::string, std::string>>& thisRun() { return thisRun_; }
  // Sets an option for this run only, over whatever the store holds; Check it first.
  static void SetForThisRun(std::string_view name, std::string_view value);
  // The options screen's change: stored and saved at once, and in force from the next match.
  static void Store(KeyValueStore& store, std::string_view name, std::string_view value);
  // The stored value of `name`, or its default when none is stored. A stored value the option does
  // not take is replaced by the default in the store, with a line in the log.
  static std::string Stored(KeyValueStore& store, Log& log, const OptionInfo& option);
  // When a match starts: every option from the store, then this run's values over them.
  static void ReadForMatch(KeyValueStore& store, Log& log);
  // A match of this run of the app has read the options.
  static bool readThisRun() { return readThisRun_; }

  // The parsed values of a set of texts (name, value); unknown pairs are skipped.
  static OptionValues Parse(const std::vector<std::pair<std::string, std::string>>& texts);

 private:
  static OptionValues current_;
  static bool readThisRun_;
  static std::vector<std::pair<std::string, std::string>> thisRun_;
  friend struct GameOptionsReset;
};

}  // namespace tl
