#include "frontend/load_panel.h"

#include "frontend/scene_names.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tl {

namespace {
constexpr float kPanelSeconds = 1.0f;   // seconds before the panel goes
constexpr float kBannerSeconds = 4.0f;  // seconds the four banners stay up
constexpr float kLeaveSeconds = 1.0f;   // seconds before the next screen loads
}  // namespace

void loadPanel::Start() {
  StartCoroutine(Splash());
}

Routine loadPanel::Splash() {
  co_await Wait(kPanelSeconds);
  if (GameObject* panel = loadPanel_.get()) panel->SetActive(false);
  AdService& ads = engine().ads();
  ads.ShowSmallTopLeftBanner();
  ads.ShowSmallTopRightBanner();
  ads.ShowLargeBottomLeftBanner();
  ads.ShowLargeBottomRightBanner();
  co_await Wait(kBannerSeconds);
  ads.HideSmallTopLeftBanner();
  ads.HideSmallTopRightBanner();
  ads.HideLargeBottomLeftBanner();
  ads.HideLargeBottomRightBanner();
  co_await Wait(kLeaveSeconds);
  engine().sceneManager().LoadScene(scenes::kAfterSplashIndex);
}

}  // namespace tl
