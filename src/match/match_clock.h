// The one rule of the match clock that behaviours outside the director need: when a half is over.
// The director ends the half on the frame the clock reaches 2701 game seconds; from then on
// nothing that happens on the pitch changes the match (a shot still in flight scores nothing).
#pragma once

#include <cstdint>

#include "match/game_manager.h"

namespace tl {

inline constexpr int32_t kHalfOverAt = 2701;  // game seconds: 45:00 is still played

inline bool HalfIsOver(const GameManager& match) {
  return match.GameTime >= kHalfOverAt;
}

}  // namespace tl
