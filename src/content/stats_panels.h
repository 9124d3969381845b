// The panels of the match's numbers (frontend/stats_panel.h): beside the full-time dialog, the
// match just played; on the cup's bracket screen, the totals of the user's cup matches.
#pragma once

#include "platform/maths.h"

namespace tl {

class GameObject;
class Scene;

// A panel as tall as the dialog, to its right; the dialog moves left to make room, so the two
// stand side by side in the middle of any screen down to 4:3. A child of the dialog: it shows,
// hides and goes with it.
GameObject& AddMatchStatsPanel(Scene& scene, GameObject& dialog);
// The cup's totals in a lower, wider panel of two columns of five rows, centred on `at`.
GameObject& AddCupStatsPanel(Scene& scene, const Vector3& at);

}  // namespace tl
