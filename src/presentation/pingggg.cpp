/*
 * Computes the tint afresh from the game clock each frame and keeps no state, so objects with this
 * behaviour flash in step.
 */
#include "presentation/pingggg.h"

#include "platform/game_object.h"
#include "platform/ping_pong.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace tl {

void pingggg::Update() {
  ScreenImage* image = gameObject().GetComponent<ScreenImage>();
  if (image == nullptr) return;
  const float now = time().time;
  image->color = Color(kRed, PingPong(now, kGreenPeriod), PingPong(now, kBluePeriod), 1.0f);
}

}  // namespace tl
