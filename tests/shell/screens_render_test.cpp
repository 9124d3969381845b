// The game's own screens as a player sees them, drawn in a hidden window under Xvfb: the main menu,
// the team selection, the cup bracket, a live match and a paused one, a pressed button, the quit
// dialog, the second half's HUD and the full-time dialog, the cup's final screens, how to play and
// the match on squarer and wider windows. The checks are a person's:
// the buttons stand out from the background with their letters on them, the grass fills a match,
// the clock shows, the pause dialog covers the middle. The pictures are kept in artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/game_art.h"
#include "content/game_scenes.h"
#include "content/screen_layout.h"
#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "shell/png_writer.h"
#include "shell/screenshot.h"

namespace tl {
namespace {

// The engine's screen and the photographer's window are both opened at this size, and the tests
// use GUI rectangles directly as pixel positions in the picture, so the two must stay equal.
constexpr int kScreensWidth = 1280, kScreensHeight = 720;

// Without the environment variable the pictures land in artefacts/ under the current directory.
// Making a folder that already exists does nothing, so each caller can go through here without
// checking.
std::string ScreensArtefactPath(const std::string& name) {
  const char* dir = std::getenv("TOUCHLINE_TEST_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(dir ? dir : ".") / "artefacts";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

struct Colour {
  float r = 0, g = 0, b = 0;
};

// Mean colour and the share of near-white pixels in a GUI rectangle (pixels from the top left).
struct Region {
  // Colour channels run from 0 to 255, while the two shares below run from 0 to 1.
  Colour mean;
  float white = 0.0f;
  float grass = 0.0f;
};

// The rectangle is clipped to the picture. One that lies wholly outside it leaves n at 0 and gives
// back a Region of zeros instead of dividing by zero.
Region Look(const Picture& p, const Rect& r) {
  Region out;
  int n = 0;
  // Edges are cut down to whole pixels and the far edge is left out: x from 10.6 to 13.2 reads
  // columns 10, 11 and 12.
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(p.height, static_cast<int>(r.yMax())); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(p.width, static_cast<int>(r.xMax())); ++x) {
      const uint8_t* c = p.at(x, y);
      out.mean.r += c[0];
      out.mean.g += c[1];
      out.mean.b += c[2];
      // All three channels must be bright, so a strong yellow such as (255, 255, 120) is not
      // lettering.
      out.white += (c[0] > 215 && c[1] > 215 && c[2] > 215) ? 1.0f : 0.0f;
      // Green has to lead both other channels by more than 20: (90, 140, 60) counts, a greyish
      // (200, 210, 200) does not. Any green surface passes, which the pressed-button test relies
      // on.
      out.grass += (c[1] > c[0] + 20 && c[1] > c[2] + 20) ? 1.0f : 0.0f;
      ++n;
    }
  if (n) {
    // Up to here the fields hold running totals; dividing by the pixel count turns them into a
    // mean and two shares.
    out.mean = {out.mean.r / n, out.mean.g / n, out.mean.b / n};
    out.white /= static_cast<float>(n);
    out.grass /= static_cast<float>(n);
  }
  return out;
}

// Adds up the distances of the three channels, from 0 to 765. (100, 100, 100) against (110, 95,
// 120) gives 10 + 5 + 20 = 35, just enough for ExpectButton's limit of 30.
float Difference(const Colour& a, const Colour& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class ScreensRender : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT in here keeps the test body from running, but TearDown still runs,
  // possibly with runner_ still null.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: the pictures are taken under Xvfb";
#if defined(__SANITIZE_ADDRESS__)
    // Setting the variable to any value, even an empty one, takes the pictures in the sanitizer
    // build too.
    if (!std::getenv("TL_PICTURES_WITHOUT_LEAK_CHECK"))
      GTEST_SKIP() << "pictures are not taken in the sanitizer build (the GL driver keeps its own memory)";
#endif
    // Statics such as PauseController::isPaused outlive a single test, so they are reset before
    // the new engine is built.
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = kScreensWidth;
    config.screenHeight = kScreensHeight;
    runner_ = std::make_unique<HeadlessRunner>(config);
    std::string error;
    ASSERT_TRUE(photographer_.Open(kScreensWidth, kScreensHeight, &error)) << error;
    photographer_.Attach(engine());
    RegisterGameScenes(engine().sceneManager(), ContentSettings{true});
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Engine& engine() {
    return runner_->engine();
  }

  // The frames stepped after the load give the scene time to settle before its picture. A failed
  // ASSERT leaves only this helper: the test is marked failed, but its body carries on.
  void Open(const char* scene, int frames = 90) {
    ASSERT_TRUE(engine().sceneManager().LoadNow(scene));
    runner_->Step(frames);
  }
  // Finds the first visible element of that name that is a ScreenImage; a namesake of another type
  // is passed over. Hidden elements are not found, so a result also proves the image is showing.
  const ScreenImage* Image(const std::string& name) {
    for (ScreenElement* element : engine().screen().elements())
      if (element->visible() && element->gameObject().name() == name)
        if (auto* image = dynamic_cast<ScreenImage*>(element)) return image;
    return nullptr;
  }
  void Tap(const std::string& name) {
    const ScreenImage* target = Image(name);
    ASSERT_NE(target, nullptr) << "no \"" << name << "\" on the screen";
    // Touches are given in screenRect coordinates, whereas pictures are read through guiRect; the
    // two must not be swapped.
    const Vector2 at = target->screenRect().center();
    engine().input().TouchDown(1, at);
    // A frame runs between finger down and finger up so the game sees them as separate events, and
    // another follows so the release is handled before Tap returns.
    runner_->Step();
    engine().input().TouchUp(1, at);
    runner_->Step();
  }
  Picture Take(const std::string& artefact) {
    Picture p = photographer_.Take(engine(), 8);
    std::string error;
    // EXPECT, not ASSERT: a picture that cannot be written fails the test, yet is still returned
    // so the checks on it go ahead.
    EXPECT_TRUE(WritePng(ScreensArtefactPath(artefact), p.width, p.height, p.rgba, &error)) << error;
    return p;
  }
  // A button reads as one: it differs from the strip of background just outside it, and carries
  // light lettering.
  void ExpectButton(const Picture& p, const std::string& name) {
    // The button's place is read from the live engine, not from the picture, so p must have been
    // taken of the screen as it stands now.
    const ScreenImage* button = Image(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect r = button->guiRect();
    // The inner 80% by 60% keeps the button's edges out of the measure. A 200x100 button at (100,
    // 50) is read from x 120 to 280 and y 70 to 130.
    const Region inside =
        Look(p, {r.x + r.width * 0.1f, r.y + r.height * 0.2f, r.width * 0.8f, r.height * 0.6f});
    // Strips 16 pixels wide with a gap of 8 to the button: for that same button, x 76 to 92 here
    // and 308 to 324 on the right.
    const Region left = Look(p, {r.x - 24, r.y, 16, r.height});
    const Region right = Look(p, {r.xMax() + 8, r.y, 16, r.height});
    // Standing out on one side is enough, so a neighbour of similar colour on the other side does
    // no harm.
    EXPECT_GT(std::max(Difference(inside.mean, left.mean), Difference(inside.mean, right.mean)), 30.0f)
        << name << " does not stand out from what is around it";
    EXPECT_GT(inside.white, 0.04f) << name << " shows no lettering";
  }

  // A pointer, so that SetUp can reset the statics before the engine exists and TearDown can
  // destroy it before resetting them again.
  std::unique_ptr<HeadlessRunner> runner_;
  Photographer photographer_;
};

TEST_F(ScreensRender, TheMainMenuShowsItsButtonsWithTheirLabels) {
  Open("MainMenu");
  const Picture p = Take("main_menu.png");
  ExpectButton(p, "PLAY");
}

TEST_F(ScreensRender, TheTeamSelectionShowsTheChoiceAndItsButtons) {
  Open("1stTeamSelection");
  const Picture p = Take("team_selection.png");
  ExpectButton(p, "NEXT");
}

TEST_F(ScreensRender, TheBracketShowsTheGroupOpponentsFlagsAndTheUnknownRounds) {
  Open("MatchesScene");
  const Picture p = Take("bracket.png");
  ExpectButton(p, "NEXT");
  // A group opponent's flag is a picture of strong colours; a round still to come is a plain
  // grey card with a question mark.
  const auto colourful = [&](const std::string& slot) {
    const ScreenImage* flag = Image(slot);
    // ASSERT cannot be used in a lambda that returns a value, so a missing slot is reported here
    // and then counts as colourless.
    EXPECT_NE(flag, nullptr) << slot;
    if (!flag) return 0.0f;
    const Rect r = flag->guiRect();
    float strong = 0;
    int n = 0;
    // Reading each third pixel both ways, about a ninth of them, is plenty for a share.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 3)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 3) {
        const uint8_t* c = p.at(x, y);
        // The gap between the strongest and weakest channel tells colour from grey: a red (200,
        // 30, 40) has 170, a grey (128, 128, 128) has 0.
        strong += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 90 ? 1.0f : 0.0f;
        ++n;
      }
    return n ? strong / static_cast<float>(n) : 0.0f;
  };
  EXPECT_GT(colourful("flag1"), 0.3f);
  EXPECT_LT(colourful("flag7"), 0.05f);
}

TEST_F(ScreensRender, ALiveMatchIsGrassInTheMiddleWithTheClockShowing) {
  Open("MatchScene", 240);
  const Picture p = Take("live_match.png");
  // Covers x 320 to 960 and y 252 to 540. The limit of 0.6 leaves room for whatever else stands on
  // the pitch.
  EXPECT_GT(
      Look(p, {kScreensWidth * 0.25f, kScreensHeight * 0.35f, kScreensWidth * 0.5f, kScreensHeight * 0.4f})
          .grass,
      0.6f);
  // Searched for by hand because Image returns only ScreenImages, while here any type of element
  // will do.
  const ScreenElement* clock = nullptr;
  for (ScreenElement* e : engine().screen().elements())
    if (e->visible() && e->gameObject().name() == "Clock") clock = e;
  ASSERT_NE(clock, nullptr);
  EXPECT_GT(Look(p, clock->guiRect()).white, 0.05f) << "the clock's digits show";
}

TEST_F(ScreensRender, APausedMatchShowsThePauseDialogOverTheMiddle) {
  Open("MatchScene", 240);
  // Beside the dialog's buttons, where the pitch shows until the dialog comes up.
  const Rect beside{kScreensWidth * 0.29f, kScreensHeight * 0.35f, kScreensWidth * 0.09f,
                    kScreensHeight * 0.3f};
  // Taken before the tap, as the comparison below needs the same patch with the pitch still
  // showing.
  const Region before = Look(photographer_.Take(engine()), beside);
  Tap("PauseButton");
  runner_->Step(10);
  // Checks the game's state before the picture, so a tap that missed is not mistaken for a dialog
  // drawn wrongly.
  ASSERT_TRUE(PauseController::isPaused);
  const Picture p = Take("paused_match.png");
  const Region middle = Look(p, beside);
  EXPECT_LT(middle.grass, 0.2f) << "the dialog covers the pitch in the middle";
  EXPECT_GT(Difference(middle.mean, before.mean), 40.0f);
  ExpectButton(p, "RESUME");
}

TEST_F(ScreensRender, APressedMenuButtonLooksPushedInAndDarkerNotWhite) {
  Open("MainMenu");
  const ScreenImage* play = Image("PLAY");
  ASSERT_NE(play, nullptr);
  const Rect r = play->guiRect();
  // The same inner part that ExpectButton reads, kept for both pictures so that they compare like
  // with like.
  const Rect face{r.x + r.width * 0.1f, r.y + r.height * 0.2f, r.width * 0.8f, r.height * 0.6f};
  const Region rest = Look(Take("button_at_rest.png"), face);
  // The finger stays down on the button.
  engine().input().TouchDown(1, play->screenRect().center());
  runner_->Step(2);
  const Region pressed = Look(Take("button_pressed.png"), face);
  EXPECT_LT(pressed.white, 0.1f) << "a white slab";
  const auto brightness = [](const Colour& c) { return c.r + c.g + c.b; };
  // The brightness is a sum of three channels, so 40 means about 13 darker on each.
  EXPECT_LT(brightness(pressed.mean), brightness(rest.mean) - 40.0f) << "darker under the finger";
  EXPECT_GT(pressed.grass, 0.3f) << "still the button's own green";
}

TEST_F(ScreensRender, TheQuitDialogHidesTheMenuBehindIt) {
  Open("MainMenu");
  const ScreenImage* play = Image("PLAY");
  ASSERT_NE(play, nullptr);
  // The rectangle is copied while the menu is still uncovered, and marks where to look once the
  // dialog is up.
  const Rect behind = play->guiRect();
  engine().input().TapKey(KeyCode::Escape);
  runner_->Step(3);
  ASSERT_NE(Image("QuitDialog"), nullptr);
  const Picture p = Take("quit_dialog.png");
  // Where PLAY stands behind the dialog, only the dialog's plain panel shows.
  const Region over = Look(p, {behind.x + 8, behind.y + 8, behind.width - 16, behind.height - 16});
  // An exact zero is meant: a single green pixel would already make the share larger than 0.
  EXPECT_EQ(over.grass, 0.0f);
  EXPECT_EQ(over.white, 0.0f) << "the button's lettering shows through";
  ExpectButton(p, "NO");
}

TEST_F(ScreensRender, TheSecondHalfsHudAndTheFullTimeDialogShowTheTeamsOnTheirSides) {
  GameManager& match = GameManager::SharedObject();
  match.playerTeamTexture = GameArt::Get().teams[2].nameUser;
  match.opponentTeamTexture = GameArt::Get().teams[7].nameOpponent;
  match.playerTeamFlag = GameArt::Get().teams[2].flag;
  match.opponentTeamFlag = GameArt::Get().teams[7].flag;
  // The half, like the teams, is set before the scene loads; the goals are set afterwards, with
  // five frames run before the picture.
  match.IsFirstHalf = false;
  Open("MatchScene", 120);
  match.playerTeamGoals = 3;
  match.opponentTeamGoals = 1;
  runner_->Step(5);
  const Picture hud = Take("second_half_hud.png");
  // The user's name plate (blue) stands on the right, under his flag, in the second half.
  const ScreenImage* userName = Image("PlayerName");
  ASSERT_NE(userName, nullptr);
  const Region plate = Look(hud, userName->guiRect());
  EXPECT_GT(plate.mean.b, plate.mean.r + 30.0f) << "the user's blue plate";
  EXPECT_GT(userName->guiRect().x, Image("OpponentName")->guiRect().xMax());

  // Image sees only visible elements, so the dialog is looked up among the inactive objects and
  // switched on by hand, without playing the match to its end.
  GameObject* fullTime = engine().scene().FindIncludingInactive("MatchEndDialog");
  ASSERT_NE(fullTime, nullptr);
  fullTime->SetActive(true);
  runner_->Step(3);
  const Picture dialog = Take("full_time_dialog.png");
  ExpectButton(dialog, "REPLAY");
  for (ScreenElement* e : engine().screen().elements())
    if (e->visible() && e->gameObject().name() == "Result") {
      EXPECT_GT(Look(dialog, e->guiRect()).white, 0.05f) << "the score shows";
    }
}

TEST_F(ScreensRender, TheCupsFinalScreenShowsATrophyForACupWonAndABallForOneLost) {
  // Both passes share one engine and store, so each writes its own message, match number and
  // scores before opening the scene.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    KeyValueStore& store = engine().store();
    store.SetString("message", won ? "Congratulation!\nYou won the International Cup."
                                   : "Sorry!\nYou loose the International Cup.");
    // The won cup pairs match number 8 with the match7 keys and a 2-1 score; the lost one pairs 6
    // with the match6 keys and 0-1.
    store.SetInt("matchNumber", won ? 8 : 6);
    store.SetInt("playerTeamIndex", 4);
    store.SetInt(won ? "match7TeamIndex" : "match6TeamIndex", 17);
    store.SetInt(won ? "match7score1" : "match6score1", won ? 2 : 0);
    store.SetInt(won ? "match7score2" : "match6score2", 1);
    Open("FinalCeleberation", 10);
    const Picture p = Take(won ? "final_won.png" : "final_lost.png");
    const ScreenImage* picture = Image(won ? "Trophy" : "Consolation");
    ASSERT_NE(picture, nullptr);
    const Region look = Look(p, picture->guiRect());
    if (won) {
      EXPECT_GT(look.mean.r, look.mean.b + 40.0f) << "gold";
    } else {
      EXPECT_GT(look.white, 0.2f) << "the white ball";
    }
    ExpectButton(p, "MAIN MENU");
  }
}

TEST_F(ScreensRender, HowToPlayShowsAWayBackOffTheBanners) {
  Open("IntroScene");
  const Picture p = Take("how_to_play.png");
  ExpectButton(p, "BACK");
  ExpectButton(p, "PLAY");
}

TEST_F(ScreensRender, TheFirstFrameOfAScreenShowsEveryPictureInItsOwnColours) {
  // Every picture of the menu goes up to the graphics card in this frame, between the quads of
  // the ones before it.
  Open("MainMenu");
  // The fixture's Take passes 8 where this passes 1, so the picture is taken and written here
  // directly.
  const Picture p = photographer_.Take(engine(), 1);
  std::string error;
  EXPECT_TRUE(WritePng(ScreensArtefactPath("main_menu_first_frame.png"), p.width, p.height, p.rgba, &error))
      << error;
  for (const char* name : {"PLAY", "HOW TO PLAY", "RATE US", "MORE GAMES", "PRIVACY POLICY"}) {
    ExpectButton(p, name);
    const Rect r = Image(name)->guiRect();
    // ExpectButton only sets a lower limit on white, which an all-white button would meet; this
    // adds the upper one.
    EXPECT_LT(Look(p, {r.x + r.width * 0.1f, r.y + r.height * 0.2f, r.width * 0.8f, r.height * 0.6f}).white,
              0.5f)
        << name << " drawn as a white slab";
  }
}

TEST_F(ScreensRender, TheHouseBannersStandWhereTheLayoutsKeepClearOf) {
  Open("MainMenu");  // puts up both top banners
  engine().ads().ShowLargeBottomLeftBanner();
  engine().ads().ShowLargeBottomRightBanner();
  const Picture p = Take("banners.png");
  const auto gold = [&](float x, float y) {
    // Tests a single pixel. The low blue limit is what tells gold from white: (230, 190, 60)
    // passes, (255, 255, 255) does not.
    const uint8_t* c = p.at(static_cast<int>(x), static_cast<int>(y));
    return c[0] > 200 && c[1] > 170 && c[2] < 120;
  };
  for (const Banner banner :
       {Banner::SmallTopLeft, Banner::SmallTopRight, Banner::LargeBottomLeft, Banner::LargeBottomRight}) {
    SCOPED_TRACE(static_cast<int>(banner));
    const Rect r = BannerRect(banner, engine().screen().size());
    // The gold frame runs along the rectangle's edges.
    EXPECT_TRUE(gold(r.x + 1, r.center().y));
    EXPECT_TRUE(gold(r.xMax() - 1, r.center().y));
    EXPECT_TRUE(gold(r.center().x, r.y + 1));
    EXPECT_TRUE(gold(r.center().x, r.yMax() - 1));
  }
}

// The match on windows of other shapes: a squarer one and a wide phone's.
TEST(ScreensRenderAtSize, TheMatchFitsSquarerAndWiderWindows) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display: the pictures are taken under Xvfb";
#if defined(__SANITIZE_ADDRESS__)
  if (!std::getenv("TL_PICTURES_WITHOUT_LEAK_CHECK"))
    GTEST_SKIP() << "pictures are not taken in the sanitizer build (the GL driver keeps its own memory)";
#endif
  // The shapes are 1.25 and about 2.22 wide to one high, either side of the fixture's 1.78. The
  // fixture's size is fixed, so each pass builds its own engine and photographer.
  for (const auto& [w, h] : {std::pair{900, 720}, std::pair{2400, 1080}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(size);
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = w;
    config.screenHeight = h;
    HeadlessRunner runner(config);
    Photographer photographer;
    std::string error;
    ASSERT_TRUE(photographer.Open(w, h, &error)) << error;
    photographer.Attach(runner.engine());
    RegisterGameScenes(runner.engine().sceneManager(), ContentSettings{true});
    GameManager& match = GameManager::SharedObject();
    match.playerTeamTexture = GameArt::Get().teams[2].nameUser;
    match.opponentTeamTexture = GameArt::Get().teams[7].nameOpponent;
    match.playerTeamFlag = GameArt::Get().teams[2].flag;
    match.opponentTeamFlag = GameArt::Get().teams[7].flag;
    ASSERT_TRUE(runner.engine().sceneManager().LoadNow("MatchScene"));
    runner.Step(120);
    // Pixels per unit of a layout 640 units high: 1.125 for the 720-pixel window and 1.6875 for
    // the 1080-pixel one.
    const float u = static_cast<float>(h) / 640.0f;
    const Picture p = photographer.Take(runner.engine(), 8);
    EXPECT_TRUE(WritePng(ScreensArtefactPath("match_" + size + ".png"), p.width, p.height, p.rgba, &error))
        << error;
    // The user's kick-off button stands in the action buttons' corner, its letters on it.
    const Region kick = Look(p, {w - 150 * u, h - 280 * u, 110 * u, 110 * u});
    EXPECT_GT(kick.white, 0.04f) << "the kick-off button's lettering";
    StaticState::ResetAll();
  }
}

}  // namespace
}  // namespace tl
