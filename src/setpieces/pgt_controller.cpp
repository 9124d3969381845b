// A goal for the computer's team, told in seconds from the moment something enters the user's
// goal. Each step after the entry is a delayed call by name (Invoke) on this object:
//
//   0    entry (OnTriggerEnter)  the goal camera cuts in, the clock stops and play halts;
//                                Reset is due 1 s on
//   0    roar                    the crowd's roar, with the entry (no delay of its own)
//   1    count (Reset)           dropped unless more than 5 s have passed since the last goal
//                                counted here; else the goal camera goes off, the computer's
//                                celebration runs from 1 s to 3.5 s, the goal is counted, the ball
//                                goes back to the centre spot and the user is to kick off
//   --   kick-off                by the user's kick-off button, whenever he presses it; it starts
//                                the clock again (StartPlay does nothing)
#include "setpieces/pgt_controller.h"

#include <string>

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/haptics.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"
#include "setpieces/goal_celeberation_manager.h"

namespace tl {

namespace {
constexpr float kGoalCameraDistance = 15.0f;  // units behind the ball
constexpr float kGoalCameraView = 25.0f;      // degrees of field of view
constexpr float kCountDelay = 1.0f;           // seconds from the entry to the count
constexpr float kRecount = 5.0f;              // seconds that must pass between two counted goals
constexpr int kComputerFigure = 1;            // the celebration figure of the computer's goals
constexpr const char* kBallTag = contract::tags::kBall;
constexpr const char* kReset = "Reset";
constexpr const char* kStartPlay = "StartPlay";
}  // namespace

PGTController::PGTController() {
  RegisterInvocable(kReset, [this] { Reset(); });
  RegisterInvocable(kStartPlay, [this] { StartPlay(); });
}

void PGTController::Start() {
  GameObject* ball = scene().FindWithTag(kBallTag);
  ballScript = ball != nullptr ? ball->GetComponent<BallScript>() : nullptr;
}

void PGTController::OnTriggerEnter(Collider&) {
  GameManager& match = GameManager::SharedObject();
  if (GameObject* cam = actcamera.get()) {
    cam->SetActive(true);
    if (Camera* view = cam->GetComponent<Camera>()) view->fieldOfView = kGoalCameraView;
    if (FollowCamera* follow = cam->GetComponent<FollowCamera>()) {
      follow->distance = kGoalCameraDistance;
      follow->SnapToTarget();  // this frame is drawn from it, before it starts following
    }
  }
  log().Info(std::to_string(camDistance));
  AudioManager::PlayOnGoalRoar();
  match.isTimeActive = false;
  match.IsGameReady = false;
  Invoke(kReset, kCountDelay);
}

void PGTController::Reset() {
  const float now = time().time;
  if (!(now - lastTriggerTime > kRecount)) return;  // the ball bounced back in: one goal
  GameManager& match = GameManager::SharedObject();

  if (GameObject* cam = actcamera.get()) cam->SetActive(false);
  GoalCeleberationManager::PlayCeleberation(kComputerFigure);
  if (BallScript* ball = ballScript.get()) ball->isKicked = false;
  lastTriggerTime = now;
  match.opponentTeamGoals += 1;
  Haptics::Feel(Haptics::Pulse::Goal);
  PlayerPosition::PlayerTurn = true;
  if (BallScript* ball = ballScript.get()) ball->PlaceOnInitialPositon();
  // The user's kick-off button and routine restart play from here.
  if (GameObject* starter = starterPlayer.get())
    if (PlayerPosition* kickOff = starter->GetComponent<PlayerPosition>()) kickOff->SetEnabled(true);
}

void PGTController::StartPlay() {}

}  // namespace tl
