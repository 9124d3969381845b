/*
 * Polls a flag each frame and clears it after showing the adverts, so one setting gives one
 * showing.
 */
#include "frontend/game_playadd.h"

#include "platform/ad_service.h"
#include "platform/engine.h"

namespace tl {

void GamePlayadd::Start() {
  check = false;
}

void GamePlayadd::Update() {
  if (!check) return;
  engine().ads().ShowLargeBottomLeftBanner();
  engine().ads().ShowInterstitial();
  check = false;
}

}  // namespace tl
