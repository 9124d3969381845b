/*
 * Start assigns the player's flag texture once; an object without a ScreenImage is left alone.
 */
#include "presentation/flag1script.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void flag1script::Start() {
  if (ScreenImage* flag = gameObject().GetComponent<ScreenImage>())
    flag->texture = GameManager::SharedObject().playerTeamFlag;
}

}  // namespace tl
