// Drives one of the user's outfield players while a throw-in is pending, in place of his Player
// (which switches this on and itself off). player1 throws the user's throw-ins: ball in his
// LeftHand, aimed with the stick, thrown on the pass button or by itself after 5 s; the others stand
// on fixed spots. Callbacks: Start, Update, OnGUI. Reads and clears the throw-in flags, reads
// foulPosition and Player::noControls.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/rect.h"
#include "platform/routine.h"
#include "platform/texture.h"

namespace tl {

class BallScript;
class GameObject;
class Player;
class Transform;

class PlayerFoulHandler : public Behaviour {
 public:
  // Wall objects of the scene, activated when the throw-in is over; nothing here deactivates them.
  Ref<Transform> foulWall1;
  Ref<Transform> foulWall2;
  TexturePtr passButton;
  TexturePtr passButtonSel;        // shown while the button is held
  bool passButtonPressed = false;  // a touch has been on the button and not yet lifted
  Rect passButtonRect;             // GUI pixels (origin top left), computed at start
  Ref<BallScript> ballScript;
  std::vector<Ref<Transform>> players;  // every "Player" when this one started, in scene order
  Ref<Transform> LeftHand;              // this player's hand: the thrower holds the ball there
  Ref<Player> playerScript;             // this object's normal behaviour
  // The first four of `players`; player1 throws. Every handler of the team builds the same list,
  // so they all agree on who is who.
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
  float foulTime = 0.0f;  // seconds the thrower has waited since he took the ball

  // The throw: 0.56 s, then the ball flies where the thrower faces. Ends at once while a throw is
  // already under way.
  Routine PassTheBall();

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  // player1's frame of the user's throw-in: the ball in his hand, the wait, the aim, the button.
  void Throw();
};

}  // namespace tl
