// A crowd figure that keeps cheering: each frame (Update), once its clip has stopped, it draws one
// of the six crowd clips at random (the same one may come again) and plays it. It does not react
// to goals. No match fields.
#pragma once

#include <string>

#include "match/scene_contract.h"
#include "platform/behaviour.h"

namespace tl {

class AudienceScript : public Behaviour {
 public:
  std::string currentAnimation = contract::clips::kCrowdIdle;  // the clip playing now

  void Update() override;
};

}  // namespace tl
