/*
 * Registers half under its name, through which a control can hide both large bottom banners.
 */
#include "frontend/halfadd.h"

#include "platform/ad_service.h"
#include "platform/engine.h"

namespace tl {

halfadd::halfadd() {
  RegisterInvocable("half", [this] { half(); });
}

void halfadd::half() {
  engine().ads().HideLargeBottomLeftBanner();
  engine().ads().HideLargeBottomRightBanner();
}

}  // namespace tl
