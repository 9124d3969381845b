// Takes the two large bottom banners down when its control calls half(). No callbacks, no match
// fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class halfadd : public Behaviour {
 public:
  halfadd();

  void half();
};

}  // namespace tl
