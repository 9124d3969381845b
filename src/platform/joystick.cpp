// The on-screen joystick: latching a finger that goes down in the drag area, following it with the
// stick (clamped to its travel), and resting again when that finger lifts.
#include "platform/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr float kSmallestRange = 1.0f;  // pixels; keeps a stick with a zero-width image readable
}  // namespace

Rect Joystick::stickRect() const {
  return restingRect().Offset(stickOffset_);
}

Vector2 Joystick::AnchorPixels() const {
  const Vector3 at = transform().position();
  return Vector2(at.x, at.y) * engine().screen().size();
}

void Joystick::Start() {
  const Vector2 screen = engine().screen().size();
  if (restRect.empty()) {
    const ScreenImage* image = gameObject().GetComponent<ScreenImage>();
    if (image != nullptr && !image->pixelInset.empty()) {
      restRect = image->pixelInset;
    } else {
      const float side = kDefaultStickSize * screen.y;
      const float margin = kDefaultStickMargin * screen.y;
      restRect = {margin, margin, side, side};
    }
  }
  if (touchZone.empty())
    touchZone = {0.0f, 0.0f, kDefaultZoneWidth * screen.x, kDefaultZoneHeight * screen.y};
  if (range <= 0.0f) range = std::max(restRect.width * 0.5f, kSmallestRange);
  SyncImage();
}

void Joystick::Update() {
  if (!visible_) return;
  const Input& input = engine().input();
  if (dragging()) {
    const Touch* touch = input.FindTouch(fingerId_);
    if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
      Release();
      return;
    }
    FollowFinger(touch->position);
  } else {
    // Only a finger that goes down in the area takes the stick; one sliding in from elsewhere (a
    // button's finger) does not.
    const Vector2 anchor = AnchorPixels();
    const Rect zone = touchZone.Offset(anchor);
    for (const Touch& touch : input.touches()) {
      if (touch.phase != TouchPhase::Began || !zone.Contains(touch.position)) continue;
      if (std::any_of(blockedAreas.begin(), blockedAreas.end(),
                      [&](const Rect& area) { return area.Contains(touch.position); }))
        continue;
      fingerId_ = touch.fingerId;
      if (floating) {
        // The stick comes down where the thumb landed, which a quick thumb may have left already.
        floatedRest_ = restRect.Offset(touch.startPosition - anchor - restRect.center());
        floated_ = true;
      }
      FollowFinger(touch.position);
      break;
    }
  }
  SyncImage();
}

void Joystick::FollowFinger(const Vector2& screenPoint) {
  const Vector2 centre = restingRect().Offset(AnchorPixels()).center();
  Vector2 deflection = (screenPoint - centre) / range;
  if (clampToCircle) {
    const float length = glm::length(deflection);
    if (length > 1.0f) deflection /= length;
  } else {
    deflection = glm::clamp(deflection, Vector2(-1.0f), Vector2(1.0f));
  }
  stickOffset_ = deflection * range;
  position_ = {std::abs(deflection.x) < deadZone ? 0.0f : deflection.x,
               std::abs(deflection.y) < deadZone ? 0.0f : deflection.y};
}

void Joystick::SyncImage() {
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>()) image->pixelInset = stickRect();
}

void Joystick::Release() {
  fingerId_ = -1;
  floated_ = false;
  position_ = Vector2(0.0f);
  stickOffset_ = Vector2(0.0f);
  SyncImage();
}

void Joystick::SetVisible(bool visible) {
  if (!visible) Release();
  visible_ = visible;
}

void Joystick::OnDisable() {
  Release();
}

}  // namespace tl
