/*
 * Bundles a window, a font and a renderer, and turns an engine's scene into pixels. Open has to
 * succeed before Attach and Take, which both use the drawable size it stores.
 */
#include "shell/screenshot.h"

#include "platform/engine.h"
#include "platform/screen.h"
#include "shell/font.h"
#include "shell/gl_window.h"
#include "shell/renderer.h"

namespace tl {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;  // real seconds a picture's frame stands for (pose blends)
}  // namespace

// Destroyed in reverse order: the renderer goes before the font it was initialised with, and the
// window goes last.
struct Photographer::Parts {
  GlWindow window;
  Font font;
  Renderer renderer;
  int width = 0, height = 0;
};

Photographer::Photographer() : parts_(std::make_unique<Parts>()) {}
Photographer::~Photographer() = default;

bool Photographer::Open(int width, int height, std::string* error) {
  if (!parts_->window.Open(width, height, false, true, error)) return false;
  if (!parts_->font.Load(Font::DefaultPaths(), error)) return false;
  if (!parts_->renderer.Init(parts_->font, error)) return false;
  // The drawable can differ from the requested size on high-density displays.
  parts_->window.DrawableSize(&parts_->width, &parts_->height);
  return true;
}

void Photographer::Attach(Engine& engine) {
  // The measure keeps this pointer, so the engine's screen must not measure text once the
  // Photographer is gone.
  const Font* font = &parts_->font;
  engine.screen().SetSize(parts_->width, parts_->height);
  engine.screen().SetTextMeasure(
      [font](const std::string& text, int size) { return font->Measure(text, size); });
}

Renderer& Photographer::renderer() {
  return parts_->renderer;
}

Picture Photographer::Take(Engine& engine, int frames) {
  // 30 frames give pose blends half a second; zero draws nothing new before the read.
  for (int i = 0; i < frames; ++i)
    parts_->renderer.Render(engine, parts_->width, parts_->height, kFrameSeconds);
  Picture picture;
  picture.width = parts_->width;
  picture.height = parts_->height;
  picture.rgba = parts_->renderer.ReadPixels(parts_->width, parts_->height);
  return picture;
}

}  // namespace tl
