#include "match/game_manager.h"

#include "platform/static_state.h"

namespace tl {

std::shared_ptr<GameManager> GameManager::sharedObject;

// A fresh run of the app starts without a record; the next SharedObject() makes a new one.
struct GameManagerReset {
  static void Drop() { GameManager::sharedObject.reset(); }
};
static const StaticReset kReset([] { GameManagerReset::Drop(); });

GameManager& GameManager::SharedObject() {
  if (!sharedObject) sharedObject = std::make_shared<GameManager>();
  return *sharedObject;
}

// The order is the record's own: the first block, then the per-match block written again over it
// (goal counts, play live, first half, no throw-in, no spot).
GameManager::GameManager() {
  playerTeamName = "PlayerTeam";
  playerTeamShortName = "PTM";
  opponentTeamName = "OpponentTeam";
  opponentTeamShortName = "OTM";
  IsGameReady = true;
  isTimeActive = true;
  IsFirstHalf = true;
  foulPosition = Vector3(0.0f);

  playerTeamGoals = 0;
  opponentTeamGoals = 0;
  IsGameReady = true;
  IsFirstHalf = true;
  OpponentMadeFoul = false;
  PlayerMadeFoul = false;
  foulPosition = Vector3(0.0f);
}

}  // namespace tl
