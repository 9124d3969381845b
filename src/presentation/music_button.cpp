#include "presentation/music_button.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"

namespace tl {

void MusicButton::Update() {
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>())
    image->texture = AudioManager::isMusicOn ? onTexture : offTexture;
}

// Acts as the finger goes down, unlike the menu buttons, and plays no click.
void MusicButton::OnPointerDown(const PointerEventData&) {
  AudioManager::ToggleMusic(engine());
}

}  // namespace tl
