#include "presentation/sfx_button.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"

namespace tl {

void SFXButton::Update() {
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>())
    image->texture = AudioManager::isSFXOn ? onTexture : offTexture;
}

// Acts as the finger goes down and plays no click. Effects already sounding are left to finish.
void SFXButton::OnPointerDown(const PointerEventData&) {
  AudioManager::isSFXOn = !AudioManager::isSFXOn;
  AudioManager::Save(engine().store());
}

}  // namespace tl
