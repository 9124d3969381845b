// Sound clips, sources and the listener; a backend does the mixing. (Being built out.)
#pragma once

namespace tl {

class AudioSystem {
 public:
  // Frame phase: hands what started and stopped this frame to the backend.
  void Update() {}
};

}  // namespace tl
