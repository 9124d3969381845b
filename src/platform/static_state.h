// Class-wide fields of the game (a team index, a pause flag, the sound settings) live for the whole
// run of the app. Each class that has them registers a reset here, so that a test can begin a fresh
// run of the app in-process with ResetAll().
#pragma once

#include <functional>

namespace tl {

class StaticState {
 public:
  static void Register(std::function<void()> reset);
  // Puts every registered class-wide field back to its first-use value.
  static void ResetAll();
};

// Define one at namespace scope beside the fields:
//   static const tl::StaticReset kReset([] { Player::noControls = false; });
struct StaticReset {
  explicit StaticReset(std::function<void()> reset) { StaticState::Register(std::move(reset)); }
};

}  // namespace tl
