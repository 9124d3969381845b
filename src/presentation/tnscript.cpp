/*
 * Counterpart of teamname_script for the other team; without a ScreenImage it does nothing.
 */
#include "presentation/tnscript.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void tnscript::Update() {
  if (ScreenImage* name = gameObject().GetComponent<ScreenImage>())
    name->texture = GameManager::SharedObject().opponentTeamTexture;
}

}  // namespace tl
