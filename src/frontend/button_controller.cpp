#include "frontend/button_controller.h"

#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

namespace {
// Tints are doubled when drawn, so these far exceed the neutral 0.5 and show full brightness.
constexpr Color kPressedColor{255.0f, 255.0f, 255.0f, 255.0f};
constexpr Color kRestColor = colors::neutralImage;
}  // namespace

void ButtonController::Start() {
  ScreenImage* image = gameObject().GetComponent<ScreenImage>();
  if (image == nullptr) return;
  normalTexture = image->texture;
  initialColor = image->color;
  image->color = kRestColor;
}

void ButtonController::OnPointerDown(const PointerEventData&) {
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>()) image->color = kPressedColor;
}

void ButtonController::OnPointerUp(const PointerEventData&) {
  // Back through the rest tint to the image's own colour, which is what stays.
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>()) image->color = initialColor;
}

void ButtonController::OnPointerExit(const PointerEventData&) {
  if (!hoverTexture) return;
  if (ScreenImage* image = gameObject().GetComponent<ScreenImage>()) image->texture = normalTexture;
}

}  // namespace tl
