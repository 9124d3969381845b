// The goal volume in the user's goal (-x): anything entering it is a goal for the computer's team.
// On entry (OnTriggerEnter) the clock stops, the goal camera cuts in and the crowd roars; 1 s later
// Reset counts the goal, shows the computer's celebration, puts the ball on the centre spot and
// gives the user the kick-off. A goal that comes as the half ends still counts. Callbacks: Start,
// OnTriggerEnter; Reset and StartPlay by name. Writes isTimeActive, IsGameReady, opponentTeamGoals
// and PlayerPosition::PlayerTurn.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class GameObject;

class PGTController : public Behaviour {
 public:
  PGTController();

  float lastTriggerTime = 0.0f;  // engine seconds when a goal was last counted here
  Ref<GameObject> Golie;         // this goal's keeper; the goal itself does not need him
  Ref<BallScript> ballScript;
  float camDistance = 60.0f;  // written to the log at every entry
  // The close goal camera (a camera and a follow camera), inactive during play.
  Ref<GameObject> actcamera;
  Ref<GameObject> starterPlayer;  // the user's kick-off taker, with his PlayerPosition

  // The counting step, 1 s after an entry; dropped within 5 s of the last counted goal.
  void Reset();
  // Nothing: the user's kick-off restarts play after this goal.
  void StartPlay();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tl
