// The screen layer over the world: the retained images and texts by drawing order, the GUI's
// display list of this frame, the house adverts and the developer's overlay, batched into as few
// draws as the textures allow.
#include <algorithm>
#include <cmath>
#include <utility>

#include "content/screen_layout.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/screen.h"
#include "shell/renderer.h"
#include "shell/shaders.h"

namespace tl {

void Renderer::UseTexture2D(GLuint texture, bool alphaOnly) {
  if (texture == boundTexture2D_ && alphaOnly == alphaOnly2D_) return;
  Flush2D();
  boundTexture2D_ = texture;
  alphaOnly2D_ = alphaOnly;
}

void Renderer::UseScissor(bool on, float x, float y, float w, float h, int screenHeight) {
  Flush2D();
  if (!on) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  const int sx = static_cast<int>(std::floor(x)), sy = static_cast<int>(std::floor(screenHeight - (y + h)));
  glScissor(sx, sy, std::max(0, static_cast<int>(std::ceil(w))), std::max(0, static_cast<int>(std::ceil(h))));
}

void Renderer::Quad2D(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      const Vector4& color, float rotation, Vector2 pivot) {
  Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  if (rotation != 0.0f) {
    // Clockwise on the screen: y grows downwards, so the usual turn reads clockwise.
    const float c = std::cos(rotation * kDegToRad), s = std::sin(rotation * kDegToRad);
    for (Vector2& p : corners) {
      const Vector2 d = p - pivot;
      p = pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) {
    const float v[8] = {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, color.r, color.g, color.b, color.a};
    screenVertices_.insert(screenVertices_.end(), v, v + 8);
  }
  ++stats_.screenQuads;
}

void Renderer::Text2D(const std::string& text, int fontSize, float x, float y, float align,
                      const Vector4& color, float rotation, Vector2 pivot) {
  if (text.empty() || !font_ || !font_->loaded()) return;
  UseTexture2D(fontTexture_, true);
  for (const GlyphQuad& g : font_->Layout(text, fontSize, align))
    Quad2D(x + g.x0, y + g.y0, x + g.x1, y + g.y1, g.u0, g.v0, g.u1, g.v1, color, rotation, pivot);
}

void Renderer::Flush2D() {
  if (screenVertices_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, boundTexture2D_ ? boundTexture2D_ : whiteTexture_);
  glUniform1i(Uniform(screenProgram_, "uAlphaOnly"), alphaOnly2D_ ? 1 : 0);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenVertices_.size() * sizeof(float)),
               screenVertices_.data(), GL_STREAM_DRAW);
  stats_.bytesUploaded += static_cast<int64_t>(screenVertices_.size() * sizeof(float));
  Draw(GL_TRIANGLES, 0, static_cast<GLsizei>(screenVertices_.size() / 8));
  screenVertices_.clear();
}

namespace {
// An image's colour as drawn: doubled, so 0.5 grey shows the picture as it is. Doubled tints are
// capped at 1: a colour far above the neutral one ("full brightness", as a pressed menu button
// has it) shows the picture at its own full brightness and does not wash it out to a white slab.
Vector4 DrawnTint(const Color& color) {
  return glm::min(color * 2.0f, Vector4(1.0f));
}

// Where a text of `size` sits in `rect` for an anchor, and how its lines align.
Vector2 Anchored(const Rect& rect, const Vector2& size, TextAnchor anchor, float* align) {
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  *align = column * 0.5f;
  const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(row);
  return {x, y};
}
}  // namespace

void Renderer::DrawGuiCommand(const GuiCommand& c, int screenHeight) {
  UseScissor(true, c.clip.x, c.clip.y, c.clip.width, c.clip.height, screenHeight);
  const Vector2 pivot = c.rect.center();
  const Rect& r = c.rect;
  if (c.texture) {
    UseTexture2D(TextureFor(c.texture), false);
    Quad2D(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c.color, c.rotation, pivot);
  } else if (c.kind == GuiCommandKind::Box || c.kind == GuiCommandKind::Button) {
    // No background given: the plain dark panel of the default skin.
    UseTexture2D(whiteTexture_, false);
    const Vector4 shade = c.pressed ? Vector4(0.25f, 0.25f, 0.3f, 0.85f) : Vector4(0.1f, 0.1f, 0.12f, 0.7f);
    Quad2D(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, shade * c.color, c.rotation, pivot);
  }
  if (!c.text.empty()) {
    const int size = c.fontSize > 0 ? c.fontSize : ScreenText::kDefaultFontSize;
    const Vector2 extent = font_->Measure(c.text, size);
    float align = 0.0f;
    const Vector2 at = Anchored(r, extent, c.alignment, &align);
    Text2D(c.text, size, at.x, at.y, align, c.textColor * c.color, c.rotation, pivot);
  }
}

namespace {
// The house adverts are sized in pixels of a screen this high, and scaled to the real one.
constexpr float kAdvertScreenHeight = 640.0f;
constexpr float kBannerBorder = 2.0f;                // pixels
constexpr float kBannerTextShare = 0.32f;            // of the banner's height
constexpr float kSmallestBannerFontSize = 10.0f;     // pixels
constexpr float kInterstitialCloseFontSize = 22.0f;  // pixels
const Vector4 kBannerGold{0.98f, 0.82f, 0.18f, 1.0f};
}  // namespace

void Renderer::DrawAdverts(Engine& engine, int width, int height, bool interstitial) {
  const AdService& ads = engine.ads();
  const float s = static_cast<float>(height) / kAdvertScreenHeight;
  const auto banner = [&](const Rect& r, const char* line) {
    const float b = kBannerBorder * s;
    UseTexture2D(whiteTexture_, false);
    Quad2D(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, {kBannerGold.r, kBannerGold.g, kBannerGold.b, 0.95f});
    Quad2D(r.x + b, r.y + b, r.xMax() - b, r.yMax() - b, 0, 0, 1, 1, {0.1f, 0.12f, 0.2f, 0.95f});
    const int size = static_cast<int>(std::max(kSmallestBannerFontSize, r.height * kBannerTextShare));
    const Vector2 extent = font_->Measure(line, size);
    Text2D(line, size, r.x + (r.width - extent.x) / 2, r.y + (r.height - extent.y) / 2, 0.5f, kBannerGold);
  };
  const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
  if (interstitial) {
    if (!ads.interstitialShowing()) return;
    UseTexture2D(whiteTexture_, false);
    Quad2D(0, 0, screen.x, screen.y, 0, 0, 1, 1, {0.02f, 0.03f, 0.08f, 0.92f});
    banner(Rect{width * 0.2f, height * 0.3f, width * 0.6f, height * 0.3f}, "Touchline Pro");
    const char* close = "Tap anywhere to close";
    const int size = static_cast<int>(kInterstitialCloseFontSize * s);
    const Vector2 e = font_->Measure(close, size);
    Text2D(close, size, (width - e.x) / 2, height * 0.7f, 0.5f, {1, 1, 1, 0.9f});
    return;
  }
  // Where the layouts expect them, which keep the game's controls clear of them.
  const std::pair<Banner, const char*> banners[] = {{Banner::SmallTopLeft, "Touchline Pro - no ads"},
                                                    {Banner::SmallTopRight, "Rate Touchline!"},
                                                    {Banner::SmallBottomLeft, "Touchline Pro - no ads"},
                                                    {Banner::LargeBottomLeft, "Play the Cup!"},
                                                    {Banner::LargeBottomRight, "Touchline Pro"}};
  for (const auto& [slot, line] : banners)
    if (ads.IsDrawn(slot)) banner(BannerRect(slot, screen), line);
}

void Renderer::DrawScreen(Engine& engine, int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(screenProgram_);
  glUniform2f(Uniform(screenProgram_, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(Uniform(screenProgram_, "uTexture"), 0);
  glBindVertexArray(screenVao_);
  boundTexture2D_ = 0;
  alphaOnly2D_ = false;
  UseScissor(false, 0, 0, 0, 0, height);
  DrawRetained(engine, width, height);
  // The immediate-mode GUI of this frame.
  for (const GuiCommand& c : engine.gui().displayList()) DrawGuiCommand(c, height);
  UseScissor(false, 0, 0, 0, 0, height);
  DrawAdverts(engine, width, height, true);
  DrawOverlay(height);
  Flush2D();
  glBindVertexArray(0);
}

// Retained images and texts, back to front. The house banners go in just above the backdrops
// (drawn below depth 0): the game's own buttons and HUD stay visible and usable over them.
void Renderer::DrawRetained(Engine& engine, int width, int height) {
  bool bannersDrawn = false;
  for (ScreenElement* element : engine.screen().DrawOrder()) {
    if (!bannersDrawn && element->depth() >= 0.0f) {
      DrawAdverts(engine, width, height, false);
      bannersDrawn = true;
    }
    const Rect box = element->guiRect();
    if (const auto* image = dynamic_cast<const ScreenImage*>(element)) {
      if (!image->texture) continue;
      UseTexture2D(TextureFor(image->texture), false);
      Quad2D(box.x, box.y, box.xMax(), box.yMax(), 0, 0, 1, 1, DrawnTint(image->color));
    } else if (const auto* text = dynamic_cast<const ScreenText*>(element)) {
      const float align = text->alignment == TextAlignment::Left     ? 0.0f
                          : text->alignment == TextAlignment::Center ? 0.5f
                                                                     : 1.0f;
      Text2D(text->text, text->effectiveFontSize(), box.x, box.y, align, text->color);
    }
  }
  if (!bannersDrawn) DrawAdverts(engine, width, height, false);
}

// The developer's line of text (F3), a little below the top left.
void Renderer::DrawOverlay(int height) {
  if (overlay_.empty()) return;
  constexpr int kOverlayFontSize = 16;  // pixels
  constexpr float kOverlayTop = 0.12f;  // of the screen's height
  const float top = static_cast<float>(height) * kOverlayTop;
  UseTexture2D(whiteTexture_, false);
  const Vector2 e = font_->Measure(overlay_, kOverlayFontSize);
  Quad2D(4, top, 12 + e.x, top + e.y + 8, 0, 0, 1, 1, {0, 0, 0, 0.6f});
  Text2D(overlay_, kOverlayFontSize, 8, top + 4, 0.0f, {0.6f, 1.0f, 0.6f, 1});
}

}  // namespace tl
