#include "userteam/player.h"

#include <algorithm>
#include <cmath>

#include "frontend/other_dialogues_active.h"
#include "frontend/pause_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/haptics.h"
#include "match/init_game.h"
#include "match/match_stats.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/player_switching.h"
#include "userteam/touch_layout.h"

namespace tl {

namespace {
// [SECTION] Constants of the user's players
constexpr float kRunFactor = 0.65f;        // share of moveSpeed a player actually runs at
constexpr int kRunSpeed = 5;               // units per second before kRunFactor
constexpr int kSprintSpeed = 8;            // units per second before kRunFactor
constexpr float kSprintClipSpeed = 1.5f;   // playback rate of "corriendo" while sprinting
constexpr float kTakeBallRange = 3.0f;     // units: a free ball this near is asked for
constexpr float kHighlightHeight = 0.01f;  // units above the pitch, so the marker is not hidden
constexpr float kTurnRate = 100.0f;        // slerp fraction per second (reaches the target at once)
constexpr float kArriveDistance = 0.5f;    // units: nearer than this a run stops
constexpr float kRunTargetReached = 1.0f;  // units: a support run is over within this
constexpr float kRunDepthNear = 5.0f;      // units from the middle line of the pitch (z) ...
constexpr float kRunDepthFar = 36.0f;      // ... to near the touch line, for support runs
constexpr float kAttackerLead = 10.0f;     // units ahead of the ball an attacker runs to
constexpr float kMidfielderTrail = 10.0f;  // units behind the ball a midfielder runs to
constexpr float kDefenderTrail = 20.0f;    // units behind the ball a defender runs to
constexpr float kStaleTarget = 15.0f;      // units the ball may be from an attacker's or midfielder's target
constexpr float kDefenderStaleTarget = 25.0f;  // units, the same for a defender
constexpr float kDefenderRange = 40.0f;        // units from home a defender picks new targets within
constexpr float kDefenderLeash = 42.0f;        // units from home beyond which a defender goes back
constexpr float kWindUp = 0.3f;                // seconds between the pass or shot clip and the kick
constexpr float kMinimumPower = 0.3f;          // the least power a pass or shot goes with
constexpr float kPassImpulsePerUnit = 95.0f;   // impulse units per unit of distance to the receiver
constexpr float kPassMinDistance = 2.0f;       // units: team-mates this near or nearer get no pass
constexpr float kPassMaxDistance = 80.0f;      // units: team-mates this far or farther get no pass
constexpr float kNoPassTargetX = -100.0f;      // x behind every goal line: any team-mate beats it
constexpr float kShotImpulse = 2500.0f;        // impulse units at full power
constexpr float kShotLift = 15.0f;             // degrees above the player's facing at full power
constexpr float kTackleRecovery = 3.0f;        // seconds between two tackles
constexpr float kTackleReach = 1.0f;           // units: the ball's owner must be nearer than this
constexpr float kReferenceHeight = 640.0f;     // pixels: the screen the power bar's sizes are given for
// The power bar, right of the pass button.
constexpr float kBarRightInset = 53.0f;  // pixels from the right edge
constexpr float kBarWidth = 43.0f;       // pixels
constexpr float kBarBottom = 246.0f;     // pixels from the top
constexpr float kBarHeight = 236.0f;     // pixels at full power

constexpr const char* kPlayerTag = contract::tags::kUserPlayer;
constexpr const char* kBallTag = contract::tags::kBall;
constexpr const char* kJoystickName = contract::names::kJoystick;
constexpr const char* kHighlightName = contract::names::kHighlight;
constexpr const char* kIdle = contract::clips::kIdle;
constexpr const char* kRun = contract::clips::kRun;
constexpr const char* kPass = contract::clips::kPass;
constexpr const char* kShot = contract::clips::kShot;
constexpr const char* kTackle = contract::clips::kTackle;

const StaticReset kReset([] { Player::noControls = false; });
}  // namespace

bool Player::noControls = false;

Player::Player() = default;

// [SECTION] Queries

bool Player::HasTheBall() const {
  const BallScript* ball = theBallScript.get();
  return ball != nullptr && ball->ownerPlayer == &transform();
}

void Player::UpdateSwitching() const {
  if (const BallScript* ball = theBallScript.get())
    PlayerSwitching::Update(players, *ball, GameOptions::current().switching, time().time, time().frameCount);
}

bool Player::ShowsSwitchButton() const {
  if (GameOptions::current().switching != Switching::Manual || !IsControllable()) return false;
  // While the team defends: the ball free or the computer's.
  const BallScript* ball = theBallScript.get();
  const Transform* owner = ball != nullptr ? ball->ownerPlayer.get() : nullptr;
  return owner == nullptr || !owner->gameObject().CompareTag(kPlayerTag);
}

Transform* Player::ControllablePlayer() const {
  Transform* self = &transform();
  if (HasTheBall()) return self;
  const GameObject* ball = theBall.get();
  if (ball == nullptr) return self;
  if (GameOptions::current().switching != Switching::Nearest) {
    UpdateSwitching();
    if (Transform* chosen = PlayerSwitching::chosen()) return chosen;
  }
  // Asked several times a frame by every player; the answer changes only when someone moves.
  if (nearestMemo_.Holds(time().frameCount, players.size())) return nearestMemo_.value();
  const Vector3 at = ball->transform().position();
  Transform* candidate = self;
  // Squared distances order the players as the distances do.
  float nearest = SqrDistance(self->position(), at);
  for (const Ref<Transform>& mate : players) {
    Transform* p = mate.get();
    if (p == nullptr) continue;
    const float d = SqrDistance(p->position(), at);
    if (d < nearest) {
      candidate = p;
      nearest = d;
    }
  }
  return nearestMemo_.Keep(time().frameCount, players.size(), candidate);
}

bool Player::ControlsAllowed() const {
  return !PauseController::isPaused && !InitGame::halfComplete && !InitGame::matchcomplete;
}

float Player::GetValue(float value) const {
  return static_cast<float>(engine().screen().height()) * value / kReferenceHeight;
}

bool Player::IsPlaying(std::string_view clip) const {
  const Animation* animation = gameObject().GetComponent<Animation>();
  return animation != nullptr && animation->IsPlaying(clip);
}

void Player::PlayClip(std::string_view clip) {
  Animation* animation = gameObject().GetComponent<Animation>();
  if (animation != nullptr && !animation->IsPlaying(clip)) animation->Play(clip);
}

// [SECTION] Start

// The button areas for the screen as it is. Laid out again on the first frame after the window
// changes size, so that the buttons stay in the bottom-right corner of any screen.
void Player::LayOutButtons() {
  const Vector2 size = engine().screen().size();
  buttonsLaidOutFor_ = size;
  sprintButtonRect = layout_.ControlRect(TouchControl::Sprint, size);
  passButtonRect = layout_.ControlRect(TouchControl::Pass, size);
  shootButtonRect = layout_.ControlRect(TouchControl::Shoot, size);
  tackleButtonRect = shootButtonRect;  // shown to a player without the ball instead of shoot
  const int wi = engine().screen().width();
  touchRect = Rect{static_cast<float>(wi / 3 * 2), 0.0f, static_cast<float>(wi / 3), size.y};
}

void Player::Start() {
  GameObject* camera = scene().Find(contract::names::kMainCamera);
  ode = camera != nullptr ? camera->GetComponent<OtherDialoguesActive>() : nullptr;
  lastTackleTime = time().time;

  layout_ = TouchLayout::Read(GameOptions::current(), engine().store(), &log());
  LayOutButtons();

  initialPosition = targetPosition = transform().position();
  GameObject* marker = scene().Find(kHighlightName);
  highlight = marker != nullptr ? &marker->transform() : nullptr;
  GameObject* nextMark = scene().Find(contract::names::kNextMarker);
  nextMarker = nextMark != nullptr ? &nextMark->transform() : nullptr;
  theBall = scene().FindWithTag(kBallTag);
  theBallScript = theBall ? theBall->GetComponent<BallScript>() : nullptr;
  players.clear();
  for (GameObject* mate : scene().FindAllWithTag(kPlayerTag)) players.emplace_back(&mate->transform());
}

// [SECTION] The frame

void Player::HandOverTo(Behaviour* handler) {
  if (handler == nullptr) return;
  // This object's normal behaviour is this one, whichever variant it is.
  SetEnabled(false);
  handler->SetEnabled(true);
}

void Player::Update() {
  GameManager& match = GameManager::SharedObject();
  if (engine().screen().size() != buttonsLaidOutFor_) LayOutButtons();

  // Frozen at the end of a half: idle until the match scene is loaded again.
  if (Frozen()) {
    PlayClip(kIdle);
    return;
  }

  // A pending throw-in or corner: the set-piece handler drives this player until it is over
  // and switches this behaviour back on. Throw-ins are tested first. Without a handler on the
  // object nothing would switch this behaviour on again, so it then only waits.
  if (match.OpponentMadeFoul || match.PlayerMadeFoul) {
    HandOverTo(gameObject().GetComponent<PlayerFoulHandler>());
    return;
  }
  if (match.PlayerGotCornerKick || match.OpponentGotCornerKick) {
    HandOverTo(gameObject().GetComponent<PCornerKickHandler>());
    return;
  }

  GameObject* ball = theBall.get();
  BallScript* ballScript = theBallScript.get();
  if (ball == nullptr || ballScript == nullptr) return;  // no ball in the scene: nothing to play

  // A free ball within reach is asked for; the ball's timing rules decide.
  if (match.IsGameReady && Distance(ball->transform().position(), transform().position()) < kTakeBallRange)
    ballScript->SetOwnerIfPossible(&transform());

  // Not moving until the stick or a run below says so.
  isMoving = false;

  // The controllable player follows the stick and the buttons.
  if (IsControllable() && ControlsAllowed()) {
    if (Transform* marker = highlight.get()) {
      const Vector3 p = transform().position();
      marker->SetPosition({p.x, kHighlightHeight, p.z});
    }
    if (Transform* marker = nextMarker.get()) {
      UpdateSwitching();
      // Nobody to switch to (a team of one): the small marker waits under the controlled player.
      const Transform* next = PlayerSwitching::next();
      const Vector3 p = next != nullptr ? next->position() : transform().position();
      marker->SetPosition({p.x, kHighlightHeight, p.z});
    }

    GameObject* stickObject = scene().Find(kJoystickName);
    const Joystick* stick = stickObject != nullptr ? stickObject->GetComponent<Joystick>() : nullptr;
    if (stick == nullptr) return;  // no stick in the scene: this frame's work ends here
    // Play is towards +x in both halves; the view turns for the second half, so the stick does too.
    const float s = !match.IsGameReady ? 0.0f : (match.IsFirstHalf ? 1.0f : -1.0f);
    const float jx = s * stick->position().x;
    const float jy = s * stick->position().y;
    stickFinger_ = stick->fingerId();
    if (std::abs(jx) > layout_.deadZone || std::abs(jy) > layout_.deadZone) {
      // Along the facing of this moment: the turn below shows from the next frame on.
      if (!IsPlaying(kShot))
        transform().Translate(vec3::forward *
                              (static_cast<float>(moveSpeed) * kRunFactor * time().deltaTime));
      isMoving = true;
      if (!IsPlaying(kRun) && !IsPlaying(kShot)) PlayClip(kRun);
      transform().SetEulerAngles({0.0f, std::atan2(-jy, jx) * kRadToDeg + 90.0f, 0.0f});
    }

    // The move may have handed control to a team-mate: ask again before reading the buttons.
    if (IsControllable() && ControlsAllowed()) HandleTouches();

    Animation* animation = gameObject().GetComponent<Animation>();
    AnimationState* run = animation != nullptr ? animation->state(kRun) : nullptr;
    const bool sprinted = sprintButtonPressed && sprintStamina > 0;
    if (sprinted) {
      moveSpeed = kSprintSpeed;
      sprintStamina -= time().deltaTime;
      if (run != nullptr) run->speed = kSprintClipSpeed;
    } else {
      if (run != nullptr) run->speed = 1.0f;
      moveSpeed = kRunSpeed;
    }
    AfterSprint(sprinted);
  }

  // The chase: without the stick moving him the controllable player goes after the ball.
  if (!isMoving) ChaseTheBall();

  // The support run: everyone else makes his support run.
  if (!IsControllable() && !HasTheBall() && !IsPlaying(kTackle)) MoveForward();

  // Idle or run, without cutting a pass, shot or tackle short.
  if (!isMoving && !IsPlaying(kIdle) && !IsPlaying(kShot) && !IsPlaying(kPass) && !IsPlaying(kTackle))
    PlayClip(kIdle);
  if (!IsPlaying(kRun) && isMoving && !IsPlaying(kShot) && !IsPlaying(kTackle)) PlayClip(kRun);

  // Players stay on the pitch surface, and inside the boards: a player run at them stops there.
  const Vector3 p = transform().position();
  constexpr float kReachX = contract::kBoardsHalfLength - contract::kBodyHalfWidth;
  constexpr float kReachZ = contract::kBoardsHalfWidth - contract::kBodyHalfWidth;
  transform().SetPosition({std::clamp(p.x, -kReachX, kReachX), 0.0f, std::clamp(p.z, -kReachZ, kReachZ)});
}

void Player::ChaseTheBall() {
  const GameManager& match = GameManager::SharedObject();
  if (!IsControllable() || HasTheBall() || IsPlaying(kTackle)) return;
  if (match.IsGameReady) MoveTowardsTheBall();
  // Before the user's kick-off the controllable player walks back to his home spot.
  if (!isMoving && !match.IsGameReady && PlayerPosition::PlayerTurn) MoveTowardsTheBall();
}

// [SECTION] Movements

void Player::TurnTowards(const Vector3& point) {
  Quaternion look = LookRotation(point - transform().position());
  look.x = 0.0f;  // about the vertical axis only
  look.z = 0.0f;
  look = NormalizeRotation(look);
  transform().SetRotation(Slerp(transform().rotation(), look, time().deltaTime * kTurnRate));
}

void Player::MoveTowards(const Vector3& point) {
  const Vector3 direction = Normalize(point - transform().position());
  transform().Translate(direction * (static_cast<float>(moveSpeed) * kRunFactor * time().deltaTime),
                        Space::World);
}

void Player::MoveTowardsTheBall() {
  if (IsPlaying(kShot) || IsPlaying(kPass) || IsPlaying(kTackle)) return;
  isMoving = false;
  const GameObject* ball = theBall.get();
  if (ball == nullptr) return;
  const Vector3 self = transform().position();
  const Vector3 b = ball->transform().position();
  const Vector3 target =
      GameManager::SharedObject().IsGameReady ? Vector3{b.x, self.y, b.z} : initialPosition;
  TurnTowards(target);
  if (Distance(transform().position(), target) > kArriveDistance) {
    isMoving = true;
    MoveTowards(target);
  }
  if (isMoving) PlayClip(kRun);
}

void Player::MoveForward() {
  isMoving = false;
  const GameObject* ball = theBall.get();
  if (ball == nullptr) return;
  const Vector3 b = ball->transform().position();
  const Vector3 self = transform().position();
  const bool left = playerType == PlayerType::AttackerLeft || playerType == PlayerType::DefenderLeft ||
                    playerType == PlayerType::MidFielderLeft;
  // Drawn only when a new target is chosen, so the run does not jitter.
  auto depth = [&] {
    return left ? random().Range(kRunDepthNear, kRunDepthFar) : random().Range(-kRunDepthFar, -kRunDepthNear);
  };
  const bool arrived = Distance(self, targetPosition) < kRunTargetReached;

  switch (playerType) {
    case PlayerType::AttackerLeft:
    case PlayerType::AttackerRight:
      if ((b.x > self.x || Distance(b, targetPosition) > kStaleTarget) && arrived)
        targetPosition = {b.x + kAttackerLead, self.y, depth()};
      break;
    case PlayerType::MidFielderLeft:
    case PlayerType::MidFielderRight:
      if ((b.x < self.x || Distance(b, targetPosition) > kStaleTarget) && arrived)
        targetPosition = {b.x - kMidfielderTrail, self.y, depth()};
      break;
    case PlayerType::DefenderLeft:
    case PlayerType::DefenderRight:
      if ((b.x < self.x || Distance(b, targetPosition) > kDefenderStaleTarget) && arrived &&
          Distance(initialPosition, targetPosition) < kDefenderRange)
        targetPosition = {b.x - kDefenderTrail, self.y, depth()};
      else if (Distance(initialPosition, targetPosition) > kDefenderLeash)
        targetPosition = initialPosition;  // drifted too far up the pitch: back home
      break;
  }
  if (!GameManager::SharedObject().IsGameReady) targetPosition = initialPosition;

  if (Distance(transform().position(), targetPosition) > kRunTargetReached) {
    isMoving = true;
    TurnTowards(targetPosition);
    if (Distance(transform().position(), targetPosition) > kArriveDistance) MoveTowards(targetPosition);
  } else {
    TurnTowards(b);
  }

  if (isMoving || IsPlaying(kTackle))
    PlayClip(kRun);
  else
    PlayClip(kIdle);
}

// [SECTION] Touches

void Player::HandleTouches() {
  const float h = static_cast<float>(engine().screen().height());
  for (const Touch& touch : engine().input().touches()) {
    const Vector2 at{touch.position.x, h - touch.position.y};  // GUI pixels, from the top left
    const bool cancelled = touch.phase == TouchPhase::Canceled;
    const bool ended = touch.phase == TouchPhase::Ended;
    // The stick's finger steers and never presses a button, wherever it slides.
    const auto inside = [&](const Rect& area) { return touch.fingerId != stickFinger_ && area.Contains(at); };

    if (!cancelled && HasTheBall()) {
      if (inside(sprintButtonRect) && !ended) {
        sprintButtonPressed = true;
        return;
      }
      if (ended && sprintButtonPressed) {
        sprintButtonPressed = false;
        return;
      }
      if (inside(passButtonRect) && !ended) {
        passButtonPressed = true;
      } else if (ended && passButtonPressed) {
        // Released anywhere: the button acts on whichever finger lifts while it is held.
        passButtonPressed = false;
        StartCoroutine(PassTheBall());
        return;
      }
      if (inside(shootButtonRect) && !ended) {
        shootButtonPressed = true;
      } else if (ended && shootButtonPressed) {
        shootButtonPressed = false;
        progress = 1;
        StartCoroutine(KickTheBall());
        return;
      }
    }

    if (cancelled) {
      sprintButtonPressed = passButtonPressed = shootButtonPressed = false;  // tackle stays held
      continue;
    }
    if (HasTheBall()) {
      // A shot is winding up: every other touch starts the shot routine again.
      if (progress > 0) StartCoroutine(KickTheBall());
      continue;
    }

    if (inside(sprintButtonRect) && !ended) {
      sprintButtonPressed = true;
      return;
    }
    if (ended && sprintButtonPressed) {
      sprintButtonPressed = false;
      return;
    }
    if (inside(tackleButtonRect) && !ended) {
      tackleButtonPressed = true;
    } else if (ended && tackleButtonPressed) {
      tackleButtonPressed = false;
      Tackle();
      return;
    }
    if (ShowsSwitchButton()) {
      // In the pass button's place, which shows only while the team has the ball. Only a finger
      // that lands on it presses it: one still held from a pass when the ball was lost does not.
      if (inside(passButtonRect) && touch.phase == TouchPhase::Began) {
        switchButtonPressed = true;
      } else if (ended && switchButtonPressed) {
        switchButtonPressed = false;
        PlayerSwitching::SwitchToNext(time().time);
        return;
      }
    }
  }
}

// [SECTION] Pass, shot and tackle

void Player::PlayKickSound() {
  // The kick sound belongs to the sound manager, which plays it only while effects are on.
  AudioManager::PlayKickSound();
  Haptics::Feel(Haptics::Pulse::Kick);
}

void Player::FaceAndAimBall(const Vector3& point) {
  GameObject* ball = theBall.get();
  transform().SetRotation(LookRotation(point - transform().position()));
  if (ball == nullptr) return;
  const Vector3 e = transform().eulerAngles();
  ball->transform().SetEulerAngles({e.x * progress, e.y, e.z});
}

Transform* Player::PassReceiver() const {
  // The team-mate furthest up the pitch (towards +x) within range; the earlier in `players` wins
  // among equals.
  float bestX = kNoPassTargetX;
  Transform* receiver = nullptr;
  for (const Ref<Transform>& mate : players) {
    Transform* p = mate.get();
    if (p == nullptr || p == &transform()) continue;
    const float d = Distance(p->position(), transform().position());
    if (p->position().x > bestX && d > kPassMinDistance && d < kPassMaxDistance) {
      receiver = p;
      bestX = p->position().x;
    }
  }
  return receiver;
}

Routine Player::PassTheBall() {
  const Ref<Transform> receiver = PassReceiver();
  const float distance = receiver ? Distance(receiver->position(), transform().position()) : 0.0f;
  if (!receiver) {
    progress = 0;  // nobody to pass to: the passer keeps the ball
    co_return;
  }

  PlayClip(kPass);
  progress = std::max(progress, kMinimumPower);
  progress = 1;
  Vector3 aim = receiver->position();
  FaceAndAimBall(aim);

  co_await Wait(kWindUp);

  // The kick goes ahead whoever holds the ball now: a pass beats a tackle that comes too late.
  PlayKickSound();
  if (Transform* r = receiver.get()) aim = r->position();  // he may have run on meanwhile
  FaceAndAimBall(aim);
  if (BallScript* ball = theBallScript.get()) {
    MatchStats::Kicked(KickKind::Pass, transform(), *ball);
    ball->SetFree();
    if (Rigidbody* body = ball->gameObject().GetComponent<Rigidbody>())
      body->AddForce(ball->transform().forward() * (distance * kPassImpulsePerUnit * progress));
  }
  progress = 0;
}

Routine Player::KickTheBall() {
  PlayClip(kShot);
  progress = std::max(progress, kMinimumPower);
  PlayKickSound();

  co_await Wait(kWindUp);

  // The shot has no aim: it goes where the player faces at the release, lifted by the power. Like
  // the pass it goes ahead whoever holds the ball now.
  if (BallScript* ball = theBallScript.get()) {
    MatchStats::Kicked(KickKind::Shot, transform(), *ball);
    ball->SetFree();
    ball->isKicked = true;
    const Vector3 e = transform().eulerAngles();
    ball->transform().SetEulerAngles({e.x - kShotLift * progress, e.y, e.z});
    if (Rigidbody* body = ball->gameObject().GetComponent<Rigidbody>())
      body->AddForce(ball->transform().forward() * (kShotImpulse * progress));
  }
  progress = 0;
}

bool Player::TackleReady() const {
  return time().time - lastTackleTime > kTackleRecovery;
}

void Player::Tackle() {
  BallScript* ball = theBallScript.get();
  if (ball == nullptr) return;
  Transform* owner = ball->ownerPlayer.get();
  // Never a team-mate: the owner can be one when this player stands nearer the ball than he does.
  if (!TackleReady() || owner == nullptr || owner->gameObject().CompareTag(kPlayerTag) ||
      Distance(owner->position(), transform().position()) >= kTackleReach ||
      !GameManager::SharedObject().IsGameReady)
    return;
  if (Animation* clip = owner->gameObject().GetComponent<Animation>()) clip->Play(kTackle);
  ball->SetOwner(&transform());  // granted only once the ball's 2 s since its last release are up
  lastTackleTime = time().time;  // the 3 s restart even when the ball refused
}

// [SECTION] Drawing

void Player::OnGUI() {
  if (PauseController::isPaused || InitGame::halfComplete || InitGame::matchcomplete ||
      !GameManager::SharedObject().IsGameReady)
    return;
  Gui& gui = engine().gui();
  if (layout_.opacity < 1.0f) gui.color.a *= layout_.opacity;  // the GUI colour is fresh for each OnGUI
  const float u = static_cast<float>(engine().screen().height()) / kReferenceHeight;
  auto draw = [&](const Rect& area, bool pressed, const TexturePtr& normal, const TexturePtr& selected) {
    const TexturePtr& image = pressed ? selected : normal;
    if (image) gui.DrawTexture(area, image);
  };

  if (HasTheBall()) {
    // The power bar grows upwards from its bottom line; the group clips the bar image.
    gui.BeginGroup(Rect{layout_.BarLeft(engine().screen().size(), kBarRightInset * u, kBarWidth * u),
                        kBarBottom * u - kBarHeight * u * progress, kBarWidth * u,
                        kBarHeight * u * progress});
    if (barTexture) gui.DrawTexture(Rect{0.0f, 0.0f, kBarWidth * u, kBarHeight * u}, barTexture);
    gui.EndGroup();
    draw(sprintButtonRect, sprintButtonPressed, sprintButton, sprintButtonSel);
    draw(passButtonRect, passButtonPressed, passButton, passButtonSel);
    draw(shootButtonRect, shootButtonPressed, shootButton, shootButtonSel);
  } else if (IsControllable()) {
    draw(sprintButtonRect, sprintButtonPressed, sprintButton, sprintButtonSel);
    if (TackleReady()) draw(tackleButtonRect, tackleButtonPressed, tackleButton, tackleButtonSel);
    if (ShowsSwitchButton()) draw(passButtonRect, switchButtonPressed, switchButton, switchButtonSel);
  }
}

}  // namespace tl
