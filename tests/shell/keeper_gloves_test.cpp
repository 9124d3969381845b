// The keepers' gloves are drawn where their bodies for the ball have them: in every dive and on
// guard, what the picture shows of a glove lies inside the keeper's forearm and glove colliders, and
// each glove collider lies on a drawn glove. A ball that hits the drawn glove hits the glove.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/figure_bodies.h"
#include "content/figure_pose.h"
#include "content/game_scenes.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "shell/figure_mesh.h"
#include "shell/mesh_builder.h"

namespace tl {
namespace {

// Poses both keepers at fixed moments of a clip and compares two shapes of the same figure, the
// drawn mesh and the physics colliders. Each clip gets a fresh match scene, in which the keeper's
// other behaviours are switched off and the clip is frozen before the engine steps. The mesh is
// then built from the posed frames and measured against the colliders in both directions, since
// either check alone would miss a glove or a collider left in the wrong place.
class KeeperGloves : public ::testing::TestWithParam<const char*> {
 protected:
  KeeperGloves() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return from the function and do
    // not compile in a constructor.
    EXPECT_TRUE(runner_->engine().sceneManager().LoadNow("MatchScene"));
    runner_->Step();
  }
  ~KeeperGloves() override {
    runner_.reset();
    StaticState::ResetAll();
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_P(KeeperGloves, TheDrawnGlovesLieInsideTheGloveCollidersAndTheCollidersOnTheDrawnGloves) {
  const char* clip = GetParam();
  for (const char* tag : {contract::tags::kUserKeeper, contract::tags::kComputerKeeper}) {
    SCOPED_TRACE(tag);
    GameObject& keeper = *runner_->engine().scene().FindWithTag(tag);
    // The two behaviours left on supply the colliders and the drawn frames read below; any other
    // could move the keeper or change its clip.
    for (Behaviour* behaviour : keeper.GetComponents<Behaviour>())
      behaviour->SetEnabled(dynamic_cast<FigureBody*>(behaviour) != nullptr ||
                            dynamic_cast<PosedFigure*>(behaviour) != nullptr);
    Animation& clips = *keeper.GetComponent<Animation>();
    clips.Play(clip);
    for (const float t : {0.1f, 0.25f, 0.45f}) {
      SCOPED_TRACE(t);
      clips.state(clip)->SetNormalizedTime(t);
      // At speed zero the clip holds its place while the engine steps, so 0.25 stays a quarter of
      // the way through.
      clips.state(clip)->speed = 0.0f;
      runner_->Step(20);  // past the blend into the held pose
      MeshBuilder mesh;
      AddFigureMesh(mesh, keeper.GetComponent<PosedFigure>()->frames(), {}, true);
      const FigureBody& body = *keeper.GetComponent<FigureBody>();
      std::vector<Vector3> drawn;
      // Glove vertices are recognised by their colour alone, so the mesh must paint them in
      // kGloves and nothing else in it.
      for (const Vertex& v : mesh.vertices())
        if (Vector4(v.color[0], v.color[1], v.color[2], v.color[3]) == kGloves)
          drawn.emplace_back(v.position[0], v.position[1], v.position[2]);
      // With no glove vertices the loop below would check nothing and pass.
      ASSERT_FALSE(drawn.empty());
      // Each vertex needs one forearm or glove piece close by, not all of them: 0.003 from the
      // nearest passes, 0.006 fails.
      for (const Vector3& p : drawn) {
        float nearest = 1e9f;
        for (const FigureBody::Piece& piece : body.pieces())
          if (piece.part == FigureBody::Part::Forearm || piece.part == FigureBody::Part::Glove)
            nearest = std::min(nearest, Distance(piece.collider->ClosestPoint(p), p));
        EXPECT_LT(nearest, 0.005f) << "a drawn glove sticks out of the colliders at " << p.x << ", " << p.y
                                   << ", " << p.z;
      }
      // The other direction, once for each hand. The limit is looser because it runs from the
      // collider's centre to vertices on the glove's surface.
      for (int side = 0; side < 2; ++side) {
        const Vector3 glove = body.Find(FigureBody::Part::Glove, side)->collider->worldCenter();
        float nearest = 1e9f;
        for (const Vector3& p : drawn) nearest = std::min(nearest, Distance(p, glove));
        EXPECT_LT(nearest, 0.1f) << "glove " << side << " is nowhere near a drawn glove";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDive, KeeperGloves,
                         ::testing::Values(contract::clips::kLowDiveLeft, contract::clips::kHighDiveLeft,
                                           contract::clips::kLowDiveRight, contract::clips::kHighDiveRight,
                                           contract::clips::kFrontalSave, contract::clips::kGuardStance),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The clip's name becomes part of the test's name, so it must be unique
                           // here and hold only letters, digits or underscores.
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace tl
