// The dressing of the stadium: crowd figures cycling through random cheering clips, and the goal
// net bending around a "Ball" that lies in it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "setpieces/audience_script.h"
#include "setpieces/goal_script.h"
#include "support/expect_vector.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

constexpr const char* kCrowdClips[] = {"idle",        "applause",     "applause2",
                                       "celebration", "celebration2", "celebration3"};

MatchFixtureOptions Options() {
  MatchFixtureOptions options;
  options.quickHalf = false;
  return options;
}

TEST(AudienceScript, AFigureKeepsItsClipWhileItPlaysThenDrawsAnyOfTheSixAgain) {
  MatchFixture match(Options());
  GameObject& figure = match.scene().CreateObject("crowd figure");
  Animation& clips = figure.AddComponent<Animation>();
  for (const char* clip : kCrowdClips) clips.AddClip(clip, 0.5f);
  AudienceScript& crowd = figure.AddComponent<AudienceScript>();
  EXPECT_EQ(crowd.currentAnimation, "idle");

  std::set<std::string> drawn;
  int draws = 0;
  bool repeated = false;
  std::string last;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const std::string before = crowd.currentAnimation;
    const bool wasPlaying = clips.IsPlaying(before);
    match.Step();
    if (wasPlaying) {
      EXPECT_EQ(crowd.currentAnimation, before) << "a clip that plays is kept";
    } else {
      ++draws;
      repeated = repeated || crowd.currentAnimation == before;
      EXPECT_TRUE(clips.IsPlaying(crowd.currentAnimation)) << "the new clip plays";
    }
    drawn.insert(crowd.currentAnimation);
  }
  EXPECT_GT(draws, 100);
  EXPECT_EQ(drawn.size(), 6u) << "every crowd clip comes up";
  EXPECT_TRUE(repeated) << "a draw may give the same clip again";
}

// A net 8 x 2 units of 4 x 2 cells, turned to face down the pitch, in a trigger volume; and a ball.
struct NetScene {
  NetScene() : match(Options()) {
    match.engine().physics().groundEnabled = false;
    Scene& scene = match.scene();
    scene.Build([&] {
      GameObject& netObject = scene.CreateObject("net");
      netObject.transform().SetPosition({10.0f, 1.0f, 0.0f});
      netObject.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
      net = &netObject.AddComponent<MeshFilter>();
      net->mesh = Mesh::Grid("net", 8.0f, 2.0f, 4, 2);
      original = net->mesh->vertices();
      GameObject& volume = scene.CreateObject("net volume");
      volume.transform().SetPosition({10.0f, 1.0f, 0.0f});
      BoxCollider& box = volume.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {2.0f, 2.0f, 8.0f};
      bender = &volume.AddComponent<Goal_Script>();
      bender->red = net;

      GameObject& ballObject = scene.CreateObject("net ball");
      ballObject.SetTag("Ball");
      ball = &ballObject.AddComponent<Rigidbody>();
      ball->useGravity = false;
      ballObject.AddComponent<SphereCollider>().radius = 0.16f;
      ballObject.transform().SetPosition({30.0f, 1.0f, 0.0f});
    });
    match.Step();
  }
  // Puts the ball at a point given in the net's own space and lets a step see it.
  void BallAt(const Vector3& local) {
    ball->transform().SetPosition(net->transform().TransformPoint(local));
    match.Step(3);
  }
  const std::vector<Vector3>& vertices() { return net->mesh->vertices(); }

  MatchFixture match;
  Ref<MeshFilter> net;
  Ref<Goal_Script> bender;
  Ref<Rigidbody> ball;
  std::vector<Vector3> original;
};

TEST(Goal_Script, TheNetGivesWithinThreeUnitsOnTheSideItsNormalsFaceAndSlowsTheBall) {
  NetScene s;
  EXPECT_EQ(s.bender->arrayOriginalVertices, s.original);
  const uint32_t versionBefore = s.net->mesh->version();

  const Vector3 b{0.5f, 0.0f, -0.4f};  // in front of the net, the side its normals face
  s.BallAt(b);
  EXPECT_GT(s.net->mesh->version(), versionBefore) << "written back for the renderer";
  const std::vector<Vector3> bent = s.vertices();
  const int kCentre = 7;   // (0, 0)
  const int kCorner = 10;  // (-4, 1): farther than 3 units
  const int kNear = 5;     // (-4, 0) is 4.5 away; (-2, -1) below is within reach
  const int kBelow = 1;    // (-2, -1)
  for (int i : {kCentre, kBelow}) {
    const Vector3 o = s.original[static_cast<size_t>(i)];
    const float d = Distance(s.net->transform().TransformPoint(o), s.net->transform().TransformPoint(b));
    ASSERT_LT(d, 3.0f);
    ExpectNear(bent[static_cast<size_t>(i)], o + (b - o) / (d + 0.1f), 1e-3f);
  }
  ExpectNear(bent[kCorner], s.original[kCorner]);
  ExpectNear(bent[kNear], s.original[kNear]);
  EXPECT_FLOAT_EQ(s.ball->drag, 3.0f);

  // Behind the net nothing gives, and what gave springs back.
  s.BallAt({0.5f, 0.0f, 0.4f});
  EXPECT_EQ(s.vertices(), s.original);
  EXPECT_FLOAT_EQ(s.ball->drag, 3.0f) << "the drag stays on the ball";

  // The net keeps its last shape once the ball has left the volume.
  s.BallAt(b);
  s.ball->transform().SetPosition({30.0f, 1.0f, 0.0f});
  s.match.Step(3);
  EXPECT_EQ(s.vertices(), bent);
}

TEST(Goal_Script, OnlyAColliderTaggedBallBendsTheNet) {
  NetScene s;
  s.ball->gameObject().SetTag("TheSoccerBall");
  s.BallAt({0.5f, 0.0f, -0.4f});
  EXPECT_EQ(s.vertices(), s.original);
  EXPECT_FLOAT_EQ(s.ball->drag, 0.0f);
}

}  // namespace
}  // namespace tl
