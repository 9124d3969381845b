// The virtual user in a match: it reads the scoreboard for the run's lines (kick-offs, goals, half
// and full time), answers the dialogs at the end of a half, and plays: the set pieces that are
// ours, then in open play shooting, clearing, passing and dribbling with the ball, chasing and
// tackling without it.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/virtual_user.h"
#include "autoplay/virtual_user_tuning.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tl {

using namespace autoplay;

namespace {

int ParseInt(const std::string& text) {
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : -1;
}

Vector3 Flat(const Vector3& v) {
  return {v.x, 0.0f, v.z};
}

// The middle of the computer's goal line.
Vector3 TheirGoal() {
  return {kGoalLineX, 0.0f, 0.0f};
}

float FlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

void PositionsOf(const Scene& scene, std::initializer_list<const char*> tags, std::vector<Vector3>& out) {
  out.clear();
  for (const char* tag : tags)
    for (GameObject* object : scene.FindAllWithTag(tag)) out.push_back(object->transform().position());
}

// The nearest of `points` to `to`, and how far it is; none when the list is empty.
std::optional<Vector3> Nearest(const std::vector<Vector3>& points, const Vector3& to, float* distance) {
  std::optional<Vector3> best;
  float nearest = kFar;
  for (const Vector3& p : points) {
    const float d = FlatDistance(p, to);
    if (d < nearest) {
      nearest = d;
      best = p;
    }
  }
  if (distance) *distance = nearest;
  return best;
}
}  // namespace

// [SECTION] The match

std::string VirtualUser::Minute() const {
  const int minutes = std::max(0, ParseInt(lastClock_));
  const int minute = std::min(minutes + 1, kMinutesPerHalf) + (secondHalf_ ? kMinutesPerHalf : 0);
  return std::to_string(minute) + "'";
}

std::string VirtualUser::Score() const {
  return userTeam_ + " " + std::to_string(shownUser_) + "-" + std::to_string(shownComputer_) + " " +
         computerTeam_;
}

void VirtualUser::ReadScoreboard() {
  const std::string_view user = TeamNameOf("PlayerName", "name ");
  const std::string_view computer = TeamNameOf("OpponentName", "opponent name ");
  if (!user.empty() && user != userTeam_) userTeam_ = user;
  if (!computer.empty() && computer != computerTeam_) computerTeam_ = computer;
  secondHalf_ = TextOf(contract::names::kHalf) == "2nd";
  const int userGoals = ParseInt(TextOf(contract::names::kUserGoals));
  const int computerGoals = ParseInt(TextOf(contract::names::kComputerGoals));
  const std::string& clock = TextOf(contract::names::kClock);

  if (framesOnScene_ <= kScoreboardSettleFrames) {
    // A new half: the board catches up with the match record in its first frames.
    if (userGoals >= 0) shownUser_ = userGoals;
    if (computerGoals >= 0) shownComputer_ = computerGoals;
    lastClock_ = clock;
    return;
  }
  if (userGoals > shownUser_ || computerGoals > shownComputer_) {
    const bool ours = userGoals > shownUser_;
    shownUser_ = std::max(shownUser_, userGoals);
    shownComputer_ = std::max(shownComputer_, computerGoals);
    Log("goal: " + Minute() + " " + (ours ? userTeam_ + " (user)" : computerTeam_ + " (computer)") + ", " +
        Score());
    kickOffPending_ = true;
    userKickOffSeen_ = false;
  }
  if (clock != lastClock_) {
    if (kickOffPending_ && !halfOver_) {
      kickOffPending_ = false;
      Log(std::string("kick-off: ") + (secondHalf_ ? "second half, " : "first half, ") +
          (userKickOffSeen_ ? userTeam_ + " (user)" : computerTeam_ + " (computer)") + " kicks off, " +
          Score());
    }
    lastClock_ = clock;
  }
}

void VirtualUser::LogFullTime() {
  pendingFullTime_ = false;
  ++matchesPlayed_;
  goalsFor_ += shownUser_;
  goalsAgainst_ += shownComputer_;
  const char* outcome = shownUser_ > shownComputer_ ? "won" : shownUser_ == shownComputer_ ? "drawn" : "lost";
  Log("full time: " + Score() + " (" + outcome + ")");
}

void VirtualUser::OnMatch() {
  ReadScoreboard();

  // The dialogs of the end of a half.
  if (MenuButton("SECOND HALF")) {
    if (!halfOver_) {
      halfOver_ = true;
      LiftEverything();
      Log("half time: " + Score());
      dialogFrames_ = 0;
    }
    if (++dialogFrames_ == kDialogFrames) Tap(*MenuButton("SECOND HALF"));
    return;
  }
  if (MenuButton("REPLAY")) {
    if (!halfOver_) {
      halfOver_ = true;
      LiftEverything();
      pendingFullTime_ = true;
      dialogFrames_ = 0;
    }
    if (++dialogFrames_ == kDialogFrames) {
      LogFullTime();
      Tap(*MenuButton("MAIN MENU"));
    }
    return;
  }
  // The pause dialog: the back key closes it, as on a phone.
  if (MenuButton("RESUME")) {
    LiftEverything();
    if (++dialogFrames_ == kDialogFrames) engine_.input().TapKey(KeyCode::Escape);
    return;
  }
  if (halfOver_) return;
  PlayLive();
}

Vector2 VirtualUser::ScreenDirectionOf(const Vector3& world) const {
  // Screen right and screen up of the match camera, laid on the pitch.
  Vector3 right(1.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
  if (GameObject* camera = engine_.scene().Find(contract::names::kMainCamera)) {
    right = Flat(camera->transform().right());
    up = Flat(camera->transform().forward());
    if (glm::length(right) > kShortLength) right = glm::normalize(right);
    if (glm::length(up) > kShortLength) up = glm::normalize(up);
  }
  return {glm::dot(world, right), glm::dot(world, up)};
}

// [SECTION] The match in play

void VirtualUser::PlayLive() {
  Scene& scene = engine_.scene();
  const GameObject* ballObject = scene.FindWithTag(contract::tags::kBall);
  if (ballObject == nullptr) return;
  Sight& now = sightNow_;  // filled afresh; its lists keep their room from frame to frame
  now.ball = ballObject->transform().position();
  now.ballVelocity = (now.ball - lastBall_) * kFramesPerSecond;
  lastBall_ = now.ball;
  PositionsOf(scene, {contract::tags::kUserPlayer}, now.mates);
  PositionsOf(scene, {contract::tags::kStriker, contract::tags::kMidfielder, contract::tags::kDefender},
              now.rivals);
  const GameObject* keeper = scene.FindWithTag(contract::tags::kComputerKeeper);
  now.keeperZ = keeper != nullptr ? keeper->transform().position().z : 0.0f;
  const GameObject* marker = scene.Find(contract::names::kHighlight);
  now.marker = marker != nullptr ? marker->transform().position() : Vector3(0.0f);
  const GameObject* nextMarker = scene.Find(contract::names::kNextMarker);
  now.nextMarker = nextMarker != nullptr ? nextMarker->transform().position() : Vector3(0.0f);
  // The casual player sees the pitch a reaction time late, and his thumb drifts.
  const Sight& seen = casual() ? Remember(now) : now;
  if (casual())
    wander_ = std::clamp(wander_ + (random_.Unit() * 2.0f - 1.0f) * kCasualWanderStep, -kCasualWanderLimit,
                         kCasualWanderLimit);
  const Vector3& ball = seen.ball;
  const Vector3& ballVelocity = seen.ballVelocity;

  // A kick winds up: any touch now would kick again, so the fingers stay off the glass.
  if (quietFrames_ > 0) {
    --quietFrames_;
    return;
  }
  if (action_ != Action::None) {
    StepPress();
    return;
  }
  if (TapKickOff()) return;

  const std::vector<Vector3>& mates = seen.mates;
  const std::vector<Vector3>& rivals = seen.rivals;
  float nearestMate = 0.0f;
  std::optional<Vector3> controlled = Nearest(mates, ball, &nearestMate);
  if (!controlled) return;
  if (followsMarker_) {
    // The switching option decides who is controlled: the team-mate standing on the ring.
    controlled = Nearest(mates, seen.marker, nullptr);
    nearestMate = FlatDistance(*controlled, ball);
  }

  const bool live = GuiButton("SPRINT").has_value();
  if (!live) {
    TakeOrAwaitRestart(ball);
    return;
  }
  setPieceFrames_ = 0;
  if (PauseOnce()) return;

  const bool ours = GuiButton("SHOOT").has_value();
  if (ours && !hadBall_) PlanAttack();
  hadBall_ = ours;
  if (ours) {
    // We have the ball. The carrier is the team-mate at it.
    Attack(*controlled, mates, rivals, seen.keeperZ);
    return;
  }
  // Manual switching: a team-mate much nearer the ball than ours is worth the SWITCH button.
  if (const std::optional<Rect> button = GuiButton("SWITCH");
      button && FlatDistance(seen.nextMarker, ball) + kSwitchGain < nearestMate) {
    Tap(engine_.screen().GuiToScreen(button->center()));
    return;
  }
  Chase(ball, ballVelocity, *controlled, nearestMate, rivals);
}

const VirtualUser::Sight& VirtualUser::Remember(Sight& now) {
  const size_t length = kCasualReactionFrames + 1;
  if (sights_.size() < length) sights_.resize(length);
  // Swapped in: `now` takes the room of the sight it replaces, to be filled afresh next frame.
  std::swap(sights_[sightsSeen_ % length], now);
  ++sightsSeen_;
  // The slot after the newest holds the oldest; before the ring is full, the first sight is.
  return sightsSeen_ < length ? sights_[0] : sights_[sightsSeen_ % length];
}

void VirtualUser::Press(Action action, const std::string& label) {
  action_ = action;
  actionLabel_ = label;
}

// A button press goes in steps a frame apart: sprint off, finger down, finger up.
void VirtualUser::StepPress() {
  Input& input = engine_.input();
  if (sprintDown_) {
    SetSprint(false);
    return;
  }
  if (!buttonDown_) {
    const std::optional<Rect> button = GuiButton(actionLabel_);
    if (!button) {
      action_ = Action::None;
      return;
    }
    if (action_ != Action::Tackle) ReleaseStick();
    buttonAt_ = engine_.screen().GuiToScreen(button->center());
    input.TouchDown(kButtonFinger, buttonAt_);
    buttonDown_ = true;
    return;
  }
  input.TouchUp(kButtonFinger, buttonAt_);
  buttonDown_ = false;
  if (action_ != Action::Tackle) quietFrames_ = kQuietFramesAfterKick;
  action_ = Action::None;
}

// Our kick-off: the button over the taker.
bool VirtualUser::TapKickOff() {
  const std::optional<Rect> kick = GuiButton("KICK");
  if (!kick) return false;
  LiftEverything();
  if (!tapUpPending_ && framesOnScene_ % kFramesBetweenTaps == 0) {
    Tap(engine_.screen().GuiToScreen(kick->center()));
    userKickOffSeen_ = true;
  }
  return true;
}

// Play has stopped. Our throw-in or corner is lined up and taken; anything else is waited out.
void VirtualUser::TakeOrAwaitRestart(const Vector3& ball) {
  const bool passShown = GuiButton("PASS").has_value();
  SetSprint(false);
  // The corner spots lie on the touch lines too: the end line decides first.
  if (passShown && std::abs(ball.x) > kEndLineX) {
    TakeCorner(ball);
  } else if (passShown && std::abs(ball.z) > kTouchLineZ) {
    TakeThrowIn(ball);
  } else {
    ReleaseStick();
    setPieceFrames_ = 0;
  }
}

// A short pause in the first half of the first match, closed again with the back key.
bool VirtualUser::PauseOnce() {
  if (pausedOnce_ || secondHalf_ || ParseInt(lastClock_) < kPauseAtMinute) return false;
  const std::optional<Vector2> pause = MenuButton("II");
  if (!pause) return false;
  pausedOnce_ = true;
  LiftEverything();
  dialogFrames_ = 0;
  Tap(*pause);
  return true;
}

// A new attack: like a person, the virtual user does not attack the same way every time. Some go
// down a wing to the line, some straight at goal; the range it shoots from varies too.
void VirtualUser::PlanAttack() {
  if (casual()) return;  // straight at goal, shooting only from the box
  wing_ = random_.Unit() < kWingAttackShare ? (random_.Unit() < kPlusZWingShare ? 1.0f : -1.0f) : 0.0f;
  shootingRange_ = kShootingRange + kExtraShootingRange * random_.Unit();
}

void VirtualUser::Attack(const Vector3& carrier, const std::vector<Vector3>& mates,
                         const std::vector<Vector3>& rivals, float keeperZ) {
  float pressure = kFar;
  Nearest(rivals, carrier, &pressure);
  if (ShootIfInRange(carrier, keeperZ)) return;
  if (ClearIfCornered(carrier, pressure)) return;
  if (PassIfPressed(carrier, pressure, mates)) return;
  Dribble(carrier, pressure, rivals);
}

// In range: aim inside the post away from the keeper, with a hand that is not perfectly steady.
bool VirtualUser::ShootIfInRange(const Vector3& carrier, float keeperZ) {
  if (casual()) {
    // From inside the box, at the goal.
    if (!(carrier.x > kBoxLineX && std::abs(carrier.z) < kBoxHalfWidth)) return false;
    const Vector3 aim(kGoalLineX, 0.0f, (random_.Unit() * 2.0f - 1.0f) * kCasualAimSpread);
    StickTowards(ScreenDirectionOf(Flat(aim - carrier)));
    Press(Action::Shoot, "SHOOT");
    ++shotsTried_;
    return true;
  }
  const float toGoal = FlatDistance(carrier, TheirGoal());
  if (!(carrier.x > kShootingLineX && toGoal < shootingRange_)) return false;
  float side = keeperZ > 0.0f ? -1.0f : 1.0f;
  if (std::abs(keeperZ) < kKeeperCentred) side = random_.Chance(kEitherPostChance) ? 1.0f : -1.0f;
  const float error = random_.Normal(0.0f, kAimSpread);
  const Vector3 aim(kGoalLineX, 0.0f, side * (kPostZ - kAimInsidePost) + error);
  StickTowards(ScreenDirectionOf(Flat(aim - carrier)));
  Press(Action::Shoot, "SHOOT");
  ++shotsTried_;
  return true;
}

// Cornered deep in our own half: the ball goes away from our goal, out over the near touch line if
// need be.
bool VirtualUser::ClearIfCornered(const Vector3& carrier, float pressure) {
  if (!(carrier.x < kClearanceLineX && pressure < kClearancePressure)) return false;
  const Vector3 away(kClearanceForward, 0.0f, carrier.z >= 0.0f ? 1.0f : -1.0f);
  StickTowards(ScreenDirectionOf(away));
  Press(Action::Shoot, "SHOOT");
  ++shotsTried_;
  return true;
}

// Pressed and a team-mate further up: pass (it goes to the one furthest up the pitch).
bool VirtualUser::PassIfPressed(const Vector3& carrier, float pressure, const std::vector<Vector3>& mates) {
  if (!(pressure < kPressureRange)) return false;
  float bestX = -kFar;
  for (const Vector3& m : mates) {
    const float d = FlatDistance(m, carrier);
    if (d > kPassNearest && d < kPassFurthest) bestX = std::max(bestX, m.x);
  }
  // The casual player passes whenever he is pressed and somebody is there to pass to.
  if (!(bestX > carrier.x + kPassGain) && !(casual() && bestX > -kFar)) return false;
  Press(Action::Pass, "PASS");
  ++passesTried_;
  return true;
}

// Dribble at the goal, or down the wing to the line and then along it, bending away from the
// opponents near the carrier.
void VirtualUser::Dribble(const Vector3& carrier, float pressure, const std::vector<Vector3>& rivals) {
  Vector3 target = TheirGoal();
  if (wing_ != 0.0f)
    target = carrier.x < kWingLineX ? Vector3(kWingLineX + kWingRunBeyond, 0.0f, wing_ * kWingZ)
                                    : Vector3(kGoalLineX - kLineRunInside, 0.0f, wing_ * kPostZ);
  Vector3 heading = glm::normalize(Flat(target - carrier));
  for (const Vector3& r : casual() ? std::vector<Vector3>{} : rivals) {
    const float d = FlatDistance(r, carrier);
    if (d < kAvoidRange && d > kSamePlace && r.x > carrier.x - kAvoidBehind) {
      Vector3 away = Flat(carrier - r) / d;
      heading += away * ((kAvoidRange - d) / kAvoidRange) * kAvoidWeight;
    }
  }
  // Keep off the lines.
  if (carrier.z > kKeepOffLineZ) heading.z -= kKeepOffLineTurn;
  if (carrier.z < -kKeepOffLineZ) heading.z += kKeepOffLineTurn;
  StickTowards(ScreenDirectionOf(heading));
  SetSprint(pressure < kSprintWhenOpponentWithin || carrier.x > kSprintBeyondX);
}

// Steer the nearest team-mate at the ball, and tackle the carrier when he is close enough.
void VirtualUser::Chase(const Vector3& ball, const Vector3& ballVelocity, const Vector3& controlled,
                        float nearestMate, const std::vector<Vector3>& rivals) {
  float carrierDistance = kFar;
  const std::optional<Vector3> carrier = Nearest(rivals, ball, &carrierDistance);
  if (carrier && carrierDistance < kHasBallRange && FlatDistance(*carrier, controlled) < kTackleRange &&
      GuiButton("TACKLE")) {
    Press(Action::Tackle, "TACKLE");
    ++tacklesTried_;
    return;
  }
  const Vector3 target = ball + Flat(ballVelocity) * kBallLead;
  const Vector3 toBall = Flat(target - controlled);
  if (glm::length(toBall) > kChaseCloseEnough) StickTowards(ScreenDirectionOf(toBall));
  SetSprint(nearestMate > kChaseSprintDistance);
}

void VirtualUser::TakeThrowIn(const Vector3& ball) {
  // Our thrower holds the ball over the line. On the far touch line he can turn up the pitch by
  // pushing the stick left; on the near one he throws as he stands.
  ++setPieceFrames_;
  const int turn = ball.z > 0.0f ? kThrowInTurnFrames : kThrowInWaitFrames;
  if (setPieceFrames_ < turn) {
    if (ball.z > 0.0f) StickTowards(Vector2(-1.0f, 0.0f));
    return;
  }
  ReleaseStick();
  if (setPieceFrames_ == turn + 1) {
    action_ = Action::SetPiece;
    actionLabel_ = "PASS";
    ++throwInsTaken_;
  }
}

void VirtualUser::TakeCorner(const Vector3& ball) {
  // The taker stands behind the flag looking at the ball; a step round it to the outside of the
  // pitch turns the kick in towards the goal.
  ++setPieceFrames_;
  if (setPieceFrames_ < kCornerStepFrames) {
    StickTowards(Vector2(ball.z > 0.0f ? -1.0f : 1.0f, 0.0f));
    return;
  }
  ReleaseStick();
  if (setPieceFrames_ == kCornerStepFrames + 1) {
    action_ = Action::SetPiece;
    actionLabel_ = "PASS";
    ++cornersTaken_;
  }
}

}  // namespace tl
