// When a half is over: the director ends the half on the frame the clock reaches 2701 game seconds.
// The whistle stops the clock and the players, not the ball: a shot still in flight when it goes
// counts, and at full time of a cup match the director writes the result again on every frame.
#pragma once

#include <cstdint>

#include "match/game_manager.h"

namespace tl {

inline constexpr int32_t kHalfOverAt = 2701;  // game seconds: 45:00 is still played

inline bool HalfIsOver(const GameManager& match) {
  return match.GameTime >= kHalfOverAt;
}

}  // namespace tl
