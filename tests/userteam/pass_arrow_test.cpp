// Where the edge arrow for the pass's receiver stands and which way it points, for points the camera
// shows on the screen, beside it, above and below it, and behind the lens; and that the arrow goes
// by the ball in play when the ball or its script is replaced.
#include "userteam/pass_arrow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "match/ball_script.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "userteam/user_team_fixture.h"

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

// The user's passer on the ball and a team-mate up the pitch, seen by a camera that looks away from
// them both, so that the arrow shows whenever the passer's ball is the one in play.
struct ArrowScene {
  ArrowScene() {
    passer = &team.Add("passer", {0.0f, 0.0f, 0.0f});
    team.Add("mate", {30.0f, 0.0f, 0.0f});
    GameObject& object = team.scene().CreateObject("PassArrow");
    arrow = &object.AddComponent<PassArrow>();
    arrow->arrowTexture = Texture::Make("arrow", 32, 32);
    team.match.followCamera->SetEnabled(false);
    Transform& lens = team.match.mainCamera->transform();
    lens.SetPosition({0.0f, 2.0f, -200.0f});
    lens.SetEulerAngles({0.0f, 180.0f, 0.0f});
    team.Step();
    team.record().IsGameReady = true;
    team.GiveBall(*passer);
  }
  // A second ball, owned by nobody, takes over as the one in play.
  BallScript& NewBall() {
    GameObject& other = team.scene().CreateObject("SpareBall");
    other.SetTag(contract::tags::kBall);
    return other.AddComponent<BallScript>();
  }
  UserTeamFixture team;
  Player* passer = nullptr;
  PassArrow* arrow = nullptr;
};

struct BallChange {
  const char* name;
  std::function<void(ArrowScene&)> change;
  bool shownAfter;
};

TEST(PassArrow, GoesByTheBallInPlayWhenTheBallOrItsScriptIsReplaced) {
  const BallChange cases[] = {
      {"nothing changes", [](ArrowScene&) {}, true},
      {"the ball is handed to nobody", [](ArrowScene& s) { s.team.ball().ownerPlayer.reset(); }, false},
      {"the ball is untagged and another put in play",
       [](ArrowScene& s) {
         s.team.match.ball->SetTag("Untagged");
         s.NewBall();
       },
       false},
      {"the ball is destroyed and another put in play",
       [](ArrowScene& s) {
         s.team.scene().Destroy(*s.team.match.ball);
         s.NewBall();
       },
       false},
      {"another ball, which the passer has, is put in play",
       [](ArrowScene& s) {
         s.team.scene().Destroy(*s.team.match.ball);
         BallScript& ball = s.NewBall();
         s.team.Step();  // the new ball's script starts with nobody on it
         ball.ownerPlayer = &s.passer->transform();
       },
       true},
      // The same object, so nothing that a search by tag sees changes until the script is freed.
      {"the ball's script is destroyed", [](ArrowScene& s) { s.team.scene().Destroy(s.team.ball()); }, false},
  };
  for (const BallChange& c : cases) {
    SCOPED_TRACE(c.name);
    ArrowScene s;
    s.team.Step();
    ASSERT_TRUE(s.arrow->shown().has_value()) << "the passer has the ball, his mate is not in view";
    c.change(s);
    // In the first frame what goes is still there, marked; then it is gone, and the frames after
    // are steady.
    for (int frame = 1; frame <= 3; ++frame) {
      s.team.Step();
      EXPECT_EQ(s.arrow->shown().has_value(), c.shownAfter) << "frame " << frame;
    }
  }
}

TEST(PassArrow, AScriptGivenToTheBallLaterIsFound) {
  ArrowScene s;
  s.team.scene().Destroy(s.team.ball());
  s.team.Step();
  EXPECT_FALSE(s.arrow->shown().has_value()) << "a ball without its script has no owner";
  BallScript& script = s.team.match.ball->AddComponent<BallScript>();
  s.team.Step();  // it starts with nobody on the ball
  script.ownerPlayer = &s.passer->transform();
  s.team.Step();
  EXPECT_TRUE(s.arrow->shown().has_value());
}

}  // namespace
}  // namespace tl
