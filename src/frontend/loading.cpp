/*
 * Sets both large bottom banners once at start, whatever was showing before.
 */
#include "frontend/loading.h"

#include "platform/ad_service.h"
#include "platform/engine.h"

namespace tl {

void loading::Start() {
  engine().ads().ShowLargeBottomLeftBanner();
  engine().ads().HideLargeBottomRightBanner();
}

}  // namespace tl
