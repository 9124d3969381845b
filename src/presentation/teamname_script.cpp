/*
 * Points the object's own image at the match record's playerTeamTexture every frame, so a changed
 * texture shows at once.
 */
#include "presentation/teamname_script.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void teamname_script::Update() {
  if (ScreenImage* name = gameObject().GetComponent<ScreenImage>())
    name->texture = GameManager::SharedObject().playerTeamTexture;
}

}  // namespace tl
