// Drives one of the computer's midfielders ("AIMidfiielder") while a throw-in is pending, in place
// of his AI_MidfielderScript (which switches this on and itself off). player1 throws the computer's
// throw-ins to a random team-mate 0.56 s after he takes the ball; the others stand on fixed spots.
// Callbacks: Start, Update. Reads and clears the throw-in flags, reads foulPosition.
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

class OpponentFoulHandler : public Behaviour {
 public:
  // Wall objects of the scene, activated when the throw-in is over; nothing here deactivates them.
  Ref<Transform> foulWall1;
  Ref<Transform> foulWall2;
  Ref<BallScript> ballScript;
  std::vector<Ref<Transform>> players;    // every "AIMidfiielder" when this one started, in scene order
  Ref<Transform> LeftHand;                // this player's hand: the thrower holds the ball there
  Ref<AI_MidfielderScript> playerScript;  // this object's normal behaviour
  // The first four of `players`; player1 throws.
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
  bool throwing = false;  // a throw is under way

  // The throw: turns to a random one of player2..player4, 0.56 s, then the ball flies where the
  // thrower faces. Ends at once while a throw is already under way.
  Routine PassTheBall();

  void Start() override;
  void Update() override;
};

}  // namespace tl
