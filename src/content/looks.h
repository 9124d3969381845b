// How the scene's objects are drawn: small declarations the content puts on objects and the
// renderer reads, so the renderer never guesses from tags, names, clips or where an object stands.
// They hold no behaviour and the game never reads them. An object without one is not drawn in the
// world (the screen layer draws itself); a scene without a stadium is drawn on its camera's plain
// background, with no sky and no shadows.
#pragma once

#include "match/scene_contract.h"
#include "platform/component.h"

namespace tl {

// Whose colours a figure shows: the user's team's, the computer's, or neither (a supporter).
enum class Side { None, User, Computer };

// What a figure is, as far as his look goes. Only a keeper looks different: he wears gloves, his
// side's keeper colours when his material holds no kit picture, and crouches on guard when no clip
// plays.
enum class FigureRole { Outfield, Keeper, Celebration, Supporter };

// An articulated figure posed by the clip his animation player shows. He wears the kit picture of
// his MeshRenderer's material when it holds one (content/kit_materials.h: shirt, sleeves, shorts
// and socks, the shirt in its stripes, hoops or checks), his side's plain colours otherwise.
class FigureLook final : public Component {
 public:
  FigureRole role = FigureRole::Outfield;
  Side side = Side::None;
};

// The match ball, drawn with its panels and rolling the way it moves.
class BallLook final : public Component {
 public:
  float radius = contract::kBallRadius;  // units, before the object's scale
  // Drawn this many times its size, its lowest point where the ball's is, so that a ball on the
  // grass is drawn on the grass: a ball of life size is a few pixels across on a phone.
  float drawnScale = 1.0f;
};

// A ring on the grass under the object: the mark under the player the user controls.
class MarkerLook final : public Component {
 public:
  float radius = 0.7f;  // units, to the middle of the band
  float width = 0.12f;  // units
};

// The sizes a stadium is built from, in units, in the pitch's frame (see scene_contract.h).
struct StadiumSizes {
  float halfLength = contract::kHalfLength;  // end lines at x = ±halfLength
  float halfWidth = contract::kHalfWidth;    // touch lines at z = ±halfWidth
  float goalHalfWidth = contract::kGoalHalfWidth;
  float goalHeight = contract::kGoalHeight;  // to the crossbar's underside
  float goalDepth = contract::kGoalDepth;    // the net's back behind the end line
  float postThickness = contract::kPostThickness;
  float boardsHalfLength =
      contract::kBoardsHalfLength;  // the advertising boards' faces behind the end lines, x = ±
  float boardsHalfWidth = contract::kBoardsHalfWidth;  // and beyond the touch lines, z = ±
  float boardsHeight = 0.9f;
  int standRows = 14;  // steps of the stands behind the boards, each with a row of supporters

  bool operator==(const StadiumSizes&) const = default;
};

// The stadium around the pitch: the striped grass and its markings, both goals with their nets,
// the boards, the stands and the crowd in them. Put on the pitch object; the renderer builds the
// stadium once from these sizes (and again when they change) and draws it under a sky, with the
// sun's shadows.
class StadiumLook final : public Component {
 public:
  StadiumSizes sizes;
};

}  // namespace tl
