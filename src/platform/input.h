// Touches, the back key and named keys for the current frame. (Being built out.)
#pragma once

namespace tl {

class Input {
 public:
  // Frame phase: what was injected or read since the last frame becomes this frame's input.
  void BeginFrame() {}
};

}  // namespace tl
