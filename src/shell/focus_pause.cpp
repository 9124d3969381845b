#include "shell/focus_pause.h"

#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/match_clock.h"
#include "platform/engine.h"

namespace tl {

bool PauseForFocusLoss(Engine& engine) {
  if (engine.sceneManager().activeSceneName() != "MatchScene") return false;
  const GameManager& match = GameManager::SharedObject();
  // The end-of-half dialogs' flags stay set after their half (a second half is played with the
  // half-time one still set): the clock tells whether the half is over.
  if (!match.IsGameReady || HalfIsOver(match)) return false;
  if (PauseController::isPaused) return false;
  PauseController::isPaused = true;
  return true;
}

}  // namespace tl
