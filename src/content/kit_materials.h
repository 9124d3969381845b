// The kits the players' models wear. A kit picture is a plan of the kit the renderer reads part by
// part: the shirt's body as a grid of cells (its stripes, hoops or checks), the sleeves either side
// of it, the shorts and the socks below. Six materials carry them, shared assets made once for the
// run: the user's and the computer's kit in normal and high detail, which the kick-off screen
// dresses with the chosen teams' first kits, and the two keepers' kits. Before a match the kits are
// settled: the computer's side changes into its second kit when the first kits clash, and each
// keeper gets a colour that stands out from both sides.
#pragma once

#include "content/canvas.h"
#include "content/teams.h"
#include "platform/material.h"
#include "platform/texture.h"

namespace tl {

// Where a kit picture holds each part, in fractions of the picture (x across, y down).
namespace kit_picture {
// The shirt's body: x from kBodyLeft to kBodyRight, y from the top to kBodyBottom, in a grid of
// kBodyColumns × kBodyRows cells, row 0 at the collar. The sleeves fill the strips left and right of it.
inline constexpr float kBodyLeft = 0.2f;
inline constexpr float kBodyRight = 0.8f;
inline constexpr float kBodyBottom = 0.5f;
inline constexpr int kBodyColumns = 7;
inline constexpr int kBodyRows = 6;
// The shorts from kBodyBottom to kShortsBottom, the socks below.
inline constexpr float kShortsBottom = 0.75f;
}  // namespace kit_picture

// The colour of one cell of a kit's shirt body: the pattern's.
Rgb ShirtCell(const Kit& kit, int column, int row);
// The kit's picture, `size` pixels square.
Canvas PaintKit(const Kit& kit, int size);

struct KitMaterials {
  MaterialPtr userKit;
  MaterialPtr computerKit;
  MaterialPtr userKitHD;
  MaterialPtr computerKitHD;
  MaterialPtr userKeeper;
  MaterialPtr computerKeeper;
};

const KitMaterials& SharedKitMaterials();

// The kits a match is played in.
struct MatchKits {
  int userTeam = -1;      // team index; -1 when the user's material holds no team's kit
  int computerTeam = -1;  // the same for the computer's
  Kit user{};             // the kits as worn, when the teams are known
  Kit computer{};
  bool computerInSecondKit = false;
  KeeperColours keepers;
  // The radar's dots: each side's players and keeper in the colours they wear.
  TexturePtr userDot, computerDot, userKeeperDot, computerKeeperDot;
};

// Settles the kits on the shared materials for the match about to start, from the teams whose kits
// the kick-off screen put on them: the user's side in its first kit, the computer's in the kit
// AwayKit gives, the keepers in the colours ChooseKeeperColours gives. The same result however often
// it is called for one pair of teams.
MatchKits SettleMatchKits();

}  // namespace tl
