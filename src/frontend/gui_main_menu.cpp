#include "frontend/gui_main_menu.h"

#include "frontend/options_screen.h"
#include "frontend/quit_dialog.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"

namespace tl {

void GUI_MainMenu::Start() {
  AudioManager::PlayBackgroundMusic();
}

void GUI_MainMenu::Update() {
  if (!engine().input().GetKeyDown(KeyCode::Escape)) return;
  if (OptionsScreen::HoldsTheBackKey(time().frameCount)) return;  // it closes the options first
  // The No button may still show the pressed look of an earlier visit of the dialog.
  if (GameObject* no = btn_no.get())
    if (ScreenImage* image = no->GetComponent<ScreenImage>()) image->color = colors::neutralImage;
  ToggleQuitDialog(quitDialog, engine());
}

}  // namespace tl
