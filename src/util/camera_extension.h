// Fits an orthographic camera to an object: the view is made just big enough that the object fills
// the given fractions of the screen's width and height, whichever needs the larger view.
#pragma once

namespace tl {

class Camera;

namespace CameraExtension {

// Sets camera.orthographicSize to the larger of objHeight / (fillHeightPercent × 200) and
// H × objWidth / (fillWidthPercent × 200 × W), H and W the screen's size in pixels. Fill fractions
// of 0 or less are refused with UtilityError and change nothing.
void MatchObjectBySize(Camera& camera, float objWidth, float objHeight, float fillWidthPercent,
                       float fillHeightPercent);

}  // namespace CameraExtension

}  // namespace tl
