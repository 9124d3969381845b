// What the three guarding behaviours of a goalkeeper share: the fields, the catch into the "Hand"
// and the guarding step of every frame (Update), shaped by the rules of the keeper's end. Each
// keeper object carries a guarding and a kick-out behaviour, exactly one of them enabled. Reads
// isTimeActive and the set-piece flags; clears IsGameReady while the keeper holds the ball.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class BallScript;
class GameObject;

// Where the keepers of the two ends differ. Lines are given for the keeper's own end: a ball
// "beyond" a line lies between that line and his goal.
struct KeeperRules {
  float goalSide = -1.0f;  // -1 guards the -x goal, +1 the +x goal
  // Which way the ball's side offset is read. The dive and guard-step table is written for a keeper
  // who faces +x, whose right is -z: a ball at larger z is on his left. The keeper at the +x end
  // faces -x, so the same ball is on his right; reading the offset the other way makes him dive and
  // step towards the ball instead of away from it.
  float sideSign = 1.0f;
  // The rest of the step waits while the user's corner or any throw-in is on.
  bool idleDuringSetPieces = false;
  bool shotNeedsKick = true;   // only a kicked ball counts as a shot
  float shotDistance = 10.0f;  // units
  // The four dives in the order they are tested: low left, high left, low right, high right.
  bool dives[4] = {true, true, true, true};
  float diveOffsets[4] = {0.25f, 0.35f, 0.25f, 0.35f};  // units of |dz| a dive needs
  float diveSpeeds[4] = {-5.0f, -8.0f, 5.0f, 8.0f};     // units per second along his right
  float shotCatchReach = 0.79f;                         // units
  float frontalCatchReach = 2.5f;                       // units, after the frontal save
  bool shotCatchWaitsForHold = true;                    // catch only 2 s after the last one
  float areaLine = 40.0f;                               // |x| beyond which his area starts
  // While the clock stands: nothing at all in the area (false: come out and save anyway).
  bool areaWaitsForClock = true;
  bool idleWhileClockStopped = false;  // play "reposo" then
  bool comeOutWithinPosts = true;      // only come out for a ball with |z| < 16
  bool frontalSaveOnlyWhenClose = true;
  bool frontalCatchWaitsForHold = true;  // catch after the save only 2 s after the last one
  bool logsFrontalCatch = true;          // that catch writes the debug line "case333333"
  float pickUpLine = 43.0f;              // |x| beyond which a held ball is picked up
  float guardLine = 34.0f;               // |x| beyond which he steps across his goal mouth
};

class KeeperGuard : public Behaviour {
 public:
  // The hand object, tagged "Hand": a caught ball is owned by it and sits in it.
  Ref<Transform> LeftHand;
  Ref<GameObject> FootBall;  // the ball, found by its tag at the start
  Ref<BallScript> ballScript;
  // The frontal save was started and nothing has reset it since; cleared by the pick-up.
  bool anim = false;
  bool playStandAnimation = false;  // set at every catch, cleared when the pick-up clip starts
  Vector3 InitialPosition{0.0f};
  Quaternion InitialRotation = Identity();
  // Engine seconds of the last catch (the start time at first), despite the name.
  float timeSinceCaught = 0.0f;

  // The ball is in this keeper's hand.
  bool HoldsTheBall() const;
  // Stamps the catch time and asks the ball to go into the hand; the ball may refuse.
  void Catch();

  // The rules he guards by, for the tests.
  const KeeperRules& GetRules() const { return rules_; }

  void Start() override;
  void Update() override;

 protected:
  explicit KeeperGuard(const KeeperRules& rules) : rules_(rules) {}
  // The hold is over: the ball has been let go; switch this keeper to his kick-out.
  virtual void HandOverToKick() = 0;
  // Clears the flags of a pick-up (the order differs between variants, not the result).
  virtual void ClearPickUpFlags();

  // Starts `clip` unless it is playing; Play stops the other clips.
  void StartClip(const char* clip);
  bool IsPlaying(const char* clip) const;
  // Along his own right at `speed` units per second (negative: to his left).
  void MoveSideways(float speed);
  // The rules he guards by; a variant may change its numbers before the keeper starts.
  KeeperRules& rules() { return rules_; }

 private:
  // The guarding part of the frame: the goal kick after a hold, the dive at a shot, coming out for
  // a loose ball in his area, and standing guard otherwise. False when the frame ends at once (no
  // height clamp).
  bool Guard();
  void FaceAndRunAt(const Vector3& ball);

  KeeperRules rules_;
};

}  // namespace tl
