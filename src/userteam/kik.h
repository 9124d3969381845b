// A test shooter for the desktop build: while the key "k" is held it fires a shot of its own every
// frame (Update), along its own object's facing, wherever the ball is. Callbacks: Start, Update.
// Sets the ball's isKicked; reads no match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class GameObject;

class kik : public Behaviour {
 public:
  void Start() override;
  void Update() override;

  float GetProgress() const { return progress; }

 private:
  Routine Shoot();

  float progress = 0;  // shot power; raised to the least power by every shot, 0 after each kick
  Ref<GameObject> theBall;
  Ref<BallScript> theBallScript;
};

}  // namespace tl
