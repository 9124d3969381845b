#include "match/opponent_position.h"

#include "ai/ai_striker.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "platform/game_object.h"

namespace tl {

namespace {
constexpr float kOnTheSpot = 1.0f;     // units from his kick-off spot the striker must be within
constexpr float kKickOffDelay = 1.0f;  // seconds between arriving and the pass
constexpr const char* kStartGame = "strtGme";
}  // namespace

OpponentPosition::OpponentPosition() {
  RegisterInvocable(kStartGame, [this] { strtGme(); });
}

void OpponentPosition::Start() {
  playerScript =
      InitialPositonTransform ? InitialPositonTransform->gameObject().GetComponent<AI_Striker>() : nullptr;
  if (InitialPositonTransform) InitialPosition = InitialPositonTransform->position();
  if (SecondaryPositonTransform) SecondaryPosition = SecondaryPositonTransform->position();
}

void OpponentPosition::FixedUpdate() {
  // The striker's home: his formation spot while the user kicks off, his kick-off spot otherwise.
  // While play stands the computer's players walk home, so this is where he goes.
  if (AI_Striker* striker = playerScript.get()) {
    if (PlayerPosition::PlayerTurn)
      striker->InitialPosition = InitialPosition;
    else if (SecondaryPositonTransform)
      striker->InitialPosition = SecondaryPositonTransform->position();
  }

  // The computer kicks off once its taker stands on his spot, once per scene.
  if (!PlayerPosition::PlayerTurn && Distance(transform().position(), SecondaryPosition) < kOnTheSpot &&
      !initialpass) {
    initialpass = true;
    Invoke(kStartGame, kKickOffDelay);
  }
}

void OpponentPosition::strtGme() {
  if (AI_Striker* striker = playerScript.get()) striker->MakeAPassMethod();
  GameManager& match = GameManager::SharedObject();
  match.isTimeActive = true;
  match.IsGameReady = true;
}

}  // namespace tl
