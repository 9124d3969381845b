// The player's camera options on the match camera: near, normal or far, and the camera's height
// as a percentage, change the follow camera's height, its pitch and its field of view; the follow
// distance stays the game's. The defaults (normal, 100 %) leave the game's own view exactly.
// Callback: Awake, on the camera rig after the director's, which has read the match's options.
#pragma once

#include "match/game_options.h"
#include "platform/behaviour.h"

namespace tl {

struct FollowView {
  float height = 0.0f;       // units above the ball
  float pitch = 0.0f;        // degrees down from level
  float fieldOfView = 0.0f;  // degrees, vertical
};

namespace camera_view {
inline constexpr float kNearHeight = 0.7f;   // of the game's height
inline constexpr float kFarHeight = 1.4f;    // of the game's height
inline constexpr float kNearWiden = -12.0f;  // degrees of field of view
inline constexpr float kFarWiden = 10.0f;    // degrees of field of view
}  // namespace camera_view

// The view for `view` and `heightPercent` from the game's own `base`, the camera standing
// `distance` behind the ball. The pitch turns with the height, by the change of the angle from the
// camera down to the ball, so the ball stays where the game's view keeps it on the screen.
FollowView FollowViewFor(const FollowView& base, float distance, CameraView view, int heightPercent);

class CameraOptions final : public Behaviour {
 public:
  FollowView base;  // the game's own view, set by the scene

  void Awake() override;
};

}  // namespace tl
