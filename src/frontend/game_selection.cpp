/*
 * Offers three operations to the screen's controls under string names, registered in the
 * constructor, and puts a banner up at start. Each operation plays the click first; two of them
 * then load the same scene, while Quick leaves the current one in place.
 */
#include "frontend/game_selection.h"

#include "frontend/scene_names.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "presentation/audio_manager.h"

namespace tl {

GameSelection::GameSelection() {
  RegisterInvocable("International", [this] { International(); });
  RegisterInvocable("Quick", [this] { Quick(); });
  RegisterInvocable("Back", [this] { Back(); });
}

void GameSelection::Start() {
  engine().ads().ShowLargeBottomLeftBanner();
}

void GameSelection::International() {
  AudioManager::PlayButtonClickSound();
  engine().sceneManager().LoadScene(scenes::kGameSelection);
}

void GameSelection::Quick() {
  AudioManager::PlayButtonClickSound();
}

void GameSelection::Back() {
  AudioManager::PlayButtonClickSound();
  engine().sceneManager().LoadScene(scenes::kGameSelection);
}

}  // namespace tl
