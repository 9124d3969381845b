#include "frontend/other_dialogues_active.h"

#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tl {

void OtherDialoguesActive::Start() {
  check = false;
}

void OtherDialoguesActive::Update() {
  // A dialog reference that reads as none was destroyed: the other one is up.
  if (!matchCompleted || !halfCompleted) {
    isOtherDialogueActive = true;
    if (!check) {
      engine().ads().ShowLargeBottomLeftBanner();
      engine().ads().ShowInterstitial();
      check = true;
    }
  } else {
    isOtherDialogueActive = false;
  }
}

}  // namespace tl
