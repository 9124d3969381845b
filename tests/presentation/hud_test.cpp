// The match HUD: the clock and its freeze, the half, the scores and flags that change sides at half
// time, the HUD hidden while paused, the team names, the scaling of texts and images, and the small
// decorative and keyboard test behaviours.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/pause_controller.h"
#include "hud_fixture.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ping_pong.h"
#include "presentation/aaa.h"
#include "presentation/animation_controllernew.h"
#include "presentation/eject.h"
#include "presentation/flag1script.h"
#include "presentation/flag2script.h"
#include "presentation/half_info_controller.h"
#include "presentation/pingggg.h"
#include "presentation/point_the_target_for_tank.h"
#include "presentation/rotate.h"
#include "presentation/score_field_controller.h"
#include "presentation/score_field_flage_position.h"
#include "presentation/score_time_gui_controller.h"
#include "presentation/scorefield_flage_position2.h"
#include "presentation/screen_size_manager.h"
#include "presentation/teamname_script.h"
#include "presentation/text_scaling.h"
#include "presentation/time_field_controller.h"
#include "presentation/tnscript.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// One frame lasts about 0.0167 s, less than a fixed step, so a single frame can pass without one;
// two last about 0.0333 s.
constexpr int kStepFrames = 2;  // at 60 frames a second, two frames always hold a 0.02 s fixed step

// [SECTION] Clock and half

TEST(TimeFieldController, ShowsTheGameSecondsOfTheHalfAsMinutesAndSeconds) {
  HudFixture hud;
  auto& clock = hud.Add<TimeFieldController, ScreenText>();
  // Minutes are the whole sixties and seconds the rest: 599 is 9 * 60 + 59, shown as 09:59. The
  // last case shows that the clock is not held at 45:00.
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{0, "00:00"},   {9, "00:09"},    {65, "01:05"},  {599, "09:59"},
               {600, "10:00"}, {2700, "45:00"}, {2701, "45:01"}};
  for (const auto& c : cases) {
    // The same element serves all the cases, so its text must be worked out anew each time
    // GameTime changes.
    hud.match().GameTime = c.seconds;
    hud.Step();
    EXPECT_EQ(TextOf(clock).text, c.shown) << c.seconds;
  }
}

TEST(TimeFieldController, StandsStillWhilePlayIsNotLive) {
  HudFixture hud;
  auto& clock = hud.Add<TimeFieldController, ScreenText>();
  hud.match().GameTime = 65;
  hud.Step();
  hud.match().IsGameReady = false;  // a goal
  // The game time moves on to 70 while play is stopped, so a clock that kept reading it would show
  // 01:10 too early.
  hud.match().GameTime = 70;
  hud.Step(3);
  EXPECT_EQ(TextOf(clock).text, "01:05");
  hud.match().IsGameReady = true;
  // One live frame is enough to catch up: the text jumps from 01:05 to 01:10 without passing
  // through the seconds between.
  hud.Step();
  EXPECT_EQ(TextOf(clock).text, "01:10");
}

TEST(HalfInfoController, ShowsTheHalfBeingPlayed) {
  HudFixture hud;
  auto& half = hud.Add<HalfInfoController, ScreenText>();
  hud.Step();
  // The test never sets this field; the controller finds the shared match record itself.
  EXPECT_EQ(half.manager, &hud.match());
  EXPECT_EQ(TextOf(half).text, "1st");
  hud.match().IsFirstHalf = false;
  hud.Step();
  EXPECT_EQ(TextOf(half).text, "2nd");
}

// [SECTION] Scores and flags change sides at half time

TEST(ScoreFieldController, BothScoresOnOneElementPutEachTeamOnItsOwnSide) {
  HudFixture hud;
  auto& score = hud.Add<ScoreFieldController, ScreenText>({0.15f, 0.9f, 1.0f});
  // With both flags set, one element shows the two scores, the team on the left first.
  score.playerGoals = true;
  score.oppositeGoals = true;
  hud.match().playerTeamGoals = 3;
  hud.match().opponentTeamGoals = 1;
  hud.Step(kStepFrames);
  EXPECT_EQ(TextOf(score).text, "3 - 1");
  hud.match().IsFirstHalf = false;
  // The opponent now comes first, so 3 and 12 read "12 - 3". The two-digit score also shows that
  // the text is not cut to one digit.
  hud.match().opponentTeamGoals = 12;
  hud.Step(kStepFrames);
  EXPECT_EQ(TextOf(score).text, "12 - 3");
  // An element with both scores keeps its place at half time; only the order of the numbers
  // changes.
  ExpectNear(score.transform().position(), {0.15f, 0.9f, 1.0f});
}

// The left place is x = 0.1 and the right one x = 0.19. The user's score is on the left in the
// first half and on the right in the second, and the computer's is the other way round.
TEST(ScoreFieldController, ASingleScoreMovesToItsTeamsSideEachHalf) {
  const struct {
    bool playerGoals;
    bool firstHalf;
    const char* shown;
    float x;
  } cases[] = {
      {true, true, "2", 0.1f},
      {true, false, "2", 0.19f},
      {false, true, "5", 0.19f},
      {false, false, "5", 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.playerGoals ? "user's" : "computer's") << " score, "
                                    << (c.firstHalf ? "first" : "second") << " half");
    // A new fixture for each case resets the class-wide state, so no half or score carries over
    // from the case before.
    HudFixture hud;
    // Under a parent at height 2, so the move must keep the world height it finds.
    GameObject& parent = hud.scene().CreateObject("Gui");
    parent.transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto& score = hud.Add<ScoreFieldController, ScreenText>({0.5f, 0.8f, 3.0f}, &parent.transform());
    score.playerGoals = c.playerGoals;
    score.oppositeGoals = !c.playerGoals;
    // The two scores differ, so an element showing the wrong team's goals is caught by its text.
    hud.match().playerTeamGoals = 2;
    hud.match().opponentTeamGoals = 5;
    hud.match().IsFirstHalf = c.firstHalf;
    hud.Step(kStepFrames);
    EXPECT_EQ(TextOf(score).text, c.shown);
    // The height is the parent's 2 plus the local 0.8. A move that took the local height for the
    // world height would leave the score at 0.8.
    ExpectNear(score.transform().position(), {c.x, 2.8f, 3.0f});
  }
}

TEST(ScoreFieldController, AnElementWithNeitherScoreIsLeftAlone) {
  HudFixture hud;
  auto& score = hud.Add<ScoreFieldController, ScreenText>({0.5f, 0.5f, 1.0f});
  // A text the controller would not write itself, so any overwrite shows.
  TextOf(score).text = "-";
  hud.Step(kStepFrames);
  EXPECT_EQ(TextOf(score).text, "-");
  ExpectNear(score.transform().position(), {0.5f, 0.5f, 1.0f});
}

TEST(ScoreFieldController, TheComputersScoreMovesFromRightToLeftWhenTheSecondHalfStarts) {
  HudFixture hud;
  auto& score = hud.Add<ScoreFieldController, ScreenText>();
  // Here one element lives through the change of half, whereas the table above sets the half
  // before the first frame.
  score.oppositeGoals = true;
  hud.Step(kStepFrames);
  EXPECT_FLOAT_EQ(score.transform().position().x, 0.19f);
  hud.match().IsFirstHalf = false;
  hud.Step(kStepFrames);
  EXPECT_FLOAT_EQ(score.transform().position().x, 0.1f);
}

TEST(HudFlags, ShowTheTeamsFlagsFromTheStartAndKeepEachOnItsTeamsSide) {
  HudFixture hud;
  const TexturePtr home = Texture::Make("flag_home", 64, 40);
  const TexturePtr away = Texture::Make("flag_away", 64, 40);
  hud.match().playerTeamFlag = home;
  hud.match().opponentTeamFlag = away;
  // Both flags start at x = 0.5, which is neither side's place, so each has to be moved.
  auto& flag1 = hud.Add<flag1script, ScreenImage>({0.5f, 0.9f, 2.0f});
  auto& flag2 = hud.Add<flag2script, ScreenImage>({0.5f, 0.9f, 2.0f});
  // The picture and the position are handled by separate behaviours on the same object. The names
  // `left` and `right` give the sides in the first half; after the change the two stand the other
  // way round.
  auto& left = flag1.gameObject().AddComponent<scoreFieldFlagePosition>();
  auto& right = flag2.gameObject().AddComponent<scorefieldFlagePosition2>();
  hud.Step();
  EXPECT_EQ(ImageOf(flag1).texture, home);
  EXPECT_EQ(ImageOf(flag2).texture, away);
  ExpectNear(left.transform().position(), {0.04f, 0.9f, 2.0f});
  ExpectNear(right.transform().position(), {0.27f, 0.9f, 2.0f});

  // Read once: a flag changed during the half does not show until the next half's scene.
  hud.match().playerTeamFlag = away;
  hud.match().IsFirstHalf = false;
  hud.Step();
  // The picture is still the old one although the position has already followed the new half: the
  // first is read once, the second is kept up to date.
  EXPECT_EQ(ImageOf(flag1).texture, home);
  ExpectNear(left.transform().position(), {0.27f, 0.9f, 2.0f});
  ExpectNear(right.transform().position(), {0.04f, 0.9f, 2.0f});
}

TEST(TeamNames, FollowTheMatchRecordEveryFrame) {
  HudFixture hud;
  auto& mine = hud.Add<teamname_script, ScreenImage>();
  auto& theirs = hud.Add<tnscript, ScreenImage>();
  const TexturePtr brazil = Texture::Make("BRA", 128, 32);
  const TexturePtr japan = Texture::Make("JPN", 128, 32);
  hud.match().playerTeamTexture = brazil;
  hud.match().opponentTeamTexture = japan;
  hud.Step();
  EXPECT_EQ(ImageOf(mine).texture, brazil);
  EXPECT_EQ(ImageOf(theirs).texture, japan);
  // Unlike the flags above, a name changed during play shows on the next frame.
  hud.match().playerTeamTexture = japan;
  hud.Step();
  EXPECT_EQ(ImageOf(mine).texture, japan);
}

// [SECTION] Pause

TEST(ScoreTimeGuiController, PausingLiftsTheWholeHudAboveTheScreenAndResumingBringsItBack) {
  HudFixture hud;
  auto& gui = hud.Add<ScoreTimeGuiController, ScreenImage>({0.0f, 0.0f, 0.0f});
  // The clock is a child of the HUD root, so lifting the root by 2 takes it from 0.95 to 2.95. The
  // top of the screen is at 1.
  auto& clock = hud.Add<TimeFieldController, ScreenText>({0.5f, 0.95f, 1.0f}, &gui.transform());
  hud.Step();
  ExpectNear(gui.transform().position(), vec3::zero);
  PauseController::isPaused = true;
  hud.Step();
  ExpectNear(gui.transform().position(), {0.0f, 2.0f, 0.0f});
  EXPECT_NEAR(TextOf(clock).viewportPosition().y, 2.95f, 1e-5f);  // off the top of the screen
  PauseController::isPaused = false;
  hud.Step();
  ExpectNear(gui.transform().position(), vec3::zero);
  EXPECT_NEAR(TextOf(clock).viewportPosition().y, 0.95f, 1e-5f);
}

// [SECTION] Scaling to the screen

TEST(TextScaling, ScalesTheFontFromAnEightHundredPixelHighScreenInWholePixels) {
  // The size is fontSize * height / 800 with the fraction dropped: 20 * 1079 / 800 is 26.975 and
  // gives 26, not 27. A size of 1 on 400 pixels comes to 0.5 and so to 0; there is no lower limit
  // of 1.
  const struct {
    int height;
    int fontSize;
    int shown;
  } cases[] = {{720, 20, 18}, {1080, 20, 27}, {800, 33, 33}, {1079, 20, 26}, {400, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fontSize << " on " << c.height << " pixels");
    HudFixture hud(1280, c.height);
    auto& scaling = hud.Add<TextScaling, ScreenText>();
    // The size to scale is the behaviour's own field, set here before the first frame runs.
    scaling.fontSize = c.fontSize;
    hud.Step(kStepFrames);
    EXPECT_EQ(TextOf(scaling).fontSize, c.shown);
  }
}

TEST(ScreenSizeManager, ScalesTheImageOnceFromAFourHundredEightyPixelWideScreenKeepingItsPlace) {
  HudFixture hud(1920, 1080);
  auto& manager = hud.Add<ScreenSizeManager, ScreenImage>();
  // The factor is 1920 / 480 = 4, which takes 100 by 50 to 400 by 200. The offsets -30 and 12 are
  // not multiplied.
  ImageOf(manager).pixelInset = Rect{-30.0f, 12.0f, 100.0f, 50.0f};
  // Three frames show that the scaling happens once; repeated each frame, the width would go from
  // 400 to 1600 and then 6400.
  hud.Step(3);
  EXPECT_EQ(ImageOf(manager).pixelInset, (Rect{-30.0f, 12.0f, 400.0f, 200.0f}));
}

// [SECTION] Decorations

TEST(Decorations, RotateTurnsByTwoDegreesAboutItsOwnAxesEachFrame) {
  HudFixture hud;
  auto& spinner = hud.Add<rotate, ScreenImage>(vec3::zero);
  hud.Step();
  EXPECT_LT(Angle(spinner.transform().rotation(), Euler(0.0f, 2.0f, -2.0f)), 0.01f);
  hud.Step();
  // Two frames are compared with the product of two equal turns, not with doubled Euler angles,
  // since turns about different axes do not simply add up.
  const Quaternion once = Euler(0.0f, 2.0f, -2.0f);
  EXPECT_LT(Angle(spinner.transform().rotation(), once * once), 0.01f);
}

TEST(Decorations, PingggFlashesGreenOverHalfASecondAndBlueOverAQuarter) {
  HudFixture hud;
  auto& flash = hud.Add<pingggg, ScreenImage>();
  hud.Step(18);  // 0.3 s: green still rising, blue already falling
  const float t = hud.engine().time().time;
  // The colours below are worked out for this time, so the test stops here if the clock is off.
  ASSERT_NEAR(t, 0.3f, 1e-4f);
  const Color c = ImageOf(flash).color;
  // Red is stored as 50 and is not clamped to 1.
  EXPECT_FLOAT_EQ(c.r, 50.0f);
  // Green rises for 0.5 s, so at 0.3 s it is still 0.3. Blue turns back at 0.25 and has come down
  // by 0.05, to 0.2.
  EXPECT_NEAR(c.g, 0.3f, 1e-4f);
  EXPECT_NEAR(c.b, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(Decorations, AaaOrbitsItsPivotAtSixtyDegreesASecond) {
  HudFixture hud;
  GameObject& centre = hud.scene().CreateObject("Centre");
  centre.transform().SetPosition({2.0f, 0.0f, 0.0f});
  auto& orbiter = hud.Add<aaa, ScreenImage>({3.0f, 0.0f, 0.0f});
  orbiter.pivot = &centre;
  orbiter.y = 1.0f;
  // Sixty frames are one second and so 60 degrees. At a radius of 1 round x = 2, that gives x = 2
  // + cos 60 = 2.5 and a z offset of sin 60, about 0.866.
  hud.Step(60);
  // A positive turn about +y carries +x towards −z.
  ExpectNear(orbiter.transform().position(), {2.5f, 0.0f, -0.8660254f}, 1e-3f);
  // Without a pivot the orbiter must neither move nor fail; it stays where the last frame left it.
  orbiter.pivot = nullptr;
  hud.Step(10);
  ExpectNear(orbiter.transform().position(), {2.5f, 0.0f, -0.8660254f}, 1e-3f);
}

// [SECTION] Keyboard test behaviours

TEST(AnimationControllernew, EachLetterRaisesItsWarmUpAndLowersTheOthers) {
  HudFixture hud;
  auto controller = std::make_shared<AnimatorController>();
  // The parameters start at 0.5, which is neither the raised 0.2 nor the lowered 0, so each key
  // has to write all three.
  controller->AddParameter("warmup1", 0.5f).AddParameter("warmup2", 0.5f).AddParameter("warmup3", 0.5f);
  controller->AddState("idle", "");
  animationControllernew* tester = nullptr;
  Animator* animator = nullptr;
  hud.scene().Build([&] {
    GameObject& o = hud.scene().CreateObject("Warmer");
    animator = &o.AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    tester = &o.AddComponent<animationControllernew>();
  });
  hud.Step();
  // The Animator is found on the behaviour's own object; the test does not assign it.
  EXPECT_EQ(tester->anim, animator);
  EXPECT_TRUE(tester->IsInvoking("increaseForAnimation"));
  const struct {
    KeyCode key;
    float w1, w2, w3;
  } cases[] = {
      {KeyCode::A, 0.2f, 0.0f, 0.0f}, {KeyCode::B, 0.0f, 0.2f, 0.0f}, {KeyCode::C, 0.0f, 0.0f, 0.2f}};
  // The cases run on one animator in turn, so B must also bring warmup1 down from the 0.2 that A
  // left.
  for (const auto& c : cases) {
    SCOPED_TRACE(Input::KeyName(c.key));
    hud.engine().input().TapKey(c.key);
    hud.Step(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("warmup1"), c.w1);
    EXPECT_FLOAT_EQ(animator->GetFloat("warmup2"), c.w2);
    EXPECT_FLOAT_EQ(animator->GetFloat("warmup3"), c.w3);
  }
}

// A launcher one unit above the origin with an inactive shell as its template, shared by the
// firing tests.
struct Launcher {
  HudFixture hud;
  eject* launcher = nullptr;
  GameObject* shell = nullptr;
  Launcher() {
    hud.scene().Build([&] {
      GameObject& s = hud.scene().CreateObject("Shell");
      // Without gravity a shot keeps its launch height and velocity, so both can still be checked
      // a second later.
      s.AddComponent<Rigidbody>().useGravity = false;
      s.AddComponent<SphereCollider>().radius = 0.1f;
      // The template is switched off and has to stay so; the copies must be switched on when they
      // are fired.
      s.SetActive(false);
      shell = &s;
      GameObject& o = hud.scene().CreateObject("Launcher");
      o.transform().SetPosition({0.0f, 1.0f, 0.0f});
      // A turn of 90 degrees about y takes forward from +z to +x, so a speed of 12 becomes the
      // velocity (12, 0, 0).
      o.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
      launcher = &o.AddComponent<eject>();
      launcher->proj = shell;
      launcher->speed = 12.0f;
    });
  }
  // Copies are recognised by the "(Clone)" added to the template's name, so the template itself is
  // not counted. They come in the order of the scene's object list.
  std::vector<GameObject*> Shots() {
    std::vector<GameObject*> found;
    for (const auto& o : hud.scene().objects())
      if (o->name() == "Shell(Clone)") found.push_back(o.get());
    return found;
  }
};

TEST(Eject, HoldingFFiresACopyEveryHalfSecondAlongItsFacing) {
  Launcher l;
  l.hud.Step();
  l.hud.engine().input().PressKey(KeyCode::F);
  // 66 frames are 1.1 s, which covers the shots at 0, 0.5 and 1 s but not one at 1.5 s.
  l.hud.Step(66);  // 1.1 s held: shots at the start, after 0.5 s and after 1 s
  l.hud.engine().input().ReleaseKey(KeyCode::F);
  // Another second with the key up: a launcher that went on firing would add shots and break the
  // count of three.
  l.hud.Step(60);
  const std::vector<GameObject*> shots = l.Shots();
  ASSERT_EQ(shots.size(), 3u);
  for (GameObject* shot : shots) {
    EXPECT_TRUE(shot->activeSelf());
    ExpectNear(shot->GetComponent<Rigidbody>()->velocity(), {12.0f, 0.0f, 0.0f});
    EXPECT_NEAR(shot->transform().position().y, 1.0f, 1e-4f);
  }
  // The first shot has flown about a second longer than the third, so at speed 12 it is some 12
  // units ahead. This relies on the list holding the oldest copy first.
  EXPECT_GT(shots[0]->transform().position().x, shots[2]->transform().position().x);
  EXPECT_FALSE(l.shell->activeSelf());
}

TEST(Eject, FiresNothingWithoutATemplate) {
  Launcher l;
  l.launcher->proj = nullptr;
  l.hud.engine().input().PressKey(KeyCode::F);
  // 40 frames are about 0.67 s, long enough for two shots if a template were set.
  l.hud.Step(40);
  EXPECT_TRUE(l.Shots().empty());
}

TEST(PointTheTargetForTank, StandsOverItsMarkAndTurnsTheTurretTowardsTheNamedTarget) {
  HudFixture hud;
  pointTheTargetForTank* tank = nullptr;
  GameObject* turret = nullptr;
  GameObject* mark = nullptr;
  hud.scene().Build([&] {
    GameObject& target = hud.scene().CreateObject(pointTheTargetForTank::kTargetName);
    target.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& m = hud.scene().CreateObject("Mark");
    m.transform().SetPosition({3.0f, 9.0f, -4.0f});
    mark = &m;
    // The turret stands alone at the origin and is not a child of the tank, so moving the tank
    // does not carry it along.
    GameObject& t = hud.scene().CreateObject("Turret");
    turret = &t;
    GameObject& o = hud.scene().CreateObject("Tank");
    o.transform().SetPosition({0.0f, 1.5f, 0.0f});
    tank = &o.AddComponent<pointTheTargetForTank>();
    tank->model = turret;
    tank->positionPlayer = mark;
  });
  hud.Step();
  // The target is found by its name, since the test never sets this field. The check stops the
  // test before an empty reference would be used.
  ASSERT_TRUE(tank->player);
  EXPECT_EQ(tank->player->name(), "TankTarget");
  // x and z come from the mark, while the tank keeps its own height of 1.5 instead of taking the
  // mark's 9.
  ExpectNear(tank->transform().position(), {3.0f, 1.5f, -4.0f});
  hud.Step(30);
  // The direction is taken from the turret: from the origin to (10, 0, 0) is +x. From the tank's
  // new place it would be (7, -1.5, 4).
  ExpectNear(turret->transform().forward(), vec3::right, 1e-3f);
}

}  // namespace
}  // namespace tl
