/*
 * Gives the screen's control and the back key one shared way out: both end in Back, so either one
 * plays the click before the main menu loads.
 */
#include "frontend/how_to_play.h"

#include "frontend/scene_names.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "presentation/audio_manager.h"

namespace tl {

HowToPlay::HowToPlay() {
  RegisterInvocable("Back", [this] { Back(); });
}

void HowToPlay::Update() {
  if (engine().input().GetKeyDown(KeyCode::Escape)) Back();
}

void HowToPlay::Back() {
  AudioManager::PlayButtonClickSound();
  engine().sceneManager().LoadScene(scenes::kMainMenu);
}

}  // namespace tl
