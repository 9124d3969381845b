// The legacy animation player: named clips on an object. (Being built out.)
#pragma once

namespace tl {

class AnimationSystem {
 public:
  // Frame phase: every playing clip advances by `dt` seconds of game time.
  void Advance(float dt) { (void)dt; }
};

}  // namespace tl
