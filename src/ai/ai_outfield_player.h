// What the computer's three outfield roles have in common: their fields, start-up (Start), the
// queries, the per-frame decision loop (Update) and the steering step. Each role hands in its own
// column of rules (AiRole) and its own pass and shot routines. Reads IsGameReady and the throw-in and
// corner flags of the match record; takes and tackles the ball through the BallScript.
#pragma once

#include <array>
#include <initializer_list>
#include <limits>
#include <vector>

#include "match/computer_play.h"
#include "match/scene_contract.h"
#include "platform/behaviour.h"
#include "platform/standing_memo.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class Animation;
class BallScript;
class GameObject;

// One role's column of the game's rule tables. Every cell where the roles differ is a field of its
// own, so that sharing the code never merges two roles' rules.
struct AiRole {
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  // A formation slot: its class-wide "still free" flag and the offsets it gives. The defender has
  // three slots; its fourth entry has no flag.
  struct Slot {
    bool* available = nullptr;
    int zOffset = 0;
    int xOffset = 0;
  };
  // Who the controllable player chases besides a free ball.
  enum class ChaseHeld {
    OtherSideWhileReady,  // a ball held by another object name, while play is live
    AnyHolderWithinReach  // a ball held by anyone within `chaseReach` (the defender)
  };
  // How a support run or a chase chooses between "corriendo" and "reposo".
  enum class RunClips {
    SparingTackleAndShot,  // "corriendo" only when none of "corriendo", "tiro", "entrada" plays
    EveryFrame             // "corriendo" while running, else "reposo", every frame
  };

  const char* tag = "";  // the role's tag, and so its role list
  std::array<Slot, 4> slots{};

  // Decision loop.
  float chaseNearDistance = 5.0f;  // units: while waitForPass runs, the chase opens only this near
  ChaseHeld chaseHeld = ChaseHeld::OtherSideWhileReady;
  float chaseReach = 0.0f;             // units, for ChaseHeld::AnyHolderWithinReach
  bool supportNeedsReady = true;       // the support run waits for live play
  bool carryNeedsReady = true;         // the carry towards goal waits for live play
  bool logsPassClock = false;          // "time: " line while holding the ball
  bool passNeedsReady = true;          // the pass waits for live play
  float shotLine = -38.0f;             // units: the carrier shoots once its own x is below this
  bool shotNeedsReady = true;          // the shot waits for live play
  bool shotWhenPassClockDone = false;  // also shoots once timeToPass is below 0 (the defender)

  // Movements.
  bool tackleClipStopsRuns = true;  // "entrada" on itself stops every run
  RunClips runClips = RunClips::SparingTackleAndShot;
  float supportLow = -30.0f;  // the support run follows the ball while supportLow < ball x < supportHigh
  float supportHigh = 30.0f;
  bool supportMirrorsOffset = true;         // xOffset flips with the side that holds the ball
  float supportSpeedFactor = 0.7f;          // of moveSpeed
  bool homeKeepsItsHeight = false;          // while not ready the support run heads for home at home's height
  float chaseLow = -contract::kHalfLength;  // the chase follows the ball while chaseLow < ball x < chaseHigh
  float chaseHigh = 0.0f;
  float restSeconds = 3.0f;   // press cycle: the rest phase ends once its clock passes this
  float pressSeconds = 4.0f;  // ... and the press phase once its clock passes this
  float restOffset = 10.0f;   // units on the side of the computer's goal a held ball is shadowed from
  bool chaseGuardsZeroDirection = false;
  bool quickensBackSteps = false;  // the chase sets the speed of "pasos_atras" to 2
  bool carryTurnsLevel = true;     // the carry turns about the vertical axis only
};

class AiOutfieldPlayer : public Behaviour {
 public:
  // The goal this player attacks, set in the scene.
  Ref<GameObject> goal;

  // Whether the player ran during this frame; false at the start of every frame's loop.
  bool isMoving = false;

  // The ball's owner is this player's object.
  bool HasTheBall() const;
  // The ball has an owner whose object name is this player's object name (the side, by name).
  bool TeamHasTheBall() const;
  // The player of this role that goes for the ball: the holder, else the walk over the role list
  // in which a member replaces the candidate unless it is at least 1 unit farther from the ball.
  // Every member computes the same answer, so one player per role is controllable.
  Transform* ControllablePlayer() const;
  // A user outfield player is closer than 2 units.
  bool OpponentNearBy() const;
  // For one second the player chases only a near ball and makes no support run.
  void WaitForPass();

  // The support run, the chase and the carry towards the goal.
  void MoveForward();
  void MoveTowardsTheBall();
  void MoveForGoal();
  // The pass to a team-mate and the shot at `goal`; each waits 0.3 s before the kick. Hand them to
  // StartCoroutine; several may be pending at once.
  virtual Routine MakeAPass() = 0;
  virtual Routine KickTheBall() = 0;

  void Start() override;
  void Update() override;

  // Read-only views of the private state, for the tests and the virtual user.
  int GetZOffset() const { return zOffset; }
  int GetXOffset() const { return xOffset; }
  int GetMoveSpeed() const { return moveSpeed; }
  Vector3 GetInitialPosition() const { return InitialPosition; }
  Vector3 GetTargetPosition() const { return targetPosition; }
  float GetProgress() const { return progress; }
  float GetTimeToPass() const { return timeToPass; }
  float GetWaitForPass() const { return waitForPass; }
  float GetAttackTime() const { return AttackTime; }
  bool GetAttack() const { return Attack; }
  const std::vector<Ref<Transform>>& GetOpponents() const { return opponents; }

 protected:
  // `roleList` is the role's own list (strikers, midfielders or defenders); it is only stored here
  // and filled at start-up, after the derived class has made it.
  AiOutfieldPlayer(const AiRole& role, std::vector<Ref<Transform>>& roleList);

  // The whole frame while a throw-in or corner is pending: stand, face the ball, play "reposo".
  virtual void PauseForSetPiece();

  // The team-mate of `lists` that stands farthest ahead along this player's facing, better than 1
  // unit behind; the earlier in list order on a tie; none when nobody qualifies.
  Transform* ChoosePassTarget(std::initializer_list<const std::vector<Ref<Transform>>*> lists) const;
  // The kick in three moves: free the ball (marked kicked for a shot), turn it to this player's
  // facing with its pitch lowered by `liftDegrees`, push it along its forward axis.
  void ReleaseBall(bool markKicked);
  void AimAndPush(float liftDegrees, float impulse);
  // A shot's impulse as this match's difficulty has it.
  float ShotImpulse(float impulse) const;
  // Degrees a pass is lifted by (progress, which the computer never raises).
  float PassLift() const;
  // Turns level towards `target` (a pure turn about the vertical axis).
  void FaceLevel(const Vector3& target);
  void PlayKickSound();

  bool IsControllable() const { return ControllablePlayer() == &transform(); }
  bool IsPlaying(const char* clip) const;
  // Starts `clip`, stopping the others, unless it already plays.
  void PlayClip(const char* clip);
  bool GameReady() const;

  std::vector<Ref<Transform>> opponents;  // the user's outfield players
  int moveSpeed = 5;                      // units per second before a behaviour's speed factor
  bool FirstHalf = true;                  // kept for the scene; nothing depends on it
  Vector3 InitialPosition{0.0f};          // home
  Vector3 targetPosition{0.0f};           // where the current movement leads
  Ref<GameObject> FootBall;
  Ref<BallScript> FootBallScript;
  int zOffset = 0;  // formation slot offsets of the support run, 0 without a slot
  int xOffset = 0;
  float progress = 0;     // lift of a pass, 25 degrees per unit; the computer never raises it
  float timeToPass = 0;   // seconds; 5 at every tackle attempt, a pass needs it below 0
  float waitForPass = 0;  // seconds; while above 0 only a near ball is chased, no support run
  float lastTime = 0;     // game seconds of the last throttled turn
  float AttackTime = 0;   // seconds, the clock of the press cycle
  bool Attack = false;    // the press cycle is in its press phase

 private:
  void TakeFormationSlot();
  // The look rotation along the normalised direction to `target`; with the guard a direction too
  // short to have one keeps the current rotation.
  Quaternion LookAlong(const Vector3& target, bool guardZeroDirection) const;
  // Turns towards `look` by the frame's fraction; throttled, at most once per 0.3 s of game time.
  void Turn(const Quaternion& look, bool throttled);
  void RunAlongFacing(float speedFactor);
  // Arrived: stands and turns level towards the ball.
  void FaceBallLevel();
  bool StoppedByTackle() const;
  void PlayRunClips();

  const AiRole& role_;
  const ComputerPlay* play_ = &ComputerPlayFor(Difficulty::Normal);
  std::vector<Ref<Transform>>& roleList_;
  mutable StandingMemo<Transform*> controlMemo_;  // the controllable member, while nobody moves
};

}  // namespace tl
