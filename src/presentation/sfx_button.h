// The on-screen sound-effects toggle: shows the on or off picture of the effects setting every
// frame and flips the setting (saved at once) when a finger goes down on it. Sounds already playing
// go on. Callbacks: Update, OnPointerDown. Reads and writes AudioManager::isSFXOn; no match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class SFXButton : public Behaviour {
 public:
  // Shown on the button's own screen image.
  TexturePtr onTexture;
  TexturePtr offTexture;

  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
};

}  // namespace tl
