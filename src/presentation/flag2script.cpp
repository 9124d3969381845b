/*
 * Start assigns the opponent's flag texture once; an object without a ScreenImage is left alone.
 */
#include "presentation/flag2script.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void flag2script::Start() {
  if (ScreenImage* flag = gameObject().GetComponent<ScreenImage>())
    flag->texture = GameManager::SharedObject().opponentTeamFlag;
}

}  // namespace tl
