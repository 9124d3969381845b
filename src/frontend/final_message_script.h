// The final screen of a cup: closes the cup in the store and shows the stored message, red for a
// cup lost ("Sorry..."), green for a cup won. Callback: Start. No match fields.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace tl {

// Whether the final screen's message tells of a cup lost: it begins "Sorry".
bool IsCupLostMessage(const std::string& message);

class FinalMessageScript : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tl
