// The touch buttons of the user's players, the shot-power bar and the stick's look: what is drawn
// when, how touches press and release the buttons, and what stops while play is paused or over.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/pause_controller.h"
#include "match/init_game.h"
#include "platform/screen.h"
#include "userteam/joy_stick_text_controler.h"
#include "userteam/player.h"
#include "userteam/user_team_fixture.h"

namespace tl {
namespace {

using Names = std::vector<std::string>;

constexpr float kW = 1920.0f;      // the headless screen, pixels
constexpr float kH = 1080.0f;      // pixels
// 1080 / 640 = 1.6875 pixels per unit, so an offset of 150 units is 253.125 pixels.
constexpr float kU = kH / 640.0f;  // lengths are given for a screen 640 pixels high
constexpr const char* kPlayer = "p";

// One player with the ball, facing +x, and a team-mate far up the pitch to pass to.
class TouchControlsTest : public ::testing::Test {
 protected:
  // The first frame lets the players start before the ball changes hands, and the second lets them
  // act on the new owner, so each test begins with him already in possession.
  TouchControlsTest()
      : player(team.Add(kPlayer, {-3.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f)),
        mate(team.Add("mate", {20.0f, 0.0f, 0.0f})) {
    // Switches off the component, not the object, so he still stands there as a target for passes.
    mate.SetEnabled(false);  // stands still
    team.record().IsGameReady = true;
    team.Step();
    team.GiveBall(player);
    team.Step();
  }
  // Judges a pass by its clip, so it turns true when the kick begins, while the ball may still be
  // at his feet.
  bool Passing() { return player.gameObject().GetComponent<Animation>()->IsPlaying("pase"); }

  // Has to stay above the two references: members are initialised in the order they are declared,
  // and both references come from team.Add.
  UserTeamFixture team;
  Player& player;
  Player& mate;
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* which) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << which;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << which;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << which;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << which;
}

// Worked through for sprint: x = 1920 - 253.125 = 1666.875, y = 1080 - 253.125 = 826.875, and each
// side is 130 * 1.6875 = 219.375 pixels.
TEST_F(TouchControlsTest, ButtonsSitAtTheBottomRightScaledToTheScreen) {
  ExpectRect(player.GetSprintButtonRect(), {kW - 150 * kU, kH - 150 * kU, 130 * kU, 130 * kU}, "sprint");
  ExpectRect(player.GetPassButtonRect(), {kW - 150 * kU, kH - 280 * kU, 110 * kU, 110 * kU}, "pass");
  ExpectRect(player.GetShootButtonRect(), {kW - 280 * kU, kH - 150 * kU, 110 * kU, 110 * kU}, "shoot");
  EXPECT_EQ(player.GetTackleButtonRect(), player.GetShootButtonRect()) << "shoot and tackle share one place";
}

// The release is not matched to the finger that pressed: finger 1 stays on the button throughout,
// and the end of finger 2's touch is enough to set off the pass.
TEST_F(TouchControlsTest, LiftingAnotherFingerWhilePassIsHeldPassesTheBall) {
  team.Press(1, player.GetPassButtonRect());
  team.PressElsewhere(2);
  team.Step();
  EXPECT_TRUE(player.IsPassButtonPressed());
  EXPECT_FALSE(Passing());
  team.Lift(2);
  team.Step();
  EXPECT_TRUE(Passing());
  std::optional<Vector3> kick;
  // The ball leaves some frames into the clip. Its velocity is taken in the first frame without an
  // owner, before later physics can bend it, and 30 frames bound the wait.
  for (int i = 0; i < 30 && !kick; ++i) {
    team.Step();
    if (!team.ball().ownerPlayer) kick = team.ballBody().velocity();
  }
  ASSERT_TRUE(kick.has_value());
  // Allows about 2.6 degrees off the +x axis, counting height as well as sideways drift.
  EXPECT_GT(Normalize(*kick).x, 0.999f) << "to the team-mate up the pitch";
}

TEST_F(TouchControlsTest, LiftingAnotherFingerWhileShootIsHeldShoots) {
  team.Press(1, player.GetShootButtonRect());
  team.PressElsewhere(2);
  team.Step();
  EXPECT_TRUE(player.IsShootButtonPressed());
  team.Lift(2);
  team.Step();
  EXPECT_FALSE(player.IsShootButtonPressed());
  EXPECT_TRUE(player.gameObject().GetComponent<Animation>()->IsPlaying("tiro"));
  // The button was down for a single frame and the power is still 1; KickTheBall started without a
  // press gives 0.3, as the power bar test shows.
  EXPECT_FLOAT_EQ(player.GetProgress(), 1.0f) << "a shot at full power";
}

TEST_F(TouchControlsTest, ACancelledTouchClearsSprintPassAndShootButNotTackle) {
  // Tackle is pressed while he is without the ball; that finger then also holds shoot.
  team.ball().ownerPlayer = nullptr;
  // About 12 from him and 32 from the mate.
  team.ballTransform().SetPosition({-10.0f, 0.16f, 10.0f});  // out of his reach, nearer him than the mate
  team.Press(0, player.GetTackleButtonRect());
  team.Step();
  ASSERT_TRUE(player.IsTackleButtonPressed());
  // Finger 0 never moves: shoot and tackle share one rectangle, so once he owns the ball the same
  // touch counts as shoot, while the tackle flag stays set.
  team.GiveBall(player);
  team.Press(1, player.GetPassButtonRect());
  team.Step();
  // Sprint goes down last, a frame after pass, because a sprint touch handled earlier would keep
  // pass from being reached, as the next test shows.
  team.Press(3, player.GetSprintButtonRect());
  team.Step();
  ASSERT_TRUE(player.IsSprintButtonPressed() && player.IsPassButtonPressed() &&
              player.IsShootButtonPressed());

  team.input().ReleaseAll();  // the system takes every finger away
  team.Step();
  EXPECT_FALSE(player.IsSprintButtonPressed());
  EXPECT_FALSE(player.IsPassButtonPressed());
  EXPECT_FALSE(player.IsShootButtonPressed());
  EXPECT_TRUE(player.IsTackleButtonPressed());
  EXPECT_FALSE(Passing()) << "a cancelled touch releases nothing";
}

// Touches are handled in order until one ends the frame's work. Finger 1 on sprint does so when
// pressed, while held and when lifted, so finger 2 waits three frames. In the fourth it is the
// first touch left and sets pass although it went down long before: a held finger is enough, not
// just a new press.
TEST_F(TouchControlsTest, OnlyTheFirstTouchThatStopsTheHandlingIsActedOnInAFrame) {
  team.Press(1, player.GetSprintButtonRect());
  team.Press(2, player.GetPassButtonRect());
  team.Step();
  EXPECT_TRUE(player.IsSprintButtonPressed());
  EXPECT_FALSE(player.IsPassButtonPressed()) << "the sprint touch ended this frame's handling";
  team.Step();
  EXPECT_FALSE(player.IsPassButtonPressed()) << "while sprint is held first, pass is not reached";
  team.Lift(1);
  team.Step();
  EXPECT_FALSE(player.IsSprintButtonPressed());
  EXPECT_FALSE(player.IsPassButtonPressed()) << "the lift of sprint stopped the handling again";
  team.Step();
  EXPECT_TRUE(player.IsPassButtonPressed()) << "seen again in the next frame";
  EXPECT_FALSE(Passing());
}

// ---- drawing -------------------------------------------------------------------------------------

TEST_F(TouchControlsTest, TheOwnerSeesSprintPassAndShootWithThePressedLookWhileHeld) {
  EXPECT_EQ(UserTeamFixture::Names(team.DrawnBy(kPlayer)),
            (Names{"sprintButton", "passButton", "shootButton"}))
      << "no power bar at power 0";
  // His component is switched off, so he adds nothing to the display list.
  EXPECT_TRUE(team.DrawnBy("mate").empty());
  team.Press(1, player.GetPassButtonRect());
  team.Step();
  const std::vector<GuiCommand> drawn = team.DrawnBy(kPlayer);
  EXPECT_EQ(UserTeamFixture::Names(drawn), (Names{"sprintButton", "passButtonSel", "shootButton"}));
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].rect, player.GetPassButtonRect());
}

// The bar's bottom edge stays at 246 * 1.6875 = 415.125 pixels and its top rises with power. At
// 0.3 the visible height is 398.25 * 0.3 = 119.475, so the clip starts at y = 295.65. The image
// keeps its full height of 398.25 and the clip cuts off the rest, hence partlyClipped.
TEST_F(TouchControlsTest, ThePowerBarGrowsUpwardsWithTheShotPower) {
  player.StartCoroutine(player.KickTheBall());  // no press first: the least power, 0.3
  team.Step();
  const std::vector<GuiCommand> drawn = team.DrawnBy(kPlayer);
  ASSERT_FALSE(drawn.empty());
  // The bar is drawn ahead of the buttons, so it is the first command.
  const GuiCommand& bar = drawn.front();
  EXPECT_EQ(bar.texture->name(), "barTexture");
  const float shown = 236 * kU * 0.3f;
  EXPECT_NEAR(bar.clip.x, kW - 53 * kU, 1e-3f);
  EXPECT_NEAR(bar.clip.y, 246 * kU - shown, 1e-3f);
  EXPECT_NEAR(bar.clip.width, 43 * kU, 1e-3f);
  EXPECT_NEAR(bar.clip.height, shown, 1e-3f);
  EXPECT_NEAR(bar.rect.y, 246 * kU - shown, 1e-3f) << "the bar image starts at the top of the group";
  EXPECT_NEAR(bar.rect.height, 236 * kU, 1e-3f);
  EXPECT_TRUE(bar.partlyClipped);
}

TEST(TouchControlsWithoutTheBall, TheTackleButtonShowsOnlyThreeSecondsAfterTheLastTackle) {
  UserTeamFixture team;
  // Nearer the ball than "far", which makes him the controlled one, yet distant enough to be still
  // without the ball after 3.1 seconds; as owner he would show pass and shoot instead.
  team.Add(kPlayer, {-20.0f, 0.0f, 0.0f});
  team.Add("far", {-40.0f, 0.0f, 0.0f});
  team.record().IsGameReady = true;
  team.Step();
  EXPECT_EQ(UserTeamFixture::Names(team.DrawnBy(kPlayer)), Names{"sprintButton"});
  EXPECT_TRUE(team.DrawnBy("far").empty()) << "a supporting player draws nothing";
  team.Seconds(3.1f);
  EXPECT_EQ(UserTeamFixture::Names(team.DrawnBy(kPlayer)), (Names{"sprintButton", "tackleButton"}));
  team.record().IsGameReady = false;
  team.Step();
  EXPECT_TRUE(team.DrawnBy(kPlayer).empty()) << "nothing while play is not live";
}

// ---- paused or over ------------------------------------------------------------------------------

struct StopCase {
  const char* name;
  bool* flag;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

// TouchControlsTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ControlsStoppedTest : public TouchControlsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ControlsStoppedTest, NothingIsDrawnOrReadWhilePausedOrAfterAHalf) {
  *GetParam().flag = true;
  team.Step();
  EXPECT_TRUE(team.DrawnBy(kPlayer).empty());
  // Runs two frames, press and lift, which would start a pass in live play. The same tap after the
  // flag is cleared does pass, so the stop is what blocked this one.
  team.Tap(player.GetPassButtonRect());
  EXPECT_FALSE(player.IsPassButtonPressed());
  EXPECT_FALSE(Passing());
  EXPECT_EQ(team.ball().ownerPlayer, &player.transform());

  *GetParam().flag = false;
  team.Step();
  EXPECT_FALSE(team.DrawnBy(kPlayer).empty());
  team.Tap(player.GetPassButtonRect());
  EXPECT_TRUE(Passing());
}

INSTANTIATE_TEST_SUITE_P(Flags, ControlsStoppedTest,
                         ::testing::Values(StopCase{"Paused", &PauseController::isPaused},
                                           StopCase{"FirstHalfOver", &InitGame::matchcomplete},
                                           StopCase{"SecondHalfOver", &InitGame::halfComplete}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the stick's look ----------------------------------------------------------------------------

TEST(JoystickLook, TheStickShowsItsDraggedImagesAndLeavesTheScreenWhilePlayStops) {
  UserTeamFixture team;
  GameObject& stickObject = team.stick->gameObject();
  stickObject.AddComponent<ScreenImage>().pixelInset = {86.0f, 86.0f, 173.0f, 173.0f};
  GameObject& background = team.scene().CreateObject("JoystickBackground");
  background.transform().SetPosition({0.05f, 0.06f, 2.870852f});
  ScreenImage& backgroundImage = background.AddComponent<ScreenImage>();
  joyStickTextControler& look = stickObject.AddComponent<joyStickTextControler>();
  // The order matters, since the script picks by index: 0 and 1 are the resting stick and
  // background, 2 and 3 the dragged pair.
  for (const char* name : {"stickRest", "backgroundRest", "stickDragged", "backgroundDragged"})
    look.joystickTexture.push_back(Texture::Make(name, 32, 32));
  look.backgroundTexture = &background;
  ScreenImage& stickImage = *stickObject.GetComponent<ScreenImage>();
  team.Step();
  EXPECT_EQ(stickImage.texture->name(), "stickRest");
  EXPECT_EQ(backgroundImage.texture->name(), "backgroundRest");
  EXPECT_FLOAT_EQ(joyStickTextControler::joyStickPosition, 86.0f);

  // The first push runs a frame with the finger at the centre and then moves it; the Step after it
  // is the one that sees the drag.
  team.PushStick({0.5f, 0.5f});
  team.Step();
  EXPECT_EQ(stickImage.texture->name(), "stickDragged");
  EXPECT_EQ(backgroundImage.texture->name(), "backgroundDragged");
  team.ReleaseStick();
  team.Step();
  EXPECT_EQ(stickImage.texture->name(), "stickRest");

  // Paused, or either half over: off the screen, and back when play goes on.
  for (bool* stop : {&PauseController::isPaused, &InitGame::matchcomplete, &InitGame::halfComplete}) {
    SCOPED_TRACE(stop == &PauseController::isPaused ? "paused" : "a half over");
    *stop = true;
    team.Step();
    EXPECT_EQ(stickObject.transform().position(), (Vector3{0.0f, 20.0f, 3.0f}));
    EXPECT_EQ(background.transform().position(), (Vector3{0.05f, 20.0f, 2.870852f}));
    *stop = false;
    team.Step();
    EXPECT_EQ(stickObject.transform().position(), (Vector3{0.0f, 0.0f, 3.0f}));
    // The background returns to the place it was given before the first frame; only its y had
    // changed, from 0.06 to 20.
    EXPECT_EQ(background.transform().position(), (Vector3{0.05f, 0.06f, 2.870852f}));
  }
}

}  // namespace
}  // namespace tl
