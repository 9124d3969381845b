// A player with no aim: before every frame it may put a finger down anywhere, move or lift one,
// tap one of the buttons the screen shows, or press and release a key, all drawn from a stream of
// bytes (a fuzzer's input, or a seeded generator). With `staysInMatch` it leaves alone what would
// take it out of the match (the back key, MAIN MENU, REPLAY), so that a match goes on to full time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/maths.h"

namespace tl {

class Engine;

class RandomToucher {
 public:
  using Bytes = std::function<uint8_t()>;  // the next byte of the stream
  RandomToucher(Engine& engine, Bytes next, bool staysInMatch);

  // Once before every engine frame.
  void BeforeFrame();
  int buttonsTapped() const { return buttonsTapped_; }

 private:
  Vector2 AnyPoint();
  bool OnALeavingButton(const Vector2& at) const;
  void Down(int finger, const Vector2& at);
  void Lift(int finger);
  // Centres, in touch pixels, of the buttons a finger would land on now.
  std::vector<Vector2> Buttons() const;

  static constexpr int kFingers = 5;
  Engine& engine_;
  Bytes next_;
  bool staysInMatch_;
  bool down_[kFingers] = {};
  Vector2 at_[kFingers] = {};
  int tapUp_ = -1;  // the finger of last frame's tap, lifted now
  int buttonsTapped_ = 0;
};

}  // namespace tl
