// The 32 national teams of the game, in team-index order: four consecutive indices form a cup
// group, 0-3 group "A" up to 28-31 group "H". Each team has its display name, the two main colours
// of its kit (shirt, then shorts and trim), the pattern of its shirt and a painter for its flag.
#pragma once

#include <array>
#include <string>

#include "content/canvas.h"

namespace tl {

enum class KitPattern {
  Plain,    // shirt in the first colour, trim in the second
  Stripes,  // vertical stripes of both colours (Argentina)
  Checks,   // a chequerboard of both colours (Croatia)
  Sash,     // a diagonal band of the second colour (Peru-style)
};

struct TeamInfo {
  const char* name;  // display name, three letters or more
  Rgb shirt;         // first main colour
  Rgb second;        // second main colour: shorts, sleeves and trim
  KitPattern pattern;
  void (*paintFlag)(Canvas&);
};

inline constexpr int kTeamCount = 32;
inline constexpr int kTeamsPerGroup = 4;
inline constexpr int kGroupCount = kTeamCount / kTeamsPerGroup;

const std::array<TeamInfo, kTeamCount>& Teams();
// "A" to "H" for a team index 0 to 31; "" outside.
std::string GroupLetter(int teamIndex);
// Two kits clash when both their shirts and their second colours are too close to tell apart.
bool KitsClash(const TeamInfo& a, const TeamInfo& b);

}  // namespace tl
