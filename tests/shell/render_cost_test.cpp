// What a frame costs the GPU and what the quality levels change. A figure's kept triangles moved by
// his joints must be the figure built whole; a supporter drawn in his seat must face the pitch; the
// auto level steps down only on slow match frames; and a live match frame drawn at each level stays
// within its upload budget, copies the whole picture at most once and looks like the best one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/figure_pose.h"
#include "content/game_scenes.h"
#include "content/looks.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "shell/figure_mesh.h"
#include "shell/png_writer.h"
#include "shell/render_quality.h"
#include "shell/renderer.h"
#include "shell/screenshot.h"
#include "shell/stadium_mesh.h"
#include "support/pictures.h"

namespace tl {
namespace {

Vector3 Position(const Vertex& v) {
  return {v.position[0], v.position[1], v.position[2]};
}
Vector3 Normal(const Vertex& v) {
  return {v.normal[0], v.normal[1], v.normal[2]};
}
Vector4 ColourOf(const Vertex& v) {
  return {v.color[0], v.color[1], v.color[2], v.color[3]};
}

// [SECTION] A figure's kept triangles

// Placed by the joints of his pose, the kept figure is the figure built where he stands: every
// vertex in the same place, facing the same way, in the same colour, whatever the pose, the kit
// (panels and all) and the gloves.
TEST(FigureTemplate, MovedByThePosesJointsItIsTheFigureBuiltWhole) {
  KitColors hooped = PlainKit({0.9f, 0.1f, 0.1f, 1}, {0.9f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, {0, 0, 1, 1});
  hooped.panelCount = 2;
  hooped.panels[0] = {0, 4, 0, 2, {1, 1, 1, 1}};
  hooped.panels[1] = {0, 4, 2, 4, {0.1f, 0.6f, 0.2f, 1}};
  const KitColors plain = PlainKit({0.1f, 0.3f, 0.9f, 1}, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
  FigurePose dive;
  dive.roll = 70.0f;
  dive.shift = 0.8f;
  dive.lift = 0.3f;
  dive.shoulderLeft = 170.0f;
  dive.elbowRight = 40.0f;
  dive.kneeLeft = 60.0f;
  dive.hipRight = -30.0f;
  dive.armSpreadRight = 50.0f;
  dive.lean = 12.0f;
  const struct {
    const char* name;
    FigurePose pose;
    Vector3 at;
    float yaw;
    const KitColors* kit;
    bool gloves;
  } cases[] = {
      {"at rest, plain", PoseFor("reposo", 0.0f), {0, 0, 0}, 0.0f, &plain, false},
      {"running, hooped", PoseFor("corriendo", 0.3f), {12.5f, 0, -7}, 2.1f, &hooped, false},
      {"a keeper's dive, gloved", dive, {-50, 0, 3}, -1.2f, &plain, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FigureFrames frames = FramesOf(c.pose, c.at, c.yaw);
    MeshBuilder whole;
    AddFigureMesh(whole, frames, *c.kit, c.gloves);
    const FigureTemplate kept = BuildFigureTemplate(*c.kit, c.gloves);
    ASSERT_EQ(kept.mesh.size(), whole.size());
    ASSERT_EQ(kept.jointOf.size(), kept.mesh.size()) << "every vertex hangs on a joint";
    const FigureJoints joints = JointsOf(frames);
    for (size_t i = 0; i < whole.size(); ++i) {
      ASSERT_LT(kept.jointOf[i], kFigureJointCount);
      const glm::mat4& joint = joints[kept.jointOf[i]];
      const Vertex& k = kept.mesh.vertices()[i];
      const Vertex& w = whole.vertices()[i];
      const Vector3 placed = Vector3(joint * glm::vec4(Position(k), 1.0f));
      const Vector3 facing = glm::normalize(Vector3(joint * glm::vec4(Normal(k), 0.0f)));
      ASSERT_LT(glm::length(placed - Position(w)), 1e-4f) << "vertex " << i;
      ASSERT_LT(glm::length(facing - Normal(w)), 1e-3f) << "vertex " << i;
      ASSERT_EQ(ColourOf(k), ColourOf(w)) << "vertex " << i;
    }
  }
}

TEST(FigureTemplate, KitsDifferWhereverAFigureWouldLookDifferent) {
  const KitColors base = PlainKit({0.1f, 0.3f, 0.9f, 1}, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
  EXPECT_TRUE(SameKit(base, base));
  const Vector4 other{0.5f, 0.5f, 0.0f, 1.0f};
  const struct {
    const char* part;
    Vector4 KitColors::*colour;
  } parts[] = {{"shirt", &KitColors::shirt},
               {"sleeves", &KitColors::sleeves},
               {"shorts", &KitColors::shorts},
               {"socks", &KitColors::socks}};
  for (const auto& p : parts) {
    KitColors changed = base;
    changed.*p.colour = other;
    EXPECT_FALSE(SameKit(base, changed)) << p.part;
  }
  KitColors striped = base, otherStripes = base;
  striped.panelCount = otherStripes.panelCount = 2;
  striped.panels[0] = otherStripes.panels[0] = {0, 2, 0, 4, other};
  striped.panels[1] = {2, 4, 0, 4, base.shirt};
  otherStripes.panels[1] = {2, 4, 0, 3, base.shirt};
  EXPECT_FALSE(SameKit(base, striped)) << "panels";
  EXPECT_FALSE(SameKit(striped, otherStripes)) << "a panel's extent";
  otherStripes.panels[1] = striped.panels[1];
  EXPECT_TRUE(SameKit(striped, otherStripes));
  otherStripes.panels[1].color = other;
  EXPECT_FALSE(SameKit(striped, otherStripes)) << "a panel's colour";
}

// [SECTION] The crowd

// Every supporter of the match stadium sits facing the pitch, upright, his shirt below his head,
// his shirt in his own colour and his head in skin.
TEST(Crowd, EverySupporterFacesThePitchFromHisSeat) {
  const StadiumMeshes meshes = BuildStadiumMeshes(StadiumSizes{});
  ASSERT_GT(meshes.crowd.size(), 1000u);
  ASSERT_EQ(meshes.supporter.size(), 12u) << "a shirt and a head";
  int sides[4] = {};
  for (const Supporter& who : meshes.crowd) {
    const std::vector<Vector3> points = SupporterPoints(meshes.supporter, who);
    const Vector3 seat(who.seat[0], who.seat[1], who.seat[2]);
    const Vector3 across(who.place[0], 0.0f, who.place[1]);
    const Vector3 facing(-across.z, 0.0f, across.x);
    // Towards the pitch: a stand along a touch line (its rows along x) looks across z, an end's
    // across x.
    const bool touchLine = std::abs(across.x) > 0.5f;
    const Vector3 toPitch =
        touchLine ? Vector3(0, 0, seat.z > 0 ? -1 : 1) : Vector3(seat.x > 0 ? -1 : 1, 0, 0);
    ASSERT_GT(glm::dot(facing, toPitch), 0.99f) << "at " << seat.x << ", " << seat.z;
    ++sides[(touchLine ? 0 : 2) + (seat.x + seat.z > 0 ? 1 : 0)];
    float lowest = 1e9f, highest = -1e9f;
    for (const Vector3& p : points) {
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      // Leaning towards the pitch, never away from it.
      EXPECT_GE(glm::dot(p - seat, facing), -1e-5f);
    }
    ASSERT_NEAR(lowest, seat.y, 1e-5f);
    ASSERT_NEAR(highest, seat.y + 0.86f, 1e-5f);
  }
  for (int s = 0; s < 4; ++s) EXPECT_GT(sides[s], 100) << "each stand is full: " << s;
  // The shirt takes each supporter's colour (uv.x 1), the head is skin.
  const std::vector<Vertex>& v = meshes.supporter.vertices();
  for (size_t i = 0; i < v.size(); ++i) {
    const bool shirt = i < 6;  // the first quad
    EXPECT_EQ(v[i].uv[0], shirt ? 1.0f : 0.0f) << i;
    if (!shirt) {
      EXPECT_EQ(ColourOf(v[i]), kSkin) << i;
    }
  }
}

TEST(Crowd, AShareOfTheCrowdIsSpreadEvenlyOverTheStands) {
  const struct {
    int percent;
    int lowest, highest;  // drawn of every run of 100 seats
  } cases[] = {{100, 100, 100}, {50, 45, 55}, {25, 20, 30}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    for (int start : {0, 37, 500, 4321}) {
      int drawn = 0;
      for (int i = start; i < start + 100; ++i) drawn += DrawnAt(i, c.percent) ? 1 : 0;
      EXPECT_GE(drawn, c.lowest) << start;
      EXPECT_LE(drawn, c.highest) << start;
    }
    // Never two empty neighbours where more than half are drawn, never two drawn side by side where
    // half or fewer are: no bald patches, no clumps.
    for (int i = 0; i < 1000; ++i) {
      if (c.percent > 50) {
        EXPECT_TRUE(DrawnAt(i, c.percent) || DrawnAt(i + 1, c.percent)) << i;
      }
      if (c.percent > 0 && c.percent <= 50) {
        EXPECT_FALSE(DrawnAt(i, c.percent) && DrawnAt(i + 1, c.percent)) << i;
      }
    }
  }
}

// [SECTION] The levels

TEST(RenderQuality, EachLevelCostsNoMoreThanTheOneAbove) {
  const QualitySettings low = SettingsFor(RenderQuality::Low), medium = SettingsFor(RenderQuality::Medium),
                        high = SettingsFor(RenderQuality::High);
  const struct {
    const char* what;
    double low, medium, high;
  } rows[] = {
      {"shadow map texels", 1.0 * low.shadowMapSize, 1.0 * medium.shadowMapSize, 1.0 * high.shadowMapSize},
      {"shadow taps", 1.0 * low.shadowTaps, 1.0 * medium.shadowTaps, 1.0 * high.shadowTaps},
      {"samples", 1.0 * low.samples, 1.0 * medium.samples, 1.0 * high.samples},
      {"crowd", 1.0 * low.crowdPercent, 1.0 * medium.crowdPercent, 1.0 * high.crowdPercent},
      {"scale", low.renderScale, medium.renderScale, high.renderScale},
  };
  for (const auto& r : rows) {
    EXPECT_LE(r.low, r.medium) << r.what;
    EXPECT_LE(r.medium, r.high) << r.what;
  }
  // The best draws everything at full size, softens the shadows and smooths the edges; the middle
  // one reads the shadow map once a pixel and copies nothing; the lowest draws fewer pixels.
  EXPECT_EQ(high.renderScale, 1.0f);
  EXPECT_EQ(high.crowdPercent, 100);
  EXPECT_GT(high.shadowTaps, 1);
  EXPECT_GT(high.samples, 1);
  EXPECT_EQ(medium.shadowTaps, 1);
  EXPECT_EQ(medium.samples, 0);
  EXPECT_EQ(medium.renderScale, 1.0f);
  EXPECT_LT(low.renderScale, 1.0f);
  EXPECT_LT(low.crowdPercent, 100);
  EXPECT_LT(low.shadowMapSize, medium.shadowMapSize);

  for (const RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    EXPECT_EQ(QualityNamed(NameOf(q)), q);
  }
  EXPECT_EQ(QualityNamed("auto"), std::nullopt);
  EXPECT_EQ(QualityNamed("ultra"), std::nullopt);
  EXPECT_EQ(QualityOf(GraphicsQuality::Auto), std::nullopt);
  EXPECT_EQ(QualityOf(GraphicsQuality::Low), RenderQuality::Low);
  EXPECT_EQ(QualityOf(GraphicsQuality::Medium), RenderQuality::Medium);
  EXPECT_EQ(QualityOf(GraphicsQuality::High), RenderQuality::High);
}

// The auto level from runs of frame times (milliseconds, each run as many frames as it measures
// after its warm-up): it keeps the best while the frames fit and steps down a level a slow run.
TEST(AutoQuality, StepsDownALevelEachSlowRunAndSettlesWhenTheFramesFit) {
  constexpr double kFast = AutoQuality::kBudgetMilliseconds * 0.5;
  constexpr double kSlow = AutoQuality::kBudgetMilliseconds * 2.0;
  const struct {
    const char* name;
    std::vector<double> runs;  // the time of every frame of a run
    RenderQuality settles;
  } cases[] = {
      {"fast at once", {kFast, kFast, kFast}, RenderQuality::High},
      {"slow at high", {kSlow, kFast, kSlow}, RenderQuality::Medium},
      {"slow at medium too", {kSlow, kSlow, kFast}, RenderQuality::Low},
      {"slow everywhere", {kSlow, kSlow, kSlow, kSlow}, RenderQuality::Low},
      {"just on the budget", {AutoQuality::kBudgetMilliseconds}, RenderQuality::High},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoQuality picker;
    EXPECT_EQ(picker.quality(), RenderQuality::High) << "it starts at the best";
    for (const double ms : c.runs) {
      const RenderQuality before = picker.quality();
      bool changed = false;
      for (int f = 0; f < AutoQuality::kWarmUpFrames + AutoQuality::kMeasuredFrames; ++f)
        changed = picker.Measure(ms) || changed;
      EXPECT_EQ(changed, picker.quality() != before);
    }
    EXPECT_EQ(picker.quality(), c.settles);
    EXPECT_TRUE(picker.settled());
  }
}

TEST(AutoQuality, TheWarmUpAndAFewSlowFramesDoNotStepItDown) {
  AutoQuality picker;
  for (int f = 0; f < AutoQuality::kWarmUpFrames; ++f) EXPECT_FALSE(picker.Measure(500.0));
  // Under half the measured frames slow: the middle one is fast.
  for (int f = 0; f < AutoQuality::kMeasuredFrames; ++f)
    EXPECT_FALSE(picker.Measure(f % 3 == 0 ? 500.0 : AutoQuality::kBudgetMilliseconds * 0.9));
  EXPECT_EQ(picker.quality(), RenderQuality::High);
  EXPECT_TRUE(picker.settled());
  for (int f = 0; f < 200; ++f) EXPECT_FALSE(picker.Measure(500.0)) << "settled for the rest of the run";
  EXPECT_EQ(picker.quality(), RenderQuality::High);

  AutoQuality unsure;
  for (int f = 0; f < AutoQuality::kWarmUpFrames + AutoQuality::kMeasuredFrames - 1; ++f)
    unsure.Measure(500.0);
  EXPECT_EQ(unsure.quality(), RenderQuality::High) << "a run is judged only when whole";
  EXPECT_FALSE(unsure.settled());
}

// [SECTION] A live match frame

class MatchFrameCost : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    if (const std::string why = pictures::WhyNoPictures(); !why.empty()) GTEST_SKIP() << why;
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    runner_ = std::make_unique<HeadlessRunner>(config);
    std::string error;
    ASSERT_TRUE(photographer_.Open(kWidth, kHeight, &error)) << error;
    photographer_.Attach(runner_->engine());
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->Step(120);
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  int FiguresInTheScene() {
    int n = 0;
    for (const auto& o : runner_->engine().scene().objects())
      n += o->activeInHierarchy() && !o->destroyRequested() && o->GetComponent<FigureLook>() ? 1 : 0;
    return n;
  }
  static float Differing(const Picture& a, const Picture& b) {
    int differ = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
      differ += d > 40 ? 1 : 0;
    }
    return static_cast<float>(differ) / static_cast<float>(a.rgba.size() / 4);
  }

  std::unique_ptr<HeadlessRunner> runner_;
  Photographer photographer_;
};

// The first frame hands the GPU the stadium, the kits' figures and the pictures; after it a frame
// uploads the figures' joints and the screen layer's quads, well within 64 KB, at every level.
TEST_F(MatchFrameCost, AfterTheFirstFrameAFrameUploadsLittleAndDrawsEveryFigureAsAnInstance) {
  const Renderer& renderer = photographer_.renderer();
  photographer_.Take(runner_->engine());
  const int64_t first = renderer.stats().bytesUploaded;
  const int figures = FiguresInTheScene();
  ASSERT_GE(figures, 22) << "both teams";
  for (const RenderQuality q : {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}) {
    SCOPED_TRACE(NameOf(q));
    photographer_.renderer().SetQuality(q);
    photographer_.Take(runner_->engine());  // the crowd of this level is handed over once
    runner_->Step();
    photographer_.Take(runner_->engine());
    const RendererStats& s = renderer.stats();
    EXPECT_EQ(s.figures, figures);
    constexpr int64_t kJointBytes = kFigureJointCount * 3 * 4 * sizeof(float);  // a figure's
    constexpr int64_t kQuadBytes = 6 * 8 * sizeof(float);  // the screen layer's, two triangles
    EXPECT_EQ(s.bytesUploaded, figures * kJointBytes + s.screenQuads * kQuadBytes)
        << "the joints of every figure and the screen's quads, and nothing kept";
    EXPECT_LE(s.bytesUploaded, 64 * 1024);
    EXPECT_GT(first, 20 * s.bytesUploaded) << "the kept meshes are handed over once";
    // A few draws a kit and the stadium's, not one a figure.
    EXPECT_LT(s.drawCalls, 48);
    EXPECT_GT(s.triangles, 40000) << "the stadium, the crowd and the figures, and their shadows";
  }
}

// Each level draws as it says: its shadow map and taps, multisampling, copies of the whole picture, crowd;
// and its picture of the match looks like the best one's.
TEST_F(MatchFrameCost, EachLevelDrawsTheMatchAsTheBestOneDoesAtItsOwnCost) {
  Renderer& renderer = photographer_.renderer();
  renderer.SetQuality(RenderQuality::High);
  const Picture best = photographer_.Take(runner_->engine(), 2);
  const RendererStats high = renderer.stats();
  const struct {
    RenderQuality quality;
    int fullScreenPasses;
    float mostDiffering;  // share of pixels far from the best picture
  } cases[] = {
      {RenderQuality::High, 1, 0.002f}, {RenderQuality::Medium, 0, 0.015f}, {RenderQuality::Low, 1, 0.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(NameOf(c.quality));
    renderer.SetQuality(c.quality);
    const Picture p = photographer_.Take(runner_->engine(), 2);
    std::string error;
    EXPECT_TRUE(WritePng(pictures::ArtefactPath(std::string("match_") + NameOf(c.quality) + ".png"), p.width,
                         p.height, p.rgba, &error))
        << error;
    const RendererStats& s = renderer.stats();
    const QualitySettings settings = SettingsFor(c.quality);
    EXPECT_EQ(s.shadowMapSize, settings.shadowMapSize);
    EXPECT_EQ(s.shadowTaps, settings.shadowTaps) << "the world's programs built for this level";
    EXPECT_EQ(s.samples, settings.samples);
    EXPECT_EQ(s.fullScreenPasses, c.fullScreenPasses);
    EXPECT_EQ(s.screenQuads, high.screenQuads) << "the screen layer drawn once, at the window's size";
    EXPECT_LE(Differing(best, p), c.mostDiffering);
    EXPECT_GT(pictures::Share(p, 0.1f, 0.4f, 0.9f, 0.9f, pictures::Grass), 0.6f) << "the pitch";
    if (settings.crowdPercent < 100) {
      EXPECT_LT(s.triangles, high.triangles) << "fewer supporters";
    }
  }
}

}  // namespace
}  // namespace tl
