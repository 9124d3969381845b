#include "match/haptics.h"

#include "match/game_options.h"

namespace tl {

// The device belongs to the shell for the whole process, so a fresh run of the app keeps it.
std::function<void(int)> Haptics::device_;

void Haptics::SetDevice(std::function<void(int milliseconds)> device) {
  device_ = std::move(device);
}

void Haptics::Feel(Pulse pulse) {
  if (!GameOptions::current().haptics || !device_) return;
  device_(pulse == Pulse::Goal ? kGoalMilliseconds : kKickMilliseconds);
}

}  // namespace tl
