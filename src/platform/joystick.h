// The on-screen stick of the object "Single Joystick". In Update it latches the first finger that
// goes down in its drag area and follows it until it lifts; the stick image (the ScreenImage on the
// same object, when there is one) moves with the finger and springs back to rest on release.
// Reads the frame's touches from engine().input(). Rectangles are pixels from the bottom left.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/rect.h"

namespace tl {

class Joystick final : public Behaviour {
 public:
  // Used where the scene leaves a setting at zero, as fractions of the screen's height.
  static constexpr float kDefaultStickSize = 0.16f;    // of screen height, the stick image's side
  static constexpr float kDefaultStickMargin = 0.08f;  // of screen height, from the left and bottom
  static constexpr float kDefaultZoneWidth = 0.40f;    // of screen width
  static constexpr float kDefaultZoneHeight = 0.60f;   // of screen height

  // ---- settings (read when the joystick starts; zero size means the default above) ----
  // Where a finger must go down to take the stick, relative to the object's viewport position.
  Rect touchZone;
  // The stick image at rest, relative to the object's viewport position; when unset it is taken
  // from the ScreenImage on the object, and failing that from the defaults.
  Rect restRect;
  // How far the stick travels for a full deflection, pixels; 0 uses half the rest width.
  float range = 0.0f;
  // Deflections below this (per axis, after clamping) read as 0.
  float deadZone = 0.0f;
  // True: the position is clamped to the unit circle; false: to the unit square.
  bool clampToCircle = true;
  // A floating stick comes to rest where the finger lands in the drag area and follows from there;
  // it goes back to `restRect` when the finger lifts.
  bool floating = false;
  // Screen pixels (from the bottom left) where a landing finger is another control's: it does not
  // take the stick even inside the drag area.
  std::vector<Rect> blockedAreas;

  // ---- what the game reads ----
  // The stick position, x right and y up, each in -1..1; (0, 0) at rest.
  Vector2 position() const { return position_; }
  // The resting rectangle of the stick image: where a floating stick came down while it is held.
  const Rect& restingRect() const { return floated_ ? floatedRest_ : restRect; }
  // The stick image's current rectangle: the resting one, moved while dragged.
  Rect stickRect() const;
  bool dragging() const { return fingerId_ >= 0; }
  int fingerId() const { return fingerId_; }  // -1 when no finger holds the stick

  // A hidden stick lets go of its finger, rests, and takes no touches until shown again. (The game
  // itself hides the joystick by moving its objects off screen, which takes the drag area along.)
  void SetVisible(bool visible);
  bool isVisible() const { return visible_; }
  // Lets go of the finger and puts the stick (and its image) back to rest.
  void Release();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Pixel offset of the object's viewport position on the screen.
  Vector2 AnchorPixels() const;
  void FollowFinger(const Vector2& screenPoint);
  void SyncImage();

  Vector2 position_{0.0f};
  Vector2 stickOffset_{0.0f};  // pixels the image is moved from rest (before the dead zone)
  int fingerId_ = -1;
  bool visible_ = true;
  bool floated_ = false;  // a floating stick is down where its finger landed
  Rect floatedRest_;
};

}  // namespace tl
