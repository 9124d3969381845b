// The 32 national teams of the game, in team-index order: four consecutive indices form a cup
// group, 0-3 group "A" up to 28-31 group "H". Each team has its display name, its first and second
// kits and a painter for its flag. The side playing away changes into its second kit when the first
// kits are too alike to tell apart.
#pragma once

#include <array>
#include <string>

#include "content/canvas.h"

namespace tl {

enum class KitPattern {
  Plain,    // the shirt in its main colour
  Stripes,  // vertical stripes of the main colour and the trim (Argentina)
  Hoops,    // horizontal bands of the main colour and the trim
  Checks,   // a chequerboard of both (Croatia)
  Sash,     // a diagonal band of the trim across the main colour
};

struct Kit {
  Rgb shirt;  // the shirt's main colour
  Rgb trim;   // the pattern's other colour
  KitPattern pattern;
  Rgb sleeves;
  Rgb shorts;
  Rgb socks;
};

struct TeamInfo {
  const char* name;  // display name, three letters or more
  Kit first;
  Kit second;
  void (*paintFlag)(Canvas&);
};

inline constexpr int kTeamCount = 32;
inline constexpr int kTeamsPerGroup = 4;
inline constexpr int kGroupCount = kTeamCount / kTeamsPerGroup;

const std::array<TeamInfo, kTeamCount>& Teams();
// "A" to "H" for a team index 0 to 31; "" outside.
std::string GroupLetter(int teamIndex);

// A colour in CIE L*a*b* (D65 white).
struct Lab {
  float L = 0.0f, a = 0.0f, b = 0.0f;
};
Lab ToLab(const Rgb& c);
// The CIEDE2000 colour difference: about 1 where an eye just tells two colours apart side by side.
float DeltaE2000(const Lab& x, const Lab& y);
float DeltaE2000(const Rgb& x, const Rgb& y);

// Two shirts read as different teams on the pitch when every colour covering one of them differs
// from every colour covering the other by this much (CIEDE2000): sky blue and white just pass (28),
// navy and royal blue (12), red and burgundy (8), yellow and gold (1) do not.
inline constexpr float kKitClashDifference = 25.0f;

// The colours that cover a shirt: its main colour, and its trim when stripes, hoops or checks cover
// half of it. Returns how many (1 or 2) it put into `out`.
int ShirtColours(const Kit& kit, Rgb out[2]);
// The smallest CIEDE2000 difference between a colour covering one shirt and one covering the other.
float ShirtDifference(const Kit& a, const Kit& b);
// Two kits clash when their shirts differ by less than kKitClashDifference.
bool KitsClash(const Kit& a, const Kit& b);
// The kit the away side plays in against the home side's first kit: its first, or its second when
// the first kits clash.
const Kit& AwayKit(const TeamInfo& home, const TeamInfo& away);

// The keepers' colours: a plain kit in one of a few colours no team plays in.
inline constexpr int kKeeperColourCount = 7;
Kit KeeperKit(int colour);
// The keeper colours of both sides for a match between two shirts: each keeper the colour that
// stands out most from both shirts, the second keeper from the first keeper too.
struct KeeperColours {
  int home = 0, away = 1;
};
KeeperColours ChooseKeeperColours(const Kit& home, const Kit& away);

}  // namespace tl
