// The on-screen joystick: latching a finger, following it, resting again.
#include "platform/joystick.h"

namespace tl {

Rect Joystick::stickRect() const {
  return restRect;
}
void Joystick::SetVisible(bool visible) {
  visible_ = visible;
}
void Joystick::Release() {
  fingerId_ = -1;
  position_ = Vector2(0.0f);
}
void Joystick::Start() {}
void Joystick::Update() {}
void Joystick::OnDisable() {
  Release();
}

}  // namespace tl
