// The stadium as a player sees it round the goals: a net drawn bent where the game has bent it round
// the ball lying in it, and the goals and stands casting the sun's shadows. The bend is read from
// the game's own match scene; the pictures are taken in a hidden window (under Xvfb in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "content/looks.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "shell/png_writer.h"
#include "shell/render_quality.h"
#include "shell/renderer.h"
#include "shell/screenshot.h"
#include "shell/stadium_mesh.h"

namespace tl {
namespace {

// ---- the bend, without a window ------------------------------------------------------

// A flat grid of 2 x 1 cells standing at x = 10, z from -1 to 1, y from 0 to 1.
NetBend SmallGrid() {
  NetBend b;
  b.columns = 2;
  b.rows = 1;
  for (int r = 0; r <= 1; ++r)
    for (int c = 0; c <= 2; ++c) {
      b.rest.emplace_back(10.0f, static_cast<float>(r), -1.0f + static_cast<float>(c));
      b.shift.emplace_back(0.0f);
    }
  return b;
}

TEST(NetBend, AShiftIsReadBetweenTheGridsPointsAndHeldBeyondItsEdges) {
  NetBend b = SmallGrid();
  EXPECT_FALSE(b.bent());
  b.shift[4] = Vector3(-1.0f, 0.0f, 0.0f);  // the top middle point pulled a unit towards the pitch
  EXPECT_TRUE(b.bent());
  const struct {
    Vector3 at;
    float x;  // the shift's x there
  } cases[] = {
      {{10, 1, 0}, -1.0f},     // on the point
      {{10, 0.5f, 0}, -0.5f},  // half way down to the unmoved one below
      {{10, 1, 0.5f}, -0.5f},  // half way across to the unmoved corner
      {{10, 0, -1}, 0.0f},     // a corner that did not move
      {{9, 1, 0}, -1.0f},      // in front of the grid: as on it
      {{10, 3, 0}, -1.0f},     // above it: as at its top edge
      {{10, 0.5f, 5}, 0.0f},   // far beside it: as at its side edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
    EXPECT_NEAR(b.At(c.at).x, c.x, 1e-5f);
    EXPECT_NEAR(b.At(c.at).y, 0.0f, 1e-5f);
  }
  EXPECT_EQ(NetBend{}.At({1, 2, 3}), Vector3(0.0f)) << "a grid of no cells moves nothing";
}

std::vector<Vector3> Positions(const MeshBuilder& m) {
  std::vector<Vector3> out;
  for (const Vertex& v : m.vertices()) out.emplace_back(v.position[0], v.position[1], v.position[2]);
  return out;
}

TEST(BuildNets, TheBackFollowsTheGamesNetAndTheSidesFadeToTheFrameAtTheGoalLine) {
  const StadiumSizes sizes;
  const std::vector<Vector3> hanging = Positions(BuildNets(sizes, nullptr));
  EXPECT_EQ(hanging, Positions(BuildStadiumMeshes(sizes).nets)) << "the stadium's nets hang";

  // A grid over the +x goal's back, its whole area pulled 0.5 towards the pitch.
  NetBend pulled;
  pulled.columns = 1;
  pulled.rows = 1;
  const float back = sizes.halfLength + sizes.goalDepth;
  for (const float y : {0.0f, sizes.goalHeight})
    for (const float z : {-sizes.goalHalfWidth, sizes.goalHalfWidth}) {
      pulled.rest.emplace_back(back, y, z);
      pulled.shift.emplace_back(-0.5f, 0.0f, 0.0f);
    }
  const NetBend* bends[2] = {nullptr, &pulled};
  const std::vector<Vector3> bent = Positions(BuildNets(sizes, bends));
  ASSERT_EQ(bent.size(), hanging.size()) << "the same cords, moved";
  int moved = 0;
  for (size_t i = 0; i < bent.size(); ++i) {
    const Vector3& h = hanging[i];
    if (h.x < 0.0f) {
      EXPECT_EQ(bent[i], h) << "the other goal's net hangs";
      continue;
    }
    // How deep into the goal the point hangs: 0 on the goal line, 1 at the back.
    const float depth = (h.x - sizes.halfLength) / sizes.goalDepth;
    EXPECT_NEAR(bent[i].x, h.x - 0.5f * depth, 1e-4f) << i;
    EXPECT_NEAR(bent[i].y, h.y, 1e-5f);
    EXPECT_NEAR(bent[i].z, h.z, 1e-5f);
    moved += depth > 0.0f ? 1 : 0;
  }
  EXPECT_GT(moved, 100) << "the net is drawn in cells fine enough to bend";
}

// In the game's match scene: the ball lying in the computer's net bends the game's net round it,
// and the net drawn from that bend moves towards the ball where it lies and nowhere far from it.
TEST(BuildNets, TheNetOfTheMatchSceneIsDrawnBentRoundTheBallLyingInIt) {
  StaticState::ResetAll();
  {
    HeadlessRunner runner;
    RegisterGameScenes(runner.engine().sceneManager());
    runner.engine().sceneManager().LoadNow("MatchScene");
    runner.Step();
    Scene& scene = runner.engine().scene();
    std::array<std::optional<NetBend>, 2> bends = SceneNetBends(scene);
    ASSERT_TRUE(bends[0] && bends[1]) << "both goals have a net the game bends";
    EXPECT_FALSE(bends[0]->bent());
    EXPECT_FALSE(bends[1]->bent());

    GameObject* ball = scene.FindWithTag(contract::tags::kBall);
    ASSERT_NE(ball, nullptr);
    const Vector3 lies(contract::kHalfLength + contract::kGoalDepth - 0.4f, 0.3f, 1.0f);
    ball->GetComponent<BallScript>()->SetFree();
    ball->transform().SetPosition(lies);
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    runner.Step(3);
    bends = SceneNetBends(scene);
    ASSERT_TRUE(bends[1]);
    EXPECT_TRUE(bends[1]->bent()) << "the game bent its net round the ball";
    EXPECT_FALSE(bends[0]->bent()) << "and left the other goal's alone";
    const Vector3 ballNow = ball->transform().position();

    const StadiumSizes sizes;
    const std::vector<Vector3> hanging = Positions(BuildNets(sizes, nullptr));
    const NetBend* drawn[2] = {nullptr, &*bends[1]};
    const std::vector<Vector3> bent = Positions(BuildNets(sizes, drawn));
    ASSERT_EQ(bent.size(), hanging.size());
    float nearest = 1e9f;
    int towards = 0, farMoved = 0;
    for (size_t i = 0; i < bent.size(); ++i) {
      const float before = Distance(hanging[i], ballNow), after = Distance(bent[i], ballNow);
      nearest = std::min(nearest, after);
      if (before < 1.5f && after < before - 0.05f) ++towards;
      if (before > 4.0f && Distance(bent[i], hanging[i]) > 1e-3f) ++farMoved;
    }
    EXPECT_GT(towards, 10) << "the cords near the ball are drawn pulled round it";
    EXPECT_EQ(farMoved, 0) << "cords far from the ball hang as they did";
  }
  StaticState::ResetAll();
}

// ---- the pictures --------------------------------------------------------------------

constexpr int kStadiumWidth = 1280, kStadiumHeight = 720;

bool StadiumHasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void KeepStadium(const Picture& p, const std::string& name) {
  const char* dir = std::getenv("TOUCHLINE_TEST_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "artefacts";
  std::filesystem::create_directories(folder);
  std::string error;
  EXPECT_TRUE(WritePng((folder / name).string(), p.width, p.height, p.rgba, &error)) << error;
}

class StadiumPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StadiumHasDisplay()) GTEST_SKIP() << "no display: the pictures are taken under Xvfb";
#if defined(__SANITIZE_ADDRESS__)
    if (!std::getenv("TL_PICTURES_WITHOUT_LEAK_CHECK"))
      GTEST_SKIP() << "pictures are not taken in the sanitizer build";
#endif
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    std::string error;
    ASSERT_TRUE(photographer_.Open(kStadiumWidth, kStadiumHeight, &error)) << error;
    photographer_.Attach(runner_->engine());
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() {
    return runner_->engine().scene();
  }

  // A camera of its own at `from` looking at `at`, the one that draws (an earlier one is left on).
  void LookFrom(const Vector3& from, const Vector3& at) {
    GameObject& camera = scene().CreateObject("Test Camera");
    camera.AddComponent<Camera>().depth = 100.0f;  // over every camera of the scene
    camera.transform().SetPosition(from);
    camera.transform().SetRotation(LookRotation(at - from));
    if (camera_ != nullptr) camera_->SetEnabled(false);
    camera_ = camera.GetComponent<Camera>();
  }

  // The pixel a world point is drawn at, from the top left.
  Vector2 OnScreen(const Vector3& world) const {
    const float aspect = static_cast<float>(kStadiumWidth) / static_cast<float>(kStadiumHeight);
    const glm::vec4 clip = camera_->ProjectionMatrix(aspect) * camera_->ViewMatrix() * glm::vec4(world, 1.0f);
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * kStadiumWidth, (0.5f - ndc.y * 0.5f) * kStadiumHeight};
  }

  // The mean brightness (0..255) of the pixels in a square round a pixel; with `grey` only those of
  // no strong hue (the stands' concrete, not the supporters in it).
  static float Brightness(const Picture& p, const Vector2& at, int half, bool grey) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
      for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        const uint8_t* c = p.at(x, y);
        const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
        if (grey && hi - lo > 14) continue;  // a supporter's shirt or face
        sum += (c[0] + c[1] + c[2]) / 3.0;
        ++count;
      }
    return count > 0 ? static_cast<float>(sum / count) : -1.0f;
  }

  // The mean brightness of the supporters' shirts (the pixels of a strong hue) in a square round a
  // pixel; -1 where there are none.
  static float ShirtBrightness(const Picture& p, const Vector2& at, int half) {
    double sum = 0.0;
    int count = 0;
    for (int y = std::max(0, static_cast<int>(at.y) - half);
         y <= std::min(p.height - 1, static_cast<int>(at.y) + half); ++y)
      for (int x = std::max(0, static_cast<int>(at.x) - half);
           x <= std::min(p.width - 1, static_cast<int>(at.x) + half); ++x) {
        const uint8_t* c = p.at(x, y);
        if (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 40) continue;
        sum += std::max({c[0], c[1], c[2]});
        ++count;
      }
    return count > 0 ? static_cast<float>(sum / count) : -1.0f;
  }

  // The darkest three-pixel square's brightness within `reach` pixels of a pixel: a thin shadow
  // drawn sharp may fall a pixel or two off where it is worked out to lie.
  static float Darkest(const Picture& p, const Vector2& at, int reach) {
    float darkest = 1e9f;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const float b = Brightness(p, at + Vector2(static_cast<float>(dx), static_cast<float>(dy)), 1, false);
        if (b >= 0.0f) darkest = std::min(darkest, b);
      }
    return darkest;
  }

  std::unique_ptr<HeadlessRunner> runner_;
  Photographer photographer_;
  Camera* camera_ = nullptr;
};

// The match scene with the ball lying in the computer's net, seen from the pitch beside the goal:
// the net drawn bent differs from the one drawn hanging where the ball lies.
TEST_F(StadiumPictures, AGoalWithTheBallInTheNetShowsTheNetBentRoundIt) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  const Vector3 lies(contract::kHalfLength + contract::kGoalDepth - 0.4f, 0.3f, 1.0f);
  LookFrom({contract::kHalfLength - 6.0f, 2.2f, -4.5f}, lies);
  GameObject* ball = scene().FindWithTag(contract::tags::kBall);
  ASSERT_NE(ball, nullptr);
  const Picture hanging = photographer_.Take(runner_->engine());

  ball->GetComponent<BallScript>()->SetFree();
  ball->transform().SetPosition(lies);
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  runner_->Step(3);
  const Picture bent = photographer_.Take(runner_->engine());
  KeepStadium(bent, "net_bulge.png");
  // Round the ball the cords are drawn elsewhere than where they hung.
  const Vector2 at = OnScreen(ball->transform().position());
  int changed = 0, all = 0;
  for (int y = static_cast<int>(at.y) - 120; y < static_cast<int>(at.y) + 120; ++y)
    for (int x = static_cast<int>(at.x) - 160; x < static_cast<int>(at.x) + 160; ++x) {
      if (x < 0 || y < 0 || x >= kStadiumWidth || y >= kStadiumHeight) continue;
      const uint8_t* a = hanging.at(x, y);
      const uint8_t* b = bent.at(x, y);
      changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
      ++all;
    }
  EXPECT_GT(static_cast<float>(changed) / static_cast<float>(all), 0.05f) << "the net looks as it hung";
}

// The sun, high behind the stand along the -z touch line, casts the roof's shadow over its top
// steps and the supporters on them, and the crossbar of the goal at -x lays its shadow on the grass in front
// of the goal line.
TEST_F(StadiumPictures, TheGoalsAndTheStandsCastTheSunsShadows) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  const Vector3 sun = glm::normalize(Vector3(0.35f, -1.0f, 0.5f));
  const auto shadowOf = [&](const Vector3& p) { return p + sun * (p.y / -sun.y); };

  // The stand: steps of the same shade, one high (under the roof's shadow) and one low.
  LookFrom({0.0f, 16.0f, -28.0f}, {0.0f, 4.0f, -52.0f});
  Picture p = photographer_.Take(runner_->engine());
  KeepStadium(p, "stand_shadow.png");
  const StadiumSizes sizes;
  const auto step = [&](int row) {  // the middle of a step's top, in the stand at -z
    const float startZ = sizes.boardsHalfWidth + 3.0f;
    return Vector3(0.0f, static_cast<float>(row + 1) * 0.5f,
                   -(startZ + static_cast<float>(row) * 0.85f + 0.42f));
  };
  const float high = Brightness(p, OnScreen(step(sizes.standRows - 2)), 3, true);
  const float low = Brightness(p, OnScreen(step(4)), 3, true);
  ASSERT_GT(high, 0.0f);
  ASSERT_GT(low, 0.0f);
  EXPECT_LT(high, low * 0.75f) << "the roof shades the top steps";
  // And the supporters sitting on them: the crowd is lit by the same map as the steps.
  const Vector3 chest(0.0f, 0.45f, 0.0f);  // over his seat
  const float highShirts = ShirtBrightness(p, OnScreen(step(sizes.standRows - 2) + chest), 6);
  const float lowShirts = ShirtBrightness(p, OnScreen(step(4) + chest), 6);
  ASSERT_GT(highShirts, 0.0f);
  ASSERT_GT(lowShirts, 0.0f);
  EXPECT_LT(highShirts, lowShirts * 0.75f) << "the roof shades the supporters in the top rows";

  // The goal: the grass where the crossbar's shadow falls, and just beside it.
  const Vector3 bar(-contract::kHalfLength, contract::kGoalHeight + 0.06f, 0.0f);
  const Vector3 shade = shadowOf(bar);
  LookFrom({shade.x + 6.0f, 4.0f, shade.z - 3.0f}, shade);
  p = photographer_.Take(runner_->engine());
  KeepStadium(p, "goal_shadow.png");
  const float inShade = Brightness(p, OnScreen(shade), 1, false);
  const float inSun = Brightness(p, OnScreen(shade + Vector3(1.2f, 0.0f, 0.0f)), 1, false);
  EXPECT_LT(inShade, inSun * 0.75f) << "the crossbar shades the grass";
}

// At every quality level (one filtered read of the shadow map, or four; a smaller map at the
// lowest) the crossbar still shades the grass in front of the goal line, and a player his own
// patch of grass beside him, where the sun's beam through his chest meets it.
TEST_F(StadiumPictures, AtEveryLevelTheCrossbarAndAPlayerCastTheirShadows) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  const Vector3 sun = glm::normalize(Vector3(0.35f, -1.0f, 0.5f));
  const auto shadowOf = [&](const Vector3& p) { return p + sun * (p.y / -sun.y); };
  const GameObject* player = nullptr;
  for (const auto& o : scene().objects())
    if (const auto* look = o->GetComponent<FigureLook>();
        look != nullptr && look->role == FigureRole::Outfield && o->activeInHierarchy() &&
        std::abs(o->transform().position().z) > 4.0f && std::abs(o->transform().position().x) > 4.0f) {
      player = o.get();
      break;
    }
  ASSERT_NE(player, nullptr);
  const Vector3 feet = player->transform().position();
  const Vector3 chest = shadowOf(Vector3(feet.x, 1.2f, feet.z));
  const Vector3 away = feet - (chest - Vector3(feet.x, 0.0f, feet.z));  // as far on his sunny side
  // Off the middle of the bar: the keeper's own shadow falls beside the middle's.
  const Vector3 bar = shadowOf(Vector3(-contract::kHalfLength, contract::kGoalHeight + 0.06f, -2.0f));
  for (const RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    SCOPED_TRACE(NameOf(q));
    photographer_.renderer().SetQuality(q);
    LookFrom({bar.x + 6.0f, 4.0f, bar.z - 3.0f}, bar);
    Picture p = photographer_.Take(runner_->engine());
    KeepStadium(p, std::string("goal_shadow_") + NameOf(q) + ".png");
    EXPECT_LT(Darkest(p, OnScreen(bar), 6),
              Brightness(p, OnScreen(bar + Vector3(1.2f, 0.0f, 0.0f)), 1, false) * 0.75f)
        << "the crossbar shades the grass";
    LookFrom(feet + Vector3(0.0f, 7.0f, -5.0f), feet);
    p = photographer_.Take(runner_->engine());
    KeepStadium(p, std::string("player_shadow_") + NameOf(q) + ".png");
    EXPECT_LT(Darkest(p, OnScreen(chest), 6), Brightness(p, OnScreen(away), 2, false) * 0.75f)
        << "the player shades the grass";
  }
}

// Each supporter is turned to the pitch from his own stand, and the crowd is lit as it always was:
// a supporter's quads light by the side away from the pitch, so the stand the sun stands behind
// (along the near touch line, -z) shows its supporters brighter than the one across the pitch. A
// supporter turned the wrong way swaps them.
TEST_F(StadiumPictures, TheCrowdInTheStandTheSunStandsBehindShowsBrighterThanTheOneAcross) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  const StadiumSizes sizes;
  const float row = sizes.boardsHalfWidth + 3.0f + 4.0f * 0.85f;  // the fifth row, away from the roof
  const auto crowd = [&](float side) {
    LookFrom({0.0f, 5.0f, side * (row - 14.0f)}, {0.0f, 2.5f, side * row});
    const Picture p = photographer_.Take(runner_->engine());
    KeepStadium(p, side > 0 ? "crowd_far.png" : "crowd_near.png");
    double sum = 0.0;
    int count = 0;
    for (int y = kStadiumHeight / 3; y < kStadiumHeight * 2 / 3; ++y)
      for (int x = kStadiumWidth / 4; x < kStadiumWidth * 3 / 4; ++x) {
        const uint8_t* c = p.at(x, y);
        if (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 25) continue;  // concrete
        sum += (c[0] + c[1] + c[2]) / 3.0;
        ++count;
      }
    EXPECT_GT(count, kStadiumWidth * kStadiumHeight / 40) << "supporters in the picture";
    return count > 0 ? sum / count : 0.0;
  };
  const double near = crowd(-1.0f), across = crowd(1.0f);
  EXPECT_GT(near, across * 1.4) << "the near stand's crowd " << near << ", the far one's " << across;
}

// The stadium's shadows are drawn once for the stadium built: a stadium built again with taller
// goals lays the crossbar's shadow further from the goal line, and none where the old one fell.
TEST_F(StadiumPictures, AStadiumBuiltAgainCastsTheShadowsOfItsNewGoals) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  const Vector3 sun = glm::normalize(Vector3(0.35f, -1.0f, 0.5f));
  const auto shadowOf = [&](const Vector3& p) { return p + sun * (p.y / -sun.y); };
  StadiumLook* stadium = nullptr;
  for (const auto& o : scene().objects())
    if (auto* look = o->GetComponent<StadiumLook>()) stadium = look;
  ASSERT_NE(stadium, nullptr);
  // Near the post, where the keeper's own shadow falls on neither spot.
  const auto barShadow = [&] {
    return shadowOf(Vector3(-stadium->sizes.halfLength, stadium->sizes.goalHeight + 0.06f, -3.3f));
  };
  const Vector3 before = barShadow();
  LookFrom({before.x + 6.0f, 4.0f, before.z - 3.0f}, before);
  photographer_.Take(runner_->engine());  // the stadium's shadows drawn for these goals
  stadium->sizes.goalHeight += 1.5f;
  const Vector3 after = barShadow();
  const Picture p = photographer_.Take(runner_->engine());
  KeepStadium(p, "goal_shadow_rebuilt.png");
  EXPECT_LT(Darkest(p, OnScreen(after), 3), Brightness(p, OnScreen(before), 1, false) * 0.75f)
      << "the taller crossbar shades the grass, the old one no more";
}

// The pitch is mown in stripes across its length, from one end line to the other: each stripe's
// middle, away from the markings, is lighter or darker than both its neighbours, by turns.
TEST_F(StadiumPictures, ThePitchIsMownInStripesAcrossItsLength) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  const StadiumSizes sizes;
  const float width = 2.0f * sizes.halfLength / kGrassStripes;
  constexpr float kAcross = 26.0f;  // units from the halfway line's middle: clear of the boxes and players
  LookFrom({0.0f, 22.0f, kAcross - 14.0f}, {0.0f, 0.0f, kAcross});
  const Picture p = photographer_.Take(runner_->engine());
  KeepStadium(p, "stripes.png");
  std::vector<float> middles;
  for (int k = kGrassStripes / 2 - 3; k < kGrassStripes / 2 + 3; ++k)
    middles.push_back(Brightness(
        p, OnScreen({-sizes.halfLength + (static_cast<float>(k) + 0.5f) * width, 0.0f, kAcross}), 3, false));
  for (size_t i = 1; i + 1 < middles.size(); ++i) {
    SCOPED_TRACE(i);
    const float neighbours = std::min(middles[i - 1], middles[i + 1]);
    const float brighter = std::max(middles[i - 1], middles[i + 1]);
    EXPECT_TRUE(middles[i] > brighter * 1.05f || middles[i] * 1.05f < neighbours)
        << middles[i - 1] << " " << middles[i] << " " << middles[i + 1];
  }
}

// A ball in the air casts its shadow on the grass where the sun's beam through it lands.
TEST_F(StadiumPictures, ABallInTheAirShadesTheGrassUnderTheSun) {
  RegisterGameScenes(runner_->engine().sceneManager());
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  GameObject* ball = scene().FindWithTag(contract::tags::kBall);
  ASSERT_NE(ball, nullptr);
  const Vector3 sun = glm::normalize(Vector3(0.35f, -1.0f, 0.5f));
  const Vector3 up(12.0f, 1.5f, 12.0f);
  for (const RenderQuality q : {RenderQuality::Medium, RenderQuality::High}) {
    SCOPED_TRACE(NameOf(q));
    photographer_.renderer().SetQuality(q);
    ball->GetComponent<BallScript>()->SetFree();
    ball->transform().SetPosition(up);
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    runner_->Step();
    const Vector3 at = ball->transform().position();
    const Vector3 shade = at + sun * (at.y / -sun.y);
    LookFrom(shade + Vector3(-1.0f, 3.0f, -2.5f), shade);
    const Picture p = photographer_.Take(runner_->engine());
    KeepStadium(p, std::string("ball_shadow_") + NameOf(q) + ".png");
    EXPECT_LT(Darkest(p, OnScreen(shade), 4),
              Brightness(p, OnScreen(shade + Vector3(0.8f, 0.0f, 0.0f)), 2, false) * 0.8f)
        << "the ball shades the grass";
  }
}

}  // namespace
}  // namespace tl
