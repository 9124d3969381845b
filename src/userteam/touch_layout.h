// Where the on-screen controls of a match sit and how they look: the stick, and the sprint, pass
// and shoot buttons (tackle shows in the shoot button's place, SWITCH in the pass button's). Made
// from the player's options (size, opacity, left-handed, a fixed or floating stick, the dead zone)
// and from the places he gave the controls in the layout editor, which the store keeps under
// "option.layout.<control>" as fractions of the screen, so they survive a change of screen size.
// Without options and places every control sits exactly where the game always had it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/rect.h"

namespace tl {

class Joystick;
class KeyValueStore;
class Log;
class ScreenImage;
struct OptionValues;

enum class TouchControl { Stick, Sprint, Pass, Shoot };
inline constexpr std::array<TouchControl, 4> kTouchControls = {TouchControl::Stick, TouchControl::Sprint,
                                                               TouchControl::Pass, TouchControl::Shoot};
// "stick", "sprint", "pass", "shoot": the control's name in its store key.
const char* TouchControlName(TouchControl control);

struct TouchLayout {
  static constexpr const char* kKeyPrefix = "option.layout.";
  // The stick image's side and its margin from the screen's side, as shares of the screen's height.
  static constexpr float kStickSide = 0.16f;
  static constexpr float kStickMargin = 0.08f;
  // The fixed stick's drag area: this share of the screen's width and height, in its corner.
  static constexpr float kStickZoneWidth = 0.40f;
  static constexpr float kStickZoneHeight = 0.60f;

  float size = 1.0f;     // of the usual size of every control
  float opacity = 1.0f;  // of the controls' usual opacity
  bool leftHanded = false;
  bool floatingStick = false;
  float deadZone = 0.1f;  // stick fraction (on either axis) below which the stick is at rest
  // The fixed stick's lower edge at rest, as a share of the screen's height; the match raises it
  // clear of the banner that comes up over a paused match.
  float stickBottom = kStickMargin;
  // Where the player put each control in the editor: its centre as fractions of the screen, x from
  // the left and y from the bottom. None: the control's usual place.
  std::array<std::optional<Vector2>, kTouchControls.size()> placed;

  // The layout of the options as read for the match and the places the store keeps. A stored place
  // that is not two fractions is forgotten, with a line in the log.
  static TouchLayout Read(const OptionValues& options, KeyValueStore& store, Log* log = nullptr);
  static std::string Key(TouchControl control);
  // "0.25,0.5" for a centre; nothing for text that is not two fractions from 0 to 1.
  static std::optional<Vector2> ParsePlace(std::string_view text);
  static std::string PlaceText(const Vector2& centre);
  // The editor's changes, saved at once.
  static void StorePlace(KeyValueStore& store, TouchControl control, const Vector2& centre);
  static void ForgetPlaces(KeyValueStore& store);

  // A control's area in GUI pixels (origin top left) on a screen of this size; for the stick, its
  // image at rest.
  Rect ControlRect(TouchControl control, const Vector2& screen) const;
  // The stick image at rest, in touch pixels (origin bottom left).
  Rect StickRect(const Vector2& screen) const;
  // Where a finger must land to take the stick, in touch pixels: around a fixed stick, or the
  // stick's third of the screen for a floating one.
  Rect StickZone(const Vector2& screen) const;
  // The power bar's left edge, GUI pixels, for a bar `barWidth` wide whose left edge is usually
  // `rightInset` from the right edge (mirrored for the left hand).
  float BarLeft(const Vector2& screen, float rightInset, float barWidth) const;
  // The centre of a control as fractions of the screen (x from the left, y from the bottom).
  Vector2 Centre(TouchControl control, const Vector2& screen) const;

 private:
  // The usual place before size and hand, GUI pixels.
  static Rect UsualButtonRect(TouchControl control, const Vector2& screen);
  Rect Shaped(TouchControl control, Rect usual, const Vector2& screen) const;
};

// On the stick's object: lays out the stick, its drag area and its ring by the match's layout when
// the match starts and again after a change of screen size, moves the ring with a floating stick,
// keeps the stick off the buttons' fingers and shows both at the layout's opacity.
class TouchControlsLayout final : public Behaviour {
 public:
  static constexpr Vector3 kRingPlace{0.05f, 0.06f, 2.870852f};  // the ring's viewport place in play

  Ref<ScreenImage> ring;
  // The fixed stick's lower edge at rest, as a share of the screen's height (set by the scene).
  float stickBottom = TouchLayout::kStickMargin;
  // The layout used; read from the options and the store when the control starts.
  const TouchLayout& layout() const { return layout_; }
  // Lays the controls out again by this layout (the tests' and the editor's).
  void Apply(const TouchLayout& layout);

  void Start() override;
  void Update() override;

 private:
  void LayOut(const Vector2& screen);
  TouchLayout layout_;
  Vector2 laidOutFor_{0.0f};
  bool started_ = false;
};

}  // namespace tl
