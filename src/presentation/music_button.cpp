#include "presentation/music_button.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
constexpr float kFullVolume = 1.0f;  // listener volume 0..1
}  // namespace

void MusicButton::Update() {
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>())
    image->texture = AudioManager::isMusicOn ? onTexture : offTexture;
}

// Acts as the finger goes down, unlike the menu buttons, and plays no click.
void MusicButton::OnPointerDown(const PointerEventData&) {
  AudioManager::isMusicOn = !AudioManager::isMusicOn;
  // Saved through this scene's store, so that the choice holds even before a kept manager exists.
  AudioManager::Save(engine().store());
  if (!AudioManager::isMusicOn) {
    AudioManager::StopBackgroundMusic();
  } else {
    AudioManager::PlayBackgroundMusic();
    engine().audio().listenerVolume = kFullVolume;
  }
}

}  // namespace tl
