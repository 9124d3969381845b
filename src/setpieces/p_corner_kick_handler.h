// Drives one of the user's outfield players while a corner is pending, in place of his Player
// (which switches this on and itself off). player1 takes the user's corner: he walks round the ball
// with the stick and kicks on the pass button; the others stand on fixed spots. Callbacks: Start,
// Update, OnGUI. Reads and clears the corner flags, reads foulPosition and Player::noControls, sets
// IsGameReady after the kick.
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

class PCornerKickHandler : public Behaviour {
 public:
  TexturePtr passButton;
  TexturePtr passButtonSel;        // shown while the button is held
  bool passButtonPressed = false;  // a touch has been on the button and not yet lifted
  Rect passButtonRect;             // GUI pixels (origin top left), computed at start
  Ref<BallScript> ballScript;
  std::vector<Ref<Transform>> players;  // every "Player" when this one started, in scene order
  Ref<Player> playerScript;             // this object's normal behaviour
  // The first four of `players`; player1 takes the corner. Every handler of the team builds the
  // same list, so they all agree on who is who.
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

  // The kick: 0.95 s of run-up, then the ball goes where the taker faces, lifted 20 degrees.
  Routine PassTheBall();

  void Start() override;
  void Update() override;
  void OnGUI() override;
};

}  // namespace tl
