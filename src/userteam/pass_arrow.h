// The arrow at the screen's edge for the team-mate a pass would go to: while one of the user's
// players has the ball and the receiver of his pass is off screen, the arrow sits on the edge in the
// receiver's direction, pointing at him (OnGUI). Reads IsGameReady, PauseController::isPaused and
// InitGame's end-of-half flags, the ball's owner and the view of the camera the renderer draws.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/texture.h"

namespace tl {

class BallScript;

// Where the arrow stands on the screen, in GUI pixels (from the top left), and which way it points
// (degrees clockwise on the screen from pointing right).
struct EdgeArrow {
  Vector2 centre{0.0f};
  float degrees = 0.0f;
};

// The edge arrow for a point the camera shows at `screenPoint` (pixels from the bottom left, z the
// depth in front of the camera) on a screen of `screen` pixels: none when the point is on screen,
// otherwise on the edge, `inset` pixels in, on the way from the screen's middle towards the point
// (for a point behind the camera, towards where it would show in front).
std::optional<EdgeArrow> EdgeArrowFor(const Vector3& screenPoint, const Vector2& screen, float inset);

class PassArrow final : public Behaviour {
 public:
  static constexpr float kSize = 72.0f;   // pixels of a screen 640 pixels high, the arrow's side
  static constexpr float kInset = 56.0f;  // pixels of such a screen from the edge to its middle

  TexturePtr arrowTexture;  // pointing right

  // The arrow drawn in the last GUI pass, if any.
  const std::optional<EdgeArrow>& shown() const { return shown_; }

  void OnGUI() override;

 private:
  // The script of the ball in play: found again only once the scene has changed something a search
  // by tag could see, or the script found last is going.
  const BallScript* Ball();

  std::optional<EdgeArrow> shown_;
  Ref<BallScript> ball_;
  uint64_t ballFoundAt_ = 0;  // the scene's searchable version when ball_ was found
};

}  // namespace tl
