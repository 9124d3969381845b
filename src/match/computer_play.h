// How the computer plays at each difficulty: the numbers its outfield players and its keeper play
// by. Normal holds the game's own numbers, exactly; Easy and Hard change only how well the computer
// plays (how quickly it turns and presses, how far its tackle and its keeper reach, where and how
// hard it shoots), never a rule of the game. Read by the computer's players and keeper when they start.
#pragma once

#include "match/game_options.h"

namespace tl {

struct ComputerPlay {
  // Outfield players.
  float turnInterval = 0.3f;     // seconds between two turns of a running player: his reaction
  float tackleCooldown = 5.0f;   // seconds a tackle attempt holds back the tackler's next pass
  float pressFactor = 1.0f;      // times the press phase of the chase cycle ...
  float restFactor = 1.0f;       // ... and times its rest phase
  float shadowFactor = 1.0f;     // times the distance a held ball is shadowed from while resting
  float tackleRange = 0.5f;      // units: a held ball this near is tackled for
  float shotAimOffset = 0.0f;    // units from the goal's middle a shot is aimed at, to a random side
  float shotPowerFactor = 1.0f;  // times the impulse of a shot
  // The computer's keeper.
  float keeperShotDistance = 5.0f;  // units: a kicked ball this near is a shot he dives for
  float keeperCatchReach = 2.5f;    // units
  float keeperDiveSpeed = 2.0f;     // units per second sideways in a dive
};

// The table of one level.
const ComputerPlay& ComputerPlayFor(Difficulty level);
// The table of the difficulty of the match under way.
const ComputerPlay& CurrentComputerPlay();

}  // namespace tl
