// The match's on-screen controls follow the player's touch-layout options and the places he gave
// them in the layout editor: size, opacity, left hand, a floating stick and the dead zone each
// change what they say, and without options every control sits and shows as it always did.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "setpieces/set_piece_moves.h"
#include "userteam/player.h"
#include "userteam/touch_layout.h"

namespace tl {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// The expected places below are worked out for this size alone, so the headless runner's default
// screen must keep it.
constexpr float kScreenW = 1920.0f, kScreenH = 1080.0f;  // the headless screen
// 1080 / 640 = 1.6875 pixels to a unit, so a length of 130 units is 219.375 pixels.
constexpr float kU = kScreenH / 640.0f;                  // the buttons' lengths are given for 640 pixels high
// Button rectangles are in GUI pixels, with y running down from the top. Sprint starts at 1920 -
// 253.125 = 1666.875 and is 219.375 wide, which leaves 33.75 pixels, or 20 units, to the right
// edge.
const Rect kSprint{kScreenW - 150 * kU, kScreenH - 150 * kU, 130 * kU, 130 * kU};
// Pass stands above sprint: its bottom is at 607.5 + 185.625 = 793.125 and sprint's top at
// 826.875.
const Rect kPass{kScreenW - 150 * kU, kScreenH - 280 * kU, 110 * kU, 110 * kU};
const Rect kShoot{kScreenW - 280 * kU, kScreenH - 150 * kU, 110 * kU, 110 * kU};
// The stick is 172.8 wide and starts at 86.4, so its centre is at 172.8. The ring, twice as wide,
// then just touches the screen's left edge.
const float kStickSide = 0.16f * kScreenH;
const float kStickLeft = 0.08f * kScreenH;

// The match scene as it ships, with the options given for this run and the places in the store,
// past the kick-off, a user's player on the ball.
class LayoutMatch {
 public:
  // The order is fixed: the static state is cleared, the runner is made, the options and places
  // are put in, and then the scene is loaded, so its controls find them from the start. Settings
  // use bare option names, places the full keys of the store.
  explicit LayoutMatch(const Settings& settings, const Settings& places = {}) {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    for (const auto& [name, value] : settings) GameOptions::SetForThisRun(name, value);
    for (const auto& [key, value] : places) engine().store().SetString(key, value);
    RegisterGameScenes(engine().sceneManager());
    engine().sceneManager().LoadNow("MatchScene");
    runner_->StepSeconds(8.0f);  // past the kick-off
    GameManager::SharedObject().IsGameReady = true;
    // The third user player is given the ball directly. One more frame then runs with him as its
    // owner, so that the GUI's display list shows the buttons for a player on the ball.
    carrier = scene().FindAllWithTag(contract::tags::kUserPlayer)[2]->GetComponent<Player>();
    scene().FindWithTag(contract::tags::kBall)->GetComponent<BallScript>()->ownerPlayer =
        &carrier->transform();
    runner_->Step();
    // The pointers taken here belong to the scene's objects and are good as long as the runner
    // lives.
    GameObject* stickObject = scene().Find(contract::names::kJoystick);
    stick = stickObject->GetComponent<Joystick>();
    stickImage = stickObject->GetComponent<ScreenImage>();
    ring = scene().Find("Joystick Background")->GetComponent<ScreenImage>();
  }
  ~LayoutMatch() {
    // The scene goes first, while the static state it ran with is still in place.
    runner_.reset();
    StaticState::ResetAll();
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  Input& input() { return engine().input(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runner_->Step();
  }
  // The GUI picture of a button drawn in the last frame.
  const GuiCommand* Drawn(const std::string& texture) {
    // The result points into the GUI's own list of the last frame, so read it before stepping
    // again. Commands without a texture are skipped, and nullptr means that the button was not
    // drawn.
    for (const GuiCommand& c : engine().gui().displayList())
      if (c.texture && c.texture->name() == texture) return &c;
    return nullptr;
  }
  // A shot is told by its \"tiro\" clip, which the tests expect after the shoot button is released
  // and not while it is held.
  bool Shooting() { return carrier->gameObject().GetComponent<Animation>()->IsPlaying("tiro"); }
  // The power bar's left edge as a shot winds up (it shows only then): shoot pressed and released.
  float PowerBarLeft() {
    // This plays a real shot with finger 3 and moves the match on by two frames, so the tests call
    // it last. Without a bar it gives -1, which no expected place can equal.
    const Vector2 shoot = engine().screen().GuiToScreen(carrier->GetShootButtonRect().center());
    input().TouchDown(3, shoot);
    Step();
    input().TouchUp(3);
    Step();
    const GuiCommand* bar = Drawn("power bar");
    return bar != nullptr ? bar->rect.x : -1.0f;
  }
  // The ring's rectangle on the screen (it stands at its own viewport place).
  Rect RingOnScreen() const { return ring->screenRect(); }

  Player* carrier = nullptr;
  Joystick* stick = nullptr;
  ScreenImage* stickImage = nullptr;
  ScreenImage* ring = nullptr;

 private:
  std::unique_ptr<HeadlessRunner> runner_;
};

// The tolerance is a thousandth of a pixel: enough for the rounding of scaled lengths, too little
// to hide a misplaced control.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& which) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << which;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << which;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << which;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << which;
}

Rect Mirrored(const Rect& r) {
  // Sprint's 1666.875 becomes 1920 - 1666.875 - 219.375 = 33.75, the same margin on the other
  // side. Height and size stay, and mirroring twice gives the first rectangle back.
  return {kScreenW - r.x - r.width, r.y, r.width, r.height};
}
// Grown from the screen's bottom-right corner by `f`.
Rect GrownFromCorner(const Rect& r, float f) {
  // The distance to the corner grows along with the size. At 1.5 sprint starts 379.6875 from the
  // right edge and is 329.0625 wide, so its margin grows from 33.75 to 50.625.
  return {kScreenW - (kScreenW - r.x) * f, kScreenH - (kScreenH - r.y) * f, r.width * f, r.height * f};
}

TEST(TouchLayoutMatch, WithoutOptionsTheControlsSitAndShowAsTheyAlwaysDid) {
  // The buttons are compared exactly here, without a tolerance: with no options set, not even
  // rounding may shift them.
  LayoutMatch match(Settings{});
  EXPECT_EQ(match.carrier->GetSprintButtonRect(), kSprint);
  EXPECT_EQ(match.carrier->GetPassButtonRect(), kPass);
  EXPECT_EQ(match.carrier->GetShootButtonRect(), kShoot);
  EXPECT_EQ(match.scene().FindObjectOfType<PlayerPosition>()->KickOffButtonRect(), kPass);
  EXPECT_EQ(SetPiecePassButtonRect(match.engine()), kPass);
  // The stick's rectangles are in screen pixels, with y running up from the bottom, unlike the
  // buttons' GUI pixels.
  const Rect rest = match.stick->restingRect();
  EXPECT_FLOAT_EQ(rest.x, kStickLeft);
  EXPECT_FLOAT_EQ(rest.width, kStickSide);
  EXPECT_FLOAT_EQ(match.stick->range, kStickSide / 2.0f);
  EXPECT_EQ(match.stick->touchZone, (Rect{0.0f, 0.0f, 0.4f * kScreenW, 0.6f * kScreenH}));
  EXPECT_FALSE(match.stick->floating);
  EXPECT_EQ(match.stickImage->color, colors::neutralImage);
  EXPECT_EQ(match.ring->color, colors::neutralImage);
  ExpectRect(match.RingOnScreen(),
             {rest.center().x - kStickSide, rest.center().y - kStickSide, 2 * kStickSide, 2 * kStickSide},
             "the ring round the stick, twice its size");
  const GuiCommand* sprint = match.Drawn("button SPRINT");
  ASSERT_NE(sprint, nullptr);
  EXPECT_EQ(sprint->color, colors::white);
  EXPECT_EQ(sprint->rect, kSprint);
  // 53 units are 89.4375 pixels, so the bar starts at 1830.5625. This check comes last because it
  // takes a shot.
  EXPECT_EQ(match.PowerBarLeft(), kScreenW - 53.0f * kU) << "the power bar at the right edge";
}

// Each option moves, sizes or tints what it says, and only that.
struct LayoutCase {
  // Also names the test instance, so it has to be unique and made of letters and digits.
  const char* name;
  Settings settings;
  Rect sprint, pass, shoot;  // GUI pixels
  // In screen pixels, as is the zone below.
  float stickLeft, stickSide;
  Rect zone;
  bool floating;
  float alpha;  // of the buttons as drawn (the images' is half of it, 0.5 being their neutral)
};

class TouchLayoutOptions : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TouchLayoutOptions, TheControlsFollowTheOption) {
  const LayoutCase& c = GetParam();
  // Each case plays its own match, since the options have to be set before the scene loads.
  LayoutMatch match(c.settings);
  ExpectRect(match.carrier->GetSprintButtonRect(), c.sprint, "sprint");
  ExpectRect(match.carrier->GetPassButtonRect(), c.pass, "pass");
  ExpectRect(match.carrier->GetShootButtonRect(), c.shoot, "shoot");
  // Tackle shares shoot's place, so it has to follow each option in the same way.
  EXPECT_EQ(match.carrier->GetTackleButtonRect(), match.carrier->GetShootButtonRect());
  EXPECT_NEAR(match.stick->restingRect().x, c.stickLeft, 1e-3f);
  EXPECT_NEAR(match.stick->restingRect().width, c.stickSide, 1e-3f);
  EXPECT_NEAR(match.stick->range, c.stickSide / 2.0f, 1e-3f);
  ExpectRect(match.stick->touchZone, c.zone, "the stick's drag area");
  EXPECT_EQ(match.stick->floating, c.floating);
  EXPECT_NEAR(match.RingOnScreen().width, 2.0f * c.stickSide, 1e-3f);
  // The ring is placed apart from the stick, so its centre is compared as well as its size;
  // otherwise the two could drift apart under an option.
  EXPECT_NEAR(match.RingOnScreen().center().x, match.stick->restingRect().center().x, 1e-3f);
  const Rect ring = match.RingOnScreen();
  // At normal and at large size the ring's edge lies right on the screen's edge, so half a pixel
  // is allowed for rounding.
  EXPECT_TRUE(ring.x >= -0.5f && ring.y >= -0.5f && ring.xMax() <= kScreenW + 0.5f &&
              ring.yMax() <= kScreenH + 0.5f)
      << "the ring stays on the screen: " << ring.x << ", " << ring.y << ", " << ring.width;
  // The kick-off and the set pieces' pass buttons stand in the pass button's place.
  EXPECT_EQ(match.scene().FindObjectOfType<PlayerPosition>()->KickOffButtonRect(),
            match.carrier->GetPassButtonRect());
  // These buttons are worked out by other code than the player's own, so a layout change that
  // reaches just one of them shows up here.
  EXPECT_EQ(SetPiecePassButtonRect(match.engine()), match.carrier->GetPassButtonRect());
  const GuiCommand* sprint = match.Drawn("button SPRINT");
  ASSERT_NE(sprint, nullptr);
  ExpectRect(sprint->rect, c.sprint, "sprint as drawn");
  EXPECT_NEAR(sprint->color.a, c.alpha, 1e-4f);
  EXPECT_NEAR(match.Drawn("button SHOOT")->color.a, c.alpha, 1e-4f);
  // The images' neutral alpha is 0.5 and the buttons' is 1, so an opacity of 40 gives 0.2 here and
  // 0.4 for the buttons.
  EXPECT_NEAR(match.stickImage->color.a, 0.5f * c.alpha, 1e-4f);
  EXPECT_NEAR(match.ring->color.a, 0.5f * c.alpha, 1e-4f);
  // The power bar at the screen's edge on the buttons' side.
  EXPECT_NEAR(match.PowerBarLeft(),
              c.sprint.center().x < kScreenW / 2.0f ? 10.0f * kU : kScreenW - 53.0f * kU, 1e-3f);
}

// 768 by 648 pixels from the bottom-left corner; the right-hand zone has the same size and starts
// at x = 1152.
const Rect kFixedZone{0.0f, 0.0f, 0.4f * kScreenW, 0.6f * kScreenH};
const Rect kFixedZoneRight{0.6f * kScreenW, 0.0f, 0.4f * kScreenW, 0.6f * kScreenH};

INSTANTIATE_TEST_SUITE_P(Options, TouchLayoutOptions,
                         ::testing::Values(LayoutCase{"LeftHanded",
                                                      {{"left-handed", "on"}},
                                                      Mirrored(kSprint),
                                                      Mirrored(kPass),
                                                      Mirrored(kShoot),
                                                      kScreenW - kStickLeft - kStickSide,
                                                      kStickSide,
                                                      kFixedZoneRight,
                                                      false,
                                                      1.0f},
                                           LayoutCase{"Large",
                                                      {{"controls-size", "150"}},
                                                      GrownFromCorner(kSprint, 1.5f),
                                                      GrownFromCorner(kPass, 1.5f),
                                                      GrownFromCorner(kShoot, 1.5f),
                                                      1.5f * kStickLeft,
                                                      1.5f * kStickSide,
                                                      kFixedZone,
                                                      false,
                                                      1.0f},
                                           LayoutCase{"Small",
                                                      {{"controls-size", "75"}},
                                                      GrownFromCorner(kSprint, 0.75f),
                                                      GrownFromCorner(kPass, 0.75f),
                                                      GrownFromCorner(kShoot, 0.75f),
                                                      kStickLeft,
                                                      0.75f * kStickSide,
                                                      kFixedZone,
                                                      false,
                                                      1.0f},
                                           LayoutCase{"Faint",
                                                      {{"controls-opacity", "40"}},
                                                      kSprint,
                                                      kPass,
                                                      kShoot,
                                                      kStickLeft,
                                                      kStickSide,
                                                      kFixedZone,
                                                      false,
                                                      0.4f},
                                           LayoutCase{"Floating",
                                                      {{"stick", "floating"}},
                                                      kSprint,
                                                      kPass,
                                                      kShoot,
                                                      kStickLeft,
                                                      kStickSide,
                                                      Rect{0.0f, 0.0f, kScreenW / 3.0f, kScreenH},
                                                      true,
                                                      1.0f},
                                           LayoutCase{
                                               "FloatingLeftHanded",
                                               {{"stick", "floating"}, {"left-handed", "on"}},
                                               Mirrored(kSprint),
                                               Mirrored(kPass),
                                               Mirrored(kShoot),
                                               kScreenW - kStickLeft - kStickSide,
                                               kStickSide,
                                               Rect{2.0f * kScreenW / 3.0f, 0.0f, kScreenW / 3.0f, kScreenH},
                                               true,
                                               1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The places the editor saved: each control centred where the player put it, at the layout's size.
TEST(TouchLayoutMatch, TheControlsStandWhereTheEditorPutThem) {
  // A size is set along with the places, to show that scaling keeps each control centred on its
  // stored point.
  LayoutMatch match(Settings{{"controls-size", "120"}}, {{"option.layout.sprint", "0.5,0.5"},
                                                         {"option.layout.pass", "0.25,0.75"},
                                                         {"option.layout.shoot", "0.9,0.1"},
                                                         {"option.layout.stick", "0.7,0.3"}});
  // Stored places are fractions from the bottom-left corner, while GUI rectangles count y from the
  // top, hence the flip. Shoot at 0.9,0.1 is centred 972 pixels down the screen.
  const auto centre = [](const Rect& gui) {
    return Vector2(gui.center().x / kScreenW, 1.0f - gui.center().y / kScreenH);
  };
  const auto expectAt = [](const Vector2& actual, const Vector2& expected, const char* which) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << which;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << which;
  };
  expectAt(centre(match.carrier->GetSprintButtonRect()), {0.5f, 0.5f}, "sprint");
  expectAt(centre(match.carrier->GetPassButtonRect()), {0.25f, 0.75f}, "pass");
  expectAt(centre(match.carrier->GetShootButtonRect()), {0.9f, 0.1f}, "shoot");
  // 1.2 * 130 * 1.6875 = 263.25 pixels: a moved button still takes the size option.
  EXPECT_NEAR(match.carrier->GetSprintButtonRect().width, 1.2f * 130 * kU, 1e-3f);
  // The stick's rectangle is in screen pixels already, so its centre is divided by the screen's
  // size without a flip.
  expectAt(match.stick->restingRect().center() / Vector2(kScreenW, kScreenH), {0.7f, 0.3f}, "stick");
  EXPECT_NEAR(match.stick->restingRect().width, 1.2f * kStickSide, 1e-3f);
  // A fixed stick's drag area goes with it.
  EXPECT_TRUE(match.stick->touchZone.Contains(match.stick->restingRect().center()));
  // This point, 192 by 108 pixels, lies inside the usual corner zone, so it shows that the zone
  // has moved and not just grown.
  EXPECT_FALSE(match.stick->touchZone.Contains({0.1f * kScreenW, 0.1f * kScreenH}));
}

TEST(TouchLayoutMatch, AStoredPlaceThatIsNotTwoFractionsIsForgottenAndTheControlStaysInItsPlace) {
  // Among these are a single number, a fraction above 1, letters and a negative fraction: a place
  // needs two numbers from 0 to 1.
  for (const char* bad : {"0.5", "1.5,0.5", "a,b", "0.5,-0.1", ""}) {
    SCOPED_TRACE(bad);
    LayoutMatch match(Settings{}, {{"option.layout.sprint", bad}});
    EXPECT_EQ(match.carrier->GetSprintButtonRect(), kSprint);
    // The bad value is removed from the store and not merely ignored, so it is not met again at
    // the next start.
    EXPECT_FALSE(match.engine().store().HasKey("option.layout.sprint"));
  }
}

// The dead zone: a deflection on both axes within it leaves the player standing.
TEST(TouchLayoutMatch, TheDeadZoneDecidesWhichSmallPushMovesThePlayer) {
  struct Case {
    const char* deadZone;  // nullptr: the default
    // A fraction of the stick's range: 0.15 of 86.4 is about 13 pixels.
    float push;
    bool moves;
  };
  // The default lies between 0.08 and 0.15. The same push of 0.15 moves the player by default but
  // not at 0.2, and 0.08 moves him at 0.05 but not by default, so the option decides in both
  // directions.
  for (const Case& c : {Case{nullptr, 0.08f, false}, Case{nullptr, 0.15f, true}, Case{"0.2", 0.15f, false},
                        Case{"0.2", 0.25f, true}, Case{"0.05", 0.08f, true}}) {
    SCOPED_TRACE(std::string(c.deadZone ? c.deadZone : "default") + " push " + std::to_string(c.push));
    LayoutMatch match(c.deadZone ? Settings{{"dead-zone", c.deadZone}} : Settings{});
    const Vector2 centre = match.stick->restingRect().center();
    // The finger lands on the centre first, so the stick takes it without any deflection, and the
    // push that follows is exact.
    match.input().TouchDown(1, centre);
    match.Step();
    match.input().TouchMove(1, centre + Vector2(c.push * match.stick->range, 0.0f));
    // Read just before the step, so the comparison sees the movement of that one frame. Any
    // movement at all counts.
    const Vector3 before = match.carrier->transform().position();
    match.Step();
    EXPECT_EQ(glm::length(match.carrier->transform().position() - before) > 0.0f, c.moves);
  }
}

// A thumb held on the stick, left-handed and floating, never keeps another finger off a button; the
// stick comes down where the thumb lands, and its finger sliding over a button presses nothing.
TEST(TouchLayoutMatch, AHeldFloatingStickLeavesTheButtonsToTheOtherFingers) {
  LayoutMatch match(Settings{{"stick", "floating"}, {"left-handed", "on"}});
  // Kept before the touch, because restingRect follows the thumb while a floating stick is held.
  const Rect home = match.stick->restingRect();
  const Vector2 landing{0.75f * kScreenW,
                        0.55f * kScreenH};  // in the right third, away from the stick's home
  match.input().TouchDown(7, landing);
  match.Step();
  // The rest of the test needs finger 7 to be the stick's, so it stops here if the stick was not
  // taken.
  ASSERT_EQ(match.stick->fingerId(), 7);
  EXPECT_NEAR(match.stick->restingRect().center().x, landing.x, 1e-3f);
  EXPECT_NEAR(match.stick->restingRect().center().y, landing.y, 1e-3f);
  EXPECT_EQ(match.stick->position(), Vector2(0.0f)) << "the stick rests under the thumb";
  EXPECT_NEAR(match.RingOnScreen().center().x, landing.x, 1e-3f) << "the ring came down with it";
  // A drag of one full range straight up gives a deflection of 1 on that axis.
  match.input().TouchMove(7, landing + Vector2(0.0f, match.stick->range));
  match.Step();
  EXPECT_NEAR(match.stick->position().y, 1.0f, 1e-4f);

  // The shoot button, on the left now, pressed and lifted by another finger while the thumb holds on.
  const Vector2 shoot = match.engine().screen().GuiToScreen(match.carrier->GetShootButtonRect().center());
  EXPECT_LT(shoot.x, kScreenW / 2.0f);
  match.input().TouchDown(3, shoot);
  match.Step();
  // Holding the button is not yet a shot: the clip must not play until finger 3 lifts.
  EXPECT_TRUE(match.carrier->IsShootButtonPressed());
  EXPECT_EQ(match.stick->fingerId(), 7);
  EXPECT_FALSE(match.Shooting());
  match.input().TouchUp(3);
  match.Step();
  EXPECT_TRUE(match.Shooting());
  EXPECT_FLOAT_EQ(match.carrier->GetProgress(), 1.0f) << "a shot at full power";

  match.input().TouchUp(7);
  match.Step();
  // Compared exactly with the rectangle kept at the start: the stick returns to its own place and
  // does not stay where it was last held.
  EXPECT_EQ(match.stick->restingRect(), home) << "back home when the thumb lifts";
}

TEST(TouchLayoutMatch, TheStickFingerSlidingOverAButtonPressesNothing) {
  LayoutMatch match(Settings{});
  const Vector2 centre = match.stick->restingRect().center();
  match.input().TouchDown(7, centre);
  match.Step();
  // If the stick did not own this finger, the checks below would be testing an ordinary touch.
  ASSERT_EQ(match.stick->fingerId(), 7);
  for (const Rect& button : {match.carrier->GetSprintButtonRect(), match.carrier->GetShootButtonRect(),
                             match.carrier->GetPassButtonRect()}) {
    // The finger leaves the stick's drag area altogether, but it was taken by the stick on landing
    // and stays the stick's wherever it slides.
    match.input().TouchMove(7, match.engine().screen().GuiToScreen(button.center()));
    match.Step();
    EXPECT_FALSE(match.carrier->IsSprintButtonPressed());
    EXPECT_FALSE(match.carrier->IsShootButtonPressed());
    EXPECT_FALSE(match.carrier->IsPassButtonPressed());
  }
  // A finger of its own on the same button does press it.
  match.input().TouchDown(3,
                          match.engine().screen().GuiToScreen(match.carrier->GetSprintButtonRect().center()));
  match.Step();
  EXPECT_TRUE(match.carrier->IsSprintButtonPressed());
}

// A button the player put inside the floating stick's third keeps its finger: the stick does not
// come down under it.
TEST(TouchLayoutMatch, AFloatingStickDoesNotTakeAFingerThatLandsOnAButtonInItsThird) {
  // 0.2,0.7 is the point 384 by 756, inside the left third, which ends at x = 640.
  LayoutMatch match(Settings{{"stick", "floating"}}, {{"option.layout.sprint", "0.2,0.7"}});
  const Vector2 sprint = match.engine().screen().GuiToScreen(match.carrier->GetSprintButtonRect().center());
  // The test means something only if the button really lies in the stick's zone, so this is
  // asserted first.
  ASSERT_TRUE(match.stick->touchZone.Contains(sprint));
  match.input().TouchDown(3, sprint);
  match.Step();
  EXPECT_FALSE(match.stick->dragging());
  EXPECT_TRUE(match.carrier->IsSprintButtonPressed());
  // 432 pixels below the button's centre and well clear of its edge. Finger 3 still holds sprint,
  // so the stick has to take the second finger without disturbing the first.
  match.input().TouchDown(4, {0.2f * kScreenW, 0.3f * kScreenH});  // elsewhere in the third: the stick's
  match.Step();
  EXPECT_EQ(match.stick->fingerId(), 4);
}

}  // namespace
}  // namespace tl
