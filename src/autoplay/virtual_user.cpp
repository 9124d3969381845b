#include "autoplay/virtual_user.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

namespace {
// [SECTION] How the virtual user plays

// Menus: frames to let a new screen settle before reading it, and between two taps.
constexpr int kSettleFrames = 20;
constexpr int kFramesBetweenTaps = 8;
// Dialogs are read for a moment before their button is tapped, as a person would.
constexpr int kDialogFrames = 30;
// Frames after a match scene comes up in which the scoreboard is only read, not judged.
constexpr int kScoreboardSettleFrames = 5;

// The pitch as the players see it: the computer's goal at +x, its posts either side of the middle.
constexpr float kGoalLineX = contract::kHalfLength;
constexpr float kPostZ = contract::kGoalHalfWidth;
constexpr float kAimInsidePost = 1.1f;             // units inside the post a shot is aimed at
constexpr float kShootingRange = 19.0f;            // units from the middle of the goal
constexpr float kShootingLineX = 38.0f;            // shots only from beyond this x
constexpr float kExtraShootingRange = 7.0f;        // units: some attacks shoot from further out
constexpr float kAimSpread = 1.8f;                 // units at the goal line: how steady the aim is
constexpr float kWingAttackShare = 0.35f;          // share of attacks that go down a wing
constexpr float kWingLineX = 48.0f;                // units: a wing attack runs to here, then along the line
constexpr float kWingZ = 20.0f;                    // units from the middle: the wing's lane
constexpr float kClearanceLineX = -38.0f;          // units: deeper than this a pressed carrier clears
constexpr float kClearancePressure = 2.2f;         // units: an opponent this near makes him clear
constexpr float kClearanceForward = 0.4f;          // forward share of a clearance's direction
constexpr float kPressureRange = 3.2f;             // units: an opponent this near presses the carrier
constexpr float kPassGain = 5.0f;                  // units a pass must gain up the pitch
constexpr float kAvoidRange = 6.0f;                // units: opponents this near bend the dribble
constexpr float kSprintWhenOpponentWithin = 7.0f;  // units
constexpr float kChaseSprintDistance = 5.0f;       // units from the ball at which the chase sprints
constexpr float kHasBallRange = 0.9f;              // units: the ball this near a player is at his feet
constexpr float kTackleRange = 0.95f;              // units between the tackler and the carrier
constexpr float kBallLead = 0.25f;                 // seconds ahead the chase aims at a moving ball
constexpr float kTouchLineZ = 35.0f;               // units: a ball beyond this waits for a throw-in
constexpr float kEndLineX = 53.0f;                 // units: a ball beyond this waits for a corner
constexpr int kQuietFramesAfterKick = 27;          // a little over the 0.3 s wind-up of a kick
constexpr int kThrowInTurnFrames = 70;             // frames of stick that turn a thrower up the pitch
constexpr int kThrowInWaitFrames = 20;             // frames before a straight throw
constexpr int kCornerStepFrames = 30;              // frames of stick that step the taker round the ball
constexpr float kStickReach = 1.3f;                // stick travels beyond full deflection (clamped)
constexpr int kPauseAtMinute = 10;                 // the first half's pause, once per run

const char* const kStickTexture = "joystick stick";

std::string ButtonTexture(const std::string& label) {
  return "button " + label;
}
bool ShowsButton(const TexturePtr& texture, const std::string& label) {
  if (!texture) return false;
  const std::string& name = texture->name();
  const std::string normal = ButtonTexture(label);
  return name == normal || name == normal + " pressed";
}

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

float FlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

std::vector<Vector3> PositionsOf(const Scene& scene, std::initializer_list<const char*> tags) {
  std::vector<Vector3> out;
  for (const char* tag : tags)
    for (GameObject* object : scene.FindAllWithTag(tag)) out.push_back(object->transform().position());
  return out;
}

// The nearest of `points` to `to`, and how far it is; none when the list is empty.
std::optional<Vector3> Nearest(const std::vector<Vector3>& points, const Vector3& to, float* distance) {
  std::optional<Vector3> best;
  float nearest = 1e9f;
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

VirtualUser::VirtualUser(Engine& engine, AutoplayMode mode, uint32_t seed)
    : engine_(engine), mode_(mode), random_(seed) {}

// [SECTION] What the screen shows

std::optional<Vector2> VirtualUser::MenuButton(const std::string& label) const {
  const Screen& screen = engine_.screen();
  const ScreenImage* found = nullptr;
  for (ScreenElement* element : screen.elements()) {
    if (!element->hitTestable()) continue;
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image == nullptr || !ShowsButton(image->texture, label)) continue;
    const Vector2 centre = image->screenRect().center();
    if (centre.x >= 0.0f && centre.y >= 0.0f && centre.x < screen.size().x && centre.y < screen.size().y)
      found = image;
  }
  if (found == nullptr) return std::nullopt;
  // Dialogs wait off the screen until they are wanted: only buttons on the screen count.
  const Vector2 at = found->screenRect().center();
  // A finger there must land on the button, not on something drawn over it.
  if (screen.HitTest(at) != found) return std::nullopt;
  return at;
}

std::optional<Rect> VirtualUser::GuiButton(const std::string& label) const {
  for (const GuiCommand& command : engine_.gui().displayList())
    if (ShowsButton(command.texture, label)) return command.rect;
  return std::nullopt;
}

std::string VirtualUser::Title() const {
  for (ScreenElement* element : engine_.screen().DrawOrder()) {
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image == nullptr || !image->texture) continue;
    const std::string& name = image->texture->name();
    static const std::string kBackground = "background ";
    if (name.rfind(kBackground, 0) == 0) return name.substr(kBackground.size());
  }
  return "";
}

std::string VirtualUser::TextOf(const std::string& objectName) const {
  for (ScreenElement* element : engine_.screen().elements()) {
    if (!element->visible() || element->gameObject().name() != objectName) continue;
    if (auto* text = dynamic_cast<ScreenText*>(element)) return text->text;
  }
  return "";
}

std::string VirtualUser::TeamNameOf(const std::string& objectName, const std::string& prefix) const {
  for (ScreenElement* element : engine_.screen().elements()) {
    if (!element->visible() || element->gameObject().name() != objectName) continue;
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image == nullptr || !image->texture) continue;
    const std::string& name = image->texture->name();
    if (name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
  }
  return "";
}

// [SECTION] Fingers

void VirtualUser::Tap(const Vector2& at) {
  engine_.input().TouchDown(kTapFinger, at);
  tapUpPending_ = true;
  tapAt_ = at;
}

void VirtualUser::StickTowards(const Vector2& direction) {
  const Screen& screen = engine_.screen();
  const ScreenImage* stick = nullptr;
  for (ScreenElement* element : screen.elements()) {
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image != nullptr && image->visible() && image->texture &&
        image->texture->name().rfind(kStickTexture, 0) == 0)
      stick = image;
  }
  if (stick == nullptr) return;
  const Rect shown = stick->screenRect();
  const Vector2 centre = shown.center();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.size().x || centre.y >= screen.size().y)
    return;  // put away while the game is paused or a half is over
  // The stick's rest is where it sits in its resting look; while dragged, and for a frame after the
  // finger lifts, it is elsewhere.
  if (stick->texture->name() == kStickTexture && !stickDown_) {
    stickRest_ = centre;
    stickRestKnown_ = true;
  }
  if (!stickRestKnown_) return;
  const float reach = shown.width * 0.5f * kStickReach;
  const float length = glm::length(direction);
  const Vector2 unit = length > 1e-4f ? direction / length : Vector2(0.0f);
  const Vector2 at = stickRest_ + unit * reach;
  Input& input = engine_.input();
  if (!stickDown_) {
    input.TouchDown(kStickFinger, stickRest_);
    stickDown_ = true;
  }
  input.TouchMove(kStickFinger, at);
}

void VirtualUser::ReleaseStick() {
  if (!stickDown_) return;
  engine_.input().TouchUp(kStickFinger);
  stickDown_ = false;
}

void VirtualUser::SetSprint(bool held) {
  if (held == sprintDown_) return;
  Input& input = engine_.input();
  if (held) {
    const std::optional<Rect> button = GuiButton("SPRINT");
    if (!button) return;
    input.TouchDown(kSprintFinger, engine_.screen().GuiToScreen(button->center()));
  } else {
    input.TouchUp(kSprintFinger);
  }
  sprintDown_ = held;
}

void VirtualUser::LiftEverything() {
  ReleaseStick();
  SetSprint(false);
  if (buttonDown_) {
    engine_.input().TouchUp(kButtonFinger);
    buttonDown_ = false;
  }
  action_ = Action::None;
}

void VirtualUser::Log(const std::string& line) {
  events_.push_back(line);
}

// [SECTION] Each frame

void VirtualUser::BeforeFrame() {
  if (finished_) return;
  if (tapUpPending_) {
    engine_.input().TouchUp(kTapFinger, tapAt_);
    tapUpPending_ = false;
  }
  // Every load brings a new screen, even the match scene loaded again for its second half.
  const int loads = engine_.sceneManager().loadsDone();
  if (loads != lastLoad_) {
    lastLoad_ = loads;
    framesOnScene_ = 0;
    inMatch_ = false;
    stickRestKnown_ = false;
    // Fingers do not carry over to a new screen.
    LiftEverything();
    quietFrames_ = 0;
  }
  ++framesOnScene_;
  const bool match =
      engine_.scene().Find(contract::names::kClock) != nullptr && !TextOf(contract::names::kClock).empty();
  if (match) {
    if (!inMatch_) {
      inMatch_ = true;
      halfOver_ = false;
      kickOffPending_ = true;
      userKickOffSeen_ = false;
      lastClock_.clear();
    }
    OnMatch();
  } else {
    OnMenus();
  }
}

// [SECTION] Menus

void VirtualUser::OnMenus() {
  if (framesOnScene_ < kSettleFrames) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  auto tap = [&](const std::string& label) {
    const std::optional<Vector2> at = MenuButton(label);
    if (!at) return false;
    Tap(*at);
    waitFrames_ = kFramesBetweenTaps;
    return true;
  };
  const std::string title = Title();

  // The final screen of a cup: its message is the cup's result.
  if (const std::string message = TextOf("FinalMessage"); !message.empty() && mode_ == AutoplayMode::Cup) {
    if (pendingFullTime_) LogFullTime();
    const bool won = message.rfind("Congratulation", 0) == 0;
    cupResult_ = won ? "won" : "lost";
    Log(std::string("cup result: ") + (won ? "won the International Cup" : "out of the International Cup") +
        " after " + std::to_string(matchesPlayed_) + (matchesPlayed_ == 1 ? " match" : " matches") +
        " of this run");
    Log(Summary());
    finished_ = true;
    return;
  }
  if (pendingFullTime_) LogFullTime();

  if (title == "CHOOSE YOUR TEAM" || title == "CHOOSE YOUR OPPONENT") {
    const bool user = title == "CHOOSE YOUR TEAM";
    bool& chosen = user ? teamChosen_ : opponentChosen_;
    if (!chosen) {
      // A team of the seed's choosing: so many taps on the arrow.
      teamSteps_ = std::uniform_int_distribution<int>(user ? 0 : 1, 31)(random_);
      chosen = true;
    }
    if (teamSteps_ > 0) {
      if (tap(">")) --teamSteps_;
      return;
    }
    chosen = false;
    tap("NEXT");
    return;
  }
  if (MenuButton("QUICK MATCH")) {
    tap(mode_ == AutoplayMode::Quick ? "QUICK MATCH" : "INTERNATIONAL CUP");
    return;
  }
  if (MenuButton("KICK OFF")) {
    tap("KICK OFF");
    return;
  }
  if (MenuButton("PLAY")) {
    if (mode_ == AutoplayMode::Quick && matchesPlayed_ > 0) {
      // Back at the menu after the match: the run is over.
      Log(Summary());
      finished_ = true;
      return;
    }
    tap("PLAY");
    return;
  }
  if (MenuButton("NEXT")) tap("NEXT");  // the cup's groups and its bracket
}

// [SECTION] The match

std::string VirtualUser::Minute() const {
  const int minutes = std::max(0, ParseInt(lastClock_));
  const int minute = std::min(minutes + 1, 45) + (secondHalf_ ? 45 : 0);
  return std::to_string(minute) + "'";
}

std::string VirtualUser::Score() const {
  return userTeam_ + " " + std::to_string(shownUser_) + "-" + std::to_string(shownComputer_) + " " +
         computerTeam_;
}

void VirtualUser::ReadScoreboard() {
  const std::string user = TeamNameOf("PlayerName", "name ");
  const std::string computer = TeamNameOf("OpponentName", "opponent name ");
  if (!user.empty()) userTeam_ = user;
  if (!computer.empty()) computerTeam_ = computer;
  secondHalf_ = TextOf(contract::names::kHalf) == "2nd";
  const int userGoals = ParseInt(TextOf(contract::names::kUserGoals));
  const int computerGoals = ParseInt(TextOf(contract::names::kComputerGoals));
  const std::string clock = TextOf(contract::names::kClock);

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
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    if (glm::length(up) > 1e-4f) up = glm::normalize(up);
  }
  return {glm::dot(world, right), glm::dot(world, up)};
}

void VirtualUser::PlayLive() {
  Scene& scene = engine_.scene();
  Input& input = engine_.input();
  const GameObject* ballObject = scene.FindWithTag(contract::tags::kBall);
  if (ballObject == nullptr) return;
  const Vector3 ball = ballObject->transform().position();
  const Vector3 ballVelocity = (ball - lastBall_) * 60.0f;
  lastBall_ = ball;

  // A kick winds up: any touch now would kick again, so the fingers stay off the glass.
  if (quietFrames_ > 0) {
    --quietFrames_;
    return;
  }

  // A button press goes in steps a frame apart: sprint off, finger down, finger up.
  if (action_ != Action::None) {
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
    return;
  }
  auto press = [&](Action action, const std::string& label) {
    action_ = action;
    actionLabel_ = label;
  };

  // Our kick-off: the button over the taker.
  if (std::optional<Rect> kick = GuiButton("KICK")) {
    LiftEverything();
    if (!tapUpPending_ && framesOnScene_ % kFramesBetweenTaps == 0) {
      Tap(engine_.screen().GuiToScreen(kick->center()));
      userKickOffSeen_ = true;
    }
    return;
  }

  const std::vector<Vector3> mates = PositionsOf(scene, {contract::tags::kUserPlayer});
  const std::vector<Vector3> rivals =
      PositionsOf(scene, {contract::tags::kStriker, contract::tags::kMidfielder, contract::tags::kDefender});
  float nearestMate = 0.0f;
  const std::optional<Vector3> controlled = Nearest(mates, ball, &nearestMate);
  if (!controlled) return;

  const bool live = GuiButton("SPRINT").has_value();
  const bool passShown = GuiButton("PASS").has_value();
  if (!live) {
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
    return;
  }
  setPieceFrames_ = 0;

  // A short pause in the first half of the first match, closed again with the back key.
  if (!pausedOnce_ && !secondHalf_ && ParseInt(lastClock_) >= kPauseAtMinute) {
    if (std::optional<Vector2> pause = MenuButton("II")) {
      pausedOnce_ = true;
      LiftEverything();
      dialogFrames_ = 0;
      Tap(*pause);
      return;
    }
  }

  const Vector3 goal(kGoalLineX, 0.0f, 0.0f);
  const bool ours = GuiButton("SHOOT").has_value();
  if (ours && !hadBall_) {
    // A new attack: like a person, the virtual user does not attack the same way every time. Some
    // go down a wing to the line, some straight at goal; the range it shoots from varies too.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    wing_ = unit(random_) < kWingAttackShare ? (unit(random_) < 0.5f ? 1.0f : -1.0f) : 0.0f;
    shootingRange_ = kShootingRange + kExtraShootingRange * unit(random_);
  }
  hadBall_ = ours;
  if (ours) {
    // We have the ball. The carrier is the team-mate at it.
    const Vector3 carrier = *controlled;
    float pressure = 1e9f;
    Nearest(rivals, carrier, &pressure);
    const float toGoal = FlatDistance(carrier, goal);
    if (carrier.x > kShootingLineX && toGoal < shootingRange_) {
      // Aim inside the post away from the keeper, with a hand that is not perfectly steady.
      float keeperZ = 0.0f;
      if (GameObject* keeper = scene.FindWithTag(contract::tags::kComputerKeeper))
        keeperZ = keeper->transform().position().z;
      float side = keeperZ > 0.0f ? -1.0f : 1.0f;
      if (std::abs(keeperZ) < 0.3f) side = std::bernoulli_distribution(0.5)(random_) ? 1.0f : -1.0f;
      const float error = std::normal_distribution<float>(0.0f, kAimSpread)(random_);
      const Vector3 aim(kGoalLineX, 0.0f, side * (kPostZ - kAimInsidePost) + error);
      StickTowards(ScreenDirectionOf(Flat(aim - carrier)));
      press(Action::Shoot, "SHOOT");
      ++shotsTried_;
      return;
    }
    // Cornered deep in our own half: the ball goes away from our goal, out over the near touch line
    // if need be.
    if (carrier.x < kClearanceLineX && pressure < kClearancePressure) {
      const Vector3 away(kClearanceForward, 0.0f, carrier.z >= 0.0f ? 1.0f : -1.0f);
      StickTowards(ScreenDirectionOf(away));
      press(Action::Shoot, "SHOOT");
      ++shotsTried_;
      return;
    }
    // Pressed and a team-mate further up: pass (it goes to the one furthest up the pitch).
    if (pressure < kPressureRange) {
      float bestX = -1e9f;
      for (const Vector3& m : mates) {
        const float d = FlatDistance(m, carrier);
        if (d > 2.0f && d < 80.0f) bestX = std::max(bestX, m.x);
      }
      if (bestX > carrier.x + kPassGain) {
        press(Action::Pass, "PASS");
        ++passesTried_;
        return;
      }
    }
    // Dribble at the goal, or down the wing to the line and then along it, bending away from the
    // opponents near the carrier.
    Vector3 target = goal;
    if (wing_ != 0.0f)
      target = carrier.x < kWingLineX ? Vector3(kWingLineX + 2.0f, 0.0f, wing_ * kWingZ)
                                      : Vector3(kGoalLineX - 0.5f, 0.0f, wing_ * kPostZ);
    Vector3 heading = glm::normalize(Flat(target - carrier));
    for (const Vector3& r : rivals) {
      const float d = FlatDistance(r, carrier);
      if (d < kAvoidRange && d > 1e-3f && r.x > carrier.x - 1.0f) {
        Vector3 away = Flat(carrier - r) / d;
        heading += away * ((kAvoidRange - d) / kAvoidRange) * 1.5f;
      }
    }
    // Keep off the lines.
    if (carrier.z > 33.0f) heading.z -= 0.6f;
    if (carrier.z < -33.0f) heading.z += 0.6f;
    StickTowards(ScreenDirectionOf(heading));
    SetSprint(pressure < kSprintWhenOpponentWithin || carrier.x > 20.0f);
    return;
  }

  // The computer has the ball, or nobody: steer the nearest team-mate at it, and tackle the carrier
  // when he is close enough.
  float carrierDistance = 1e9f;
  const std::optional<Vector3> carrier = Nearest(rivals, ball, &carrierDistance);
  if (carrier && carrierDistance < kHasBallRange && FlatDistance(*carrier, *controlled) < kTackleRange &&
      GuiButton("TACKLE")) {
    press(Action::Tackle, "TACKLE");
    ++tacklesTried_;
    return;
  }
  const Vector3 target = ball + Flat(ballVelocity) * kBallLead;
  const Vector3 toBall = Flat(target - *controlled);
  if (glm::length(toBall) > 0.05f) StickTowards(ScreenDirectionOf(toBall));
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

std::string VirtualUser::Summary() const {
  char line[256];
  if (mode_ == AutoplayMode::Quick) {
    std::snprintf(line, sizeof line, "summary: quick match %s, %d goal(s) for the user, %d against",
                  Score().c_str(), goalsFor_, goalsAgainst_);
  } else {
    std::snprintf(line, sizeof line, "summary: cup %s, %d match(es) played in this run, goals %d-%d",
                  cupResult_.empty() ? "under way" : cupResult_.c_str(), matchesPlayed_, goalsFor_,
                  goalsAgainst_);
  }
  return line;
}

}  // namespace tl
