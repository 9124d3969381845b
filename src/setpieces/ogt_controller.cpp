// A goal for the user's team, told in seconds from the moment something enters the computer's
// goal. Each step after the entry is a delayed call by name (Invoke) on this object:
//
//   0    entry (OnTriggerEnter)  the clock stops, play halts and the goal camera cuts in;
//                                playSound is due 0.2 s on
//   0.2  roar (playSound)        the crowd's roar; Reset is due 1 s on
//   1.2  count (Reset)           dropped unless more than 1 s has passed since the last goal
//                                counted here; else the goal camera goes off, the user's
//                                celebration runs from 1.2 s to 3.7 s, the goal is counted, the ball
//                                goes back to the centre spot and the computer is to kick off;
//                                StartPlay is due 7 s on
//   8.2  kick-off (StartPlay)    the striker ppp passes off and the clock and play go on, unless
//                                the half-time or full-time dialog is up: then play stays stopped
#include "setpieces/ogt_controller.h"

#include "ai/ai_striker.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/haptics.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"
#include "setpieces/goal_celeberation_manager.h"

namespace tl {

namespace {
constexpr float kGoalCameraView = 30.0f;  // degrees of field of view
constexpr float kRoarDelay = 0.2f;        // seconds from the entry to the roar
constexpr float kCountDelay = 1.0f;       // seconds from the roar to the count
constexpr float kKickOffDelay = 7.0f;     // seconds from the count to the computer's kick-off
constexpr float kRecount = 1.0f;          // seconds that must pass between two counted goals
constexpr int kUserFigure = 0;            // the celebration figure of the user's goals
constexpr const char* kBallTag = contract::tags::kBall;
constexpr const char* kPlaySound = "playSound";
constexpr const char* kReset = "Reset";
constexpr const char* kStartPlay = "StartPlay";

bool Showing(const Ref<GameObject>& dialog) {
  const GameObject* d = dialog.get();
  return d != nullptr && d->activeInHierarchy();
}
}  // namespace

OGTController::OGTController() {
  RegisterInvocable(kPlaySound, [this] { playSound(); });
  RegisterInvocable(kReset, [this] { Reset(); });
  RegisterInvocable(kStartPlay, [this] { StartPlay(); });
}

void OGTController::Start() {
  GameObject* ball = scene().FindWithTag(kBallTag);
  ballScript = ball != nullptr ? ball->GetComponent<BallScript>() : nullptr;
}

void OGTController::OnTriggerEnter(Collider&) {
  GameManager& match = GameManager::SharedObject();
  match.isTimeActive = false;
  match.IsGameReady = false;
  if (GameObject* cam = opactcam.get()) {
    cam->SetActive(true);
    if (Camera* view = cam->GetComponent<Camera>()) view->fieldOfView = kGoalCameraView;
    // This frame is drawn from it, before it starts following.
    if (FollowCamera* follow = cam->GetComponent<FollowCamera>()) follow->SnapToTarget();
  }
  match.IsGameReady = false;
  Invoke(kPlaySound, kRoarDelay);
}

void OGTController::playSound() {
  GameManager& match = GameManager::SharedObject();
  match.IsGameReady = false;
  AudioManager::PlayOnGoalRoar();
  Invoke(kReset, kCountDelay);
}

void OGTController::Reset() {
  const float now = time().time;
  if (!(now - lastTriggerTime > kRecount)) return;  // the ball bounced back in: one goal
  GameManager& match = GameManager::SharedObject();

  match.IsGameReady = false;
  if (GameObject* cam = opactcam.get()) cam->SetActive(false);
  GoalCeleberationManager::PlayCeleberation(kUserFigure);
  if (BallScript* ball = ballScript.get()) ball->isKicked = false;
  lastTriggerTime = now;
  match.playerTeamGoals += 1;
  Haptics::Feel(Haptics::Pulse::Goal);
  PlayerPosition::PlayerTurn = false;
  if (BallScript* ball = ballScript.get()) ball->PlaceOnInitialPositon();
  Invoke(kStartPlay, kKickOffDelay);
}

void OGTController::StartPlay() {
  // The half ended while the celebration ran: the dialog is up and play stays stopped.
  if (Showing(halfTimeDialog) || Showing(matchCompleteDialog)) return;
  if (AI_Striker* striker = ppp.get()) striker->MakeAPassMethod();
  GameManager& match = GameManager::SharedObject();
  match.isTimeActive = true;
  match.IsGameReady = true;
}

}  // namespace tl
