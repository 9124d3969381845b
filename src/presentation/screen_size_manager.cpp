/*
 * Multiplies the image's size in place, so running Start twice would scale it twice.
 */
#include "presentation/screen_size_manager.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void ScreenSizeManager::Start() {
  ScreenImage* image = gameObject().GetComponent<ScreenImage>();
  if (image == nullptr) return;
  // Width alone sets the factor for both sides, which keeps the proportions: a screen 960 pixels
  // wide gives 2.
  const float factor = static_cast<float>(engine().screen().width()) / kReferenceWidth;
  image->pixelInset.width *= factor;
  image->pixelInset.height *= factor;
}

}  // namespace tl
