/*
 * Paints kits as pictures and dresses the shared materials with them for a match. The materials
 * themselves carry the choice of teams: SettleMatchKits recognises each team from the picture on
 * its material, redresses the materials and returns the kits as worn. Textures are compared by
 * identity, so a material must hold one of GameArt's own pictures for its team to be recognised.
 * Radar dots are painted on demand and shared by colour.
 */
#include "content/kit_materials.h"

#include <cmath>
#include <map>
#include <tuple>

#include "content/game_art.h"

namespace tl {

namespace {

constexpr int kDotSize = 32;

// The team whose kit picture `texture` is, and whether it is the second kit; -1 for none.
std::pair<int, bool> TeamOfKit(const TexturePtr& texture) {
  if (!texture) return {-1, false};
  const GameArt& art = GameArt::Get();
  for (int i = 0; i < kTeamCount; ++i) {
    const TeamArt& team = art.teams[static_cast<size_t>(i)];
    // Either detail level counts, and a second kit still names its team, so SettleMatchKits can
    // run again on materials it has already changed.
    if (texture == team.kit || texture == team.kitHD) return {i, false};
    if (texture == team.secondKit || texture == team.secondKitHD) return {i, true};
  }
  return {-1, false};
}

// A radar dot in a shirt's colour, ringed in black, or in white round a dark shirt; painted once
// for each colour and kept.
TexturePtr Dot(const Rgb& shirt) {
  static std::map<std::tuple<int, int, int>, TexturePtr> dots;
  TexturePtr& dot = dots[{shirt.r, shirt.g, shirt.b}];
  if (!dot) {
    Canvas c(kDotSize, kDotSize);
    const Rgb ring = Luminance(shirt) < 0.08f ? Rgb{240, 240, 240} : Rgb{0, 0, 0};
    // The shirt's smaller disc goes on second and leaves the outer band of this one showing as the
    // ring.
    c.Disc(0.5f, 0.5f, 0.48f, ring);
    c.Disc(0.5f, 0.5f, 0.36f, shirt);
    dot = c.ToTexture("radar dot");
  }
  return dot;
}

}  // namespace

Rgb ShirtCell(const Kit& kit, int column, int row) {
  using namespace kit_picture;
  bool trim = false;
  switch (kit.pattern) {
    case KitPattern::Plain:
      break;
    case KitPattern::Stripes:
      trim = column % 2 == 1;
      break;
    case KitPattern::Hoops:
      trim = row % 2 == 1;
      break;
    case KitPattern::Checks:
      trim = (column + row) % 2 == 1;
      break;
    case KitPattern::Sash: {
      // Two cells wide, from the collar on one side down to the hem on the other.
      const float middle = static_cast<float>(row) * (kBodyColumns - 1) / (kBodyRows - 1);
      // The middle moves 6/5 of a column a row: row 1 gives 1.2 and trims columns 1 and 2, while
      // rows 0 and 5 give 0 and 6 and trim a single corner cell, since a distance of exactly 1 is
      // left out.
      trim = std::fabs(static_cast<float>(column) - middle) < 1.0f;
      break;
    }
  }
  return trim ? kit.trim : kit.shirt;
}

Canvas PaintKit(const Kit& kit, int size) {
  using namespace kit_picture;
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Each pixel takes the part its middle lies in.
      const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      // Socks are what remains when the tests below fail. A bound belongs to the part after it: at
      // 64 pixels, rows 0 to 31 are shirt, 32 to 47 shorts and 48 to 63 socks.
      Rgb colour = kit.socks;
      if (fy < kBodyBottom) {
        if (fx < kBodyLeft || fx >= kBodyRight) {
          colour = kit.sleeves;
        } else {
          const int column = static_cast<int>((fx - kBodyLeft) / (kBodyRight - kBodyLeft) * kBodyColumns);
          const int row = static_cast<int>(fy / kBodyBottom * kBodyRows);
          // Rounding could carry a pixel at the far edge to column 7 or row 6, so both are held to
          // the last cell.
          colour = ShirtCell(kit, std::min(column, kBodyColumns - 1), std::min(row, kBodyRows - 1));
        }
      } else if (fy < kShortsBottom) {
        colour = kit.shorts;
      }
      c.Set(x, y, colour);
    }
  return c;
}

const KitMaterials& SharedKitMaterials() {
  // Until a kick-off screen dresses them they show two distinct teams, so a match opened directly
  // (a debug start, a test) still tells the sides apart.
  static const KitMaterials materials = [] {
    const GameArt& art = GameArt::Get();
    // The order is that of KitMaterials' members; all six share one type, so a swapped pair would
    // still compile.
    KitMaterials m{Material::Make("Team1Material"),       Material::Make("Team2Material"),
                   Material::Make("Team1HDMaterial"),     Material::Make("Team2HDMaterial"),
                   Material::Make("Team1KeeperMaterial"), Material::Make("Team2KeeperMaterial")};
    m.userKit->mainTexture = art.teams[0].kit;
    m.userKitHD->mainTexture = art.teams[0].kitHD;
    m.computerKit->mainTexture = art.teams[1].kit;
    m.computerKitHD->mainTexture = art.teams[1].kitHD;
    m.userKeeper->mainTexture = art.keeperKits[0];
    m.computerKeeper->mainTexture = art.keeperKits[1];
    return m;
  }();
  return materials;
}

MatchKits SettleMatchKits() {
  const GameArt& art = GameArt::Get();
  const KitMaterials& materials = SharedKitMaterials();
  MatchKits kits;
  kits.userTeam = TeamOfKit(materials.userKit->mainTexture).first;
  kits.computerTeam = TeamOfKit(materials.computerKit->mainTexture).first;
  kits.userDot = art.markerUser;
  kits.computerDot = art.markerComputer;
  // The computer's kit is chosen against the user's, so both teams must be known; otherwise the
  // four kit materials stay as they are, and the stock dots and default keeper colours stand.
  if (kits.userTeam >= 0 && kits.computerTeam >= 0) {
    const TeamInfo& user = Teams()[static_cast<size_t>(kits.userTeam)];
    const TeamInfo& computer = Teams()[static_cast<size_t>(kits.computerTeam)];
    const TeamArt& userArt = art.teams[static_cast<size_t>(kits.userTeam)];
    const TeamArt& computerArt = art.teams[static_cast<size_t>(kits.computerTeam)];
    kits.user = user.first;
    // Identity tells below which kit AwayKit chose, so this must stay a reference: the address of
    // a copy would never match.
    const Kit& worn = AwayKit(user, computer);
    kits.computer = worn;
    kits.computerInSecondKit = &worn == &computer.second;
    materials.userKit->mainTexture = userArt.kit;
    materials.userKitHD->mainTexture = userArt.kitHD;
    materials.computerKit->mainTexture = kits.computerInSecondKit ? computerArt.secondKit : computerArt.kit;
    materials.computerKitHD->mainTexture =
        kits.computerInSecondKit ? computerArt.secondKitHD : computerArt.kitHD;
    kits.keepers = ChooseKeeperColours(kits.user, kits.computer);
    kits.userDot = Dot(kits.user.shirt);
    kits.computerDot = Dot(kits.computer.shirt);
  }
  materials.userKeeper->mainTexture = art.keeperKits[static_cast<size_t>(kits.keepers.home)];
  materials.computerKeeper->mainTexture = art.keeperKits[static_cast<size_t>(kits.keepers.away)];
  kits.userKeeperDot = Dot(KeeperKit(kits.keepers.home).shirt);
  kits.computerKeeperDot = Dot(KeeperKit(kits.keepers.away).shirt);
  return kits;
}

}  // namespace tl
