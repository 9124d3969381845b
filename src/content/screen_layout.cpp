/*
 * Creates pictures and texts sized in reference pixels and keeps them fitted to the screen. Each
 * Add function hands a layout closure to the scene's ScreenFit, which runs it at once and again
 * whenever Update finds a new screen size. Positions are fractions of the screen while picture
 * rectangles and font sizes are pixels, so both are worked out anew on a change. Pictures and
 * texts remember the last size set here and are left alone once it differs; backgrounds are
 * refilled regardless.
 */
#include "content/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/game_art.h"
#include "frontend/notice_box.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tl {

namespace {
constexpr const char* kKeeperName = "ScreenFit";
constexpr float kBackdropDepth = -10.0f;  // drawing order: behind everything

// The house banners, in pixels of a screen 640 high, scaled with the height.
constexpr float kBannerScreenHeight = 640.0f;
constexpr float kSmallBannerWidth = 200.0f, kSmallBannerHeight = 30.0f;
constexpr float kLargeBannerWidth = 220.0f, kLargeBannerHeight = 56.0f;
}  // namespace

// [SECTION] Scale

float LayoutScale(const Vector2& screen) {
  // The smaller scale wins. On screens wider than kNarrowestLayoutAspect the height decides; on
  // narrower ones the width does, so that the layout shrinks and is not cut off at the sides.
  return std::min(screen.y / kReferenceHeight, screen.x / (kReferenceHeight * kNarrowestLayoutAspect));
}

float Scaled(const Scene& scene, float referencePixels) {
  return referencePixels * LayoutScale(scene.engine().screen().size());
}

// [SECTION] The house banners

Rect BannerRect(Banner banner, const Vector2& screen) {
  // Here y runs down from the top. On a screen 1080 high s is 1.6875, a large banner is 371.25 by
  // 94.5, and at the bottom its top edge is at 985.5.
  const float s = screen.y / kBannerScreenHeight;
  const float smallW = kSmallBannerWidth * s, smallH = kSmallBannerHeight * s;
  const float largeW = kLargeBannerWidth * s, largeH = kLargeBannerHeight * s;
  switch (banner) {
    case Banner::SmallTopLeft:
      return {0.0f, 0.0f, smallW, smallH};
    case Banner::SmallTopRight:
      return {screen.x - smallW, 0.0f, smallW, smallH};
    case Banner::SmallBottomLeft:
      return {0.0f, screen.y - smallH, smallW, smallH};
    case Banner::LargeBottomLeft:
      return {0.0f, screen.y - largeH, largeW, largeH};
    case Banner::LargeBottomRight:
      return {screen.x - largeW, screen.y - largeH, largeW, largeH};
  }
  return {};
}

// 56 / 640 = 0.0875 of the height, the same on every screen because the banners scale with the
// height.
float BottomBannerShare() {
  return kLargeBannerHeight / kBannerScreenHeight;
}

// [SECTION] Keeping the layout fitted

ScreenFit& ScreenFit::Of(Scene& scene) {
  // The search includes inactive objects so that a switched-off keeper is found and not doubled.
  if (GameObject* keeper = scene.FindIncludingInactive(kKeeperName))
    if (ScreenFit* fit = keeper->GetComponent<ScreenFit>()) return *fit;
  return scene.CreateObject(kKeeperName).AddComponent<ScreenFit>();
}

// The layout runs before it is stored, so an element has its size and place as soon as its Add
// function returns. Layouts are not taken out again here, so each must cope with its element being
// gone.
void ScreenFit::Keep(Layout layout) {
  laidOutFor_ = engine().screen().size();
  layout(laidOutFor_);
  layouts_.push_back(std::move(layout));
}

void ScreenFit::Update() {
  const Vector2 now = engine().screen().size();
  if (now == laidOutFor_) return;
  laidOutFor_ = now;
  // A layout must not call Keep from here, as adding to the list could upset this loop.
  for (const Layout& layout : layouts_) layout(now);
}

// [SECTION] Elements

namespace {
// The element's place: its viewport position plus the offset, turned into fractions of the screen.
void Place(Transform& transform, const Vector3& at, const Fit& fit, const Vector2& screen) {
  // An element without an offset needs no correction and keeps whatever position it has now.
  if (fit.offset == Vector2(0.0f)) return;
  const float s = LayoutScale(screen);
  // Starts from the original position each time, so repeated changes of size do not add up. An
  // offset of 130 at scale 1 on a screen 1920 wide adds about 0.068.
  transform.SetLocalPosition(at + Vector3(fit.offset.x * s / screen.x, fit.offset.y * s / screen.y, 0.0f));
}
}  // namespace

GameObject& AddImage(Scene& scene, const std::string& name, const Vector3& at, float width, float height,
                     const TexturePtr& texture, Transform* parent, const Fit& fit) {
  GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(at);
  ScreenImage& image = object.AddComponent<ScreenImage>();
  image.texture = texture;
  Ref<ScreenImage> kept(&image);
  // The last rectangle set here, shared with the closure, which outlives this call. A new
  // picture's pixelInset must equal this default Rect, or the first layout would leave it
  // untouched.
  auto laidOut = std::make_shared<Rect>();
  ScreenFit::Of(scene).Keep([kept, at, width, height, fit, laidOut](const Vector2& screen) {
    ScreenImage* picture = kept.get();
    // A picture whose rectangle another behaviour has set since is that behaviour's to keep.
    if (picture == nullptr || picture->pixelInset != *laidOut) return;
    const float s = LayoutScale(screen);
    float w = width * s, h = height * s;
    // Replaces the width only; the height still follows the scale.
    if (fit.widthShare > 0.0f) w = fit.widthShare * screen.x;
    if (fit.maxWidthShare > 0.0f && w > fit.maxWidthShare * screen.x) {
      // The height is reduced first because it needs the old width: 1000 by 150 with a limit of
      // 800 becomes 800 by 120.
      h *= fit.maxWidthShare * screen.x / w;
      w = fit.maxWidthShare * screen.x;
    }
    // Centred on the element's position. Both copies are written together, as a mismatch means
    // that another behaviour has taken over.
    picture->pixelInset = *laidOut = Rect{-w / 2.0f, -h / 2.0f, w, h};
    Place(picture->gameObject().transform(), at, fit, screen);
  });
  return object;
}

GameObject& AddBackground(Scene& scene, const std::string& name, const TexturePtr& texture) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(Vector3(0.0f, 0.0f, kBackdropDepth));
  ScreenImage& image = object.AddComponent<ScreenImage>();
  image.texture = texture;
  // The backdrop covers the whole screen, so it must not count as the target of touches.
  image.raycastTarget = false;
  Ref<ScreenImage> kept(&image);
  ScreenFit::Of(scene).Keep([kept](const Vector2& screen) {
    if (ScreenImage* picture = kept.get()) picture->pixelInset = Rect{0.0f, 0.0f, screen.x, screen.y};
  });
  return object;
}

GameObject& AddText(Scene& scene, const std::string& name, const Vector3& at, const std::string& text,
                    int fontSize, Color colour, Transform* parent, const Fit& fit) {
  GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetLocalPosition(at);
  ScreenText& label = object.AddComponent<ScreenText>();
  label.text = text;
  label.color = colour;
  label.anchor = TextAnchor::MiddleCenter;
  label.alignment = TextAlignment::Center;
  label.raycastTarget = false;
  Ref<ScreenText> kept(&label);
  // Starts at 0, which a new label's fontSize has to match for the first layout to take effect.
  auto laidOut = std::make_shared<int>(0);
  ScreenFit::Of(scene).Keep([kept, at, fontSize, fit, laidOut](const Vector2& screen) {
    ScreenText* words = kept.get();
    // A text whose size another behaviour has set since (TextScaling, the team names) is left to it.
    if (words == nullptr || words->fontSize != *laidOut) return;
    // Size 28 at scale 0.5 becomes 14; the lower limit of 1 stops a tiny screen from rounding it
    // to 0. Once another behaviour changes the size, the position is no longer kept here either.
    words->fontSize = *laidOut =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * LayoutScale(screen))));
    Place(words->gameObject().transform(), at, fit, screen);
  });
  return object;
}

GameObject& AddStoreNotice(Scene& scene, const Vector3& at) {
  // Three lines of notices and the hint to close, on the dark panel notices have.
  GameObject& panel = AddImage(scene, "StoreNotice", at, 1000.0f, 150.0f, GameArt::Get().noticePanel);
  // With no offset the text stays at the panel's centre, and its depth of 0.5 draws it over the
  // panel.
  GameObject& text = AddText(scene, "StoreNoticeText", Vector3(0.0f, 0.0f, 0.5f), "", 28,
                             Color(1.0f, 0.85f, 0.3f, 1.0f), &panel.transform());
  panel.AddComponent<NoticeBox>().label = &text;
  return panel;
}

}  // namespace tl
