/*
 * Pushes a sprite's picture and colour onto the ScreenImage of the same object, looked up afresh
 * each time; without one, nothing happens.
 */
#include "platform/sprite_renderer.h"

#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr float kImageColourScale = 0.5f;  // an image draws texture × 2 × colour
}  // namespace

ScreenImage* SpriteRenderer::image() const {
  return gameObject().GetComponent<ScreenImage>();
}

void SpriteRenderer::Sync() {
  ScreenImage* shown = image();
  if (shown == nullptr) return;
  // With no sprite set, the image keeps its current picture.
  if (sprite != nullptr) shown->texture = sprite;
  // A channel of 1 becomes 0.5, which the image doubles back to 1.
  shown->color = color * kImageColourScale;
}

void SpriteRenderer::OnEnable() {
  Sync();
  if (ScreenImage* shown = image()) shown->enabled = true;
}

void SpriteRenderer::OnDisable() {
  if (ScreenImage* shown = image()) shown->enabled = false;
}

void SpriteRenderer::LateUpdate() {
  Sync();
}

}  // namespace tl
