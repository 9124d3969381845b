// The shipped match scene says how each of its objects is drawn, and the stadium drawn from what it
// says stands where the game's own colliders stand: a shot that hits the drawn post hits the post.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "content/kit_materials.h"
#include "content/looks.h"
#include "content/stadium_shape.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/material.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "shell/stadium_mesh.h"

namespace tl {
namespace {

class MatchSceneLooks : public ::testing::Test {
 protected:
  MatchSceneLooks() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    EXPECT_TRUE(runner_->engine().sceneManager().LoadNow("MatchScene"));
    runner_->Step();
  }
  ~MatchSceneLooks() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }

  template <class T>
  std::vector<GameObject*> With() {
    std::vector<GameObject*> out;
    for (const auto& o : scene().objects())
      if (o->GetComponent<T>()) out.push_back(o.get());
    return out;
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(MatchSceneLooks, EveryFigureDeclaresHisRoleAndSideAndTheBallMarkerAndStadiumTheirLooks) {
  const KitMaterials& kits = SharedKitMaterials();
  int keepers = 0, supporters = 0, players = 0;
  for (const auto& holder : scene().objects()) {
    const GameObject& o = *holder;
    if (!o.GetComponent<Animation>()) continue;
    SCOPED_TRACE(o.name());
    const FigureLook* look = o.GetComponent<FigureLook>();
    ASSERT_NE(look, nullptr) << "an animated figure no one would see";
    const MeshRenderer* dress = o.GetComponent<MeshRenderer>();
    switch (look->role) {
      case FigureRole::Keeper:
        ++keepers;
        EXPECT_EQ(look->side, o.name() == "PlayerGoalkeeper" ? Side::User : Side::Computer);
        break;
      case FigureRole::Supporter:
        ++supporters;
        EXPECT_EQ(look->side, Side::None);
        break;
      case FigureRole::Outfield:
      case FigureRole::Celebration:
        ++players;
        ASSERT_NE(dress, nullptr);
        // His side's colours and his kit are the same team's.
        const MaterialPtr& kit = dress->material();
        if (look->side == Side::User)
          EXPECT_TRUE(kit == kits.userKit || kit == kits.userKitHD);
        else
          EXPECT_TRUE(look->side == Side::Computer && (kit == kits.computerKit || kit == kits.computerKitHD));
        break;
    }
  }
  EXPECT_EQ(keepers, 2);
  EXPECT_EQ(players, 6 + 6 + 2) << "both teams' outfield players and the two celebrating figures";
  EXPECT_GT(supporters, 0);

  const std::vector<GameObject*> balls = With<BallLook>();
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(balls[0], scene().FindWithTag(contract::tags::kBall));
  const std::vector<GameObject*> markers = With<MarkerLook>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->name(), contract::names::kHighlight);
  // The small ring under the team-mate the player would get next.
  EXPECT_EQ(markers[1]->name(), contract::names::kNextMarker);
  EXPECT_LT(markers[1]->GetComponent<MarkerLook>()->radius, markers[0]->GetComponent<MarkerLook>()->radius);
  EXPECT_EQ(With<StadiumLook>().size(), 1u);
}

// The world box a collider fills.
struct Box {
  Vector3 low, high;
};
Box BoundsOf(const GameObject& o) {
  const BoxCollider& box = *o.GetComponent<BoxCollider>();
  const Vector3 centre = o.transform().TransformPoint(box.center);
  return {centre - box.size * 0.5f, centre + box.size * 0.5f};
}
// The box round the goal frame's vertices that `keep` picks.
template <class F>
Box FrameBounds(const MeshBuilder& mesh, F keep) {
  Box out{Vector3(1e9f), Vector3(-1e9f)};
  for (const Vertex& v : mesh.vertices()) {
    const Vector3 p(v.position[0], v.position[1], v.position[2]);
    const Vector4 c(v.color[0], v.color[1], v.color[2], v.color[3]);
    if (c != kGoalFrameColor || !keep(p)) continue;
    out.low = glm::min(out.low, p);
    out.high = glm::max(out.high, p);
  }
  return out;
}

void ExpectSameBox(const Box& drawn, const Box& collider, float tolerance) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(drawn.low[axis], collider.low[axis], tolerance) << "axis " << axis;
    EXPECT_NEAR(drawn.high[axis], collider.high[axis], tolerance) << "axis " << axis;
  }
}

TEST_F(MatchSceneLooks, TheDrawnGoalsStandOnTheScenesPostsAndCrossbars) {
  const std::vector<GameObject*> stadiums = With<StadiumLook>();
  ASSERT_EQ(stadiums.size(), 1u);
  const StadiumSizes& sizes = stadiums[0]->GetComponent<StadiumLook>()->sizes;
  const StadiumMeshes meshes = BuildStadiumMeshes(sizes);
  int posts = 0, bars = 0;
  for (const auto& holder : scene().objects()) {
    const GameObject& o = *holder;
    if (o.name() != "Post" && o.name() != "Crossbar") continue;
    SCOPED_TRACE(o.name() + " at x " + std::to_string(o.transform().position().x) + ", z " +
                 std::to_string(o.transform().position().z));
    const Box collider = BoundsOf(o);
    const Vector3 middle = (collider.low + collider.high) * 0.5f;
    const auto sameEnd = [&](const Vector3& p) { return p.x * middle.x > 0.0f; };
    if (o.name() == "Crossbar") {
      ++bars;
      // The bar and the posts' tops: everything of the frame from the bar's underside up.
      ExpectSameBox(
          FrameBounds(meshes.ground,
                      [&](const Vector3& p) { return sameEnd(p) && p.y >= collider.low.y - 1e-3f; }),
          collider, 1e-3f);
    } else {
      ++posts;
      // The post's foot, round to a few millimetres (it is drawn round, and the collider square).
      const Box foot = FrameBounds(meshes.ground, [&](const Vector3& p) {
        return std::abs(p.x - middle.x) < 0.3f && std::abs(p.z - middle.z) < 0.3f && std::abs(p.y) < 1e-4f;
      });
      ExpectSameBox({{foot.low.x, collider.low.y, foot.low.z}, {foot.high.x, collider.high.y, foot.high.z}},
                    collider, 0.005f);
    }
  }
  EXPECT_EQ(posts, 4);
  EXPECT_EQ(bars, 2);
}

TEST_F(MatchSceneLooks, TheDrawnBoardsStandOnTheFacesOfTheBoardsTheBallMeets) {
  const StadiumSizes& sizes = With<StadiumLook>().at(0)->GetComponent<StadiumLook>()->sizes;
  int boards = 0;
  for (const auto& holder : scene().objects()) {
    if (holder->name() != "Boards") continue;
    ++boards;
    const Box wall = BoundsOf(*holder);
    // Each wall's face towards the pitch: across an end (its short side along x) or along a side.
    const bool end = wall.high.x - wall.low.x < wall.high.z - wall.low.z;
    const float face = end ? std::min(std::abs(wall.low.x), std::abs(wall.high.x))
                           : std::min(std::abs(wall.low.z), std::abs(wall.high.z));
    EXPECT_NEAR(face, end ? sizes.boardsHalfLength : sizes.boardsHalfWidth, 1e-3f) << (end ? "end" : "side");
  }
  EXPECT_EQ(boards, 4);
}

// The cameras keep clear of the stands as the stadium's shape describes them: what is drawn of the
// stands must be those blocks and nothing more. Everything drawn higher than the goals and the
// boards is part of a stand and lies on one of the blocks, and each block is drawn.
TEST_F(MatchSceneLooks, TheDrawnStandsAreTheBlocksTheCamerasKeepClearOf) {
  const StadiumSizes& sizes = With<StadiumLook>().at(0)->GetComponent<StadiumLook>()->sizes;
  const std::vector<StandBlock> blocks = StandBlocks(sizes);
  const StadiumMeshes meshes = BuildStadiumMeshes(sizes);
  constexpr float kAboveTheGoals = 3.0f;  // units: higher than the crossbars and the boards
  constexpr float kOnIt = 1e-3f;          // units
  const auto onBlock = [&](const Vector3& p, const Bounds& box) {
    return p.x >= box.min.x - kOnIt && p.x <= box.max.x + kOnIt && p.y >= box.min.y - kOnIt &&
           p.y <= box.max.y + kOnIt && p.z >= box.min.z - kOnIt && p.z <= box.max.z + kOnIt;
  };
  std::vector<bool> drawn(blocks.size(), false);
  int high = 0;
  for (const Vertex& v : meshes.ground.vertices()) {
    const Vector3 p(v.position[0], v.position[1], v.position[2]);
    bool found = false;
    for (size_t i = 0; i < blocks.size(); ++i)
      if (onBlock(p, blocks[i].box)) {
        found = true;
        // A block's top corners are drawn only by that block (the rows rise one above the other).
        if (std::abs(p.y - blocks[i].box.max.y) < kOnIt) drawn[i] = true;
      }
    if (p.y < kAboveTheGoals) continue;
    ++high;
    EXPECT_TRUE(found) << "drawn at (" << p.x << ", " << p.y << ", " << p.z << ") outside every stand block";
    if (!found) break;
  }
  EXPECT_GT(high, 0);
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_TRUE(drawn[i]) << "block " << i << " is not drawn";
}

}  // namespace
}  // namespace tl
