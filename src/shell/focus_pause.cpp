#include "shell/focus_pause.h"

#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "platform/engine.h"

namespace tl {

bool PauseForFocusLoss(Engine& engine) {
  if (engine.sceneManager().activeSceneName() != "MatchScene") return false;
  const GameManager& match = GameManager::SharedObject();
  if (!match.IsGameReady || match.ShowHalfTimeDialog || match.ShowMatchEndDialog) return false;
  if (PauseController::isPaused) return false;
  PauseController::isPaused = true;
  return true;
}

}  // namespace tl
