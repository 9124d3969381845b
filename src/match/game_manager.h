// The match record: the one GameManager shared by every behaviour of the game, made on the first
// SharedObject() call and kept for the whole run of the app, so its fields carry over scene loads.
// No callbacks; behaviours read and write its public fields directly. Only a fresh run of the app
// (StaticState::ResetAll) drops it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/maths.h"
#include "platform/object.h"
#include "platform/texture.h"

namespace tl {

class GameManager : public Object {
 public:
  // The single record; made with its first-use values (those below) when none exists yet. Never
  // none. A new record has play live, isTimeActive set and the first half to play.
  static GameManager& SharedObject();

  bool ShowHalfTimeDialog = false;  // first half over, half-time dialog up
  bool ShowMatchEndDialog = false;  // second half over, full-time dialog up
  int32_t GameTime = 0;             // game seconds of the current half; the half ends past 2700

 private:
  static std::shared_ptr<GameManager> sharedObject;
  friend struct GameManagerReset;

 public:
  std::string playerTeamName = "PlayerTeam";
  std::string playerTeamShortName = "PTM";  // first three letters of playerTeamName, upper case
  TexturePtr cloth;                         // kit of the user's team
  TexturePtr opcloth;                       // kit of the computer's team
  std::string opponentTeamName = "OpponentTeam";
  std::string opponentTeamShortName = "OTM";
  TexturePtr playerTeamFlag;
  TexturePtr opponentTeamFlag;
  TexturePtr playerTeamTexture;    // image of the user's team name
  TexturePtr opponentTeamTexture;  // image of the computer's team name
  TexturePtr playerTeamHDTexture;
  TexturePtr opponentTeamHDTexture;
  int32_t playerTeamGoals = 0;
  int32_t opponentTeamGoals = 0;
  bool IsGameReady = true;             // play is live
  bool isTimeActive = true;            // goalkeepers and goal-kick takers may act
  bool IsFirstHalf = true;             // the half being played is the first
  bool OpponentMadeFoul = false;       // throw-in for the user's team at foulPosition
  bool PlayerMadeFoul = false;         // throw-in for the computer's team at foulPosition
  bool OpponentGotCornerKick = false;  // corner for the computer's team at foulPosition
  bool PlayerGotCornerKick = false;    // corner for the user's team at foulPosition
  bool PlayerMissedGoal = false;       // set only, never cleared
  bool OpponentMissedGoal = false;     // set only, never cleared
  Vector3 foulPosition{0.0f};          // world units
  bool isQuickMatch = false;           // false: an International Cup match
  int32_t CurrentMatch = 0;            // cup: the opponent's team index of this match
};

// A throw-in or a corner, for either team, has been awarded and not yet taken: the set-piece
// handlers have the outfield players until it is over.
inline bool SetPiecePending(const GameManager& match) {
  return match.OpponentMadeFoul || match.PlayerMadeFoul || match.OpponentGotCornerKick ||
         match.PlayerGotCornerKick;
}

}  // namespace tl
