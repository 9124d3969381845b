// Helpers the scene builders use to lay out screen elements: an image or a text at a viewport
// position (x, y fractions of the screen from the bottom left, z the drawing order), sized in pixels
// of a 1080-pixel-high reference screen and scaled to the real one, so every screen keeps its look
// on any phone. The places of the house banners live here too: the renderer draws them there and
// the layouts keep their controls clear of them.
//
// Every element made here is kept fitted by the scene's ScreenFit: when the window changes size,
// sizes, fonts, offsets and the backdrop follow in the same frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/behaviour.h"
#include "platform/rect.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

class GameObject;
class Scene;
class Transform;

inline constexpr float kReferenceHeight = 1080.0f;  // pixels of the screen the layouts are drawn for
// The squarest screen the rows of the layouts are drawn to fit (width / height). On a squarer one
// everything shrinks with the width instead of the height, so nothing leaves the sides.
inline constexpr float kNarrowestLayoutAspect = 4.0f / 3.0f;

// [SECTION] Scale
// Screen pixels per reference pixel on a screen of this size.
float LayoutScale(const Vector2& screen);
// Pixels on this screen for a length given on the reference screen.
float Scaled(const Scene& scene, float referencePixels);

// [SECTION] The house banners
// Where a banner stands on a screen of this size, in GUI pixels (origin top left). The house
// banners are small: they share the corners with the HUD, the joystick and the BACK buttons.
Rect BannerRect(Banner banner, const Vector2& screen);
// The share of the screen's height a bottom banner takes: the menus' bottom rows stand above it.
float BottomBannerShare();

// [SECTION] Elements
// How an element keeps its place and size beyond its viewport position:
//  offset       reference pixels added to the position (dialog contents keep their arrangement
//               whatever the screen's shape; at a parent they are relative to the parent);
//  widthShare   when above 0, the image is this share of the screen's width wide (a strip);
//  maxWidthShare  when above 0, the image shrinks, keeping its shape, to at most this share.
struct Fit {
  Vector2 offset{0.0f};
  float widthShare = 0.0f;
  float maxWidthShare = 0.0f;
};

// An object with an image centred on its viewport position, `width` × `height` reference pixels.
// With a parent, `at` is relative to the parent's position (dialog contents move with the dialog).
GameObject& AddImage(Scene& scene, const std::string& name, const Vector3& at, float width, float height,
                     const TexturePtr& texture, Transform* parent = nullptr, const Fit& fit = {});
// A full-screen picture behind everything else.
GameObject& AddBackground(Scene& scene, const std::string& name, const TexturePtr& texture);
// A text centred on its viewport position, in reference pixels of font size.
GameObject& AddText(Scene& scene, const std::string& name, const Vector3& at, const std::string& text,
                    int fontSize, Color colour = colors::white, Transform* parent = nullptr,
                    const Fit& fit = {});

// [SECTION] Keeping the layout fitted
// One per scene, made with its first element: it lays every element out again for the new size
// on the first frame the screen has changed size. An element whose size another behaviour has set
// since (the HUD's TextScaling, the team names' own font) is left to that behaviour. A builder with
// a layout of its own (the joystick's ring and stick) adds it with Keep.
class ScreenFit : public Behaviour {
 public:
  using Layout = std::function<void(const Vector2& screen)>;

  // The scene's keeper, made on first use.
  static ScreenFit& Of(Scene& scene);

  // Runs `layout` now for the screen as it is, and again after every change of size. It must
  // test the weak handles it holds: the element may be gone.
  void Keep(Layout layout);

  void Update() override;

 private:
  std::vector<Layout> layouts_;
  Vector2 laidOutFor_{0.0f};
};

// The panel that tells the player of store trouble (a NoticeBox), hidden until there is some.
GameObject& AddStoreNotice(Scene& scene, const Vector3& at);

}  // namespace tl
