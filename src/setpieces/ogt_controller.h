// The goal volume in the computer's goal (+x): anything entering it is a goal for the user's team.
// On entry (OnTriggerEnter) the clock stops and the goal camera cuts in; the roar follows 0.2 s
// later (playSound), the count 1 s after that (Reset, with the user's celebration, the ball on the
// centre spot and the computer's kick-off due), and 7 s later StartPlay has the striker `ppp` kick
// off unless an end-of-half dialog is up. A goal that comes as the half ends still counts.
// Callbacks: Start, OnTriggerEnter; playSound, Reset and StartPlay by name. Writes isTimeActive,
// IsGameReady, playerTeamGoals and PlayerPosition::PlayerTurn.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class AI_Striker;
class BallScript;
class GameObject;

class OGTController : public Behaviour {
 public:
  OGTController();

  Ref<GameObject> Golie;  // this goal's keeper; the goal itself does not need him
  Ref<BallScript> ballScript;
  float camDistance = 60.0f;       // kept for the scene; nothing reads it
  Ref<GameObject> opactcam;        // the close goal camera, inactive during play
  Ref<AI_Striker> ppp;             // the striker who takes the computer's kick-off
  Ref<GameObject> halfTimeDialog;  // while either dialog is up the computer does not kick off
  Ref<GameObject> matchCompleteDialog;
  float lastTriggerTime = 0.0f;  // engine seconds when a goal was last counted here

  void playSound();
  // The counting step, 1.2 s after an entry; dropped within 1 s of the last counted goal.
  void Reset();
  void StartPlay();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tl
