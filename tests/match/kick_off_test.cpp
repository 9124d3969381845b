// Kick-offs: where the user's taker stands, when the kick-off button is drawn, what each press of it
// does and when play goes live; the computer's kick-off with its striker's home spot, its one firing
// per scene 1 s after the taker arrives; and the kick-off screen's dressing of both teams.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ai/ai_striker.h"
#include "content/game_art.h"
#include "content/game_scenes.h"
#include "frontend/pause_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/kick_off_controller.h"
#include "match/kickoff_scen.h"
#include "match/opponent_position.h"
#include "match/player_position.h"
#include "platform/ad_service.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "support/expect_vector.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds
// A push of 1200 gives this ball 1.2 units a second, and two give 2.4.
constexpr float kHeavyBall = 1000.0f;   // mass units: two kick-off pushes stay below the speed cap
// Touch down and touch up carry the same id, so that they count as one finger.
constexpr int kFinger = 3;

// Takes the normal clock, so that few game seconds pass during the waits these tests step through.
MatchFixtureOptions KickOffOptions(float frameSeconds = kFrame) {
  MatchFixtureOptions options;
  options.quickHalf = false;
  options.frameSeconds = frameSeconds;
  return options;
}

// The user's taker beside the ball on the centre spot, his two spots and the pass receiver. The
// ball floats at the origin, so distances to it are exact.
struct UserKickOff {
  // takerX places the kick-off spot on the x axis. With the ball at the origin, its absolute value
  // is the taker's distance from the ball.
  explicit UserKickOff(float takerX = -1.0f, float frameSeconds = kFrame)
      : match(KickOffOptions(frameSeconds)) {
    Scene& scene = match.scene();
    // With no ground, gravity or drag, the ball keeps the exact speed a push gives it, so
    // velocities can be compared with push divided by mass.
    match.engine().physics().groundEnabled = false;
    match.ballBody->useGravity = false;
    match.ballBody->drag = 0.0f;
    match.ballBody->mass = kHeavyBall;
    match.ball->transform().SetPosition(vec3::zero);
    scene.Build([&] {
      GameObject& kickOffSpot = scene.CreateObject("kick-off spot");
      kickOffSpot.transform().SetPosition({takerX, 0.0f, 0.0f});
      GameObject& standby = scene.CreateObject("standby spot");
      standby.transform().SetPosition({-9.0f, 0.0f, 3.0f});
      GameObject& receiver = scene.CreateObject("receiver");
      receiver.transform().SetPosition({-3.0f, 0.0f, 4.0f});
      // He is created far from both spots, so his place after the first step shows which spot he
      // was sent to.
      GameObject& object = match.AddPlayer("taker", "Player", {-20.0f, 0.0f, 0.0f}, 90.0f);
      // Tests look the clip up by this name. At 0.6 s it is longer than the 0.3 s wind-up before
      // the push.
      object.AddComponent<Animation>().AddClip("pase", 0.6f);
      taker = &object.AddComponent<PlayerPosition>();
      taker->InitialPositonTransform = &kickOffSpot.transform();
      taker->SecondaryPositonTransform = &standby.transform();
      taker->passingPlayer = &receiver.transform();
      taker->passButtonStyle.normal = Texture::Make("kickOffButton", 64, 64);
    });
  }

  // Reads the display list of the latest frame, so a Step has to come between a change and the
  // count. Filtering by owner leaves out buttons drawn by other objects.
  int ButtonsDrawn() {
    int drawn = 0;
    for (const GuiCommand& c : match.engine().gui().displayList())
      if (c.owner == "taker" && c.kind == GuiCommandKind::Button) ++drawn;
    return drawn;
  }
  // Takes two frames, one with the finger down and one with it lifted. The button acts on the
  // lift, so now() right after a Tap is the time of the press.
  void Tap() {
    const Vector2 at = match.engine().screen().GuiToScreen(taker->KickOffButtonRect().center());
    match.engine().input().TouchDown(kFinger, at);
    match.Step();
    match.engine().input().TouchUp(kFinger, at);
    match.Step();
  }
  float now() { return match.engine().time().time; }

  // Declared before taker, so it is built first and destroyed last, and the reference never
  // outlives the scene it points into.
  MatchFixture match;
  Ref<PlayerPosition> taker;
};

// ---- the user's kick-off -------------------------------------------------------------------------

TEST(PlayerPosition, TheTakerStartsOnTheKickOffSpotOrOnTheStandbySpotByWhoKicksOff) {
  for (const bool userKicksOff : {true, false}) {
    SCOPED_TRACE(userKicksOff ? "user kicks off" : "computer kicks off");
    UserKickOff k;
    // Set before the first step, as that step puts the taker on his spot.
    PlayerPosition::PlayerTurn = userKicksOff;
    k.match.Step();
    ExpectNear(k.taker->transform().position(),
               userKicksOff ? Vector3{-1.0f, 0.0f, 0.0f} : Vector3{-9.0f, 0.0f, 3.0f});
  }
}

// The row gives the state of one frame and whether the button is drawn in it.
struct ButtonCase {
  const char* name;
  float takerX;  // the ball is at the origin
  bool paused;
  bool live;
  bool userKicksOff;
  bool drawn;
  int clock = 0;  // game seconds of the half
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages in place
// of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class KickOffButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(KickOffButtonTest, TheButtonShowsOnlyWhileTheUsersTakerWaitsAtTheBall) {
  const ButtonCase c = GetParam();
  UserKickOff k(c.takerX);
  PlayerPosition::PlayerTurn = c.userKicksOff;
  k.match.Step();
  // Put back exactly, because two rows lie only 0.01 apart around the limit of 1.5 and any drift
  // in the first step would blur them.
  k.taker->transform().SetPosition({c.takerX, 0.0f, 0.0f});
  PauseController::isPaused = c.paused;
  k.match.match().IsGameReady = c.live;
  k.match.match().GameTime = c.clock;
  // The state was changed between frames, so this step draws the first frame under it.
  k.match.Step();
  EXPECT_EQ(k.ButtonsDrawn(), c.drawn ? 1 : 0);
  if (!c.drawn) return;
  for (const GuiCommand& cmd : k.match.engine().gui().displayList()) {
    if (cmd.owner != "taker") continue;
    // The pass button's place on a 1920 x 1080 screen: u = 1080 / 640.
    const float u = 1080.0f / 640.0f;
    // With u = 1.6875 the rectangle starts at x = 1666.875 and y = 607.5 and is 185.625 pixels
    // wide and high.
    EXPECT_NEAR(cmd.rect.x, 1920.0f - 150.0f * u, 0.01f);
    EXPECT_NEAR(cmd.rect.y, 1080.0f - 280.0f * u, 0.01f);
    EXPECT_NEAR(cmd.rect.width, 110.0f * u, 0.01f);
    EXPECT_NEAR(cmd.rect.height, 110.0f * u, 0.01f);
    EXPECT_EQ(cmd.texture, k.taker->passButtonStyle.normal);
    EXPECT_EQ(cmd.text, "");
  }
}

// The limit is strict: 1.49 from the ball draws the button, exactly 1.5 does not. The other rows
// stand at 1.0 and each change one condition: paused, live, the computer's turn, or a clock past
// 2700.
INSTANTIATE_TEST_SUITE_P(
    Table, KickOffButtonTest,
    ::testing::Values(ButtonCase{"AtTheBall", -1.49f, false, false, true, true},
                      ButtonCase{"AtExactlyOneAndAHalf", -1.5f, false, false, true, false},
                      ButtonCase{"WhilePaused", -1.0f, true, false, true, false},
                      ButtonCase{"WhilePlayIsLive", -1.0f, false, true, true, false},
                      ButtonCase{"WhenTheComputerKicksOff", -1.0f, false, false, false, false},
                      ButtonCase{"AfterTheWhistle", -1.0f, false, false, true, false, 2701}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPosition, EachPressPlaysAKickOffPassOfTwelveHundredAndPlayIsLiveAQuarterOfASecondAfterIt) {
  UserKickOff k;
  k.match.Step();
  // Switched off, so that the check after the push shows the kick-off turning it on.
  k.match.match().isTimeActive = false;
  // The receiver is 5 units away, so this is (-0.6, 0, 0.8), and one push gives a velocity of
  // (-0.72, 0, 0.96).
  const Vector3 direction = Normalize(Vector3{-3.0f, 0.0f, 4.0f} - vec3::zero);

  k.Tap();
  const float pressedAt = k.now();
  EXPECT_TRUE(k.taker->gameObject().GetComponent<Animation>()->IsPlaying("pase"));
  EXPECT_EQ(k.ButtonsDrawn(), 1) << "play is not live yet: the button stays";
  k.Tap();  // a second press before play is live starts a second kick-off pass

  // The small margin absorbs rounding in the summed frame times; without it the loop could run one
  // frame too many and find the ball already moving.
  while (k.now() < pressedAt + 0.3f - 1e-4f) {
    EXPECT_EQ(Magnitude(k.match.ballBody->velocity()), 0.0f) << "0.3 s of wind-up";
    k.match.Step();
  }
  ExpectNear(k.match.ballBody->velocity(), direction * (1200.0f / kHeavyBall), 1e-4f);
  EXPECT_TRUE(k.match.match().isTimeActive);
  EXPECT_EQ(k.match.sounds().StartCount("whistle_short"), 1);

  // The second press came two frames after the first, and so does its push. By then the ball has
  // moved straight towards the receiver, so the direction is unchanged and the two speeds add up
  // to 2.4.
  k.match.runner().StepSeconds(2.0f * kFrame + 1e-4f);
  ExpectNear(k.match.ballBody->velocity(), direction * (2.0f * 1200.0f / kHeavyBall), 1e-4f);
  EXPECT_EQ(k.match.sounds().StartCount("whistle_short"), 2);

  while (k.now() < pressedAt + 0.55f - kFrame - 1e-4f) k.match.Step();
  // One frame short of 0.55 s after the first press, which is 0.3 s of wind-up and 0.25 s of
  // waiting. The second pass is due two frames later, so it is the first that makes play live.
  EXPECT_FALSE(k.match.match().IsGameReady);
  k.match.Step();
  EXPECT_TRUE(k.match.match().IsGameReady) << "live 0.25 s after the push";
  // The count is taken a frame later, when the whole frame has been drawn with play live.
  k.match.Step();
  EXPECT_EQ(k.ButtonsDrawn(), 0);
}

// A kick-off pass under way when the half ends (the clock run out by the director) leaves play
// stopped: the whistle is the last word of the half.
TEST(PlayerPosition, AKickOffUnderWayAtTheWhistleDoesNotStartPlayAgain) {
  UserKickOff k;
  k.match.Step();
  k.Tap();
  k.match.match().GameTime = 2701;
  // A full second outlasts the 0.55 s from press to live play, so a start still to come would have
  // happened by now.
  k.match.runner().StepSeconds(1.0f);
  EXPECT_FALSE(k.match.match().IsGameReady);
  EXPECT_EQ(k.match.match().GameTime, 2701) << "the clock stands at the whistle";
}

// The shipped match: the user's taker waits at the ball as the half runs out. No kick-off button
// comes up after the whistle, and a finger where it was starts nothing: play stays stopped and the
// clock stands (the random-touch soak had play go live after the whistle and the clock run on).
TEST(PlayerPositionOnTheShippedMatch, NoKickOffAfterTheWhistle) {
  // The shared record and flags such as PlayerTurn are static, so they are reset before and after.
  // The inner block destroys the runner before the second reset.
  StaticState::ResetAll();
  {
    HeadlessRunner runner;
    Engine& engine = runner.engine();
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    GameManager& match = GameManager::SharedObject();
    match.isQuickMatch = true;
    // Set before the scene is loaded, so that its taker starts with the kick-off his.
    PlayerPosition::PlayerTurn = true;
    engine.sceneManager().LoadNow("MatchScene");
    PlayerPosition* taker = engine.scene().FindObjectOfType<PlayerPosition>();
    ASSERT_NE(taker, nullptr);
    // Recognises the button by its texture, so it does not depend on the name of the taker's
    // object.
    const auto kickOffButtons = [&] {
      int drawn = 0;
      for (const GuiCommand& c : engine.gui().displayList())
        drawn += c.kind == GuiCommandKind::Button && c.texture == GameArt::Get().kickOff.normal ? 1 : 0;
      return drawn;
    };
    ASSERT_TRUE(runner.StepUntil([&] { return kickOffButtons() == 1; }, 600))
        << "the taker never reached the ball";
    // The last second of the half runs out with the taker still at the ball.
    match.GameTime = 2700;
    // Made live by hand, since the button has not been pressed and the clock ticks only in live
    // play. The next tick takes it from 2700 to 2701.
    match.IsGameReady = true;
    ASSERT_TRUE(runner.StepUntil([&] { return match.ShowHalfTimeDialog; }, 60));
    // One more frame, so that the display list counted below was drawn wholly after the whistle.
    runner.Step();
    EXPECT_EQ(kickOffButtons(), 0);
    // The rectangle is still available when the button is not drawn, which gives the place where
    // it was.
    const Vector2 at = engine.screen().GuiToScreen(taker->KickOffButtonRect().center());
    for (int tap = 0; tap < 3; ++tap) {
      engine.input().TouchDown(kFinger, at);
      runner.Step();
      engine.input().TouchUp(kFinger, at);
      // Longer than the 0.55 s a kick-off needs, so a tap that had started one would make play
      // live before the check.
      runner.StepSeconds(1.0f);
      EXPECT_FALSE(match.IsGameReady) << "tap " << tap;
    }
    // More than three seconds have been stepped since the whistle, enough for a running clock to
    // have moved on.
    EXPECT_EQ(match.GameTime, 2701);
  }
  StaticState::ResetAll();
}

// At 60 frames a second the waits fall on whole frames; short frames measure them to a few
// thousandths: 0.3 s from the press to the push, then 0.25 s to live play.
TEST(PlayerPosition, TheWindUpAndTheWaitForLivePlayAreMeasuredOnShortFrames) {
  constexpr float kShortFrame = 0.002f;  // seconds
  UserKickOff k(-1.0f, kShortFrame);
  k.match.Step();
  k.match.match().isTimeActive = false;
  k.Tap();
  const float pressedAt = k.now();  // the button acts as the finger lifts
  // A negative time means not seen yet. Both times are kept at the first frame that shows the
  // event.
  float pushedAt = -1.0f, liveAt = -1.0f;
  // The bound of 1000 frames is 2 s, well over the 275 frames that 0.55 s takes, so a kick-off
  // that never comes fails and does not hang.
  for (int frame = 0; frame < 1000 && liveAt < 0.0f; ++frame) {
    k.match.Step();
    if (pushedAt < 0.0f && Magnitude(k.match.ballBody->velocity()) > 0.0f) pushedAt = k.now();
    if (k.match.match().IsGameReady) liveAt = k.now();
  }
  ASSERT_GE(pushedAt, 0.0f);
  ASSERT_GE(liveAt, 0.0f);
  // The event can be seen only on a frame, so it may come up to one frame late; the other half
  // frame allows for rounding. That makes 3 ms in all.
  EXPECT_NEAR(pushedAt - pressedAt, 0.3f, 1.5f * kShortFrame);
  EXPECT_NEAR(liveAt - pushedAt, 0.25f, 1.5f * kShortFrame);
}

// ---- the computer's kick-off ---------------------------------------------------------------------

struct ComputerKickOff {
  // Builds the computer's side of a kick-off: a striker at home, his kick-off spot near the ball
  // and a team-mate.
  ComputerKickOff() : match(KickOffOptions()) {
    Scene& scene = match.scene();
    scene.Build([&] {
      GameObject& spot = scene.CreateObject("striker kick-off spot");
      spot.transform().SetPosition(kSpot);
      GameObject& object = match.AddPlayer("opponent", "AIStriker", kHome, -90.0f);
      AddClips(object);
      striker = &object.AddComponent<AI_Striker>();
      kickOff = &object.AddComponent<OpponentPosition>();
      // The roles are the other way round from UserKickOff: here the initial transform is the
      // striker's own place and the secondary one is the kick-off spot.
      kickOff->InitialPositonTransform = &object.transform();
      kickOff->SecondaryPositonTransform = &spot.transform();
      GameObject& mate = match.AddPlayer("opponent", "AIStriker", {-10.0f, 0.0f, 5.0f}, -90.0f);
      AddClips(mate);
      // Disabled, so that only the striker under test acts.
      mate.AddComponent<AI_Striker>().SetEnabled(false);
    });
  }
  // Animations are looked up by name, so these names have to match those the code plays; "pase" is
  // the one Passing() asks for.
  static void AddClips(GameObject& object) {
    Animation& clips = object.AddComponent<Animation>();
    for (const char* clip : {"reposo", "corriendo", "pasos_atras"}) clips.AddClip(clip, 1.0f, WrapMode::Loop);
    for (const char* clip : {"pase", "tiro", "entrada"}) clips.AddClip(clip, 0.6f);
  }
  float now() { return match.engine().time().time; }
  bool Passing() { return striker->gameObject().GetComponent<Animation>()->IsPlaying("pase"); }

  // Home is about 13.6 units from the spot, far outside the 1 unit within which he counts as
  // arrived.
  static constexpr Vector3 kHome{12.0f, 0.0f, 8.0f};
  static constexpr Vector3 kSpot{1.0f, 0.0f, 0.0f};
  MatchFixture match;
  Ref<AI_Striker> striker;
  Ref<OpponentPosition> kickOff;
};

TEST(OpponentPosition, TheStrikersHomeIsHisFormationSpotOrHisKickOffSpotByWhoKicksOff) {
  ComputerKickOff k;
  PlayerPosition::PlayerTurn = true;
  k.match.Step(3);
  ExpectNear(k.striker->GetInitialPosition(), ComputerKickOff::kHome);
  // Changed in the same running match, so the home has to follow the turn and not be fixed when
  // the scene starts.
  PlayerPosition::PlayerTurn = false;
  k.match.Step(3);
  ExpectNear(k.striker->GetInitialPosition(), ComputerKickOff::kSpot);
}

TEST(OpponentPosition, TheComputerKicksOffOnceOneSecondAfterItsTakerReachesHisSpot) {
  ComputerKickOff k;
  PlayerPosition::PlayerTurn = false;
  k.match.Step();
  k.striker->SetEnabled(false);  // the test moves him
  k.striker->transform().SetPosition(ComputerKickOff::kSpot + Vector3{1.0f, 0.0f, 0.0f});
  // Twice the delay before the kick-off, so standing at exactly 1 unit is shown to start nothing
  // at all.
  k.match.runner().StepSeconds(2.0f);
  EXPECT_FALSE(k.kickOff->kickOffStarted()) << "exactly 1 unit away is not there yet";

  k.striker->transform().SetPosition(ComputerKickOff::kSpot + Vector3{0.9f, 0.0f, 0.0f});
  const float arrivedAt = k.now();
  // Stops two frames short of the full second: the arrival has been noticed, but play and the pass
  // still wait.
  k.match.runner().StepSeconds(1.0f - 2.0f * kFrame);
  EXPECT_TRUE(k.kickOff->kickOffStarted());
  EXPECT_FALSE(k.match.match().IsGameReady);
  EXPECT_FALSE(k.Passing());
  // Three more frames carry the time just past 1 s, so the kick-off has to fall within them.
  k.match.runner().StepSeconds(3.0f * kFrame);
  EXPECT_NEAR(k.now() - arrivedAt, 1.0f, 2.0f * kFrame);
  EXPECT_TRUE(k.match.match().IsGameReady);
  EXPECT_TRUE(k.match.match().isTimeActive);
  // The striker is still disabled here, so the pass does not depend on his own updates.
  EXPECT_TRUE(k.Passing()) << "the striker's kick-off pass";

  // Once per scene: leaving the spot and coming back does not kick off again.
  k.match.match().IsGameReady = false;
  k.striker->transform().SetPosition(ComputerKickOff::kHome);
  // Five frames away from the spot give the kick-off the chance to notice that he left, so his
  // return is a new arrival.
  k.match.Step(5);
  k.striker->transform().SetPosition(ComputerKickOff::kSpot);
  k.match.runner().StepSeconds(2.0f);
  EXPECT_FALSE(k.match.match().IsGameReady);
}

TEST(OpponentPosition, NoComputerKickOffWhileTheUserHasIt) {
  ComputerKickOff k;
  PlayerPosition::PlayerTurn = true;
  k.match.Step();
  k.striker->SetEnabled(false);
  k.striker->transform().SetPosition(ComputerKickOff::kSpot);
  // He stands right on the spot for three times the delay, so the user's turn is what holds the
  // kick-off back.
  k.match.runner().StepSeconds(3.0f);
  EXPECT_FALSE(k.kickOff->kickOffStarted());
  EXPECT_FALSE(k.match.match().IsGameReady);
}

// ---- the kick-off screen -------------------------------------------------------------------------

TEST(KickOffController, TheKickOffScreenShowsBothTeamsAndPutsTheirKitsOnTheSharedMaterials) {
  MatchFixture match(KickOffOptions());
  GameManager& record = match.match();
  // The eight textures are all different objects, so a flag, name or kit that ends up on the wrong
  // team or material fails its check.
  record.playerTeamFlag = Texture::Make("flag 1", 8, 8);
  record.opponentTeamFlag = Texture::Make("flag 2", 8, 8);
  record.playerTeamTexture = Texture::Make("name 1", 8, 8);
  record.opponentTeamTexture = Texture::Make("name 2", 8, 8);
  record.cloth = Texture::Make("kit 1", 8, 8);
  record.opcloth = Texture::Make("kit 2", 8, 8);
  record.playerTeamHDTexture = Texture::Make("hd kit 1", 8, 8);
  record.opponentTeamHDTexture = Texture::Make("hd kit 2", 8, 8);
  // The test keeps these pointers and hands the same materials to the controller, so it can read
  // the textures back from them afterwards.
  const MaterialPtr kits[4] = {Material::Make("team 1"), Material::Make("team 2"),
                               Material::Make("team 1 hd"), Material::Make("team 2 hd")};
  ScreenImage* images[4] = {};
  Scene& scene = match.scene();
  scene.Build([&] {
    for (int i = 0; i < 4; ++i)
      images[i] = &scene.CreateObject("image " + std::to_string(i)).AddComponent<ScreenImage>();
    KickOffController& dresser = scene.CreateObject("KickOffController").AddComponent<KickOffController>();
    dresser.Team1Flag = images[0];
    dresser.Team2Flag = images[1];
    dresser.Team11Name = images[2];
    dresser.Team22Name = images[3];
    dresser.Team1Material = kits[0];
    dresser.Team2Material = kits[1];
    dresser.Team1HDMaterial = kits[2];
    dresser.Team2HDMaterial = kits[3];
  });
  // Cleared after the scene is built, so the list checked at the end holds just the calls of the
  // following step.
  match.engine().ads().ClearCalls();
  match.Step();

  EXPECT_EQ(images[0]->texture, record.playerTeamFlag);
  EXPECT_EQ(images[1]->texture, record.opponentTeamFlag);
  EXPECT_EQ(images[2]->texture, record.playerTeamTexture);
  EXPECT_EQ(images[3]->texture, record.opponentTeamTexture);
  EXPECT_EQ(kits[0]->mainTexture, record.cloth);
  EXPECT_EQ(kits[1]->mainTexture, record.opcloth);
  EXPECT_EQ(kits[2]->mainTexture, record.playerTeamHDTexture);
  EXPECT_EQ(kits[3]->mainTexture, record.opponentTeamHDTexture);
  // The text is compared whole, so the order counts too: both large banners are hidden before the
  // small ones are shown.
  EXPECT_EQ(match.engine().ads().CallsText(),
            "HideLargeBottomLeftBanner, HideLargeBottomRightBanner, ShowSmallTopLeftBanner, "
            "ShowSmallTopRightBanner");
}

TEST(KickoffScen, TheKickOffScreenPutsUpBothTopBanners) {
  MatchFixture match(KickOffOptions());
  match.scene().CreateObject("KickoffScen").AddComponent<KickoffScen>();
  // Comes after the component is added, so what is compared is the first step's calls. Unlike the
  // KickOffController test, no hiding of large banners is expected.
  match.engine().ads().ClearCalls();
  match.Step();
  EXPECT_EQ(match.engine().ads().CallsText(), "ShowSmallTopLeftBanner, ShowSmallTopRightBanner");
}

}  // namespace
}  // namespace tl
