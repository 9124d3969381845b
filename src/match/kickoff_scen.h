// The kick-off screen's banners: the two small top banners go up when it starts. Callback: Start.
// No match fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class KickoffScen : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tl
