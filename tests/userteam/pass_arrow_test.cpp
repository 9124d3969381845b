// Where the edge arrow for the pass's receiver stands and which way it points, for points the camera
// shows on the screen, beside it, above and below it, and behind the lens.
#include "userteam/pass_arrow.h"

#include <gtest/gtest.h>

#include <optional>

namespace tl {
namespace {

constexpr Vector2 kScreen{1000.0f, 600.0f};  // pixels
constexpr float kInset = 50.0f;              // pixels

struct ArrowCase {
  const char* name;
  Vector3 seen;  // pixels from the bottom left, z the depth in front of the lens
  std::optional<EdgeArrow> expected;
};

TEST(EdgeArrow, TheArrowSitsOnTheEdgeTowardsAReceiverOffScreenAndPointsAtHim) {
  const ArrowCase cases[] = {
      {"on screen", {400, 300, 20}, std::nullopt},
      {"on the very edge", {1000, 0, 20}, std::nullopt},
      // Right of the screen at mid height: on the right edge, pointing right.
      {"to the right", {1600, 300, 20}, EdgeArrow{{950, 300}, 0}},
      // Below the screen (GUI y grows downwards): on the bottom edge, pointing down.
      {"below", {500, -400, 20}, EdgeArrow{{500, 550}, 90}},
      {"above", {500, 1300, 20}, EdgeArrow{{500, 50}, -90}},
      // Down and to the left: along the way from the middle (-900, -300) until the first edge, the
      // left one, is met.
      {"down and left", {-400, 0, 20}, EdgeArrow{{50, 450}, 161.565f}},
      // Behind the lens the projection comes out mirrored through the middle: a point projected
      // up and to the right lies down and to the left.
      {"behind", {1400, 600, -5}, EdgeArrow{{50, 450}, 161.565f}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<EdgeArrow> arrow = EdgeArrowFor(c.seen, kScreen, kInset);
    ASSERT_EQ(arrow.has_value(), c.expected.has_value());
    if (!arrow) continue;
    EXPECT_NEAR(arrow->centre.x, c.expected->centre.x, 0.01f);
    EXPECT_NEAR(arrow->centre.y, c.expected->centre.y, 0.01f);
    EXPECT_NEAR(arrow->degrees, c.expected->degrees, 0.01f);
  }
}

}  // namespace
}  // namespace tl
