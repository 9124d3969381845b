// A field player of the user's team ("Player"). Every frame (Update) he works out whether he is the
// controllable player (the ball's owner, else the team-mate nearest the ball): if so the stick moves
// him and he reads the touches for sprint, pass, shoot and tackle, and draws those buttons (OnGUI);
// otherwise he makes a support run by role. Reads IsGameReady, IsFirstHalf and the throw-in and corner
// flags of the match record, InitGame's end-of-half flags, PauseController::isPaused and
// PlayerPosition::PlayerTurn; asks the ball for possession and hands over to the set-piece handlers.
#pragma once

#include <string>
#include <vector>

#include "match/moving_flag.h"
#include "platform/behaviour.h"
#include "platform/standing_memo.h"
#include "platform/object.h"
#include "platform/rect.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "userteam/player_type.h"
#include "userteam/touch_layout.h"

namespace tl {

class BallScript;
class GameObject;
class OtherDialoguesActive;

class Player : public Behaviour, public MovingFlag {
 public:
  using PlayerType = ::tl::PlayerType;

  Player();

  // Freezes every player driven by Player in "reposo": set by the match clock when a half ends and
  // cleared when the match scene starts. The set-piece handlers read it too.
  static bool noControls;

  // The dialog watcher of "Main Camera", looked up when the player starts; nothing else uses it.
  Ref<OtherDialoguesActive> ode;
  // Declared for the scene; nothing reads or writes them.
  Ref<GameObject> matchComplete;
  Ref<GameObject> halfComplete;

  // Button images and the shot-power bar, set in the scene. A missing image draws nothing.
  TexturePtr barTexture;
  TexturePtr sprintButton;
  TexturePtr passButton;
  TexturePtr shootButton;
  TexturePtr tackleButton;
  TexturePtr sprintButtonSel;
  TexturePtr passButtonSel;
  TexturePtr shootButtonSel;
  TexturePtr tackleButtonSel;
  // The SWITCH button of manual switching, shown in the pass button's place while the team defends.
  TexturePtr switchButton;
  TexturePtr switchButtonSel;

  // The player moved this frame (under the stick or on a run); the ball rolls while its owner moves.
  bool isMoving = false;
  bool isMovingNow() const override { return isMoving; }

  Vector3 initialPosition{0.0f};  // home: where the player stood when he started
  Vector3 targetPosition{0.0f};   // where the current support run heads
  PlayerType playerType = PlayerType::AttackerLeft;

  // The ball's owner is this player's own object.
  bool HasTheBall() const;
  // This player if he has the ball; otherwise whoever of `players` is strictly nearest the ball,
  // starting from this player, so ties keep this player and then the earlier one in `players`.
  // Recomputed on every call: nothing stores who is in control. Under the assisted and manual
  // switching options the team's one choice of this frame instead (PlayerSwitching).
  Transform* ControllablePlayer() const;
  // Whom a pass of this player's would go to now, or nullptr when nobody is in range.
  Transform* PassReceiver() const;
  // The SWITCH button is on the screen: manual switching, this player controllable, the ball not ours.
  bool ShowsSwitchButton() const;
  // The controllable player without the ball runs at it (or home while play is not live).
  void MoveTowardsTheBall();
  // A supporting player's run by role, to a new random spot ahead of or behind the ball.
  void MoveForward();
  // The shot and the pass: each waits 0.3 s of wind-up before the ball goes. Hand them to
  // StartCoroutine; several may run at once.
  Routine KickTheBall();
  Routine PassTheBall();
  // A length given for a screen 640 pixels high, in pixels of this screen.
  float GetValue(float value) const;

  // Read-only views of the private state, for the tests and the virtual user.
  float GetProgress() const { return progress; }
  float GetSprintStamina() const { return sprintStamina; }
  int GetMoveSpeed() const { return moveSpeed; }
  float GetLastTackleTime() const { return lastTackleTime; }
  bool IsSprintButtonPressed() const { return sprintButtonPressed; }
  bool IsPassButtonPressed() const { return passButtonPressed; }
  bool IsShootButtonPressed() const { return shootButtonPressed; }
  bool IsTackleButtonPressed() const { return tackleButtonPressed; }
  bool IsSwitchButtonPressed() const { return switchButtonPressed; }
  const Rect& GetSprintButtonRect() const { return sprintButtonRect; }
  const Rect& GetPassButtonRect() const { return passButtonRect; }
  const Rect& GetShootButtonRect() const { return shootButtonRect; }
  const Rect& GetTackleButtonRect() const { return tackleButtonRect; }

  void Start() override;
  void Update() override;
  void OnGUI() override;

 protected:
  // The points where Playernew differs; see playernew.h. Each is a part of Update's frame.
  // The freeze at the start of the frame: the flag this variant obeys.
  virtual bool Frozen() const { return noControls; }
  // Besides being the controllable player, what lets him follow the stick and, after the move, read
  // the buttons: no pause and no half over.
  virtual bool ControlsAllowed() const;
  // Once the sprint button has set this frame's speed, told whether he sprinted (Playernew's gauge).
  virtual void AfterSprint(bool /*sprinted*/) {}
  // The chase: the controllable player without the ball goes after it.
  virtual void ChaseTheBall();

  bool IsControllable() const { return ControllablePlayer() == &transform(); }
  bool IsPlaying(std::string_view clip) const;
  // Starts `clip`, stopping the others, unless it already plays.
  void PlayClip(std::string_view clip);

 private:
  void HandOverTo(Behaviour* handler);
  void LayOutButtons();
  void HandleTouches();
  void Tackle();
  // Turns about the vertical axis only, towards `point`.
  void TurnTowards(const Vector3& point);
  void MoveTowards(const Vector3& point);
  // Full look rotation at `point`, then the ball pointed along it (tilted by the player's pitch).
  void FaceAndAimBall(const Vector3& point);
  void PlayKickSound();
  bool TackleReady() const;
  // The shared choice of the switching option, made once a frame.
  void UpdateSwitching() const;

  bool sprintButtonPressed = false;
  bool passButtonPressed = false;
  bool shootButtonPressed = false;
  bool tackleButtonPressed = false;
  bool switchButtonPressed = false;
  Rect sprintButtonRect;
  Rect passButtonRect;
  Rect shootButtonRect;
  Rect tackleButtonRect;
  Vector2 buttonsLaidOutFor_{0.0f};  // the screen size the areas above were laid out for
  TouchLayout layout_;               // where the buttons sit and how they show, read when he starts
  int stickFinger_ = -1;             // the finger holding the stick this frame; -1 for none
  int moveSpeed = 5;                 // units per second before the 0.65 factor; 8 while sprinting
  float progress = 0;                // shot power, 0..1; the power bar shows it
  Rect touchRect;                    // the right third of the screen; kept for the record, nothing reads it
  Ref<GameObject> theBall;
  Ref<BallScript> theBallScript;
  std::vector<Ref<Transform>> players;  // every "Player" when this one started, himself included
  Ref<Transform> highlight;
  Ref<Transform> nextMarker;  // "NextMarker", under the team-mate the player would get next
  float sprintStamina = 10;   // seconds of sprint left; never refilled
  float lastTackleTime = 0;   // engine seconds
  mutable StandingMemo<Transform*> nearestMemo_;  // the nearest to the ball, while nobody moves
};

}  // namespace tl
