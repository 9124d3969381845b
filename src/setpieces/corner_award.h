// The end-line award shared by both end-line triggers: a corner for one side or a goal kick for the
// keeper at that end, decided by who touched the ball last, and the ball stopped on the corner spot.
#pragma once

namespace tl {

class Behaviour;
class BallScript;

// Which end line the ball crossed.
enum class EndLine {
  Users,      // -x, in front of the user's goal: PCornerTriggerController
  Computers,  // +x, in front of the computer's goal: OCornerTriggerController
};

// `guard` and `kick` are the keeper's guarding and kick-out behaviours at that end (either may be
// none when the scene has no keeper there; the flags are written all the same).
void AwardEndLine(EndLine line, BallScript& ball, Behaviour* guard, Behaviour* kick);

}  // namespace tl
