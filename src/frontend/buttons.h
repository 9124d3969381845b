// The kinds of menu and dialog button. Every button carries one in its ButtonAction, which does
// what the kind says when the finger is released over it. The values are fixed: scenes store them.
#pragma once

#include <cstdint>

namespace tl {

enum class Buttons : int32_t {
  Play = 0,
  MoreGames = 1,
  RateUs = 2,
  QuickMatch = 3,
  InternationalCup = 4,
  Back = 5,
  Next = 6,
  PrevTeam = 7,
  NextTeam = 8,
  KickOff = 9,
  MainMenu = 10,
  PlaySecondHalf = 11,
  Replay = 12,
  YES_QUIT = 13,
  NO_QUIT = 14,
  Resume = 15,
  Share = 16,
  Pause = 17,
  intro = 18,
  None = 19,  // does nothing, not even the click
};

}  // namespace tl
