// The on-screen music toggle: shows the on or off picture of the music setting every frame and
// flips the setting (saved at once) when a finger goes down on it, starting or stopping the music.
// Callbacks: Update, OnPointerDown. Reads and writes AudioManager::isMusicOn; no match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class MusicButton : public Behaviour {
 public:
  // Shown on the button's own screen image.
  TexturePtr onTexture;
  TexturePtr offTexture;

  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
};

}  // namespace tl
