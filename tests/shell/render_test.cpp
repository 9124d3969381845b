// What a player sees: scenes drawn in a hidden window (under Xvfb in CI) and read back as pictures.
// The checks are a person's, not pixel-exact: the grass fills the middle of a match view, the teams'
// shirts show in their colours, a figure looks as his declared look says, text and buttons appear
// where the screen puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/figure_pose.h"
#include "content/game_art.h"
#include "content/game_scenes.h"
#include "content/kit_materials.h"
#include "content/looks.h"
#include "match/game_manager.h"
#include "platform/ad_service.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/material.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "shell/png_writer.h"
#include "shell/screenshot.h"
#include "support/pictures.h"

namespace tl {
namespace {

constexpr int kRenderWidth = 1280, kRenderHeight = 720;

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

using pictures::ArtefactPath;
using pictures::Grass;
using pictures::Share;

void Keep(const Picture& p, const std::string& name) {
  std::string error;
  EXPECT_TRUE(WritePng(ArtefactPath(name), p.width, p.height, p.rgba, &error)) << error;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display: the pictures are taken under Xvfb";
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver and the display connection keep allocations of their own to the end of the
    // process, which the leak checker reports: under the sanitizers the pictures are taken only in
    // the run without the leak check.
    if (!std::getenv("TL_PICTURES_WITHOUT_LEAK_CHECK"))
      GTEST_SKIP() << "pictures are not taken in the sanitizer build";
#endif
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    std::string error;
    ASSERT_TRUE(photographer_.Open(kRenderWidth, kRenderHeight, &error)) << error;
    photographer_.Attach(runner_->engine());
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() {
    return runner_->engine().scene();
  }

  // A figure tagged as the game tags its players, with the look that decides how he is drawn.
  GameObject& Figure(const std::string& tag, const Vector3& at, const char* clip, Side side,
                     FigureRole role = FigureRole::Outfield) {
    GameObject& o = scene().CreateObject("Figure");
    o.SetTag(tag);
    o.transform().SetPosition(at);
    Animation& a = o.AddComponent<Animation>();
    for (const char* c : {"reposo", "corriendo", "tiro", "portero_guardia_reposo"})
      a.AddClip(c, 0.8f, WrapMode::Loop);
    a.Play(clip);
    FigureLook& look = o.AddComponent<FigureLook>();
    look.side = side;
    look.role = role;
    return o;
  }

  // A match view: the stadium, the ball on the centre spot, a few players of each side, the camera
  // behind and above the ball looking along +z as in the first half.
  void BuildMatchView() {
    scene().CreateObject("Pitch").AddComponent<StadiumLook>();
    GameObject& ball = scene().CreateObject("Ball");
    ball.transform().SetPosition({0, 0.16f, 0});
    ball.AddComponent<BallLook>();
    Figure("Player", {-2, 0, 1}, "corriendo", Side::User);
    Figure("Player", {-6, 0, -4}, "reposo", Side::User);
    Figure("AIStriker", {3, 0, -1}, "corriendo", Side::Computer);
    Figure("AIDefender", {8, 0, 3}, "tiro", Side::Computer);
    GameObject& camera = scene().CreateObject("Main Camera");
    camera.AddComponent<Camera>();
    camera.transform().SetPosition({0, 9, -16});
    camera.transform().SetRotation(LookRotation(Vector3(0, 0.16f, 0) - Vector3(0, 9, -16)));
  }

  std::unique_ptr<HeadlessRunner> runner_;
  Photographer photographer_;
};

TEST_F(RenderTest, AMatchViewShowsTheGrassAndBothTeamsInTheirColours) {
  BuildMatchView();
  runner_->Step(2);
  const Picture p = photographer_.Take(runner_->engine(), 12);
  Keep(p, "match_view.png");
  EXPECT_GT(Share(p, 0.2f, 0.55f, 0.8f, 0.95f, Grass), 0.6f)
      << "the grass fills the lower middle of the view";
  // Without kit pictures the user's team plays in blue and the computer's in red.
  EXPECT_GT(Share(p, 0.3f, 0.3f, 0.7f, 0.7f, [](int r, int g, int b) { return b > r + 60 && b > g + 40; }),
            0.002f);
  EXPECT_GT(Share(p, 0.3f, 0.3f, 0.7f, 0.7f, [](int r, int g, int b) { return r > g + 80 && r > b + 80; }),
            0.002f);
}

TEST_F(RenderTest, ScreenTextAndImagesAreDrawnWhereTheScreenPutsThem) {
  GameObject& image = scene().CreateObject("Panel");
  image.transform().SetPosition({0.5f, 0.5f, 1});
  ScreenImage& panel = image.AddComponent<ScreenImage>();
  panel.texture = Texture::Solid("red", 4, 4, colors::red);
  panel.pixelInset = {-200, -100, 400, 200};
  GameObject& label = scene().CreateObject("Label");
  label.transform().SetPosition({0.1f, 0.9f, 2});
  ScreenText& text = label.AddComponent<ScreenText>();
  text.text = "KICK OFF";
  text.fontSize = 48;
  runner_->Step();
  const Picture p = photographer_.Take(runner_->engine());
  Keep(p, "screen_layer.png");
  EXPECT_GT(
      Share(p, 0.45f, 0.45f, 0.55f, 0.55f, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }),
      0.95f);
  const Rect box = text.guiRect();
  EXPECT_GT(box.width, 150.0f) << "measured with the real font";
  const float x0 = box.x / kRenderWidth, y0 = box.y / kRenderHeight;
  EXPECT_GT(Share(p, x0, y0, x0 + box.width / kRenderWidth, y0 + box.height / kRenderHeight,
                  [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
            0.08f)
      << "white letters inside the text's box";
}

TEST_F(RenderTest, HouseBannersSitOverTheBackdropButUnderTheGamesButtons) {
  const auto image = [&](const char* name, float z, const Rect& inset, const Color& colour,
                         bool takesTouches) {
    GameObject& o = scene().CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    ScreenImage& i = o.AddComponent<ScreenImage>();
    i.texture = Texture::Solid(name, 4, 4, colour);
    i.pixelInset = inset;
    i.raycastTarget = takesTouches;
  };
  image("Backdrop", -10, {0, 0, kRenderWidth, kRenderHeight}, colors::black, false);
  image("Button", 1, {10, 10, 120, 40}, colors::red, true);  // in the large bottom-left banner's corner
  runner_->engine().ads().ShowLargeBottomLeftBanner();
  runner_->Step();
  const Picture p = photographer_.Take(runner_->engine());
  Keep(p, "banner_under_button.png");
  const auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
  EXPECT_GT(Share(p, 20.0f / kRenderWidth, 1.0f - 40.0f / kRenderHeight, 120.0f / kRenderWidth,
                  1.0f - 20.0f / kRenderHeight, red),
            0.95f)
      << "the button shows whole over the banner";
  EXPECT_GT(Share(p, 140.0f / kRenderWidth, 1.0f - 50.0f / kRenderHeight, 200.0f / kRenderWidth,
                  1.0f - 10.0f / kRenderHeight, [](int r, int g, int b) { return r + g + b > 120; }),
            0.3f)
      << "the banner shows beside it, over the black backdrop";
}

TEST_F(RenderTest, APlayerWearsTheKitOnHisMaterial) {
  BuildMatchView();
  // Dress one of the user's players in a plain yellow kit, as the kick-off screen dresses materials.
  GameObject* dressed = nullptr;
  for (GameObject* o : scene().FindAllWithTag("Player")) dressed = o;
  ASSERT_NE(dressed, nullptr);
  const auto yellow = [](int r, int g, int b) { return r > 150 && g > 130 && b < 60; };
  runner_->Step(2);
  EXPECT_LT(Share(photographer_.Take(runner_->engine(), 2), 0.2f, 0.2f, 0.8f, 0.8f, yellow), 0.0001f);
  auto kit = Material::Make("Kit");
  kit->mainTexture = Texture::Solid("yellow kit", 8, 8, Color(1.0f, 0.9f, 0.0f, 1.0f));
  dressed->AddComponent<MeshRenderer>().materials.push_back(kit);
  runner_->Step(2);
  const Picture p = photographer_.Take(runner_->engine(), 4);
  Keep(p, "kit_material.png");
  EXPECT_GT(Share(p, 0.2f, 0.2f, 0.8f, 0.8f, yellow), 0.0004f) << "the yellow kit shows";
}

// Colours told apart on a black background: the keepers' plain green and yellow, the sides' plain
// blue and red, and the yellow kit picture below.
bool KeeperGreen(int r, int g, int b) {
  return g > r + 40 && g > b + 25;
}
bool Yellow(int r, int g, int b) {
  return r > 80 && g > r * 6 / 10 && b < r * 35 / 100;
}
bool PlainRed(int r, int g, int b) {
  return r > 60 && g < r * 4 / 10 && b < r * 4 / 10;
}
bool PlainBlue(int r, int g, int b) {
  return b > r + 50 && b > g + 30;
}
// A keeper's gloves, light grey in the sun's light and the shade.
bool Gloves(int r, int g, int b) {
  return std::min({r, g, b}) > 70 && std::max({r, g, b}) - std::min({r, g, b}) < 25;
}

// The figure's look decides how he is drawn: not the tag he bears, not where he stands, not the
// clips he carries or plays. Each case puts one figure alone before the camera, on a black ground.
TEST_F(RenderTest, AFigureIsDrawnAsHisLookDeclaresWhateverHisTagPlaceAndClip) {
  using Test = bool (*)(int, int, int);
  struct Case {
    const char* what;
    FigureRole role;
    Side side;
    const char* tag;
    float x;           // the user's half is x < 0
    const char* clip;  // every figure here carries the keeper's clips too
    bool yellowKit;    // a yellow kit picture on his material
    std::vector<Test> shows, never;
  };
  const FigureRole keeper = FigureRole::Keeper, outfield = FigureRole::Outfield;
  const Side user = Side::User, computer = Side::Computer;
  // clang-format off
  const std::vector<Case> cases = {
      {"the user's keeper, in the computer's half, running, tagged as a striker",
       keeper, user, "AIStriker", 30.0f, "corriendo", false, {KeeperGreen, Gloves}, {Yellow, PlainRed, PlainBlue}},
      {"the computer's keeper, in the user's half, shooting, tagged as a user's player",
       keeper, computer, "Player", -30.0f, "tiro", false, {Yellow, Gloves}, {KeeperGreen, PlainRed, PlainBlue}},
      {"a keeper wears the kit on his material (the keeper's kit the match gives him)",
       keeper, user, "Player", -30.0f, "reposo", true, {Yellow, Gloves}, {KeeperGreen, PlainBlue}},
      {"a computer's outfield player playing the keeper's guard, in the user's half",
       outfield, computer, "Player", -30.0f, "portero_guardia_reposo", false, {PlainRed},
       {Yellow, KeeperGreen, PlainBlue, Gloves}},
      {"a user's outfield player tagged as a defender, in the computer's half",
       outfield, user, "AIDefender", 30.0f, "corriendo", false, {PlainBlue}, {PlainRed, Yellow, KeeperGreen}},
      {"a computer's outfield player wears the kit on his material",
       outfield, computer, "AIStriker", -30.0f, "corriendo", true, {Yellow}, {PlainRed, KeeperGreen, PlainBlue, Gloves}},
  };
  // clang-format on
  GameObject& camera = scene().CreateObject("Main Camera");
  camera.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
  auto kit = Material::Make("YellowKit");
  kit->mainTexture = Texture::Solid("yellow kit", 8, 8, Color(1.0f, 0.9f, 0.0f, 1.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& figure = Figure(c.tag, {c.x, 0, 0}, c.clip, c.side, c.role);
    if (c.yellowKit) figure.AddComponent<MeshRenderer>().materials.push_back(kit);
    camera.transform().SetPosition({c.x, 1.1f, -3.5f});
    camera.transform().SetRotation(LookRotation(Vector3(0, -0.15f, 1)));
    runner_->Step(2);
    const Picture p = photographer_.Take(runner_->engine(), 4);
    Keep(p, "figure_look_" + std::to_string(&c - cases.data()) + ".png");
    for (const Test& shows : c.shows)
      EXPECT_GT(Share(p, 0, 0, 1, 1, shows), 0.0003f) << &shows - c.shows.data();
    for (const Test& never : c.never)
      EXPECT_LT(Share(p, 0, 0, 1, 1, never), 0.0001f) << &never - c.never.data();
    scene().Destroy(figure);
    runner_->Step();
  }
}

// The ball and the marker are drawn where a look declares them, whatever the objects are called or
// tagged, and an object that only bears their name or tag is not drawn.
TEST_F(RenderTest, TheBallAndTheMarkerAreDrawnWhereTheirLooksAreAndNowhereElse) {
  GameObject& camera = scene().CreateObject("Main Camera");
  camera.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
  camera.transform().SetPosition({0, 4, -4});
  camera.transform().SetRotation(LookRotation(Vector3(0, -4, 4)));
  const auto object = [&](const char* name, const char* tag, const Vector3& at) -> GameObject& {
    GameObject& o = scene().CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    return o;
  };
  object("Highlight", "Untagged", {1.2f, 0.01f, 0});   // a marker's name, no look
  object("Ball", "TheSoccerBall", {-1.2f, 0.16f, 0});  // the ball's name and tag, no look
  runner_->Step();
  const auto white = [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; };
  Picture p = photographer_.Take(runner_->engine());
  EXPECT_LT(Share(p, 0, 0, 1, 1, Yellow), 0.0001f) << "no ring under a plain object named Highlight";
  EXPECT_LT(Share(p, 0, 0, 1, 1, white), 0.0001f) << "no ball for a plain object tagged as one";

  object("Ring", "Untagged", {1.2f, 0.01f, 0}).AddComponent<MarkerLook>();
  object("Sphere", "Untagged", {-1.2f, 0.16f, 0}).AddComponent<BallLook>().radius = 0.5f;
  runner_->Step();
  p = photographer_.Take(runner_->engine());
  Keep(p, "ball_and_marker.png");
  EXPECT_GT(Share(p, 0.5f, 0, 1, 1, Yellow), 0.002f) << "the declared ring, on the right";
  EXPECT_GT(Share(p, 0, 0, 0.5f, 1, white), 0.002f) << "the declared ball, on the left";
}

// A figure whose pose the game works out (one with a body for the ball) is drawn in that pose, where
// it was worked out for the frame: carried off between two frames, he still shows where his body
// still is, until the next frame poses him again.
TEST_F(RenderTest, AFigureTheGamePosesIsDrawnWhereTheGamePosedHim) {
  GameObject& camera = scene().CreateObject("Main Camera");
  camera.AddComponent<Camera>().clearColor = {0, 0, 0, 1};
  camera.transform().SetPosition({0, 2, -5});
  camera.transform().SetRotation(LookRotation(Vector3(0, -1, 5)));
  GameObject& posed = Figure("AIStriker", {0, 0, 0}, "reposo", Side::Computer);
  posed.AddComponent<PosedFigure>();
  const auto red = [](int r, int g, int b) { return r > g + 80 && r > b + 80; };
  runner_->Step(2);
  posed.transform().SetPosition({0, 0, -40});  // behind the camera
  Picture p = photographer_.Take(runner_->engine());
  EXPECT_GT(Share(p, 0.3f, 0.2f, 0.7f, 0.9f, red), 0.01f) << "drawn where the frame's pose has him";
  runner_->Step();
  p = photographer_.Take(runner_->engine());
  EXPECT_LT(Share(p, 0, 0, 1, 1, red), 0.0001f) << "the next frame poses him where he went";
}

// A kit's pattern shows on the player: stripes as bands across his shirt, hoops as bands down it,
// with the sleeves, shorts and socks in their own colours, not a blend of the picture.
TEST_F(RenderTest, AShirtIsDrawnInItsPatternAndEachPartInItsOwnColour) {
  const auto whiteCloth = [](int r, int g, int b) {
    return std::min({r, g, b}) > 110 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
  };
  const auto skyBlue = [](int r, int g, int b) { return b > r + 40 && b > g + 15 && g > r + 15; };
  const auto black = [](int r, int g, int b) { return std::max({r, g, b}) < 45; };
  const auto brightRed = [](int r, int g, int b) { return r > 120 && g < r / 4 && b < r / 3; };
  const Rgb sky{117, 170, 219}, white{255, 255, 255}, dark{20, 20, 20}, yellow{255, 214, 0}, red{206, 17, 38};
  struct Case {
    const char* what;
    Kit kit;
    bool across;  // the bands change along a row of the picture, not down a column
  };
  const Case cases[] = {{"stripes", {sky, white, KitPattern::Stripes, yellow, dark, red}, true},
                        {"hoops", {sky, white, KitPattern::Hoops, yellow, dark, red}, false}};
  GameObject& camera = scene().CreateObject("Main Camera");
  camera.AddComponent<Camera>().clearColor = {0.3f, 0.0f, 0.0f, 1};  // dark red: none of the kit's colours
  camera.transform().SetPosition({0, 1.2f, -2.2f});
  camera.transform().SetRotation(LookRotation(Vector3(0, -0.1f, 1)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& figure = Figure("Player", {0, 0, 0}, "reposo", Side::User);
    auto kit = Material::Make("Kit");
    kit->mainTexture = PaintKit(c.kit, GameArt::kKitSize).ToTexture(c.what);
    figure.AddComponent<MeshRenderer>().materials.push_back(kit);
    runner_->Step(2);
    const Picture p = photographer_.Take(runner_->engine(), 4);
    Keep(p, std::string("kit_") + c.what + ".png");
    // The most changes between white and sky blue along any row (or column) of the picture.
    int most = 0;
    const int lines = c.across ? p.height : p.width, along = c.across ? p.width : p.height;
    for (int line = 0; line < lines; ++line) {
      int changes = 0, last = 0;
      for (int i = 0; i < along; ++i) {
        const uint8_t* px = c.across ? p.at(i, line) : p.at(line, i);
        const int now = whiteCloth(px[0], px[1], px[2]) ? 1 : skyBlue(px[0], px[1], px[2]) ? 2 : 0;
        if (now != 0 && last != 0 && now != last) ++changes;
        if (now != 0) last = now;
      }
      most = std::max(most, changes);
    }
    EXPECT_GE(most, 4) << "at least two bands of each colour";
    EXPECT_GT(Share(p, 0, 0, 1, 1, Yellow), 0.002f) << "the sleeves";
    EXPECT_GT(Share(p, 0, 0, 1, 1, black), 0.002f) << "the shorts";
    EXPECT_GT(Share(p, 0, 0, 1, 1, brightRed), 0.002f) << "the socks";
    scene().Destroy(figure);
    runner_->Step();
  }
}

// Brazil against Ecuador in the shipped match, chosen and dressed as the front end does: yellow
// against Ecuador's blue second kit, on the pitch and on the radar.
TEST_F(RenderTest, BrazilAgainstEcuadorShowsYellowAgainstBlue) {
  const KitMaterials& materials = SharedKitMaterials();
  const std::vector<TexturePtr> saved = {materials.userKit->mainTexture, materials.computerKit->mainTexture,
                                         materials.userKitHD->mainTexture,
                                         materials.computerKitHD->mainTexture};
  const GameArt& art = GameArt::Get();
  GameManager& match = GameManager::SharedObject();
  match.cloth = art.teams[0].kit;
  match.playerTeamHDTexture = art.teams[0].kitHD;
  match.opcloth = art.teams[17].kit;
  match.opponentTeamHDTexture = art.teams[17].kitHD;
  RegisterGameScenes(runner_->engine().sceneManager());
  ASSERT_TRUE(runner_->engine().sceneManager().LoadNow("KickOffScene"));
  runner_->Step();
  ASSERT_TRUE(runner_->engine().sceneManager().LoadNow("MatchScene"));
  runner_->Step(30);
  match.IsGameReady = true;  // kicked off: the radar shows
  runner_->Step(20);
  const Picture p = photographer_.Take(runner_->engine(), 4);
  Keep(p, "brazil_ecuador.png");
  const auto yellow = [](int r, int g, int b) { return r > 120 && g > r * 7 / 10 && b < r * 3 / 10; };
  const auto blue = [](int r, int g, int b) { return b > 60 && b > r + 50 && b > g + 30; };
  EXPECT_GT(Share(p, 0, 0, 1, 1, yellow), 0.0005f);
  EXPECT_GT(Share(p, 0, 0, 1, 1, blue), 0.0005f);
  // The radar in the top right: dots of both colours on its map.
  EXPECT_GT(Share(p, 0.8f, 0.0f, 1.0f, 0.25f, yellow), 0.0005f);
  EXPECT_GT(Share(p, 0.8f, 0.0f, 1.0f, 0.25f, blue), 0.0005f);
  materials.userKit->mainTexture = saved[0];
  materials.computerKit->mainTexture = saved[1];
  materials.userKitHD->mainTexture = saved[2];
  materials.computerKitHD->mainTexture = saved[3];
}

}  // namespace
}  // namespace tl
