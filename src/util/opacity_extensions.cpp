/*
 * Writes the given alpha into the colour of images, sprites and two kinds of text. The value is
 * passed on with no range check here, and SetFade also sets it in one step, not over time.
 */
#include "util/opacity_extensions.h"

#include "platform/screen.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"

namespace tl {

void ImageExtension::SetAlpha(ScreenImage& image, float value) {
  image.color.a = value;
}

void ImageExtension::SetFade(ScreenImage& image, float value) {
  image.color.a = value;
}

void SpriteRendererExtension::SetAlpha(SpriteRenderer& renderer, float alpha) {
  renderer.color.a = alpha;
}

void TextExtension::SetAlpha(ScreenText& text, float alpha) {
  text.color.a = alpha;
}

void TextMeshExtension::SetAlpha(TextMesh& textMesh, float alpha) {
  textMesh.color.a = alpha;
}

}  // namespace tl
