/*
 * Works out one view size from the object's height and one from its width, then gives the camera
 * the larger, so that neither fill fraction is exceeded.
 */
#include "util/camera_extension.h"

#include <algorithm>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "util/utility_log.h"

namespace tl {

namespace {
constexpr float kSizeDivisor = 200.0f;  // a fill fraction of 1 puts the object across half the view
}  // namespace

void CameraExtension::MatchObjectBySize(Camera& camera, float objWidth, float objHeight,
                                        float fillWidthPercent, float fillHeightPercent) {
  // Written as "not above 0" so that a NaN fraction is refused too.
  if (!(fillWidthPercent > 0.0f) || !(fillHeightPercent > 0.0f))
    throw UtilityError("MatchObjectBySize needs fill fractions above 0, not " +
                       std::to_string(fillWidthPercent) + " and " + std::to_string(fillHeightPercent));
  const Screen& screen = camera.engine().screen();
  const float W = static_cast<float>(screen.width());
  const float H = static_cast<float>(screen.height());
  const float byHeight = objHeight / (fillHeightPercent * kSizeDivisor);
  // H / W converts a width into view height: 400 wide at fraction 0.5 on 1920 × 1080 gives 1080 ×
  // 400 / (0.5 × 200 × 1920) = 2.25.
  const float byWidth = H * objWidth / (fillWidthPercent * kSizeDivisor * W);
  camera.orthographicSize = std::max(byHeight, byWidth);
}

}  // namespace tl
