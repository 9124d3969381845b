// A loading screen's banners: the large bottom-left one up and the large bottom-right one down.
// Callback: Start. No match fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class loading : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tl
