#include "content/match_scene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "ai/ai_defender_script.h"
#include "ai/ai_midfielder_script.h"
#include "ai/ai_striker.h"
#include "content/ball_tuning.h"
#include "content/camera_options.h"
#include "content/clip_lengths.h"
#include "content/figure_bodies.h"
#include "content/game_art.h"
#include "content/kit_materials.h"
#include "content/looks.h"
#include "content/options_panel.h"
#include "content/replay_stage.h"
#include "content/screen_layout.h"
#include "content/stadium_shape.h"
#include "content/stats_panels.h"
#include "frontend/button_action.h"
#include "frontend/button_controller.h"
#include "frontend/match_result.h"
#include "frontend/operation_button.h"
#include "frontend/options_screen.h"
#include "frontend/other_dialogues_active.h"
#include "frontend/pause_controller.h"
#include "frontend/watch_goals_button.h"
#include "match/ball_script.h"
#include "match/ballvelocity_script.h"
#include "match/collider_stop_the_ball.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/match_stats.h"
#include "match/opponent_position.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/joystick.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"
#include "presentation/flag1script.h"
#include "presentation/flag2script.h"
#include "presentation/half_info_controller.h"
#include "presentation/name_plate_position.h"
#include "presentation/radar_system.h"
#include "presentation/score_field_controller.h"
#include "presentation/score_field_flage_position.h"
#include "presentation/score_time_gui_controller.h"
#include "presentation/scorefield_flage_position2.h"
#include "presentation/teamname_script.h"
#include "presentation/text_scaling.h"
#include "presentation/time_field_controller.h"
#include "presentation/tnscript.h"
#include "setpieces/audience_script.h"
#include "setpieces/c_player_script.h"
#include "setpieces/foul_trigger_controller.h"
#include "setpieces/goal_celeberation_manager.h"
#include "setpieces/goal_script.h"
#include "setpieces/o_corner_kick_handler.h"
#include "setpieces/o_corner_trigger_controller.h"
#include "setpieces/ogt_controller.h"
#include "setpieces/opponent_foul_handler.h"
#include "setpieces/opponent_goal_miss_trigger.h"
#include "setpieces/opponent_golie.h"
#include "setpieces/opponent_golie_kick.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/p_corner_trigger_controller.h"
#include "setpieces/pgt_controller.h"
#include "setpieces/player_foul_handler.h"
#include "setpieces/player_goal_miss_trigger.h"
#include "setpieces/player_golie.h"
#include "setpieces/player_golie_kick.h"
#include "userteam/joy_stick_text_controler.h"
#include "userteam/pass_arrow.h"
#include "userteam/player.h"
#include "userteam/touch_layout.h"

namespace tl {

// [SECTION] Pitch geometry
namespace {
// The pitch's and the goals' sizes, the layers, tags, names and clips are the scene's contract.
using namespace contract;
using namespace contract::names;

constexpr float kLineVolumeDepth = 3.0f;  // units: thickness of the volumes beyond the lines
// A ball counts as over a line once all of it is: the volumes start one ball diameter beyond it.
constexpr float kOverTheLine = 2.0f * kBallRadius;
constexpr float kBoardsX = contract::kBoardsHalfLength + 0.5f;  // units: the boards behind the end lines
constexpr float kBoardsZ = contract::kBoardsHalfWidth + 0.5f;   // units: the boards beyond the touch lines
constexpr float kBoardsHeight = 30.0f;    // units: tall enough that no lofted ball leaves the ground
constexpr float kGoalMissHeight = 12.0f;  // units: the volume over each crossbar

// The camera rig: follows the ball from behind the near touch line. The ball's camera script sets
// how far behind (15 while the user dribbles, up to 30 behind a ball in flight); the height, the
// pitch and the lens make the view wide and flat enough to pass in: at 15 behind, the ball's line
// shows over a third of the pitch's length on a 16:9 screen, at 20 over two fifths, and the ball
// sits a little below the middle with the play in front of it above.
constexpr float kCameraDistance = 30.0f;     // units (the ball's camera script eases it from here)
constexpr float kCameraHeight = 13.0f;       // units above the ball
constexpr float kCameraPitch = 30.0f;        // degrees down from level
constexpr float kCameraFieldOfView = 60.0f;  // degrees, vertical
constexpr float kCameraDamping = 4.0f;       // per second

// The cutaways: the set-piece camera behind a corner's taker, and the goal cameras, which look into
// the goal from the pitch, 15 units out (the goal behaviours set the distance and the lens).
constexpr float kSetPieceCameraDistance = 16.0f;  // units behind the taker
constexpr float kSetPieceCameraHeight = 8.0f;     // units
constexpr float kGoalCameraDistance = 15.0f;      // units in front of the goal
constexpr float kGoalCameraHeight = 4.0f;         // units

// The match ball drawn this much larger than it is, so that it reads on a phone's screen.
constexpr float kBallDrawnScale = 1.5f;

// Where each of the user's outfield players starts, by role (left roles on +z); they attack +x.
struct Slot {
  PlayerType role;
  Vector3 home;
};
constexpr std::array<Slot, 6> kUserSlots = {{
    {PlayerType::AttackerLeft, {-0.5f, 0.0f, 0.5f}},  // takes the user's kick-offs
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
StadiumSizes BuildPitch(Scene& scene) {
  // The stadium is drawn round the pitch, its boards on the faces of the unit-thick boards below.
  StadiumSizes& stadium = scene.CreateObject("Pitch").AddComponent<StadiumLook>().sizes;
  stadium.boardsHalfLength = kBoardsX - 0.5f;
  stadium.boardsHalfWidth = kBoardsZ - 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& boards = AddBox(scene, "Boards", Vector3(side * kBoardsX, kBoardsHeight / 2.0f, 0.0f),
                                Vector3(1.0f, kBoardsHeight, 2.0f * kBoardsZ + 2.0f), false);
    boards.AddComponent<ColliderStopTheBall>();
    GameObject& side_boards = AddBox(scene, "Boards", Vector3(0.0f, kBoardsHeight / 2.0f, side * kBoardsZ),
                                     Vector3(2.0f * kBoardsX + 2.0f, kBoardsHeight, 1.0f), false);
    side_boards.AddComponent<ColliderStopTheBall>();
  }
  return stadium;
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

// A volume that only the match ball can enter; the world is told so by KeepVolumesForTheBall.
GameObject& AddBallVolume(Scene& scene, const std::string& name, const Vector3& centre, const Vector3& size) {
  GameObject& volume = AddBox(scene, name, centre, size, true);
  volume.GetComponent<BoxCollider>()->layer = layers::kBallOnly;
  return volume;
}

// The ball-only layer meets the ball's and no other (the world keeps this across scene loads, and
// saying it again changes nothing).
void KeepVolumesForTheBall(PhysicsWorld& world) {
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
    world.IgnoreLayerCollision(layers::kBallOnly, layer, layer != layers::kBall);
}

LineVolumes BuildLineVolumes(Scene& scene) {
  KeepVolumesForTheBall(scene.engine().physics());
  LineVolumes v;
  const float touchZ = kHalfWidth + kOverTheLine + kLineVolumeDepth / 2.0f;
  for (const float z : {-1.0f, 1.0f})
    v.touchLines.push_back(&AddBallVolume(scene, "TouchLine", Vector3(0.0f, 5.0f, z * touchZ),
                                          Vector3(2.0f * kHalfLength, 10.0f, kLineVolumeDepth)));
  // End lines: beside each goal, the whole depth of the pitch outside the posts.
  const float endX = kHalfLength + kOverTheLine + kLineVolumeDepth / 2.0f;
  const float outsideHalf = (kHalfWidth + kOverTheLine + kLineVolumeDepth - kGoalHalfWidth) / 2.0f;
  const float outsideCentre = kGoalHalfWidth + kPostThickness + outsideHalf;
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {-1.0f, 1.0f}) {
      GameObject& line = AddBallVolume(scene, "EndLine", Vector3(side * endX, 5.0f, z * outsideCentre),
                                       Vector3(kLineVolumeDepth, 10.0f, 2.0f * outsideHalf));
      (side < 0.0f ? v.userEndLine : v.computerEndLine).push_back(&line);
    }
  // Inside each goal, behind the line, under the bar.
  const float goalX = kHalfLength + kOverTheLine + (kGoalDepth - kOverTheLine) / 2.0f;
  const Vector3 goalSize(kGoalDepth - kOverTheLine, kGoalHeight - kBallRadius, 2.0f * kGoalHalfWidth - 0.1f);
  v.userGoalVolume =
      &AddBallVolume(scene, "PlayerGoalVolume", Vector3(-goalX, goalSize.y / 2.0f, 0.0f), goalSize);
  v.computerGoalVolume =
      &AddBallVolume(scene, "OpponentGoalVolume", Vector3(goalX, goalSize.y / 2.0f, 0.0f), goalSize);
  // Over each crossbar: a ball that flies over the goal.
  const float missY = kGoalHeight + kPostThickness + kOverTheLine + kGoalMissHeight / 2.0f;
  const Vector3 missSize(kLineVolumeDepth, kGoalMissHeight, 2.0f * (kGoalHalfWidth + kPostThickness));
  v.userGoalMiss = &AddBallVolume(scene, "PlayerGoalMiss", Vector3(-endX, missY, 0.0f), missSize);
  v.computerGoalMiss = &AddBallVolume(scene, "OpponentGoalMiss", Vector3(endX, missY, 0.0f), missSize);
  return v;
}

}  // namespace

// [SECTION] Ball
GameObject& AddMatchBall(Scene& scene) {
  GameObject& ball = scene.CreateObject(tags::kBall);
  ball.SetTag(tags::kBall);
  ball.transform().SetPosition(Vector3(0.0f, kBallRadius, 0.0f));
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.mass = kBallMass;
  body.drag = kBallDrag;
  body.angularDrag = kBallAngularDrag;
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  sphere.layer = layers::kBall;
  sphere.radius = kBallRadius;
  sphere.bounciness = kBallBounciness;
  sphere.friction = kBallFriction;
  sphere.rollingFriction = kBallRollingFriction;
  ball.AddComponent<BallLook>().drawnScale = kBallDrawnScale;
  BallScript& script = ball.AddComponent<BallScript>();
  ball.AddComponent<BallvelocityScript>().bscript = &script;
  ball.AddComponent<MatchStats>();
  // The nets give around whatever is tagged "Ball" and leave a heavy drag on its body. That body is
  // this marker's own weightless one, riding with the ball: the net bends round the match ball, but
  // the ball keeps its drag for the rest of the half instead of dying after its first goal. On the
  // default layer it meets the nets but none of the ball-only volumes.
  GameObject& marker = scene.CreateObject("NetMarker", &ball.transform());
  marker.SetTag(tags::kNetBall);
  Rigidbody& markerBody = marker.AddComponent<Rigidbody>();
  markerBody.isKinematic = true;
  markerBody.useGravity = false;
  SphereCollider& markerSphere = marker.AddComponent<SphereCollider>();
  markerSphere.radius = kBallRadius;
  markerSphere.isTrigger = true;
  return ball;
}

namespace {

GameObject& AddHand(Scene& scene, GameObject& owner, const Vector3& local) {
  GameObject& hand = scene.CreateObject("LeftHand", &owner.transform());
  hand.SetTag(tags::kHand);
  hand.transform().SetLocalPosition(local);
  return hand;
}

// A side's kit as its figures wear it: whose colours they show, and the material of the kit.
struct TeamKit {
  Side side;
  MaterialPtr material;
};

FigureRole RoleOf(FigureKind kind) {
  switch (kind) {
    case FigureKind::Goalkeeper:
      return FigureRole::Keeper;
    case FigureKind::Celebration:
      return FigureRole::Celebration;
    case FigureKind::Crowd:
      return FigureRole::Supporter;
    case FigureKind::Outfield:
    case FigureKind::Defender:
      break;
  }
  return FigureRole::Outfield;
}

GameObject& AddFigure(Scene& scene, const std::string& name, const std::string& tag, const Vector3& at,
                      float yaw, FigureKind kind, const TeamKit& kit) {
  GameObject& figure = scene.CreateObject(name);
  figure.SetTag(tag);
  figure.transform().SetPosition(at);
  figure.transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
  AddClips(figure.AddComponent<Animation>(), kind);
  figure.AddComponent<MeshRenderer>().materials.push_back(kit.material);
  FigureLook& look = figure.AddComponent<FigureLook>();
  look.role = RoleOf(kind);
  look.side = kit.side;
  return figure;
}

// The cameras that take over from the match camera for a moment.
struct Cameras {
  GameObject* setPiece = nullptr;
  GameObject* userGoal = nullptr;
  GameObject* computerGoal = nullptr;
};

// The space inside the stands that every camera of the match keeps to, shared by them all.
using SharedRoom = std::shared_ptr<const CameraRoom>;

GameObject& AddCutawayCamera(Scene& scene, const char* name, GameObject& ball, const SharedRoom& room,
                             float depth, float distance, float height, float viewYaw) {
  GameObject& object = scene.CreateObject(name);
  Camera& camera = object.AddComponent<Camera>();
  camera.depth = depth;
  FollowCamera& follow = object.AddComponent<FollowCamera>();
  follow.target = &ball.transform();
  follow.distance = distance;
  follow.height = height;
  follow.viewYaw = viewYaw;
  follow.room = room;
  object.SetActive(false);
  return object;
}

// Two empty walls the throw-in handlers switch back on when a throw is over.
struct FoulWalls {
  Transform* first = nullptr;
  Transform* second = nullptr;
};

// [SECTION] The user's team
struct UserTeam {
  std::vector<GameObject*> players;
  GameObject* kickOffTaker = nullptr;
  GameObject* keeper = nullptr;
};

UserTeam BuildUserTeam(Scene& scene, GameObject& mainCamera, const Cameras& cameras, const FoulWalls& walls) {
  const GameArt& art = GameArt::Get();
  const TeamKit kit{Side::User, SharedKitMaterials().userKit};
  UserTeam team;
  GameObject& initialSpot = scene.CreateObject("KickOffSpot");
  initialSpot.transform().SetPosition(kUserSlots[0].home);
  GameObject& standby = scene.CreateObject("KickOffStandby");
  standby.transform().SetPosition(kUserStandbySpot);
  for (const Slot& slot : kUserSlots) {
    GameObject& player =
        AddFigure(scene, kUserPlayer, tags::kUserPlayer, slot.home, 90.0f, FigureKind::Outfield, kit);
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
    script.switchButton = art.switchPlayer.normal;
    script.switchButtonSel = art.switchPlayer.pressed;
    if (team.players.empty()) {
      // After Player: his home stays the kick-off spot whoever kicks off first, so that after a
      // goal against the user's team he walks back to the ball and the kick-off button shows.
      PlayerPosition& kickOff = player.AddComponent<PlayerPosition>();
      kickOff.InitialPositonTransform = &initialSpot.transform();
      kickOff.SecondaryPositonTransform = &standby.transform();
      kickOff.passButtonStyle.normal = art.kickOff.normal;
      kickOff.passButtonStyle.active = art.kickOff.pressed;
      team.kickOffTaker = &player;
    }
    GameObject& hand = AddHand(scene, player, kThrowHand);
    PlayerFoulHandler& throwIn = player.AddComponent<PlayerFoulHandler>();
    throwIn.foulWall1 = walls.first;
    throwIn.foulWall2 = walls.second;
    throwIn.passButton = art.pass.normal;
    throwIn.passButtonSel = art.pass.pressed;
    throwIn.LeftHand = &hand.transform();
    throwIn.SetEnabled(false);
    PCornerKickHandler& corner = player.AddComponent<PCornerKickHandler>();
    corner.passButton = art.pass.normal;
    corner.passButtonSel = art.pass.pressed;
    corner.mCam = &mainCamera;
    corner.sCam = cameras.setPiece;
    corner.SetEnabled(false);
    team.players.push_back(&player);
  }
  // The kick-off goes back to the second attacker, standing off the centre circle.
  team.kickOffTaker->GetComponent<PlayerPosition>()->passingPlayer = &team.players[1]->transform();

  team.keeper = &AddFigure(scene, "PlayerGoalkeeper", tags::kUserKeeper, kUserKeeperHome, 90.0f,
                           FigureKind::Goalkeeper, {Side::User, SharedKitMaterials().userKeeper});
  GameObject& gloves = AddHand(scene, *team.keeper, kKeeperHand);
  team.keeper->AddComponent<PlayerGolie>().LeftHand = &gloves.transform();
  team.keeper->AddComponent<PlayerGolieKick>().SetEnabled(false);
  return team;
}

// [SECTION] The computer's team
struct ComputerTeam {
  GameObject* kickOffTaker = nullptr;
  GameObject* keeper = nullptr;
};

// Homes in the computer's half; it attacks the user's goal at -x.
// The first striker takes the kick-off: he stands nearest the ball, so that he is the striker who
// goes for it while play stands and walks onto his kick-off spot. The second waits on the halfway
// line, level with the spot, where the kick-off pass (to a striker not behind the taker) finds him.
constexpr std::array<Vector3, 2> kStrikerHomes = {{{6.0f, 0.0f, 3.0f}, {0.5f, 0.0f, -10.0f}}};
constexpr std::array<Vector3, 2> kMidfielderHomes = {{{21.0f, 0.0f, 14.0f}, {21.0f, 0.0f, -14.0f}}};
constexpr std::array<Vector3, 2> kDefenderHomes = {{{38.0f, 0.0f, 9.0f}, {38.0f, 0.0f, -9.0f}}};

ComputerTeam BuildComputerTeam(Scene& scene, GameObject& userGoal, GameObject& mainCamera,
                               const Cameras& cameras, const FoulWalls& walls) {
  const TeamKit kit{Side::Computer, SharedKitMaterials().computerKit};
  ComputerTeam team;
  GameObject& kickOffSpot = scene.CreateObject("OpponentKickOffSpot");
  kickOffSpot.transform().SetPosition(kComputerKickOffSpot);
  // Every outfield player of the computer bears the one object name: the side's players know
  // each other by it when they ask whether their team has the ball.
  for (const Vector3& home : kStrikerHomes) {
    GameObject& striker =
        AddFigure(scene, kComputerPlayer, tags::kStriker, home, -90.0f, FigureKind::Outfield, kit);
    striker.AddComponent<AI_Striker>().goal = &userGoal;
    AddHand(scene, striker, kThrowHand);
    if (team.kickOffTaker == nullptr) {
      OpponentPosition& kickOff = striker.AddComponent<OpponentPosition>();
      kickOff.InitialPositonTransform = &striker.transform();
      kickOff.SecondaryPositonTransform = &kickOffSpot.transform();
      team.kickOffTaker = &striker;
    }
  }
  for (const Vector3& home : kMidfielderHomes) {
    GameObject& midfielder =
        AddFigure(scene, kComputerPlayer, tags::kMidfielder, home, -90.0f, FigureKind::Outfield, kit);
    midfielder.AddComponent<AI_MidfielderScript>().goal = &userGoal;
    GameObject& hand = AddHand(scene, midfielder, kThrowHand);
    OpponentFoulHandler& throwIn = midfielder.AddComponent<OpponentFoulHandler>();
    throwIn.foulWall1 = walls.first;
    throwIn.foulWall2 = walls.second;
    throwIn.LeftHand = &hand.transform();
    throwIn.SetEnabled(false);
    OCornerKickHandler& corner = midfielder.AddComponent<OCornerKickHandler>();
    corner.mCam = &mainCamera;
    corner.sCam = cameras.setPiece;
    corner.SetEnabled(false);
  }
  for (const Vector3& home : kDefenderHomes) {
    GameObject& defender =
        AddFigure(scene, kComputerPlayer, tags::kDefender, home, -90.0f, FigureKind::Defender, kit);
    defender.AddComponent<AI_DefenderScript>().goal = &userGoal;
    AddHand(scene, defender, kThrowHand);
  }
  team.keeper = &AddFigure(scene, "OpponentGoalkeeper", tags::kComputerKeeper, kComputerKeeperHome, -90.0f,
                           FigureKind::Goalkeeper, {Side::Computer, SharedKitMaterials().computerKeeper});
  GameObject& gloves = AddHand(scene, *team.keeper, kKeeperHand);
  team.keeper->AddComponent<OpponentGolie>().LeftHand = &gloves.transform();
  team.keeper->AddComponent<OpponentGolieKick>().SetEnabled(false);
  return team;
}

// [SECTION] Restarts: the line volumes' behaviours
void WireLineVolumes(const LineVolumes& v, const UserTeam& user, const ComputerTeam& computer,
                     const Cameras& cameras, GameObject& halfTime, GameObject& matchEnd) {
  for (GameObject* line : v.touchLines) line->AddComponent<FoulTriggerController>();
  for (GameObject* line : v.userEndLine) line->AddComponent<PCornerTriggerController>().Golie = user.keeper;
  for (GameObject* line : v.computerEndLine)
    line->AddComponent<OCornerTriggerController>().Golie = computer.keeper;
  v.userGoalMiss->AddComponent<PlayerGoalMissTrigger>().Golie = user.keeper;
  v.computerGoalMiss->AddComponent<OpponentGoalMissTrigger>().Golie = computer.keeper;

  PGTController& userGoal = v.userGoalVolume->AddComponent<PGTController>();
  userGoal.Golie = user.keeper;
  userGoal.actcamera = cameras.userGoal;
  userGoal.starterPlayer = user.kickOffTaker;
  OGTController& computerGoal = v.computerGoalVolume->AddComponent<OGTController>();
  computerGoal.Golie = computer.keeper;
  computerGoal.opactcam = cameras.computerGoal;
  computerGoal.ppp = computer.kickOffTaker->GetComponent<AI_Striker>();
  computerGoal.halfTimeDialog = &halfTime;
  computerGoal.matchCompleteDialog = &matchEnd;
}

// [SECTION] Goal celebration, nets and crowd
constexpr Vector3 kCelebrationSpot{0.0f, 0.0f, -20.0f};  // in front of the near stand
constexpr int kCrowdPerStand = 12;
constexpr float kStandZ = 46.0f;  // units: the stands behind the boards

void BuildCelebration(Scene& scene, Camera& matchCamera) {
  const KitMaterials& kits = SharedKitMaterials();
  GameObject& rig = scene.CreateObject("CelebrationCamera");
  rig.transform().SetPosition(kCelebrationSpot + Vector3(0.0f, 2.0f, -9.0f));
  rig.transform().SetEulerAngles(Vector3(8.0f, 0.0f, 0.0f));
  rig.AddComponent<Camera>().depth = 6.0f;
  GoalCeleberationManager& manager = rig.AddComponent<GoalCeleberationManager>();
  manager.mCamera = &matchCamera;
  // Figure 0 celebrates the user's goals, figure 1 the computer's.
  for (int i = 0; i < 2; ++i) {
    GameObject& figure =
        AddFigure(scene, i == 0 ? "UserCelebration" : "OpponentCelebration", "Untagged",
                  kCelebrationSpot + Vector3(-3.0f, 0.0f, -2.0f), 60.0f, FigureKind::Celebration,
                  i == 0 ? TeamKit{Side::User, kits.userKitHD} : TeamKit{Side::Computer, kits.computerKitHD});
    figure.AddComponent<CPlayerScript>();
    manager.players.emplace_back(&figure);
  }
}

void BuildNets(Scene& scene) {
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& net = scene.CreateObject(side < 0.0f ? "PlayerNet" : "OpponentNet");
    net.transform().SetPosition(Vector3(side * (kHalfLength + kGoalDepth), kGoalHeight / 2.0f, 0.0f));
    // The grid faces the pitch: its normals point back out of the goal.
    net.transform().SetEulerAngles(Vector3(0.0f, side < 0.0f ? -90.0f : 90.0f, 0.0f));
    MeshFilter& mesh = net.AddComponent<MeshFilter>();
    mesh.mesh =
        Mesh::Grid(side < 0.0f ? "player net" : "opponent net", 2.0f * kGoalHalfWidth, kGoalHeight, 16, 6);
    net.AddComponent<MeshRenderer>();
    GameObject& volume = AddBox(scene, "NetVolume",
                                Vector3(side * (kHalfLength + kGoalDepth / 2.0f), kGoalHeight / 2.0f, 0.0f),
                                Vector3(kGoalDepth + 0.4f, kGoalHeight, 2.0f * kGoalHalfWidth), true);
    volume.AddComponent<Goal_Script>().red = &mesh;
  }
}

void BuildCrowd(Scene& scene) {
  for (const float side : {-1.0f, 1.0f})
    for (int i = 0; i < kCrowdPerStand; ++i) {
      const float x = -44.0f + 88.0f * static_cast<float>(i) / (kCrowdPerStand - 1);
      GameObject& fan = scene.CreateObject("Supporter");
      fan.transform().SetPosition(Vector3(x, 1.5f, side * (kStandZ + static_cast<float>(i % 3))));
      fan.transform().SetEulerAngles(Vector3(0.0f, side < 0.0f ? 0.0f : 180.0f, 0.0f));
      AddClips(fan.AddComponent<Animation>(), FigureKind::Crowd);
      fan.AddComponent<FigureLook>().role = FigureRole::Supporter;
      fan.AddComponent<AudienceScript>();
    }
}

// [SECTION] HUD and radar
// The score board in the top left: both flags with the goals between them, the clock and the half
// below, the two name images under it. Everything hangs under the object that lifts the HUD off the
// screen while the game is paused; the flags, the goals and the name plates swap sides at half
// time. The flags and goals stand at fixed shares of the width, so the board is a strip of the
// width behind them and each plate at most the width of its half of the board.
constexpr float kBoardShare = 0.31f;                          // of the screen's width: the flags' span
constexpr float kLeftPlateX = 0.075f, kRightPlateX = 0.235f;  // viewport x of the name plates
constexpr float kPlateShare = 0.15f;                          // of the width: a plate within its half

void BuildHud(Scene& scene) {
  const GameArt& art = GameArt::Get();
  GameObject& hud = scene.CreateObject("ScoreTimeGUI");
  hud.AddComponent<ScoreTimeGuiController>();
  Transform* board = &hud.transform();
  AddImage(scene, "ScorePanel", Vector3(kBoardShare / 2.0f, 0.93f, 8.0f), 600.0f, 100.0f, art.scorePanel,
           board, Fit{Vector2(0.0f), kBoardShare})
      .GetComponent<ScreenImage>()
      ->raycastTarget = false;
  GameObject& userFlag =
      AddImage(scene, "PlayerFlag", Vector3(0.04f, 0.93f, 9.0f), 96.0f, 64.0f, nullptr, board);
  userFlag.AddComponent<flag1script>();
  userFlag.AddComponent<scoreFieldFlagePosition>();
  GameObject& computerFlag =
      AddImage(scene, "OpponentFlag", Vector3(0.27f, 0.93f, 9.0f), 96.0f, 64.0f, nullptr, board);
  computerFlag.AddComponent<flag2script>();
  computerFlag.AddComponent<scorefieldFlagePosition2>();
  for (const bool user : {true, false}) {
    GameObject& goals = AddText(scene, user ? kUserGoals : kComputerGoals,
                                Vector3(user ? 0.1f : 0.19f, 0.93f, 9.0f), "0", 56, colors::white, board);
    ScoreFieldController& score = goals.AddComponent<ScoreFieldController>();
    score.playerGoals = user;
    score.oppositeGoals = !user;
    goals.AddComponent<TextScaling>().fontSize = 40;
  }
  AddText(scene, "ScoreDash", Vector3(0.145f, 0.93f, 9.0f), "-", 56, colors::white, board);
  AddImage(scene, "ClockPanel", Vector3(0.155f, 0.855f, 8.0f), 260.0f, 64.0f, art.clockPanel, board)
      .GetComponent<ScreenImage>()
      ->raycastTarget = false;
  GameObject& clock =
      AddText(scene, kClock, Vector3(0.135f, 0.855f, 9.0f), "00:00", 40, colors::white, board);
  clock.AddComponent<TimeFieldController>();
  clock.AddComponent<TextScaling>().fontSize = 28;
  GameObject& half =
      AddText(scene, kHalf, Vector3(0.19f, 0.855f, 9.0f), "1st", 32, Color(1.0f, 0.85f, 0.3f, 1.0f), board);
  half.AddComponent<HalfInfoController>();
  half.AddComponent<TextScaling>().fontSize = 22;
  const Fit plate{Vector2(0.0f), 0.0f, kPlateShare};
  GameObject& userName =
      AddImage(scene, "PlayerName", Vector3(kLeftPlateX, 0.785f, 9.0f), 256.0f, 64.0f, nullptr, board, plate);
  userName.AddComponent<teamname_script>();
  NamePlatePosition& userSide = userName.AddComponent<NamePlatePosition>();
  userSide.firstHalfX = kLeftPlateX;
  userSide.secondHalfX = kRightPlateX;
  GameObject& computerName = AddImage(scene, "OpponentName", Vector3(kRightPlateX, 0.785f, 9.0f), 256.0f,
                                      64.0f, nullptr, board, plate);
  computerName.AddComponent<tnscript>();
  NamePlatePosition& computerSide = computerName.AddComponent<NamePlatePosition>();
  computerSide.firstHalfX = kRightPlateX;
  computerSide.secondHalfX = kLeftPlateX;
}

// The radar in the top right: the pitch from above with both teams, both keepers and the ball.
constexpr float kRadarSize = 150.0f;  // map width in pixels of a 640-pixel-high screen

void BuildRadar(Scene& scene, const MatchKits& kits) {
  const GameArt& art = GameArt::Get();
  RadarSystem& radar = scene.CreateObject("Radar").AddComponent<RadarSystem>();
  radar.Size = kRadarSize;
  radar.PositionAlignment = RadarSystem::Alignment::RightTop;
  radar.PositionOffset = Vector2(60.0f, 12.0f);
  radar.NavBG = art.radarMap;
  radar.NavCompass = art.radarFrame;
  radar.Alpha = 0.9f;
  radar.EnemyTag = {tags::kUserPlayer, tags::kStriker,        tags::kMidfielder, tags::kDefender,
                    tags::kUserKeeper, tags::kComputerKeeper, tags::kBall};
  // Each side's dots in the colours it wears.
  radar.Navtexture = {kits.userDot,       kits.computerDot,       kits.computerDot, kits.computerDot,
                      kits.userKeeperDot, kits.computerKeeperDot, art.markerBall};
}

// [SECTION] Camera rig, dialogs and controls
GameObject& BuildCameraRig(Scene& scene, GameObject& ball, const SharedRoom& room,
                           const MatchSceneSettings& settings) {
  GameObject& rig = scene.CreateObject(kMainCamera);
  Camera& camera = rig.AddComponent<Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  camera.depth = 0.0f;
  FollowCamera& follow = rig.AddComponent<FollowCamera>();
  follow.target = &ball.transform();
  follow.distance = kCameraDistance;
  follow.height = kCameraHeight;
  follow.pitch = kCameraPitch;
  follow.damping = kCameraDamping;
  follow.room = room;
  // Screen-right is +x in the first half and -x in the second, as the stick expects.
  follow.viewYaw = GameManager::SharedObject().IsFirstHalf ? 0.0f : 180.0f;
  InitGame& director = rig.AddComponent<InitGame>();
  director.quickHalf = settings.quickHalf;
  director.timeOverSound = scene.engine().audio().Clip("whistle_final");
  rig.AddComponent<OtherDialoguesActive>();
  // After the director: its Awake reads the match's options.
  rig.AddComponent<CameraOptions>().base = FollowView{kCameraHeight, kCameraPitch, kCameraFieldOfView};
  return rig;
}

GameObject& BuildDialog(Scene& scene, const char* name, const std::string& title) {
  return AddImage(scene, name, Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f, GameArt::Get().Dialog(title));
}

// Places in a 900 × 600 dialog, reference pixels from its centre: the title stands 234 above it.
const Vector2 kUpperDialogButton{0.0f, -20.0f};
const Vector2 kLowerDialogButton{0.0f, -170.0f};
constexpr float kResultLineY = 115.0f;
// The pause dialog's three buttons, a little lower than the others' two, from the dialog's centre.
const Vector2 kPauseButtonRow[] = {{0.0f, 95.0f}, {0.0f, -30.0f}, {0.0f, -155.0f}};
constexpr float kPauseButtonWidth = 420.0f, kPauseButtonHeight = 110.0f;
constexpr float kOptionsDepth = 40.0f;  // over the pause dialog (30), under the store's notice (45)
constexpr float kResultPlateX = 270.0f;

// The result so far under a dialog's title: the user's name plate, the score, the computer's.
void AddResultLine(Scene& scene, GameObject& dialog) {
  Transform* in = &dialog.transform();
  const Vector3 over(0.0f, 0.0f, 1.0f);
  AddImage(scene, "ResultPlayerName", over, 256.0f, 64.0f, nullptr, in,
           Fit{Vector2(-kResultPlateX, kResultLineY)})
      .AddComponent<teamname_script>();
  AddImage(scene, "ResultOpponentName", over, 256.0f, 64.0f, nullptr, in,
           Fit{Vector2(kResultPlateX, kResultLineY)})
      .AddComponent<tnscript>();
  AddText(scene, "Result", over, "0 - 00", 64, colors::white, in, Fit{Vector2(0.0f, kResultLineY)})
      .AddComponent<MatchResult>();
}

// A dialog's button, `offset` reference pixels from the dialog's centre.
GameObject& AddButton(Scene& scene, Transform* parent, const std::string& label, const Vector2& offset,
                      Buttons type, float width = 420.0f, float height = 126.0f) {
  const ButtonArt& look = GameArt::Get().Button(label);
  GameObject& button =
      AddImage(scene, label, Vector3(0.0f, 0.0f, 1.0f), width, height, look.normal, parent, Fit{offset});
  button.AddComponent<ButtonController>().hoverTexture = look.pressed;
  button.AddComponent<ButtonAction>().buttonType = type;
  return button;
}

// The full-time dialog's WATCH GOALS, small in its bottom right corner: the highlights of the match.
void AddWatchGoalsButton(Scene& scene, GameObject& dialog) {
  AddButton(scene, &dialog.transform(), "WATCH GOALS", Vector2(330.0f, -255.0f), Buttons::None, 210.0f, 64.0f)
      .AddComponent<WatchGoalsButton>();
}

// The stick stands clear of the bottom-left banner (which comes up over a paused match): its
// lower edge a little above the banner's top edge, never lower than the joystick's own margin.
constexpr float kStickOverBanner = 0.015f;                       // of the screen's height
constexpr Vector3 kRingPlace = TouchControlsLayout::kRingPlace;  // the ring's viewport place in play

void BuildControls(Scene& scene) {
  const GameArt& art = GameArt::Get();
  GameObject& background = scene.CreateObject("Joystick Background");
  background.transform().SetPosition(kRingPlace);
  ScreenImage& ring = background.AddComponent<ScreenImage>();
  ring.texture = art.joystick[1];
  ring.raycastTarget = false;

  GameObject& stick = scene.CreateObject(kJoystick);
  stick.transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
  ScreenImage& image = stick.AddComponent<ScreenImage>();
  image.texture = art.joystick[0];
  stick.AddComponent<Joystick>();
  joyStickTextControler& look = stick.AddComponent<joyStickTextControler>();
  look.joystickTexture.assign(art.joystick.begin(), art.joystick.end());
  look.backgroundTexture = &background;

  // The stick's rest, its drag area and travel, and the ring around it (same centre, twice the
  // size), by the player's layout, for the screen as it is and again whenever it changes size.
  TouchControlsLayout& layout = stick.AddComponent<TouchControlsLayout>();
  layout.ring = &ring;
  layout.stickBottom = std::max(TouchLayout::kStickMargin, BottomBannerShare() + kStickOverBanner);
  layout.Apply(TouchLayout{});

  GameObject& highlight = scene.CreateObject(kHighlight);
  highlight.transform().SetPosition(Vector3(0.0f, 0.01f, 0.0f));
  highlight.AddComponent<MarkerLook>();

  // The arrow at the screen's edge towards the team-mate a pass would go to, while he is off screen.
  GameObject& arrow = scene.CreateObject("PassArrow");
  arrow.AddComponent<PassArrow>().arrowTexture = art.passArrow;

  // A smaller, thinner ring under the team-mate the player would get next.
  GameObject& next = scene.CreateObject(names::kNextMarker);
  next.transform().SetPosition(Vector3(0.0f, 0.01f, 0.0f));
  MarkerLook& nextLook = next.AddComponent<MarkerLook>();
  nextLook.radius = 0.45f;
  nextLook.width = 0.06f;
}
}  // namespace

// [SECTION] The scene
void BuildMatchScene(Scene& scene, const MatchSceneSettings& settings) {
  if (!AudioManager::au) AudioManager::AddTo(scene.CreateObject("AudioManager"));
  const SharedRoom room = std::make_shared<const CameraRoom>(StadiumCameraRoom(BuildPitch(scene)));
  BuildGoal(scene, -1.0f, kUserGoal);
  BuildGoal(scene, 1.0f, kComputerGoal);
  GameObject& userGoalTarget = *scene.Find(kUserGoal);
  const LineVolumes volumes = BuildLineVolumes(scene);
  GameObject& ball = AddMatchBall(scene);

  // The rig first: the players look up its dialog watcher when they start.
  GameObject& rig = BuildCameraRig(scene, ball, room, settings);
  Cameras cameras;
  cameras.setPiece =
      &AddCutawayCamera(scene, "SetPieceCamera", ball, room, 4.0f, kSetPieceCameraDistance,
                        kSetPieceCameraHeight, GameManager::SharedObject().IsFirstHalf ? 0.0f : 180.0f);
  // Each goal camera looks towards its goal's end (+x or -x), so it stands on the pitch's side.
  cameras.userGoal = &AddCutawayCamera(scene, "PlayerGoalCamera", ball, room, 5.0f, kGoalCameraDistance,
                                       kGoalCameraHeight, -90.0f);
  cameras.computerGoal = &AddCutawayCamera(scene, "OpponentGoalCamera", ball, room, 5.0f, kGoalCameraDistance,
                                           kGoalCameraHeight, 90.0f);
  FoulWalls walls{&scene.CreateObject("FoulWall1").transform(), &scene.CreateObject("FoulWall2").transform()};
  // The stick before the players: it reads the frame's touches first, so a drag moves the player
  // in the frame it arrives.
  BuildControls(scene);

  const MatchKits kits = SettleMatchKits();  // before anyone wears them
  const UserTeam user = BuildUserTeam(scene, rig, cameras, walls);
  const ComputerTeam computer = BuildComputerTeam(scene, userGoalTarget, rig, cameras, walls);

  // The dialogs: hidden by the director when the half starts, shown when it ends.
  // Each shows the score so far between the teams' name plates over its two buttons.
  GameObject& halfTime = BuildDialog(scene, kHalfTimeDialog, "HALF TIME");
  AddResultLine(scene, halfTime);
  AddButton(scene, &halfTime.transform(), "SECOND HALF", kUpperDialogButton, Buttons::PlaySecondHalf);
  AddButton(scene, &halfTime.transform(), "MAIN MENU", kLowerDialogButton, Buttons::MainMenu);
  GameObject& matchEnd = BuildDialog(scene, kMatchEndDialog, "FULL TIME");
  AddResultLine(scene, matchEnd);
  AddButton(scene, &matchEnd.transform(), "REPLAY", kUpperDialogButton, Buttons::Replay);
  AddButton(scene, &matchEnd.transform(), "MAIN MENU", kLowerDialogButton, Buttons::MainMenu);
  AddWatchGoalsButton(scene, matchEnd);
  InitGame& director = *rig.GetComponent<InitGame>();
  director.halfTimeDialog = &halfTime;
  director.matchEndDialog = &matchEnd;
  OtherDialoguesActive& watcher = *rig.GetComponent<OtherDialoguesActive>();
  watcher.halfCompleted = &halfTime;
  watcher.matchCompleted = &matchEnd;
  // The match's numbers beside the full-time dialog.
  AddMatchStatsPanel(scene, matchEnd);

  GameObject& pause = BuildDialog(scene, kPauseDialog, "PAUSED");
  pause.transform().SetPosition(Vector3(3.0f, 3.0f, 5.0f));
  pause.AddComponent<PauseController>();
  // Three buttons under the title: play on, the options over the paused match, or leave.
  AddButton(scene, &pause.transform(), "RESUME", kPauseButtonRow[0], Buttons::Resume, kPauseButtonWidth,
            kPauseButtonHeight);
  GameObject& optionsButton = AddButton(scene, &pause.transform(), "OPTIONS", kPauseButtonRow[1],
                                        Buttons::None, kPauseButtonWidth, kPauseButtonHeight);
  AddButton(scene, &pause.transform(), "MAIN MENU", kPauseButtonRow[2], Buttons::MainMenu, kPauseButtonWidth,
            kPauseButtonHeight);

  GameObject& gameGui = scene.CreateObject(kGameGui);
  // The pause button's moment before the adverts: an object with nothing to show, so no empty
  // placeholder flashes over the pause dialog (the adverts themselves still come).
  GameObject& adPanel = scene.CreateObject("AdPanel", &gameGui.transform());
  adPanel.SetActive(false);
  const ButtonArt& pauseLook = GameArt::Get().pauseButton;
  GameObject& pauseButton = AddImage(scene, "PauseButton", Vector3(0.5f, 0.93f, 10.0f), 110.0f, 110.0f,
                                     pauseLook.normal, &gameGui.transform());
  pauseButton.AddComponent<ButtonController>().hoverTexture = pauseLook.pressed;
  ButtonAction& pauseAction = pauseButton.AddComponent<ButtonAction>();
  pauseAction.buttonType = Buttons::Pause;
  pauseAction.adPanel = &adPanel;

  // A save that fails during the match (at half time, at full time) is told over the play.
  AddStoreNotice(scene, Vector3(0.5f, 0.72f, 45.0f));

  WireLineVolumes(volumes, user, computer, cameras, halfTime, matchEnd);
  BuildCelebration(scene, *rig.GetComponent<Camera>());
  BuildNets(scene);
  BuildCrowd(scene);
  BuildHud(scene);
  BuildRadar(scene, kits);
  // Last, once every figure stands: the players' and the keepers' bodies for the ball.
  AddFigureBodies(scene);

  // The options over the paused match, over every dialog; the match goes on under them as paused.
  OperationButton& openOptions = optionsButton.AddComponent<OperationButton>();
  openOptions.target = &AddOptionsScreen(scene, kOptionsDepth);
  openOptions.operation = "Open";
  // And after them the recorder and the replay, whose GUI pass ends the frame.
  BuildGoalReplay(scene, room);
}

}  // namespace tl
