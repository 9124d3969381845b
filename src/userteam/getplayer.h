// Keeps its own object under a chosen player (a marker or a shadow): every frame (Update) it takes
// the player's x and z and keeps its own height. Reads no match state.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class getplayer : public Behaviour {
 public:
  // The player to follow, set in the scene. None (or destroyed) leaves the object where it is.
  Ref<Transform> player;

  void Update() override;
};

}  // namespace tl
