/*
 * Asks the ad service for two small banners at the start.
 */
#include "match/kickoff_scen.h"

#include "platform/ad_service.h"
#include "platform/engine.h"

namespace tl {

void KickoffScen::Start() {
  engine().ads().ShowSmallTopLeftBanner();
  engine().ads().ShowSmallTopRightBanner();
}

}  // namespace tl
