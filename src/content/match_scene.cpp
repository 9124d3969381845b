#include "content/match_scene.h"

#include <array>
#include <string>

#include "content/ball_tuning.h"
#include "content/clip_lengths.h"
#include "content/game_art.h"
#include "content/screen_layout.h"
#include "match/ball_script.h"
#include "match/ballvelocity_script.h"
#include "match/collider_stop_the_ball.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/player_position.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/joystick.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/joy_stick_text_controler.h"
#include "userteam/player.h"

namespace tl {

// [SECTION] Pitch geometry
namespace {
using namespace match_objects;

constexpr float kHalfLength = 55.0f;      // units: end lines at x = ±55
constexpr float kHalfWidth = 37.5f;       // units: touch lines at z = ±37.5
constexpr float kGoalHalfWidth = 3.66f;   // units: posts 7.32 apart
constexpr float kGoalHeight = 2.44f;      // units
constexpr float kGoalDepth = 2.0f;        // units behind the end line
constexpr float kPostThickness = 0.12f;   // units
constexpr float kLineVolumeDepth = 3.0f;  // units: thickness of the volumes beyond the lines
// A ball counts as over a line once all of it is: the volumes start one ball diameter beyond it.
constexpr float kOverTheLine = 2.0f * kBallRadius;
constexpr float kBoardsX = 60.0f;         // units: the boards behind the end lines
constexpr float kBoardsZ = 42.0f;         // units: the boards beyond the touch lines
constexpr float kBoardsHeight = 30.0f;    // units: tall enough that no lofted ball leaves the ground
constexpr float kGoalMissHeight = 12.0f;  // units: the volume over each crossbar

// The camera rig: follows the ball from behind the near touch line.
constexpr float kCameraDistance = 30.0f;  // units (the ball's camera script eases it from here)
constexpr float kCameraHeight = 14.0f;    // units above the ball
constexpr float kCameraDamping = 4.0f;    // per second

// Where each of the user's outfield players starts, by role (left roles on +z); they attack +x.
struct Slot {
  PlayerType role;
  Vector3 home;
};
constexpr std::array<Slot, 6> kUserSlots = {{
    {PlayerType::AttackerLeft, {-1.0f, 0.0f, 0.8f}},  // takes the user's kick-offs
    {PlayerType::AttackerRight, {-9.0f, 0.0f, -9.0f}},
    {PlayerType::MidFielderLeft, {-20.0f, 0.0f, 14.0f}},
    {PlayerType::MidFielderRight, {-20.0f, 0.0f, -14.0f}},
    {PlayerType::DefenderLeft, {-36.0f, 0.0f, 10.0f}},
    {PlayerType::DefenderRight, {-36.0f, 0.0f, -10.0f}},
}};
constexpr Vector3 kUserStandbySpot{-9.0f, 0.0f, 4.0f};  // the taker's place for the computer's kick-off
constexpr Vector3 kUserKeeperHome{-53.5f, 0.0f, 0.0f};
constexpr Vector3 kComputerKeeperHome{53.5f, 0.0f, 0.0f};
constexpr Vector3 kComputerKickOffSpot{0.7f, 0.0f, 0.0f};

constexpr Vector3 kThrowHand{0.0f, 2.0f, 0.25f};   // local: above the head for a throw-in
constexpr Vector3 kKeeperHand{0.0f, 1.1f, 0.45f};  // local: in front of the chest

// The pitch's static colliders and volumes.
GameObject& AddBox(Scene& scene, const std::string& name, const Vector3& centre, const Vector3& size,
                   bool trigger, Transform* parent = nullptr) {
  GameObject& object = scene.CreateObject(name, parent);
  object.transform().SetPosition(centre);
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return object;
}

// [SECTION] Pitch, goals, lines and boards
void BuildPitch(Scene& scene) {
  scene.CreateObject("Pitch");
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& boards = AddBox(scene, "Boards", Vector3(side * kBoardsX, kBoardsHeight / 2.0f, 0.0f),
                                Vector3(1.0f, kBoardsHeight, 2.0f * kBoardsZ + 2.0f), false);
    boards.AddComponent<ColliderStopTheBall>();
    GameObject& side_boards = AddBox(scene, "Boards", Vector3(0.0f, kBoardsHeight / 2.0f, side * kBoardsZ),
                                     Vector3(2.0f * kBoardsX + 2.0f, kBoardsHeight, 1.0f), false);
    side_boards.AddComponent<ColliderStopTheBall>();
  }
}

void BuildGoal(Scene& scene, float side, const char* name) {
  // side: -1 for the user's goal at -x, +1 for the computer's at +x.
  GameObject& goal = scene.CreateObject(name);
  goal.transform().SetPosition(Vector3(side * kHalfLength, 0.0f, 0.0f));
  const float lineX = side * (kHalfLength + kPostThickness / 2.0f);
  for (const float z : {-1.0f, 1.0f}) {
    GameObject& post = AddBox(
        scene, "Post", Vector3(lineX, kGoalHeight / 2.0f, z * (kGoalHalfWidth + kPostThickness / 2.0f)),
        Vector3(kPostThickness, kGoalHeight, kPostThickness), false, &goal.transform());
    post.GetComponent<BoxCollider>()->bounciness = 0.6f;
    AddBox(
        scene, "SideNet",
        Vector3(side * (kHalfLength + kGoalDepth / 2.0f), kGoalHeight / 2.0f, z * (kGoalHalfWidth + 0.15f)),
        Vector3(kGoalDepth, kGoalHeight, 0.1f), false, &goal.transform());
  }
  GameObject& bar =
      AddBox(scene, "Crossbar", Vector3(lineX, kGoalHeight + kPostThickness / 2.0f, 0.0f),
             Vector3(kPostThickness, kPostThickness, 2.0f * kGoalHalfWidth + 2.0f * kPostThickness), false,
             &goal.transform());
  bar.GetComponent<BoxCollider>()->bounciness = 0.6f;
  AddBox(scene, "BackNet", Vector3(side * (kHalfLength + kGoalDepth + 0.1f), kGoalHeight / 2.0f, 0.0f),
         Vector3(0.1f, kGoalHeight, 2.0f * kGoalHalfWidth), false, &goal.transform());
  AddBox(scene, "RoofNet", Vector3(side * (kHalfLength + kGoalDepth / 2.0f), kGoalHeight + 0.15f, 0.0f),
         Vector3(kGoalDepth, 0.1f, 2.0f * kGoalHalfWidth), false, &goal.transform());
}

struct LineVolumes {
  std::vector<GameObject*> touchLines;
  std::vector<GameObject*> userEndLine;      // beside the user's goal
  std::vector<GameObject*> computerEndLine;  // beside the computer's goal
  GameObject* userGoalVolume = nullptr;
  GameObject* computerGoalVolume = nullptr;
  GameObject* userGoalMiss = nullptr;
  GameObject* computerGoalMiss = nullptr;
};

LineVolumes BuildLineVolumes(Scene& scene) {
  LineVolumes v;
  const float touchZ = kHalfWidth + kOverTheLine + kLineVolumeDepth / 2.0f;
  for (const float z : {-1.0f, 1.0f})
    v.touchLines.push_back(&AddBox(scene, "TouchLine", Vector3(0.0f, 5.0f, z * touchZ),
                                   Vector3(2.0f * kHalfLength, 10.0f, kLineVolumeDepth), true));
  // End lines: beside each goal, the whole depth of the pitch outside the posts.
  const float endX = kHalfLength + kOverTheLine + kLineVolumeDepth / 2.0f;
  const float outsideHalf = (kHalfWidth + kOverTheLine + kLineVolumeDepth - kGoalHalfWidth) / 2.0f;
  const float outsideCentre = kGoalHalfWidth + kPostThickness + outsideHalf;
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {-1.0f, 1.0f}) {
      GameObject& line = AddBox(scene, "EndLine", Vector3(side * endX, 5.0f, z * outsideCentre),
                                Vector3(kLineVolumeDepth, 10.0f, 2.0f * outsideHalf), true);
      (side < 0.0f ? v.userEndLine : v.computerEndLine).push_back(&line);
    }
  // Inside each goal, behind the line, under the bar.
  const float goalX = kHalfLength + kOverTheLine + (kGoalDepth - kOverTheLine) / 2.0f;
  const Vector3 goalSize(kGoalDepth - kOverTheLine, kGoalHeight - kBallRadius, 2.0f * kGoalHalfWidth - 0.1f);
  v.userGoalVolume =
      &AddBox(scene, "PlayerGoalVolume", Vector3(-goalX, goalSize.y / 2.0f, 0.0f), goalSize, true);
  v.computerGoalVolume =
      &AddBox(scene, "OpponentGoalVolume", Vector3(goalX, goalSize.y / 2.0f, 0.0f), goalSize, true);
  // Over each crossbar: a ball that flies over the goal.
  const float missY = kGoalHeight + kPostThickness + kOverTheLine + kGoalMissHeight / 2.0f;
  const Vector3 missSize(kLineVolumeDepth, kGoalMissHeight, 2.0f * (kGoalHalfWidth + kPostThickness));
  v.userGoalMiss = &AddBox(scene, "PlayerGoalMiss", Vector3(-endX, missY, 0.0f), missSize, true);
  v.computerGoalMiss = &AddBox(scene, "OpponentGoalMiss", Vector3(endX, missY, 0.0f), missSize, true);
  return v;
}

}  // namespace

// [SECTION] Ball
GameObject& AddMatchBall(Scene& scene) {
  GameObject& ball = scene.CreateObject("TheSoccerBall");
  ball.SetTag("TheSoccerBall");
  ball.transform().SetPosition(Vector3(0.0f, kBallRadius, 0.0f));
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.mass = kBallMass;
  body.drag = kBallDrag;
  body.angularDrag = kBallAngularDrag;
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  sphere.radius = kBallRadius;
  sphere.bounciness = kBallBounciness;
  sphere.friction = kBallFriction;
  sphere.rollingFriction = kBallRollingFriction;
  BallScript& script = ball.AddComponent<BallScript>();
  ball.AddComponent<BallvelocityScript>().bscript = &script;
  return ball;
}

namespace {

GameObject& AddHand(Scene& scene, GameObject& owner, const Vector3& local) {
  GameObject& hand = scene.CreateObject("LeftHand", &owner.transform());
  hand.SetTag("Hand");
  hand.transform().SetLocalPosition(local);
  return hand;
}

GameObject& AddFigure(Scene& scene, const std::string& name, const std::string& tag, const Vector3& at,
                      float yaw, FigureKind kind) {
  GameObject& figure = scene.CreateObject(name);
  figure.SetTag(tag);
  figure.transform().SetPosition(at);
  figure.transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
  AddClips(figure.AddComponent<Animation>(), kind);
  return figure;
}

// [SECTION] The user's team
struct UserTeam {
  std::vector<GameObject*> players;
  GameObject* kickOffTaker = nullptr;
  GameObject* keeper = nullptr;
};

UserTeam BuildUserTeam(Scene& scene) {
  const GameArt& art = GameArt::Get();
  UserTeam team;
  GameObject& initialSpot = scene.CreateObject("KickOffSpot");
  initialSpot.transform().SetPosition(kUserSlots[0].home);
  GameObject& standby = scene.CreateObject("KickOffStandby");
  standby.transform().SetPosition(kUserStandbySpot);
  for (const Slot& slot : kUserSlots) {
    GameObject& player = AddFigure(scene, kUserPlayerName, "Player", slot.home, 90.0f, FigureKind::Outfield);
    if (team.players.empty()) {
      // The kick-off placement comes before Player, so that the player's home is where the
      // kick-off put him.
      PlayerPosition& kickOff = player.AddComponent<PlayerPosition>();
      kickOff.InitialPositonTransform = &initialSpot.transform();
      kickOff.SecondaryPositonTransform = &standby.transform();
      kickOff.passButtonStyle.normal = art.kickOff.normal;
      kickOff.passButtonStyle.active = art.kickOff.pressed;
      team.kickOffTaker = &player;
    }
    Player& script = player.AddComponent<Player>();
    script.playerType = slot.role;
    script.barTexture = art.powerBar;
    script.sprintButton = art.sprint.normal;
    script.sprintButtonSel = art.sprint.pressed;
    script.passButton = art.pass.normal;
    script.passButtonSel = art.pass.pressed;
    script.shootButton = art.shoot.normal;
    script.shootButtonSel = art.shoot.pressed;
    script.tackleButton = art.tackle.normal;
    script.tackleButtonSel = art.tackle.pressed;
    player.AddComponent<PlayerFoulHandler>().SetEnabled(false);
    player.AddComponent<PCornerKickHandler>().SetEnabled(false);
    AddHand(scene, player, kThrowHand);
    team.players.push_back(&player);
  }
  team.keeper =
      &AddFigure(scene, "PlayerGoalkeeper", "PlayerKeeper", kUserKeeperHome, 90.0f, FigureKind::Goalkeeper);
  AddHand(scene, *team.keeper, kKeeperHand);
  return team;
}

// [SECTION] Camera rig, dialogs and controls
GameObject& BuildCameraRig(Scene& scene, GameObject& ball, const MatchSceneSettings& settings,
                           GameObject& halfTime, GameObject& matchEnd) {
  GameObject& rig = scene.CreateObject(kMainCamera);
  Camera& camera = rig.AddComponent<Camera>();
  camera.fieldOfView = 40.0f;
  camera.depth = 0.0f;
  FollowCamera& follow = rig.AddComponent<FollowCamera>();
  follow.target = &ball.transform();
  follow.distance = kCameraDistance;
  follow.height = kCameraHeight;
  follow.damping = kCameraDamping;
  // Screen-right is +x in the first half and -x in the second, as the stick expects.
  follow.viewYaw = GameManager::SharedObject().IsFirstHalf ? 0.0f : 180.0f;
  InitGame& director = rig.AddComponent<InitGame>();
  director.quickHalf = settings.quickHalf;
  director.halfTimeDialog = &halfTime;
  director.matchEndDialog = &matchEnd;
  director.timeOverSound = scene.engine().audio().Clip("whistle_final");
  return rig;
}

GameObject& BuildDialog(Scene& scene, const char* name, const std::string& title) {
  GameObject& dialog =
      AddImage(scene, name, Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f, GameArt::Get().Dialog(title));
  return dialog;
}

void AddDialogButton(Scene& scene, GameObject& dialog, const std::string& label, float dy) {
  const ButtonArt& look = GameArt::Get().Button(label);
  AddImage(scene, label, Vector3(0.0f, dy, 1.0f), 420.0f, 126.0f, look.normal, &dialog.transform());
}

void BuildControls(Scene& scene) {
  const GameArt& art = GameArt::Get();
  GameObject& background =
      AddImage(scene, "Joystick Background", Vector3(0.05f, 0.06f, 2.870852f), 0.0f, 0.0f, art.joystick[1]);
  // The ring sits around the stick's rest: same centre, twice the size.
  const float stickSide = Joystick::kDefaultStickSize * static_cast<float>(scene.engine().screen().height());
  const float margin = Joystick::kDefaultStickMargin * static_cast<float>(scene.engine().screen().height());
  ScreenImage* ring = background.GetComponent<ScreenImage>();
  ring->raycastTarget = false;
  const Vector2 size = scene.engine().screen().size();
  const Vector2 centre(margin + stickSide / 2.0f - 0.05f * size.x,
                       margin + stickSide / 2.0f - 0.06f * size.y);
  ring->pixelInset = Rect{centre.x - stickSide, centre.y - stickSide, 2.0f * stickSide, 2.0f * stickSide};

  GameObject& stick = scene.CreateObject(kJoystick);
  stick.transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
  ScreenImage& image = stick.AddComponent<ScreenImage>();
  image.texture = art.joystick[0];
  image.pixelInset = Rect{margin, margin, stickSide, stickSide};
  stick.AddComponent<Joystick>();
  joyStickTextControler& look = stick.AddComponent<joyStickTextControler>();
  look.joystickTexture.assign(art.joystick.begin(), art.joystick.end());
  look.backgroundTexture = &background;

  GameObject& highlight = scene.CreateObject(kHighlight);
  highlight.transform().SetPosition(Vector3(0.0f, 0.01f, 0.0f));
}
}  // namespace

// [SECTION] The scene
void BuildMatchScene(Scene& scene, const MatchSceneSettings& settings) {
  if (!AudioManager::au) AudioManager::AddTo(scene.CreateObject("AudioManager"));
  BuildPitch(scene);
  BuildGoal(scene, -1.0f, kUserGoal);
  BuildGoal(scene, 1.0f, kComputerGoal);
  LineVolumes volumes = BuildLineVolumes(scene);
  (void)volumes;
  GameObject& ball = AddMatchBall(scene);
  UserTeam user = BuildUserTeam(scene);
  (void)user;

  GameObject& halfTime = BuildDialog(scene, kHalfTimeDialog, "HALF TIME");
  AddDialogButton(scene, halfTime, "SECOND HALF", 0.02f);
  AddDialogButton(scene, halfTime, "MAIN MENU", -0.14f);
  GameObject& matchEnd = BuildDialog(scene, kMatchEndDialog, "FULL TIME");
  AddDialogButton(scene, matchEnd, "REPLAY", 0.02f);
  AddDialogButton(scene, matchEnd, "MAIN MENU", -0.14f);
  GameObject& pause = BuildDialog(scene, kPauseDialog, "PAUSED");
  pause.transform().SetPosition(Vector3(3.0f, 3.0f, 5.0f));
  AddDialogButton(scene, pause, "RESUME", 0.02f);
  AddDialogButton(scene, pause, "MAIN MENU", -0.14f);

  GameObject& gameGui = scene.CreateObject(kGameGui);
  AddImage(scene, "PauseButton", Vector3(0.5f, 0.93f, 10.0f), 110.0f, 110.0f,
           GameArt::Get().pauseButton.normal, &gameGui.transform());

  BuildCameraRig(scene, ball, settings, halfTime, matchEnd);
  BuildControls(scene);
}

}  // namespace tl
