/*
 * Copies both teams' textures from the shared match record to the screen's images and the kit
 * materials, then swaps the large bottom banners for small top ones.
 */
#include "match/kick_off_controller.h"

#include "match/game_manager.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/screen.h"

namespace tl {

namespace {
// An image that is not there is skipped.
void Show(const Ref<ScreenImage>& image, const TexturePtr& texture) {
  if (ScreenImage* element = image.get()) element->texture = texture;
}
void Dress(const MaterialPtr& material, const TexturePtr& kit) {
  if (material) material->mainTexture = kit;
}
}  // namespace

void KickOffController::Start() {
  const GameManager& match = GameManager::SharedObject();
  Show(Team1Flag, match.playerTeamFlag);
  Show(Team2Flag, match.opponentTeamFlag);
  Show(Team11Name, match.playerTeamTexture);
  Show(Team22Name, match.opponentTeamTexture);
  // These materials outlast this screen's images: the match's players wear them too.
  Dress(Team1Material, match.cloth);
  Dress(Team2Material, match.opcloth);
  Dress(Team1HDMaterial, match.playerTeamHDTexture);
  Dress(Team2HDMaterial, match.opponentTeamHDTexture);

  AdService& ads = engine().ads();
  ads.HideLargeBottomLeftBanner();
  ads.HideLargeBottomRightBanner();
  ads.ShowSmallTopLeftBanner();
  ads.ShowSmallTopRightBanner();
}

}  // namespace tl
