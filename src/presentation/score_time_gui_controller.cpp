/*
 * Compares only the height with the one the pause flag asks for; when they differ, x and z are set
 * to 0 too.
 */
#include "presentation/score_time_gui_controller.h"

#include "frontend/pause_controller.h"
#include "platform/game_object.h"

namespace tl {

void ScoreTimeGuiController::Update() {
  const float height = PauseController::isPaused ? kPausedHeight : 0.0f;
  if (transform().position().y != height) transform().SetPosition({0.0f, height, 0.0f});
}

}  // namespace tl
