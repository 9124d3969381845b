// The length and wrap mode of every animation clip the game's figures play, in one table, and the
// helpers that give each kind of figure its clips. Lengths are seconds at speed 1; the behaviours
// time their own waits (a pass after 0.3 s, a corner after 0.95 s), the clips only have to cover them.
#pragma once

#include <vector>

#include "platform/animation.h"

namespace tl {

enum class FigureKind {
  Outfield,     // both teams' outfield players
  Defender,     // the computer's defenders: outfield clips and the backward steps
  Goalkeeper,   // both keepers, with the goal kick's run-up
  Celebration,  // the two figures of the goal celebration
  Crowd,        // the animated supporters
};

struct ClipLength {
  const char* name;
  float seconds;
  WrapMode wrap;
  FigureKind kind;  // the kind of figure that needs it (Outfield clips also serve defenders)
};

const std::vector<ClipLength>& ClipLengths();
// The length of a clip of the table; 0 for a name it does not hold.
float ClipSeconds(const char* name);
// Adds every clip of that kind of figure to its animation player.
void AddClips(Animation& animation, FigureKind kind);

}  // namespace tl
