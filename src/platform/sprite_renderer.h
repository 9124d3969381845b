// A flat picture in the scene. The renderer draws no sprites in 3D, so a sprite is shown through
// the ScreenImage on its own object, when there is one: every frame (LateUpdate) the image takes the
// sprite's picture and colour, and it is shown only while the sprite renderer is enabled.
#pragma once

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class ScreenImage;

class SpriteRenderer final : public Behaviour {
 public:
  TexturePtr sprite;
  // Tint of the picture; white shows it as it is. The image gets it in its own convention (half of
  // it, since an image doubles its colour).
  Color color = colors::white;

  // The image it shows through, or nullptr.
  ScreenImage* image() const;
  // Copies the picture and colour onto the image now instead of at the end of the frame.
  void Sync();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace tl
