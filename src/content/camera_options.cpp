/*
 * Works out the match camera's view from the player's options and writes it to the components
 * beside it. Awake takes the follow distance and the options, and FollowViewFor does the
 * arithmetic.
 */
#include "content/camera_options.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/maths.h"

namespace tl {

FollowView FollowViewFor(const FollowView& base, float distance, CameraView view, int heightPercent) {
  // Returns early so the default view skips the float arithmetic and stays bit for bit the same.
  if (view == CameraView::Normal && heightPercent == 100) return base;
  FollowView v = base;
  float scale = static_cast<float>(heightPercent) / 100.0f;
  if (view == CameraView::Near) {
    scale *= camera_view::kNearHeight;
    v.fieldOfView += camera_view::kNearWiden;
  } else if (view == CameraView::Far) {
    scale *= camera_view::kFarHeight;
    v.fieldOfView += camera_view::kFarWiden;
  }
  v.height = base.height * scale;
  // With height 10, distance 20 and Far, the height becomes 14 and the angle goes from 26.6 to
  // 35.0 degrees, adding about 8.4 to the pitch.
  v.pitch = base.pitch + (std::atan2(v.height, distance) - std::atan2(base.height, distance)) * kRadToDeg;
  return v;
}

void CameraOptions::Awake() {
  FollowCamera* follow = gameObject().GetComponent<FollowCamera>();
  Camera* camera = gameObject().GetComponent<Camera>();
  if (follow == nullptr || camera == nullptr) return;
  const OptionValues& options = GameOptions::current();
  const FollowView v = FollowViewFor(base, follow->distance, options.camera, options.cameraHeight);
  follow->height = v.height;
  follow->pitch = v.pitch;
  camera->fieldOfView = v.fieldOfView;
}

}  // namespace tl
