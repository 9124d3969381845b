#include "content/kit_materials.h"

#include "content/game_art.h"

namespace tl {

const KitMaterials& SharedKitMaterials() {
  // Until a kick-off screen dresses them they show two distinct teams, so a match opened directly
  // (a debug start, a test) still tells the sides apart.
  static const KitMaterials materials = [] {
    const GameArt& art = GameArt::Get();
    KitMaterials m{Material::Make("Team1Material"), Material::Make("Team2Material"),
                   Material::Make("Team1HDMaterial"), Material::Make("Team2HDMaterial")};
    m.userKit->mainTexture = art.teams[0].kit;
    m.userKitHD->mainTexture = art.teams[0].kitHD;
    m.computerKit->mainTexture = art.teams[1].kit;
    m.computerKitHD->mainTexture = art.teams[1].kitHD;
    return m;
  }();
  return materials;
}

}  // namespace tl
