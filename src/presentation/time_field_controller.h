// The match clock on the HUD: the game seconds of the half as "mm:ss" on its own screen text.
// Callbacks: Update. Reads GameManager::GameTime and IsGameReady; the text keeps its last value
// while play is not live, so the clock stands still after a goal or before a kick-off.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace tl {

class TimeFieldController : public Behaviour {
 public:
  // "mm:ss" of `gameSeconds`, minutes not capped at 99 (a half never gets there).
  static std::string ClockText(int gameSeconds);

  void Update() override;
};

}  // namespace tl
