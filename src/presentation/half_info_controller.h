// The half on the HUD: "1st" or "2nd" on its own screen text, every frame.
// Callbacks: Start (takes the match record), Update. Reads GameManager::IsFirstHalf.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class GameManager;

class HalfInfoController : public Behaviour {
 public:
  GameManager* manager = nullptr;  // the match record, taken when it starts; it lives for the whole run

  void Start() override;
  void Update() override;
};

}  // namespace tl
