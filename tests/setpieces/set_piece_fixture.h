// A live match scene for the corners and throw-ins: the user's team of four with their Player, both
// set-piece handlers (off, as in play) and a hand each, the match and set-piece cameras, the two
// wall objects (inactive), the end-line and touch-line triggers, and helpers that award a restart
// through its trigger as the ball crossing a line would.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "ai/ai_midfielder_script.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "setpieces/foul_trigger_controller.h"
#include "setpieces/o_corner_kick_handler.h"
#include "setpieces/o_corner_trigger_controller.h"
#include "setpieces/opponent_foul_handler.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/p_corner_trigger_controller.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/user_team_fixture.h"

namespace tl {

class SetPieceFixture : public UserTeamFixture {
 public:
  static constexpr float kThrowClipLength = 1.2f;   // seconds
  static constexpr float kCornerClipLength = 1.0f;  // seconds

  struct UserMate {
    Player* player = nullptr;
    PCornerKickHandler* corner = nullptr;
    PlayerFoulHandler* foul = nullptr;
    Transform* hand = nullptr;
    Transform& transform() const { return player->transform(); }
    Animation& clips() const { return *player->gameObject().GetComponent<Animation>(); }
  };

  struct ComputerMate {
    AI_MidfielderScript* script = nullptr;
    OCornerKickHandler* corner = nullptr;
    OpponentFoulHandler* foul = nullptr;
    Transform* hand = nullptr;
    Transform& transform() const { return script->transform(); }
    Animation& clips() const { return *script->gameObject().GetComponent<Animation>(); }
  };

  SetPieceFixture() {
    // As in the match scene: the match camera is the rig that also carries the director.
    matchCam = match.mainCamera;
    setPieceCam = &scene().CreateObject("SetPieceCam");
    setPieceCam->AddComponent<Camera>().depth = 1.0f;
    setPieceFollow = &setPieceCam->AddComponent<FollowCamera>();
    setPieceCam->SetActive(false);
    for (GameObject** wall : {&wall1, &wall2}) {
      *wall = &scene().CreateObject("FoulWall");
      (*wall)->SetActive(false);
    }
    GameObject& lines = scene().CreateObject("Lines");
    usersEndLine = &lines.AddComponent<PCornerTriggerController>();
    computersEndLine = &lines.AddComponent<OCornerTriggerController>();
    touchLine = &lines.AddComponent<FoulTriggerController>();
  }

  static void AddSetPieceClips(GameObject& object) {
    Animation& clips = *object.GetComponent<Animation>();
    clips.AddClip("saque_banda", kThrowClipLength);
    clips.AddClip("saque_esquina", kCornerClipLength);
  }

  // One of the user's players, as the match scene makes them.
  UserMate AddUser(const std::string& name, const Vector3& at, float yaw = 0.0f) {
    UserMate mate;
    mate.player = &Add(name, at, PlayerType::AttackerLeft, yaw);
    GameObject& object = mate.player->gameObject();
    AddSetPieceClips(object);
    GameObject& hand = scene().CreateObject(name + " hand", &object.transform());
    hand.SetTag("Hand");
    hand.transform().SetLocalPosition({0.3f, 1.8f, 0.0f});
    mate.hand = &hand.transform();

    mate.corner = &object.AddComponent<PCornerKickHandler>();
    mate.corner->passButton = textures[2];
    mate.corner->passButtonSel = textures[6];
    mate.corner->mCam = matchCam;
    mate.corner->sCam = setPieceCam;
    mate.corner->SetEnabled(false);

    mate.foul = &object.AddComponent<PlayerFoulHandler>();
    mate.foul->passButton = textures[2];
    mate.foul->passButtonSel = textures[6];
    mate.foul->foulWall1 = &wall1->transform();
    mate.foul->foulWall2 = &wall2->transform();
    mate.foul->LeftHand = mate.hand;
    mate.foul->SetEnabled(false);
    return mate;
  }

  // Four of the user's players in the middle of the pitch, well away from every set-piece spot;
  // the first is player1 of every handler. Steps the frame they start in, with play live.
  std::vector<UserMate> AddUserTeam() {
    std::vector<UserMate> team;
    for (int i = 0; i < 4; ++i)
      team.push_back(AddUser("user" + std::to_string(i), {-10.0f + 5.0f * i, 0.0f, 3.0f * i}));
    record().IsGameReady = true;
    Step();
    return team;
  }

  // One of the computer's midfielders, as the match scene makes them.
  ComputerMate AddComputer(const std::string& name, const Vector3& at) {
    ComputerMate mate;
    GameObject& object = match.AddPlayer(name, "AIMidfiielder", at);
    AddClips(object);
    AddSetPieceClips(object);
    GameObject& hand = scene().CreateObject(name + " hand", &object.transform());
    hand.SetTag("Hand");
    hand.transform().SetLocalPosition({0.3f, 1.8f, 0.0f});
    mate.hand = &hand.transform();
    mate.script = &object.AddComponent<AI_MidfielderScript>();
    mate.corner = &object.AddComponent<OCornerKickHandler>();
    mate.corner->mCam = matchCam;
    mate.corner->sCam = setPieceCam;
    mate.corner->SetEnabled(false);
    mate.foul = &object.AddComponent<OpponentFoulHandler>();
    mate.foul->foulWall1 = &wall1->transform();
    mate.foul->foulWall2 = &wall2->transform();
    mate.foul->LeftHand = mate.hand;
    mate.foul->SetEnabled(false);
    return mate;
  }

  // Four of the computer's midfielders; the first is player1 of every handler. Steps the frame
  // they start in.
  std::vector<ComputerMate> AddComputerTeam() {
    std::vector<ComputerMate> team;
    for (int i = 0; i < 4; ++i)
      team.push_back(AddComputer("computer" + std::to_string(i), {10.0f + 5.0f * i, 0.0f, -3.0f * i}));
    Step();
    return team;
  }

  // What each midfielder does when it sees a set piece pending: itself off, the handler on.
  template <class Handler>
  static void HandOver(const std::vector<ComputerMate>& team) {
    for (const ComputerMate& mate : team) {
      Behaviour* handler = nullptr;
      if constexpr (std::is_same_v<Handler, OCornerKickHandler>)
        handler = mate.corner;
      else
        handler = mate.foul;
      if (handler->enabled()) continue;
      mate.script->SetEnabled(false);
      handler->SetEnabled(true);
    }
  }

  // The ball, last owned by an object tagged `lastTouch` ("" for nobody), crosses a line at `at`.
  void BallOverLine(Behaviour& trigger, const Vector3& at, const std::string& lastTouch) {
    ballTransform().SetPosition(at);
    ball().ownerPlayer = nullptr;
    ball().lastOwnerTag = lastTouch;
    trigger.OnTriggerEnter(*match.ball->GetComponent<Collider>());
  }
  // A corner for the user (ball over the computer's end line, last touched by the computer's team).
  void UsersCorner(float z) { BallOverLine(*computersEndLine, {56.0f, 0.16f, z}, "AIStriker"); }
  // A corner for the computer (ball over the user's end line, last touched by the user's team).
  void ComputersCorner(float z) { BallOverLine(*usersEndLine, {-56.0f, 0.16f, z}, "Player"); }
  void UsersThrowIn(float x, float z) { BallOverLine(*touchLine, {x, 0.16f, z}, "AIStriker"); }
  void ComputersThrowIn(float x, float z) { BallOverLine(*touchLine, {x, 0.16f, z}, "Player"); }

  int Kicks() { return match.sounds().StartCount("kick"); }
  // The view is the match camera's (not the set piece's), and its rig is active.
  bool MatchView() {
    return matchCam->activeSelf() && Camera::Current(scene()) == matchCam->GetComponent<Camera>();
  }

  Ref<GameObject> matchCam;
  Ref<GameObject> setPieceCam;
  Ref<FollowCamera> setPieceFollow;
  GameObject* wall1 = nullptr;
  GameObject* wall2 = nullptr;
  PCornerTriggerController* usersEndLine = nullptr;
  OCornerTriggerController* computersEndLine = nullptr;
  FoulTriggerController* touchLine = nullptr;
};

}  // namespace tl
