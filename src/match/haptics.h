// The short vibrations of the game, for a device that has them: a pulse when the user's player
// kicks and a longer one at a goal, while the haptics option is on. The shell that can vibrate (the
// web build, through the browser) hands in its device; without one nothing happens.
#pragma once

#include <functional>

namespace tl {

class Haptics {
 public:
  enum class Pulse {
    Kick,  // the user's pass or shot leaves the foot
    Goal   // a goal, for either side
  };
  static constexpr int kKickMilliseconds = 30;
  static constexpr int kGoalMilliseconds = 200;

  // The shell's vibration: called with the length of each pulse. None: no device.
  static void SetDevice(std::function<void(int milliseconds)> device);
  // A pulse, when the option is on and a device is there.
  static void Feel(Pulse pulse);

 private:
  static std::function<void(int)> device_;
};

}  // namespace tl
