// The radar mini-map: its placement for every alignment, where a world position lands on the map
// in each half, the markers, background and overlay it draws (colour, size, turns), when it draws
// nothing, and a marker list shorter than the tag list.
#include "presentation/radar_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/pause_controller.h"
#include "hud_fixture.h"
#include "match/game_options.h"
#include "platform/gui.h"
#include "platform/key_value_store.h"
#include "platform/log.h"

namespace tl {
namespace {

// The overlay is expected at its own 40 by 30 pixels, so the size given here feeds the rectangle
// checked below. The background is stretched to the map's size, and its 256 by 175 is not used
// that way.
const TexturePtr kBall = Texture::Make("ball_marker", 8, 8);
const TexturePtr kMine = Texture::Make("player_marker", 8, 8);
const TexturePtr kBackground = Texture::Make("radar_bg", 256, 175);
const TexturePtr kCompass = Texture::Make("radar_compass", 40, 30);

// Each test builds its own radar on a fresh HUD scene and may change its fields before the first
// step. Size is rescaled to the screen when the radar runs, so a reused radar would carry state
// from one case to the next.
struct Radar {
  explicit Radar(int width = 1920, int height = 1080) : hud(width, height) {
    hud.scene().Build([&] {
      radar = &hud.scene().CreateObject("Radar").AddComponent<RadarSystem>();
      // Tags and marker images are paired by index: entry 0 draws the ball marker for
      // "TheSoccerBall", entry 1 the player marker for "Player". Swapping one list without the
      // other changes what the marker checks mean.
      radar->EnemyTag = {"TheSoccerBall", "Player"};
      radar->Navtexture = {kBall, kMine};
      radar->NavBG = kBackground;
      radar->NavCompass = kCompass;
    });
  }
  // The radar finds objects by tag, so it does not matter that two objects made with the same tag
  // also share a name.
  GameObject& Tagged(const std::string& tag, const Vector3& at) {
    GameObject& o = hud.scene().CreateObject(tag + "Object");
    o.SetTag(tag);
    o.transform().SetPosition(at);
    return o;
  }
  // What the radar drew in the last GUI pass with this picture.
  std::vector<GuiCommand> Drawn(const TexturePtr& texture) {
    // Returns copies in drawing order, so a result stays usable after a later step has redrawn the
    // GUI.
    std::vector<GuiCommand> found;
    for (const GuiCommand& c : hud.runner.engine().gui().displayList())
      if (c.texture == texture) found.push_back(c);
    return found;
  }
  HudFixture hud;
  RadarSystem* radar = nullptr;
};

void ExpectAt(const Vector2& actual, const Vector2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// [SECTION] Placement

TEST(RadarSystem, SizeIsScaledFromASixHundredFortyPixelHighScreenOnce) {
  Radar r;
  // Three frames show that the scaling happens once. 675 is 400 * 1080 / 640; a second scaling
  // would already give about 1139.
  r.hud.Step(3);
  EXPECT_FLOAT_EQ(r.radar->Size, 675.0f);
}

TEST(RadarSystem, EachAlignmentPutsTheMapInItsCornerOrEdgePlusTheOffset) {
  using A = RadarSystem::Alignment;
  // Unequal x and y values make a swapped or dropped offset visible. LeftBot, for example, expects
  // y = 1080 - 675 + 20 = 425, and RightBot x = 1920 - 675 + 10 = 1255.
  const Vector2 offset{10.0f, 20.0f};
  const struct {
    A alignment;
    int width;
    // For the middle alignments x is half the width minus S / 2 plus the offset: 960 - 337.5 + 10
    // = 632.5. Width 1921 must give the same, because its half is cut to 960; a fractional half
    // would give 633.
    Vector2 expected;  // S = 675 on a 1080-pixel-high screen
  } cases[] = {
      {A::None, 1920, {10.0f, 20.0f}},        {A::LeftTop, 1920, {10.0f, 20.0f}},
      {A::RightTop, 1920, {1180.0f, 20.0f}},  // 1920 - 675 - 75 = 1170
      {A::LeftBot, 1920, {10.0f, 425.0f}},    {A::RightBot, 1920, {1255.0f, 425.0f}},
      {A::MiddleTop, 1920, {632.5f, 695.0f}}, {A::MiddleBot, 1920, {632.5f, 593.75f}},
      {A::MiddleTop, 1921, {632.5f, 695.0f}},  // half the width in whole pixels
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.alignment) << " width " << c.width);
    Radar r(c.width, 1080);
    r.radar->PositionAlignment = c.alignment;
    r.radar->PositionOffset = offset;
    r.hud.Step();
    ExpectAt(r.radar->inposition(), c.expected);
  }
}

// [SECTION] Positions on the map

TEST(RadarSystem, WorldPositionsLandOnTheMapMirroredInTheSecondHalf) {
  const struct {
    const char* name;
    Vector3 world;
    bool firstHalf;
    // In the first half the fraction is ((x + 55) / 110, (37 - z) / 74 * 0.684), and world height
    // plays no part. The second half subtracts it from (1, 0.684): the quarter line's (0.75,
    // 0.171) becomes (0.25, 0.513).
    Vector2 fraction;  // of (S, S) from the map's top-left corner
  } cases[] = {
      {"user's attacking corner, first half", {55.0f, 1.0f, -37.0f}, true, {1.0f, 0.684f}},
      {"user's attacking corner, second half", {55.0f, 1.0f, -37.0f}, false, {0.0f, 0.0f}},
      {"opposite corner, first half", {-55.0f, 0.0f, 37.0f}, true, {0.0f, 0.0f}},
      {"centre spot, first half", {0.0f, 3.0f, 0.0f}, true, {0.5f, 0.342f}},
      {"centre spot, second half", {0.0f, 3.0f, 0.0f}, false, {0.5f, 0.342f}},
      {"quarter line, second half", {27.5f, 0.0f, 18.5f}, false, {0.25f, 0.513f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Radar r;
    // RightTop moves the map away from the screen's origin, so a conversion that forgot to add the
    // map's own position would fail here.
    r.radar->PositionAlignment = RadarSystem::Alignment::RightTop;
    r.hud.match().IsFirstHalf = c.firstHalf;
    r.Tagged("Player", c.world);
    r.hud.Step();
    const Vector2 in = r.radar->inposition();
    ExpectAt(r.radar->ConvertToNavPosition(c.world), in + c.fraction * 675.0f);
    // The marker of an object standing there is drawn on that spot.
    const std::vector<GuiCommand> marker = r.Drawn(kMine);
    // Stops the test before marker[0] is read from an empty list.
    ASSERT_EQ(marker.size(), 1u);
    ExpectAt(marker[0].rect.center(), in + c.fraction * 675.0f);
  }
}

TEST(RadarSystem, EveryTaggedObjectGetsASixteenPixelMarkerCentredOnItsPlace) {
  Radar r;
  r.radar->PositionAlignment = RadarSystem::Alignment::RightTop;
  r.Tagged("TheSoccerBall", {0.0f, 0.2f, 0.0f});
  r.Tagged("Player", {55.0f, 0.0f, -37.0f});
  r.Tagged("Player", {-55.0f, 0.0f, 37.0f});
  r.Tagged("AIStriker", {10.0f, 0.0f, 0.0f});  // not a radar tag
  // An inactive object keeps its tag but gets no marker, which is why two players are expected
  // below and not three.
  r.Tagged("Player", {0.0f, 0.0f, 0.0f}).SetActive(false);
  r.hud.Step();
  const std::vector<GuiCommand> ball = r.Drawn(kBall);
  const std::vector<GuiCommand> players = r.Drawn(kMine);
  ASSERT_EQ(ball.size(), 1u);
  ASSERT_EQ(players.size(), 2u);
  // The centre spot lies at half the map's width and 0.342 * 675 = 230.85 down. Half the 16-pixel
  // marker is then taken off both coordinates to get the rectangle's corner.
  EXPECT_EQ(ball[0].rect, (Rect{1170.0f + 337.5f - 8.0f, 230.85f - 8.0f, 16.0f, 16.0f}));
  // The two player markers are expected in the order their objects were created. The first stands
  // at the bottom right of the map, where 0.684 * 675 = 461.7.
  ExpectAt(players[0].rect.center(), {1170.0f + 675.0f, 461.7f});
  ExpectAt(players[1].rect.center(), {1170.0f, 0.0f});

  // Looked up anew on every pass: a new object shows in the very next frame.
  r.Tagged("TheSoccerBall", {5.0f, 0.0f, 5.0f});
  r.hud.Step();
  EXPECT_EQ(r.Drawn(kBall).size(), 2u);
}

struct SceneChange {
  const char* name;
  // Given the two "Player" objects shown, one hidden "Player" and an "AIStriker" object.
  std::function<void(Radar&, GameObject& shown, GameObject& hidden, GameObject& striker)> change;
  size_t playerMarkers;  // drawn with the player marker in the very next frame
};

TEST(RadarSystem, MarkersFollowEveryChangeOfWhatTheTagsFindInTheNextFrame) {
  const SceneChange cases[] = {
      {"nothing changes", [](Radar&, GameObject&, GameObject&, GameObject&) {}, 2},
      {"one is destroyed",
       [](Radar& r, GameObject& o, GameObject&, GameObject&) { r.hud.scene().Destroy(o); }, 1},
      {"one is switched off", [](Radar&, GameObject& o, GameObject&, GameObject&) { o.SetActive(false); }, 1},
      {"the hidden one is switched on",
       [](Radar&, GameObject&, GameObject& h, GameObject&) { h.SetActive(true); }, 3},
      {"one is tagged otherwise",
       [](Radar&, GameObject& o, GameObject&, GameObject&) { o.SetTag("AIStriker"); }, 1},
      {"the striker is tagged a player",
       [](Radar&, GameObject&, GameObject&, GameObject& s) { s.SetTag("Player"); }, 3},
      // The tag list itself changed in place: the player marker now marks the striker.
      {"the tag list names the striker's tag",
       [](Radar& r, GameObject&, GameObject&, GameObject&) { r.radar->EnemyTag[1] = "AIStriker"; }, 1},
  };
  for (const SceneChange& c : cases) {
    SCOPED_TRACE(c.name);
    Radar r;
    GameObject& shown = r.Tagged("Player", {10.0f, 0.0f, 0.0f});
    r.Tagged("Player", {-10.0f, 0.0f, 0.0f});
    GameObject& hidden = r.Tagged("Player", {0.0f, 0.0f, 10.0f});
    hidden.SetActive(false);
    GameObject& striker = r.Tagged("AIStriker", {20.0f, 0.0f, 0.0f});
    // Two frames let the radar draw with the original tags first. If it kept its found objects
    // from one frame to the next, the change below would then leave a stale count.
    r.hud.Step(2);
    ASSERT_EQ(r.Drawn(kMine).size(), 2u);
    // One case destroys the object behind shown, so that reference must not be used after this
    // call.
    c.change(r, shown, hidden, striker);
    r.hud.Step();
    EXPECT_EQ(r.Drawn(kMine).size(), c.playerMarkers);
  }
}

TEST(RadarSystem, MarkersAreSizedByTheScreenHeightInWholePixels) {
  // The marker's size and its half are cut to whole pixels separately: 11.25 becomes 11 and 5.625
  // becomes 5. Using the width of 1280 in place of the height would give a size of 20.
  Radar r(1280, 720);  // 7200 / 1280 = 5, 7200 / 640 = 11
  r.Tagged("TheSoccerBall", {0.0f, 0.0f, 0.0f});
  r.hud.Step();
  const std::vector<GuiCommand> ball = r.Drawn(kBall);
  ASSERT_EQ(ball.size(), 1u);
  EXPECT_FLOAT_EQ(ball[0].rect.width, 11.0f);
  const Vector2 centre = r.radar->ConvertToNavPosition({0.0f, 0.0f, 0.0f});
  // With a size of 11 and a half of 5 the marker reaches 5 pixels left of its spot and 6 right. At
  // 1080 pixels the values are 16 and 8, so other tests can compare the rectangle's centre exactly
  // with the spot.
  EXPECT_NEAR(ball[0].rect.x, centre.x - 5.0f, 1e-3f);
}

// [SECTION] What is drawn, and when

TEST(RadarSystem, BackgroundPlainAndMarkersAndOverlayTintedWithTheRadarsAlpha) {
  Radar r;
  // Three different colour channels reveal a swap. ColorMult's own alpha is 1, so this test cannot
  // tell whether Alpha replaces it or is multiplied with it.
  r.radar->ColorMult = Color(1.0f, 0.5f, 0.25f, 1.0f);
  r.radar->Alpha = 0.3f;
  r.Tagged("Player", {0.0f, 0.0f, 0.0f});
  r.hud.Step();
  const std::vector<GuiCommand> background = r.Drawn(kBackground);
  ASSERT_EQ(background.size(), 1u);
  EXPECT_EQ(background[0].rect, (Rect{0.0f, 0.0f, 675.0f, 675.0f * 0.684f}));
  EXPECT_EQ(background[0].color, colors::white);
  const Color tint(1.0f, 0.5f, 0.25f, 0.3f);
  ASSERT_EQ(r.Drawn(kMine).size(), 1u);
  EXPECT_EQ(r.Drawn(kMine)[0].color, tint);
  const std::vector<GuiCommand> compass = r.Drawn(kCompass);
  ASSERT_EQ(compass.size(), 1u);
  EXPECT_EQ(compass[0].color, tint);
  // The overlay is centred on the full S by S square, at 337.5 in both directions, and not on the
  // background, whose middle is only 230.85 down.
  EXPECT_EQ(compass[0].rect, (Rect{337.5f - 20.0f, 337.5f - 15.0f, 40.0f, 30.0f}));
  // Drawn in order: background, markers, overlay.
  const auto& list = r.hud.engine().gui().displayList();
  // The exact count also rules out extra drawing. With the single marker found above, it leaves
  // the middle entry as the marker.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].texture, kBackground);
  EXPECT_EQ(list[2].texture, kCompass);
}

TEST(RadarSystem, WithShowOffOnlyTheBackgroundIsDrawn) {
  Radar r;
  r.radar->Show = false;
  r.Tagged("Player", {0.0f, 0.0f, 0.0f});
  r.hud.Step();
  // Show hides the markers and the overlay but keeps the background, unlike a pause or the radar
  // option, which remove all three.
  EXPECT_EQ(r.Drawn(kBackground).size(), 1u);
  EXPECT_TRUE(r.Drawn(kMine).empty());
  EXPECT_TRUE(r.Drawn(kCompass).empty());
}

TEST(RadarSystem, NothingAtAllIsDrawnWhilePlayIsNotLiveOrTheGameIsPaused) {
  const struct {
    const char* name;
    bool live;
    bool paused;
  } cases[] = {{"after a goal", false, false}, {"paused", true, true}, {"both", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Radar r;
    r.Tagged("Player", {0.0f, 0.0f, 0.0f});
    r.hud.match().IsGameReady = c.live;
    // isPaused is static and outlives this fixture, so it has to be set back to false below or
    // later tests would start paused.
    PauseController::isPaused = c.paused;
    r.hud.Step();
    EXPECT_TRUE(r.hud.engine().gui().displayList().empty());
    r.hud.match().IsGameReady = true;
    PauseController::isPaused = false;
    r.hud.Step();
    // The same radar must come back in the next frame with its background, one marker and overlay,
    // so a blocked frame may not switch it off for good.
    EXPECT_EQ(r.hud.engine().gui().displayList().size(), 3u);
  }
}

TEST(RadarSystem, TheRadarsYawTurnsTheMarkersWithMapRotationAndOtherwiseTheOverlay) {
  for (const bool mapRotation : {true, false}) {
    SCOPED_TRACE(mapRotation ? "MapRotation" : "no MapRotation");
    Radar r;
    r.radar->MapRotation = mapRotation;
    // A yaw of 90 degrees is used in both modes. It turns the markers by -90, which wraps to 270,
    // or the overlay by +90.
    r.radar->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    r.Tagged("Player", {55.0f, 0.0f, 37.0f});  // top-right corner of the map
    r.hud.Step();
    ASSERT_EQ(r.Drawn(kMine).size(), 1u);
    const GuiCommand marker = r.Drawn(kMine)[0];
    const GuiCommand compass = r.Drawn(kCompass)[0];
    const Vector2 pivot{337.5f, 337.5f};
    if (mapRotation) {
      // Turned a quarter anticlockwise about the pivot: the top-right corner goes to the top left.
      EXPECT_NEAR(WrapDegrees(marker.rotation), 270.0f, 1e-3f);
      // Relative to the pivot the marker starts at (337.5, -337.5). The quarter turn makes that
      // (-337.5, -337.5), so its centre ends at (0, 0), the map's top-left corner.
      ExpectAt(marker.rect.center(), {pivot.x + (0.0f - pivot.y), pivot.y - (675.0f - pivot.x)});
      // The half-degree shift keeps a tiny negative angle from wrapping to almost 360. An angle of
      // -0.0001 is then compared as -0.0001 with the expected zero.
      EXPECT_NEAR(WrapDegrees(compass.rotation + 0.5f) - 0.5f, 0.0f, 1e-3f);
    } else {
      EXPECT_NEAR(WrapDegrees(marker.rotation + 0.5f) - 0.5f, 0.0f, 1e-3f);
      ExpectAt(marker.rect.center(), {675.0f, 0.0f});
      EXPECT_NEAR(WrapDegrees(compass.rotation), 90.0f, 1e-3f);
    }
  }
}

TEST(RadarSystem, TheRadarOptionTurnsTheWholeMapOffAndItsDefaultLeavesItOn) {
  for (const char* radar : {"on", "off"}) {
    SCOPED_TRACE(radar);
    Radar r;
    GameOptions::SetForThisRun("radar", radar);
    // The stored value is "on" in both cases, so the "off" case passes only if the value set for
    // this run wins over the store.
    r.hud.runner.engine().store().SetString("option.radar", "on");
    // The options are read after both values are in place and before the frame is drawn; the
    // checks below depend on that order.
    GameOptions::ReadForMatch(r.hud.runner.engine().store(), r.hud.runner.engine().log());
    r.Tagged("Player", {1.0f, 0.0f, 0.0f});
    r.hud.Step();
    const bool on = std::string(radar) == "on";
    EXPECT_EQ(r.Drawn(kBackground).size(), on ? 1u : 0u);
    EXPECT_EQ(r.Drawn(kMine).size(), on ? 1u : 0u);
    EXPECT_EQ(r.Drawn(kCompass).size(), on ? 1u : 0u);
  }
}

TEST(RadarSystem, AMarkerListShorterThanTheTagsShowsTheTagsThatHaveOneAndSaysSoOnce) {
  Radar r;
  // One image for two tags: index 0 still has its marker, while index 1 has none and must be
  // skipped without reading past the end of the list.
  r.radar->Navtexture = {kBall};
  r.Tagged("TheSoccerBall", {0.0f, 0.0f, 0.0f});
  r.Tagged("Player", {1.0f, 0.0f, 0.0f});
  r.hud.Step(3);
  EXPECT_EQ(r.Drawn(kBall).size(), 1u);
  EXPECT_TRUE(r.Drawn(kMine).empty());
  int reports = 0;
  // The report is recognised by part of its text, so rewording that log message makes this count
  // zero. Three frames were run, and one report is allowed.
  for (const LogLine& line : r.hud.engine().log().lines())
    if (line.text.find("marker images") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

TEST(RadarSystem, WithoutAPlayerItTakesItsOwnObjectAndWithNoneNoMarkerIsPlaced) {
  Radar r;
  r.hud.Step();
  EXPECT_EQ(r.radar->Player.get(), &r.radar->gameObject());
  r.hud.scene().Build([&] {
    GameObject& lone = r.hud.scene().CreateObject("Lone");
    RadarSystem& bare = lone.AddComponent<RadarSystem>();
    // The offset is not zero so that the fallback can be told apart: a conversion without a player
    // must give (0, 0), not a place on a map shifted by (100, 50).
    bare.PositionOffset = {100.0f, 50.0f};
    // Called inside the build callback, before a frame has run in which this second radar could
    // take its own object as the player.
    EXPECT_EQ(bare.ConvertToNavPosition({0.0f, 0.0f, 0.0f}), Vector2(0.0f, 0.0f));
  });
}

}  // namespace
}  // namespace tl
