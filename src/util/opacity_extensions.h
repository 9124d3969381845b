// One-line opacity changes of visual elements: each sets only the alpha of the element's colour
// and keeps its red, green and blue.
#pragma once

namespace tl {

class ScreenImage;
class ScreenText;
class SpriteRenderer;
class TextMesh;

namespace ImageExtension {
void SetAlpha(ScreenImage& image, float value);
// The same as SetAlpha, under the name fades are written with.
void SetFade(ScreenImage& image, float value);
}  // namespace ImageExtension

namespace SpriteRendererExtension {
void SetAlpha(SpriteRenderer& renderer, float alpha);
}  // namespace SpriteRendererExtension

namespace TextExtension {
void SetAlpha(ScreenText& text, float alpha);
}  // namespace TextExtension

namespace TextMeshExtension {
void SetAlpha(TextMesh& textMesh, float alpha);
}  // namespace TextMeshExtension

}  // namespace tl
