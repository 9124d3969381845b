// The screen: its size in pixels and the retained images and texts on it. (Being built out.)
#pragma once

namespace tl {

class Engine;

class Screen {
 public:
  Screen(Engine& engine, int width, int height) : engine_(engine), width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Frame phase: turns this frame's touches into pointer events on screen elements.
  void DispatchPointerEvents() { (void)engine_; }

 private:
  Engine& engine_;
  int width_;
  int height_;
};

}  // namespace tl
