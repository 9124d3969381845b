// Immediate-mode GUI: drawing and buttons in pixels from the top left, one pass per frame, each pass
// producing a display list. (Being built out.)
#pragma once

namespace tl {

class Engine;

class Gui {
 public:
  explicit Gui(Engine& engine) : engine_(engine) {}
  void BeginPass() { (void)engine_; }
  void EndPass() {}

 private:
  Engine& engine_;
};

}  // namespace tl
