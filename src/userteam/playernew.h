// A variant of the user's field player with a sprint gauge: everything as Player (the frame, the
// movements, the buttons, the pass, shot and tackle) except its own class-wide freeze flag, which
// nothing sets, no pause or end-of-half gate on the stick and buttons, the gauge `sprintbar` and the
// badge `acb` shown while sprinting with the ball, and a plain chase of the ball. Callbacks: Start,
// Update, OnGUI (from Player). No scene ships it; set pieces find it as the object's Player.
#pragma once

#include "platform/object.h"
#include "userteam/player.h"

namespace tl {

class GameObject;

class Playernew : public Player {
 public:
  using PlayerType = ::tl::PlayerType;

  // This variant's own freeze; the match clock sets only Player::noControls.
  static bool noControls;

  Ref<GameObject> sprintbar;  // the sprint gauge, shrunk along its z while sprinting
  Ref<GameObject> acb;        // shown while the controllable player sprints with the ball

  void Start() override;

 protected:
  bool Frozen() const override { return noControls; }
  bool ControlsAllowed() const override { return true; }
  void AfterSprint(bool sprinted) override;
  void ChaseTheBall() override;
};

}  // namespace tl
