// How the ball learns that the player carrying it is running, so that it rolls at his feet.
// The ball lives in match/ and must not know the classes of userteam/ or ai/; the two behaviours
// whose owners roll the ball (the user's `Player` and the computer's `AI_DefenderScript`) also
// derive from this and answer with their own `isMoving`. Nothing else should implement it.
#pragma once

namespace tl {

class MovingFlag {
 public:
  // The carrier runs this frame (his `isMoving`).
  virtual bool isMovingNow() const = 0;

 protected:
  ~MovingFlag() = default;
};

}  // namespace tl
