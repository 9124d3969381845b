#include "ai/ai_outfield_player.h"

#include <algorithm>
#include <sstream>

#include "match/ball_script.h"
#include "match/computer_play.h"
#include "match/game_manager.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
// [SECTION] Constants shared by the three roles
constexpr float kTakeBallRange = 0.5f;         // units: a free ball this near is asked for
constexpr float kWaitForPass = 1.0f;           // seconds of WaitForPass
constexpr float kOpponentNear = 2.0f;          // units: a user player this near makes the carrier pass
constexpr float kControlMargin = 1.0f;         // units a later member of the role list may be farther
constexpr float kWorstPassScore = -1.0f;       // units behind along the facing; a target must beat it
constexpr float kPassLiftPerProgress = 25.0f;  // degrees of pitch per unit of progress
constexpr float kSupportArrival = 2.0f;        // units
constexpr float kChaseArrival = 0.4f;          // units
constexpr float kCarryArrival = 0.5f;          // units
constexpr float kChaseSpeedFactor = 0.65f;     // of moveSpeed, for the chase and the carry
constexpr float kTurnRate = 100.0f;            // slerp fraction per second (a whole turn below 100 fps)
constexpr float kShortestDirection = 0.2f;     // a normalised direction shorter than this has none
constexpr float kTouchLineBand = 37.0f;        // units: support spots stay within -37 < z < 37
constexpr float kBackStepsSpeed = 2.0f;        // playback rate of "pasos_atras" set by the chase

constexpr const char* kBallTag = contract::tags::kBall;
constexpr const char* kUserTag = contract::tags::kUserPlayer;
constexpr const char* kIdle = contract::clips::kIdle;
constexpr const char* kRun = contract::clips::kRun;
constexpr const char* kPass = contract::clips::kPass;
constexpr const char* kShot = contract::clips::kShot;
constexpr const char* kTackle = contract::clips::kTackle;
constexpr const char* kBackSteps = contract::clips::kBackPedal;

// The rotation that looks along `direction` turned about the vertical axis only.
Quaternion LevelLook(const Vector3& direction) {
  Quaternion look = LookRotation(direction);
  look.x = 0.0f;
  look.z = 0.0f;
  return NormalizeRotation(look);
}
}  // namespace

AiOutfieldPlayer::AiOutfieldPlayer(const AiRole& role, std::vector<Ref<Transform>>& roleList)
    : role_(role), roleList_(roleList) {
  RegisterInvocable("WaitForPass", [this] { WaitForPass(); });
  RegisterInvocable("MoveForward", [this] { MoveForward(); });
  RegisterInvocable("MoveTowardsTheBall", [this] { MoveTowardsTheBall(); });
  RegisterInvocable("MoveForGoal", [this] { MoveForGoal(); });
}

// [SECTION] Queries

bool AiOutfieldPlayer::HasTheBall() const {
  const BallScript* ball = FootBallScript.get();
  return ball != nullptr && ball->ownerPlayer == &transform();
}

bool AiOutfieldPlayer::TeamHasTheBall() const {
  const BallScript* ball = FootBallScript.get();
  const Transform* owner = ball != nullptr ? ball->ownerPlayer.get() : nullptr;
  // The side is the object name: neither tags nor roles take part.
  return owner != nullptr && owner->gameObject().name() == gameObject().name();
}

Transform* AiOutfieldPlayer::ControllablePlayer() const {
  Transform* self = &transform();
  if (HasTheBall()) return self;
  const GameObject* ball = FootBall.get();
  if (ball == nullptr) return self;
  // Asked several times a frame by every player; the answer changes only when someone moves.
  if (controlMemo_.Holds(time().frameCount, roleList_.size())) return controlMemo_.value();
  const Vector3 at = ball->transform().position();
  // The margin favours later members, and every member walks the same list, so all of them agree.
  Transform* candidate = self;
  float candidateDistance = Distance(self->position(), at);
  for (const Ref<Transform>& member : roleList_) {
    Transform* m = member.get();
    if (m == nullptr) continue;
    const float d = Distance(m->position(), at);
    if (d - candidateDistance < kControlMargin) {
      candidate = m;
      candidateDistance = d;
    }
  }
  return controlMemo_.Keep(time().frameCount, roleList_.size(), candidate);
}

bool AiOutfieldPlayer::OpponentNearBy() const {
  const Vector3 self = transform().position();
  for (const Ref<Transform>& opponent : opponents) {
    const Transform* o = opponent.get();
    if (o != nullptr && Distance(o->position(), self) < kOpponentNear) return true;
  }
  return false;
}

void AiOutfieldPlayer::WaitForPass() {
  waitForPass = kWaitForPass;
}

bool AiOutfieldPlayer::GameReady() const {
  return GameManager::SharedObject().IsGameReady;
}

bool AiOutfieldPlayer::IsPlaying(const char* clip) const {
  const Animation* animation = gameObject().GetComponent<Animation>();
  return animation != nullptr && animation->IsPlaying(clip);
}

void AiOutfieldPlayer::PlayClip(const char* clip) {
  Animation* animation = gameObject().GetComponent<Animation>();
  if (animation != nullptr && !animation->IsPlaying(clip)) animation->Play(clip);
}

// [SECTION] Start

void AiOutfieldPlayer::TakeFormationSlot() {
  for (const AiRole::Slot& slot : role_.slots) {
    if (slot.available == nullptr || !*slot.available) continue;
    // Taken for the rest of this run of the app: a later match gets only the slots left over.
    *slot.available = false;
    zOffset = slot.zOffset;
    xOffset = slot.xOffset;
    return;
  }
}

void AiOutfieldPlayer::Start() {
  // The tackle's reach, the turns, the press cycle and the shots follow the match's difficulty.
  play_ = &CurrentComputerPlay();
  InitialPosition = targetPosition = transform().position();
  FootBall = scene().FindWithTag(kBallTag);
  FootBallScript = FootBall ? FootBall->GetComponent<BallScript>() : nullptr;
  TakeFormationSlot();
  // In the order the tag search gives; never refreshed.
  roleList_.clear();
  for (GameObject* member : scene().FindAllWithTag(role_.tag)) roleList_.emplace_back(&member->transform());
  opponents.clear();
  for (GameObject* opponent : scene().FindAllWithTag(kUserTag))
    opponents.emplace_back(&opponent->transform());
}

// [SECTION] The decision loop

void AiOutfieldPlayer::PauseForSetPiece() {
  const GameObject* ball = FootBall.get();
  if (ball == nullptr) return;
  transform().SetRotation(LookRotation(ball->transform().position() - transform().position()));
  PlayClip(kIdle);
}

void AiOutfieldPlayer::Update() {
  const GameManager& match = GameManager::SharedObject();
  GameObject* ball = FootBall.get();
  BallScript* ballScript = FootBallScript.get();
  if (ball == nullptr || ballScript == nullptr) return;  // no ball in the scene: stand still

  // Each condition is asked afresh where it is used: a movement or tackle earlier in the frame may
  // change who is controllable or who holds the ball.
  auto d = [&] { return Distance(transform().position(), ball->transform().position()); };
  auto ready = [&] { return match.IsGameReady; };

  // A throw-in or corner is pending: the set piece has the players.
  if (SetPiecePending(match)) {
    PauseForSetPiece();
    return;
  }

  // A free ball at the feet is asked for; the ball's timing rules decide.
  if (d() < kTakeBallRange && ready()) ballScript->SetOwnerIfPossible(&transform());

  // Not moving until a run below says so.
  isMoving = false;

  // The chase: the controllable player goes for a free ball, or one it may take from its holder.
  auto mayChase = [&] {
    if (!ballScript->ownerPlayer) return true;
    if (role_.chaseHeld == AiRole::ChaseHeld::AnyHolderWithinReach) return d() < role_.chaseReach;
    return !TeamHasTheBall() && ready();
  };
  if ((waitForPass <= 0 || d() < role_.chaseNearDistance) && IsControllable() && !HasTheBall() && mayChase())
    MoveTowardsTheBall();

  // The support run: the others run to their support spots.
  if (waitForPass <= 0 && !IsControllable() && !HasTheBall() && (ready() || !role_.supportNeedsReady))
    MoveForward();

  // The carry: the holder carries the ball towards the goal it attacks.
  if (IsControllable() && HasTheBall() && (ready() || !role_.carryNeedsReady)) MoveForGoal();

  // Idle while standing, without cutting a pass, shot or tackle short.
  if (!isMoving && !IsPlaying(kIdle) && !IsPlaying(kShot) && !IsPlaying(kPass) && !IsPlaying(kTackle))
    PlayClip(kIdle);

  // The tackle. The holder plays "entrada" and the pass waits, whether or not the ball moves over.
  if (d() < play_->tackleRange && IsControllable() && !HasTheBall() && !IsPlaying(kTackle) && ready()) {
    if (Transform* owner = ballScript->ownerPlayer.get())
      if (Animation* clips = owner->gameObject().GetComponent<Animation>()) clips->Play(kTackle);
    ballScript->SetOwner(&transform());
    timeToPass = play_->tackleCooldown;
  }

  // The clocks count down: timeToPass and waitForPass.
  timeToPass -= time().deltaTime;
  waitForPass -= time().deltaTime;

  if (role_.logsPassClock && IsControllable() && HasTheBall()) {
    std::ostringstream line;
    line << "time: " << timeToPass;
    log().Info(line.str());
  }

  // Pass when pressed, else shoot once close enough. A new routine starts on every frame on
  // which this holds, also while earlier ones still wait.
  auto holds = [&] { return IsControllable() && HasTheBall(); };
  if (holds() && OpponentNearBy() && timeToPass < 0 && (ready() || !role_.passNeedsReady)) {
    StartCoroutine(MakeAPass());
  } else if (holds() &&
             (transform().position().x < role_.shotLine || (role_.shotWhenPassClockDone && timeToPass < 0)) &&
             (ready() || !role_.shotNeedsReady)) {
    const GameObject* target = goal.get();
    if (target == nullptr) return;  // no goal to shoot at: this frame's work ends here
    // The game's computer shoots at the middle of the goal, where the keeper stands; a harder one
    // picks a side of the goal at random and shoots inside that post.
    Vector3 aim = target->transform().position();
    if (play_->shotAimOffset > 0.0f)
      aim.z += random().Range(0, 2) == 0 ? -play_->shotAimOffset : play_->shotAimOffset;
    transform().SetRotation(LookRotation(aim - transform().position()));
    StartCoroutine(KickTheBall());
  }

  // Back on the pitch surface, and inside the boards: a ball lying against them draws him up to
  // them, not into them.
  const Vector3 p = transform().position();
  constexpr float kReachX = contract::kBoardsHalfLength - contract::kBodyHalfWidth;
  constexpr float kReachZ = contract::kBoardsHalfWidth - contract::kBodyHalfWidth;
  transform().SetPosition({std::clamp(p.x, -kReachX, kReachX), 0.0f, std::clamp(p.z, -kReachZ, kReachZ)});
}

// [SECTION] Steering

void AiOutfieldPlayer::Turn(const Quaternion& look, bool throttled) {
  if (throttled) {
    // Between turns the player runs straight along its facing.
    if (time().time - lastTime <= play_->turnInterval) return;
    lastTime = time().time;
  }
  transform().SetRotation(Slerp(transform().rotation(), look, kTurnRate * time().deltaTime));
}

Quaternion AiOutfieldPlayer::LookAlong(const Vector3& target, bool guardZeroDirection) const {
  const Vector3 direction = Normalize(target - transform().position());
  if (guardZeroDirection && Magnitude(direction) < kShortestDirection) return transform().rotation();
  return LookRotation(direction);
}

void AiOutfieldPlayer::RunAlongFacing(float speedFactor) {
  transform().Translate(vec3::forward * (static_cast<float>(moveSpeed) * time().deltaTime * speedFactor));
}

void AiOutfieldPlayer::FaceBallLevel() {
  isMoving = false;
  const GameObject* ball = FootBall.get();
  if (ball == nullptr) return;
  const Quaternion look = LevelLook(ball->transform().position() - transform().position());
  transform().SetRotation(Slerp(transform().rotation(), look, kTurnRate * time().deltaTime));
}

bool AiOutfieldPlayer::StoppedByTackle() const {
  return role_.tackleClipStopsRuns && IsPlaying(kTackle);
}

void AiOutfieldPlayer::PlayRunClips() {
  if (role_.runClips == AiRole::RunClips::EveryFrame) {
    PlayClip(isMoving ? kRun : kIdle);
    return;
  }
  if (isMoving || IsPlaying(kShot) || IsPlaying(kTackle)) {
    if (!IsPlaying(kRun) && !IsPlaying(kShot) && !IsPlaying(kTackle)) PlayClip(kRun);
  } else {
    PlayClip(kIdle);
  }
}

// [SECTION] Movements

void AiOutfieldPlayer::MoveForward() {
  const GameObject* ball = FootBall.get();
  if (ball == nullptr) return;
  const Vector3 b = ball->transform().position();
  const Vector3 self = transform().position();

  Vector3 target = b;
  if (role_.supportLow < b.x && b.x < role_.supportHigh) {
    // Ahead of the ball while the side holds it, behind it otherwise (xOffset 5; -5 the reverse).
    const bool ahead = role_.supportMirrorsOffset && TeamHasTheBall();
    target.x = ahead ? b.x - static_cast<float>(xOffset) : b.x + static_cast<float>(xOffset);
    const float z = b.z + static_cast<float>(zOffset);
    target.z = (-kTouchLineBand < z && z < kTouchLineBand) ? z : b.z;
  } else {
    target = InitialPosition;
  }
  target.y = self.y;
  if (!GameReady()) {
    target = InitialPosition;
    if (!role_.homeKeepsItsHeight) target.y = self.y;
  }
  targetPosition = target;

  if (Distance(self, target) > kSupportArrival && !StoppedByTackle()) {
    isMoving = true;
    Turn(LookAlong(target, true), true);
    RunAlongFacing(role_.supportSpeedFactor);
  } else {
    FaceBallLevel();
  }
  PlayRunClips();
}

void AiOutfieldPlayer::MoveTowardsTheBall() {
  if (IsPlaying(kShot) || IsPlaying(kPass)) return;
  const GameObject* ball = FootBall.get();
  const BallScript* ballScript = FootBallScript.get();
  if (ball == nullptr || ballScript == nullptr) return;
  const Vector3 b = ball->transform().position();

  isMoving = true;
  Vector3 target = b;
  if (role_.chaseLow < b.x && b.x < role_.chaseHigh) {
    // The press cycle: shadow a held ball for a while, then go straight at it for a while.
    AttackTime += time().deltaTime;
    if (Attack) {
      if (AttackTime > role_.pressSeconds * play_->pressFactor) {
        Attack = false;
        AttackTime = 0;
      }
    } else if (AttackTime > role_.restSeconds * play_->restFactor) {
      Attack = true;
      AttackTime = 0;
    }
    if (ballScript->ownerPlayer && !Attack) target = {b.x + role_.restOffset * play_->shadowFactor, b.y, b.z};
  } else {
    target = InitialPosition;
  }
  if (!GameReady()) target = InitialPosition;
  target.y = transform().position().y;
  targetPosition = target;

  // The throttled turn is tried on every chase frame, running or not.
  Turn(LookAlong(target, role_.chaseGuardsZeroDirection), true);
  if (Distance(transform().position(), target) > kChaseArrival && !StoppedByTackle())
    RunAlongFacing(kChaseSpeedFactor);
  else
    FaceBallLevel();

  if (role_.quickensBackSteps) {
    if (Animation* clips = gameObject().GetComponent<Animation>())
      if (AnimationState* backSteps = clips->state(kBackSteps)) backSteps->speed = kBackStepsSpeed;
  }
  PlayRunClips();
}

void AiOutfieldPlayer::MoveForGoal() {
  if (IsPlaying(kShot) || IsPlaying(kPass)) return;
  Vector3 target;
  if (GameReady()) {
    const GameObject* aim = goal.get();
    if (aim == nullptr) return;  // no goal in the scene: nowhere to carry the ball
    target = aim->transform().position();
    target.y = transform().position().y;
  } else {
    target = InitialPosition;
  }
  targetPosition = target;

  // Counted as moving even once it stands at the target.
  isMoving = true;
  PlayClip(kRun);
  const Vector3 direction = Normalize(target - transform().position());
  const Quaternion look = role_.carryTurnsLevel ? LevelLook(direction) : LookRotation(direction);
  transform().SetRotation(Slerp(transform().rotation(), look, kTurnRate * time().deltaTime));
  if (Distance(transform().position(), target) > kCarryArrival && !StoppedByTackle())
    RunAlongFacing(kChaseSpeedFactor);
}

// [SECTION] Passes and shots

Transform* AiOutfieldPlayer::ChoosePassTarget(
    std::initializer_list<const std::vector<Ref<Transform>>*> lists) const {
  const Vector3 self = transform().position();
  const Vector3 facing = transform().forward();
  Transform* best = nullptr;
  float bestScore = kWorstPassScore;
  for (const std::vector<Ref<Transform>>* list : lists) {
    for (const Ref<Transform>& mate : *list) {
      Transform* m = mate.get();
      if (m == nullptr || m == &transform()) continue;
      // How far ahead along the facing; strictly better only, so the earlier wins a tie.
      const float score = Dot(m->position() - self, facing);
      if (score > bestScore) {
        bestScore = score;
        best = m;
      }
    }
  }
  return best;
}

void AiOutfieldPlayer::FaceLevel(const Vector3& target) {
  transform().SetRotation(LevelLook(Normalize(target - transform().position())));
}

void AiOutfieldPlayer::PlayKickSound() {
  // The sound manager plays it only while sound effects are on.
  AudioManager::PlayKickSound();
}

void AiOutfieldPlayer::ReleaseBall(bool markKicked) {
  BallScript* ball = FootBallScript.get();
  if (ball == nullptr) return;
  // No check that this player still holds it: a ball taken during the wait goes all the same.
  MatchStats::Kicked(markKicked ? KickKind::Shot : KickKind::Pass, transform(), *ball);
  ball->SetFree();
  if (markKicked) ball->isKicked = true;
}

void AiOutfieldPlayer::AimAndPush(float liftDegrees, float impulse) {
  BallScript* ball = FootBallScript.get();
  if (ball == nullptr) return;
  const Vector3 e = transform().eulerAngles();
  ball->transform().SetEulerAngles({e.x - liftDegrees, e.y, e.z});
  if (Rigidbody* body = ball->gameObject().GetComponent<Rigidbody>())
    body->AddForce(ball->transform().forward() * impulse);
}

float AiOutfieldPlayer::ShotImpulse(float impulse) const {
  return impulse * play_->shotPowerFactor;
}

float AiOutfieldPlayer::PassLift() const {
  return kPassLiftPerProgress * progress;
}

}  // namespace tl
