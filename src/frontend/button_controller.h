// The pressed look of a menu or dialog button, on the same object as its ButtonAction: dim at rest,
// full brightness while a finger is down, the normal picture back when the finger slides off.
// Callbacks: Start, pointer down, up and exit. No match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class ButtonController : public Behaviour {
 public:
  Color initialColor{0.0f};  // the image's own colour, taken at start
  TexturePtr hoverTexture;   // shown while pressed; set in the scene
  TexturePtr normalTexture;  // the image's own picture, taken at start

  void Start() override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerExit(const PointerEventData&) override;
};

}  // namespace tl
