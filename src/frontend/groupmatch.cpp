/*
 * Clears away, once at start, large bottom banners that an earlier screen may have left up.
 */
#include "frontend/groupmatch.h"

#include "platform/ad_service.h"
#include "platform/engine.h"

namespace tl {

void groupmatch::Start() {
  engine().ads().HideLargeBottomLeftBanner();
  engine().ads().HideLargeBottomRightBanner();
}

}  // namespace tl
