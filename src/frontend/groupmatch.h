// The groups screen's banners: both large bottom banners come down when it starts. Callback: Start.
// No match fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class groupmatch : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tl
