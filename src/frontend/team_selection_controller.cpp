#include "frontend/team_selection_controller.h"

#include "frontend/team_index.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {

int32_t TeamSelectionController::teamIndex = 0;

static const StaticReset kReset([] { TeamSelectionController::teamIndex = 0; });

void TeamSelectionController::FixedUpdate() {
  // The buttons step the index past either end; it comes back at the other before any list is read.
  teamIndex = WrapTeamIndex(teamIndex);
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>())
    image->texture = TeamEntry(teams, teamIndex);

  GameManager& match = GameManager::SharedObject();
  match.playerTeamFlag = TeamEntry(teams, teamIndex);
  match.cloth = TeamEntry(clothes, teamIndex);
  match.playerTeamTexture = TeamEntry(textures_team_names, teamIndex);
  match.playerTeamHDTexture = TeamEntry(HDTextures, teamIndex);
}

}  // namespace tl
