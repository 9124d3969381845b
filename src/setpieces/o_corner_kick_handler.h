// Drives one of the computer's midfielders ("AIMidfiielder") while a corner is pending, in place of
// his AI_MidfielderScript (which switches this on and itself off). player1 takes the computer's
// corner at once towards a random team-mate; the others stand on fixed spots. Callbacks: Start,
// Update. Reads and clears the corner flags, reads foulPosition; leaves IsGameReady as it is.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tl {

class AI_MidfielderScript;
class BallScript;
class GameObject;
class Transform;

class OCornerKickHandler : public Behaviour {
 public:
  Ref<BallScript> ballScript;
  std::vector<Ref<Transform>> players;    // every "AIMidfiielder" when this one started, in scene order
  Ref<AI_MidfielderScript> playerScript;  // this object's normal behaviour
  // The first four of `players`; player1 takes the corner.
  Ref<Transform> player1;
  Ref<Transform> player2;
  Ref<Transform> player3;
  Ref<Transform> player4;
  // Set in the scene; the handler places the players by its own table instead.
  Vector3 position1{0.0f};
  Vector3 position2{0.0f};
  Vector3 position3{0.0f};
  Vector3 position4{0.0f};
  Ref<GameObject> FootBall;
  bool throwing = false;  // the taker has started his kick
  Ref<GameObject> mCam;   // the match camera, off while the taker lines up
  Ref<GameObject> sCam;   // the set-piece camera, its FollowCamera trailing the taker

  // The kick: turns to a random one of player2..player4, 0.95 s of run-up, then the ball goes
  // where the taker faces, lifted 20 degrees.
  Routine PassTheBall();

  void Start() override;
  void Update() override;
};

}  // namespace tl
