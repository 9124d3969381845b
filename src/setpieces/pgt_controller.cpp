#include "setpieces/pgt_controller.h"

#include <string>

#include "match/ball_script.h"
#include "match/game_manager.h"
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
    if (FollowCamera* follow = cam->GetComponent<FollowCamera>()) follow->distance = kGoalCameraDistance;
    if (Camera* view = cam->GetComponent<Camera>()) view->fieldOfView = kGoalCameraView;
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
  PlayerPosition::PlayerTurn = true;
  if (BallScript* ball = ballScript.get()) ball->PlaceOnInitialPositon();
  // The user's kick-off button and routine restart play from here.
  if (GameObject* starter = starterPlayer.get())
    if (PlayerPosition* kickOff = starter->GetComponent<PlayerPosition>()) kickOff->SetEnabled(true);
}

void PGTController::StartPlay() {}

}  // namespace tl
