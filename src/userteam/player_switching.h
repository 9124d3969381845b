// Who of the user's players is controllable under the switching option, and who he would get next
// (the small marker). Nearest is the players' own rule, which each of them works out afresh; Assisted
// and Manual need one choice kept from frame to frame, made here once a frame for the whole team
// by whichever player asks first. Class-wide, like the players' freeze flag; dropped by a fresh run.
#pragma once

#include <cstdint>
#include <vector>

#include "match/game_options.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class BallScript;

class PlayerSwitching {
 public:
  static constexpr float kHoldSeconds = 0.5f;  // an assisted choice stands at least this long

  // Makes this frame's choice unless it has been made: `players` are the user's outfield players,
  // `now` engine seconds, `frame` the engine's frame count.
  static void Update(const std::vector<Ref<Transform>>& players, const BallScript& ball, Switching mode,
                     float now, int64_t frame);
  // The controllable player of the team (the ball's owner when he is ours); none before the first
  // choice or when every chosen player has gone.
  static Transform* chosen() { return chosen_.get(); }
  // The team-mate the player would get next: the nearest to the ball other than the chosen one,
  // or while the computer has the ball under Assisted the next best placed. None with one player.
  static Transform* next() { return next_.get(); }
  // The SWITCH button: control goes to the next player at once.
  static void SwitchToNext(float now);
  // How many times SWITCH has handed control over in this run of the app, for the tests.
  static int switchesByButton() { return switchesByButton_; }

  // How well `player` stands between the ball and the user's goal: the smaller the better (units).
  static float Placement(const Vector3& player, const Vector3& ball);

 private:
  static Ref<Transform> chosen_;
  static Ref<Transform> next_;
  static float chosenAt_;  // engine seconds
  static int64_t frame_;   // the frame whose choice this is
  static int switchesByButton_;
  friend struct PlayerSwitchingReset;
};

}  // namespace tl
