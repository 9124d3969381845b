/*
 * Each fixed step settles the static opponent index first, then copies that team's entries into
 * the match record, so picture, flag and kit agree.
 */
#include "frontend/team_selection_controller2.h"

#include "frontend/team_index.h"
#include "frontend/team_selection_controller.h"
#include "match/game_manager.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {

int32_t TeamSelectionController2::teamIndex = 0;

// The user's index also resets to 0, so an unchanged choice there makes the first step with an
// image move this one to 1.
static const StaticReset kReset([] { TeamSelectionController2::teamIndex = 0; });

void TeamSelectionController2::Start() {
  engine().ads().ShowLargeBottomLeftBanner();
}

void TeamSelectionController2::FixedUpdate() {
  teamIndex = WrapTeamIndex(teamIndex);
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>()) {
    // Never the user's own team: NextTeam onto it goes one further (PrevTeam skips it itself).
    if (teamIndex == TeamSelectionController::teamIndex) teamIndex = WrapTeamIndex(teamIndex + 1);
    // With the user on 31, a clash steps to 32, which wraps to 0.
    image->texture = TeamEntry(teams, teamIndex);
  }

  // Reached without an image too; the index may then equal the user's.
  GameManager& match = GameManager::SharedObject();
  match.opponentTeamFlag = TeamEntry(teams, teamIndex);
  match.opcloth = TeamEntry(clothes, teamIndex);
  match.opponentTeamTexture = TeamEntry(textures_oppponent_team_names, teamIndex);
  match.opponentTeamHDTexture = TeamEntry(HDTextures, teamIndex);
}

}  // namespace tl
