#include "frontend/team_name_controller.h"

#include "frontend/scene_names.h"
#include "frontend/team_index.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr int kScreenHeightsPerFontSize = 16;  // the name is a sixteenth of the screen high
}  // namespace

void TeamNameController::Start() {
  sizedForHeight_ = engine().screen().height();
  if (ScreenText* text = gameObject().GetComponent<ScreenText>())
    text->fontSize = engine().screen().height() / kScreenHeightsPerFontSize;
}

void TeamNameController::Update() {
  // A window that changes size keeps the name its sixteenth of the height.
  if (engine().screen().height() != sizedForHeight_) Start();
  // The indices are wrapped here for reading only; the controllers wrap the indices themselves.
  const std::string& scene = engine().sceneManager().activeSceneName();
  GameManager& match = GameManager::SharedObject();
  int32_t shown = 0;
  if (scene == scenes::kFirstTeamSelection) {
    shown = WrapTeamIndex(TeamSelectionController::teamIndex);
    match.playerTeamName = TeamEntry(TeamNames, shown);
    match.playerTeamShortName = ShortTeamName(match.playerTeamName);
  } else if (scene == scenes::kSecondTeamSelection || scene == scenes::kMatches) {
    shown = WrapTeamIndex(TeamSelectionController2::teamIndex);
    match.opponentTeamName = TeamEntry(TeamNames, shown);
    match.opponentTeamShortName = ShortTeamName(match.opponentTeamName);
    match.playerTeamName = TeamEntry(TeamNames, WrapTeamIndex(TeamSelectionController::teamIndex));
    match.playerTeamShortName = ShortTeamName(match.playerTeamName);
  }
  if (ScreenText* text = gameObject().GetComponent<ScreenText>()) text->text = TeamEntry(TeamNames, shown);
}

}  // namespace tl
