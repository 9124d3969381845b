// Input: the queue of injected events and the frame's touches and keys built from it.
#include "platform/input.h"

#include <cassert>

#include "platform/time.h"

namespace tl {

Input::Input(const Time& time) : time_(time) {}

const Touch& Input::GetTouch(int index) const {
  assert(index >= 0 && index < touchCount() && "GetTouch index out of range: test it against touchCount()");
  return touches_[static_cast<size_t>(index)];
}
const Touch* Input::FindTouch(int) const {
  return nullptr;
}
bool Input::GetKey(KeyCode) const {
  return false;
}
bool Input::GetKeyDown(KeyCode) const {
  return false;
}
bool Input::GetKeyUp(KeyCode) const {
  return false;
}
bool Input::anyKeyDown() const {
  return false;
}
KeyCode Input::KeyFromName(std::string_view) {
  return KeyCode::None;
}
const char* Input::KeyName(KeyCode) {
  return "";
}
void Input::InjectTouch(int, TouchPhase, const Vector2&) {}
void Input::TouchUp(int) {}
void Input::TouchCancel(int) {}
void Input::PressKey(KeyCode) {}
void Input::ReleaseKey(KeyCode) {}
void Input::TapKey(KeyCode) {}
void Input::ReleaseAll() {}
bool Input::IsFingerDown(int) const {
  return false;
}
void Input::BeginFrame() {
  (void)time_;
}

}  // namespace tl
