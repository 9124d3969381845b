// The look of the on-screen stick: every frame (Update) it shows the dragged images while a finger
// moves the stick and the resting ones otherwise, and moves the stick and its background off screen
// while the game is paused or a half is over (back again after). Sits on the stick image object
// next to the Joystick. Reads PauseController::isPaused and InitGame's end-of-half flags.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/texture.h"

namespace tl {

class GameObject;

class joyStickTextControler : public Behaviour {
 public:
  // [0] stick at rest, [1] background at rest, [2] stick dragged, [3] background dragged.
  std::vector<TexturePtr> joystickTexture;
  // The object whose screen image shows the stick's background.
  Ref<GameObject> backgroundTexture;

  // Left edge of the stick's resting rectangle, pixels; refreshed every frame.
  static float joyStickPosition;

  void Update() override;
};

}  // namespace tl
