/*
 * Start caches the shared match record and each Update writes the label from it; until Start has
 * run, Update changes nothing.
 */
#include "presentation/half_info_controller.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void HalfInfoController::Start() {
  manager = &GameManager::SharedObject();
}

void HalfInfoController::Update() {
  if (manager == nullptr) return;
  if (ScreenText* half = gameObject().GetComponent<ScreenText>())
    half->text = manager->IsFirstHalf ? "1st" : "2nd";
}

}  // namespace tl
