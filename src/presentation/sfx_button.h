// The on-screen sound-effects toggle: shows the on or off picture of the effects setting every
// frame and flips the setting (saved at once) when a finger goes down on it. Sounds already playing
// go on. Callbacks: Update, OnPointerDown. Reads and writes AudioManager::isSFXOn; no match fields.
#pragma once

#include <memory>

#include "platform/behaviour.h"

namespace tl {

class Texture;

class SFXButton : public Behaviour {
 public:
  std::shared_ptr<Texture> onTexture;
  std::shared_ptr<Texture> offTexture;

  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;

  // The picture shown since the last frame.
  const std::shared_ptr<Texture>& shownTexture() const { return shown_; }

 private:
  std::shared_ptr<Texture> shown_;
};

}  // namespace tl
