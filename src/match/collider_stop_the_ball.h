// On the boards around the pitch: a ball that hits them stops dead instead of bouncing back into
// play. Callback: OnCollisionEnter. No match fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class ColliderStopTheBall : public Behaviour {
 public:
  void OnCollisionEnter(Collision& collision) override;
};

}  // namespace tl
