// The user's kick-off taker. At the start he stands on the kick-off spot (the user kicks off) or on
// the standby spot; while the user has the kick-off and he stands at the ball, a kick-off button
// is drawn (OnGUI) whose press plays the kick-off pass and makes play live. Callbacks: Start, OnGUI;
// gr by name. Reads PauseController::isPaused and IsGameReady; sets isTimeActive and IsGameReady.
#pragma once

#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "userteam/touch_layout.h"

namespace tl {

class GameObject;

class PlayerPosition : public Behaviour {
 public:
  PlayerPosition();

  GuiStyle passButtonStyle;  // the kick-off button's look
  // The user's team kicks off next. True when the class is first used.
  static bool PlayerTurn;
  Ref<Transform> InitialPositonTransform;    // the taker's kick-off spot
  Ref<Transform> SecondaryPositonTransform;  // his standby spot while the computer kicks off

 private:
  Vector3 InitialPosition{0.0f};  // the two spots, read at the start
  Vector3 SecondaryPosition{0.0f};

 public:
  Ref<Transform> passingPlayer;  // the team-mate who receives the kick-off pass
  Vector3 dir{0.0f};             // kept for the scene; nothing uses it

 private:
  Ref<GameObject> ball;
  TouchLayout layout_;  // the player's controls, read when the match starts

 public:
  // The kick-off pass: "pase", 0.3 s, the push of 1200 towards the receiver, the whistle, and
  // play live 0.25 s later. Each press of the button starts one.
  Routine initialPass();
  // Play is live; run by name 0.25 s after the kick-off pass.
  void gr();
  // A length given for a screen 640 pixels high, in pixels of this screen.
  float GetValue(float value) const;
  // Where the kick-off button is drawn, in GUI pixels (the pass button's place).
  Rect KickOffButtonRect() const;

  void Start() override;
  void OnGUI() override;
};

}  // namespace tl
