#include "userteam/touch_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "match/game_options.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/joystick.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace tl {

namespace {
// The buttons' usual places, in pixels of a screen 640 high, scaled with the height.
constexpr float kButtonScreenHeight = 640.0f;
constexpr float kButtonInset = 150.0f;       // pixels from the right and bottom edges
constexpr float kButtonStep = 130.0f;        // pixels between neighbouring buttons
constexpr float kSprintButtonSize = 130.0f;  // pixels
constexpr float kActionButtonSize = 110.0f;  // pixels
constexpr int kThirds = 3;                   // a floating stick's drag area is a third of the screen

size_t IndexOf(TouchControl control) {
  return static_cast<size_t>(control);
}

// Parses a fraction from 0 to 1 written with digits and at most one point.
bool ParseFraction(std::string_view text, float& out) {
  double value = 0.0;
  if (text.size() > 12 || !ParsePlainNumber(text, value)) return false;
  out = static_cast<float>(value);
  return out >= 0.0f && out <= 1.0f;
}

Rect GuiToTouch(const Rect& r, float screenHeight) {
  return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

Rect CentredAt(const Vector2& centre, float width, float height) {
  return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}
}  // namespace

const char* TouchControlName(TouchControl control) {
  switch (control) {
    case TouchControl::Stick:
      return "stick";
    case TouchControl::Sprint:
      return "sprint";
    case TouchControl::Pass:
      return "pass";
    case TouchControl::Shoot:
      return "shoot";
  }
  return "";
}

// [SECTION] Reading and keeping the places

std::string TouchLayout::Key(TouchControl control) {
  return std::string(kKeyPrefix) + TouchControlName(control);
}

std::optional<Vector2> TouchLayout::ParsePlace(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  Vector2 centre{0.0f};
  if (!ParseFraction(text.substr(0, comma), centre.x) || !ParseFraction(text.substr(comma + 1), centre.y))
    return std::nullopt;
  return centre;
}

std::string TouchLayout::PlaceText(const Vector2& centre) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f,%.4f", std::clamp(centre.x, 0.0f, 1.0f),
                std::clamp(centre.y, 0.0f, 1.0f));
  return text;
}

TouchLayout TouchLayout::Read(const OptionValues& options, KeyValueStore& store, Log* log) {
  TouchLayout layout;
  layout.size = static_cast<float>(options.controlsSize) / 100.0f;
  layout.opacity = static_cast<float>(options.controlsOpacity) / 100.0f;
  layout.leftHanded = options.leftHanded;
  layout.floatingStick = options.floatingStick;
  layout.deadZone = options.deadZone;
  for (TouchControl control : kTouchControls) {
    const std::string key = Key(control);
    if (!store.HasKey(key)) continue;
    const std::string text = store.GetString(key);
    if (std::optional<Vector2> centre = ParsePlace(text)) {
      layout.placed[IndexOf(control)] = centre;
      continue;
    }
    // Another version of the game, or a damaged store: the control goes back to its usual place.
    if (log != nullptr)
      log->Warning("layout: the stored place \"" + text + "\" of the " + TouchControlName(control) +
                   " is not two fractions of the screen; using its usual place");
    store.DeleteKey(key);
  }
  return layout;
}

void TouchLayout::StorePlace(KeyValueStore& store, TouchControl control, const Vector2& centre) {
  store.SetString(Key(control), PlaceText(centre));
  store.Save();
}

void TouchLayout::ForgetPlaces(KeyValueStore& store) {
  for (TouchControl control : kTouchControls) store.DeleteKey(Key(control));
  store.Save();
}

// [SECTION] Places on the screen

Rect TouchLayout::UsualButtonRect(TouchControl control, const Vector2& screen) {
  const float w = screen.x, h = screen.y;
  const float u = h / kButtonScreenHeight;
  switch (control) {
    case TouchControl::Sprint:
      return Rect{w - kButtonInset * u, h - kButtonInset * u, kSprintButtonSize * u, kSprintButtonSize * u};
    case TouchControl::Pass:
      return Rect{w - kButtonInset * u, h - kButtonInset * u - kButtonStep * u, kActionButtonSize * u,
                  kActionButtonSize * u};
    case TouchControl::Shoot:
      return Rect{w - kButtonInset * u - kButtonStep * u, h - kButtonInset * u, kActionButtonSize * u,
                  kActionButtonSize * u};
    case TouchControl::Stick:
      break;
  }
  return {};
}

Rect TouchLayout::Shaped(TouchControl control, Rect r, const Vector2& screen) const {
  const float w = screen.x, h = screen.y;
  if (const std::optional<Vector2>& centre = placed[IndexOf(control)]) {
    // Where the player put it, at the layout's size.
    return CentredAt({centre->x * w, h - centre->y * h}, r.width * size, r.height * size);
  }
  if (size != 1.0f) {
    // The buttons grow and shrink together from the screen's corner, so they never overlap.
    r = {w - (w - r.x) * size, h - (h - r.y) * size, r.width * size, r.height * size};
  }
  if (leftHanded) r.x = w - r.x - r.width;
  return r;
}

Rect TouchLayout::ControlRect(TouchControl control, const Vector2& screen) const {
  if (control == TouchControl::Stick) return GuiToTouch(StickRect(screen), screen.y);
  return Shaped(control, UsualButtonRect(control, screen), screen);
}

Rect TouchLayout::StickRect(const Vector2& screen) const {
  const float w = screen.x, h = screen.y;
  const float side = kStickSide * h * size;
  if (const std::optional<Vector2>& centre = placed[IndexOf(TouchControl::Stick)])
    return CentredAt({centre->x * w, centre->y * h}, side, side);
  // A larger stick moves out from its corner with its size, so that its ring stays on the screen;
  // a smaller one keeps the usual margins.
  const float out = std::max(size, 1.0f);
  Rect rest{kStickMargin * h * out, stickBottom * h * out, side, side};
  if (leftHanded) rest.x = w - rest.x - rest.width;
  return rest;
}

Rect TouchLayout::StickZone(const Vector2& screen) const {
  const float w = screen.x, h = screen.y;
  if (floatingStick) {
    const float third = w / static_cast<float>(kThirds);
    const int i = std::clamp(static_cast<int>(StickRect(screen).center().x / third), 0, kThirds - 1);
    return {third * static_cast<float>(i), 0.0f, third, h};
  }
  const float zoneW = kStickZoneWidth * w, zoneH = kStickZoneHeight * h;
  // Round a stick the player placed; the part past the screen's edge takes no finger anyway.
  if (placed[IndexOf(TouchControl::Stick)]) return CentredAt(StickRect(screen).center(), zoneW, zoneH);
  return {leftHanded ? w - zoneW : 0.0f, 0.0f, zoneW, zoneH};
}

float TouchLayout::BarLeft(const Vector2& screen, float rightInset, float barWidth) const {
  return leftHanded ? rightInset - barWidth : screen.x - rightInset;
}

Vector2 TouchLayout::Centre(TouchControl control, const Vector2& screen) const {
  if (control == TouchControl::Stick) return StickRect(screen).center() / screen;
  const Vector2 c = ControlRect(control, screen).center();
  return {c.x / screen.x, (screen.y - c.y) / screen.y};
}

// [SECTION] The stick in the match

void TouchControlsLayout::Apply(const TouchLayout& layout) {
  layout_ = layout;
  layout_.stickBottom = stickBottom;
  LayOut(engine().screen().size());
}

void TouchControlsLayout::Start() {
  if (!started_) {
    started_ = true;
    Apply(TouchLayout::Read(GameOptions::current(), engine().store(), &log()));
  }
}

void TouchControlsLayout::LayOut(const Vector2& screen) {
  laidOutFor_ = screen;
  Joystick* stick = gameObject().GetComponent<Joystick>();
  if (stick == nullptr) return;
  const Rect rest = layout_.StickRect(screen);
  stick->restRect = rest;
  stick->touchZone = layout_.StickZone(screen);
  stick->range = rest.width / 2.0f;
  stick->floating = layout_.floatingStick;
  stick->blockedAreas.clear();
  for (TouchControl control : kTouchControls)
    if (control != TouchControl::Stick)
      stick->blockedAreas.push_back(GuiToTouch(layout_.ControlRect(control, screen), screen.y));
  ScreenImage* image = gameObject().GetComponent<ScreenImage>();
  if (image != nullptr && !stick->dragging()) image->pixelInset = rest;
  if (layout_.opacity < 1.0f) {
    const float alpha = colors::neutralImage.a * layout_.opacity;
    if (image != nullptr) image->color.a = alpha;
    if (ScreenImage* around = ring.get()) around->color.a = alpha;
  }
  Update();
}

void TouchControlsLayout::Update() {
  const Vector2 screen = engine().screen().size();
  if (screen != laidOutFor_) LayOut(screen);
  // The ring stays round the stick's resting place, wherever a floating stick came down.
  ScreenImage* around = ring.get();
  const Joystick* stick = gameObject().GetComponent<Joystick>();
  if (around == nullptr || stick == nullptr) return;
  const Rect rest = stick->restingRect();
  const float side = rest.width;
  const Vector2 centre = rest.center() - Vector2(kRingPlace.x * screen.x, kRingPlace.y * screen.y);
  around->pixelInset = Rect{centre.x - side, centre.y - side, 2.0f * side, 2.0f * side};
}

}  // namespace tl
