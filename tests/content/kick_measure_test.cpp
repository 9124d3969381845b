// Every kick of both teams measured as it happens in the match scene. Each row sets up the real
// situation (a striker with the ball in shooting range and nobody near, a user's player pressing
// the passer, the shoot button pressed, the ball sent over a line) and lets the game's own
// behaviours make the kick. A watcher on the ball counts the pushes it gets, and the row records its
// peak speed, how far it is from the kick's spot after 1 s (nobody may take a released ball before
// then), where it would come to rest if nobody touched it after that second (or when it would leave
// the pitch), and what became of it in the match. The computer's pass and shot routines start again
// on every frame of their 0.3 s wind-up, so the ball gets one push per frame until it is released:
// the table shows what that makes of their impulses, next to the single kicks of the user's team,
// the set pieces and the keepers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_striker.h"
#include "content/game_art.h"
#include "content/game_scenes.h"
#include "content/match_scene.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/player.h"

namespace tl {
namespace {

namespace c = contract;

constexpr int kFramesASecond = 60;  // the game's fixed frame
constexpr float kStill = 0.05f;     // units/s: a ball slower than this on the grass lies still

// ---- the watcher on the ball -------------------------------------------------------------------

// The ball's velocity at three moments of a frame: after the physics step (before any frame
// callback), after every frame callback, and at the end of the frame (after the routines).
struct BallFrame {
  Vector3 afterPhysics{0.0f};
  Vector3 afterUpdates{0.0f};
  Vector3 atEnd{0.0f};
};

// One watcher is made before the match scene and one after it, so their frame callbacks come first
// and last of all.
class BallWatch : public Behaviour {
 public:
  BallWatch(BallFrame& frame, bool last) : frame_(&frame), last_(last) {}
  void Start() override {
    if (GameObject* ball = scene().FindWithTag(c::tags::kBall)) body_ = ball->GetComponent<Rigidbody>();
  }
  void Update() override {
    if (body_ == nullptr) return;
    (last_ ? frame_->afterUpdates : frame_->afterPhysics) = body_->velocity();
  }
  void LateUpdate() override {
    if (body_ != nullptr && last_) frame_->atEnd = body_->velocity();
  }

 private:
  BallFrame* frame_;
  bool last_;
  Rigidbody* body_ = nullptr;
};

// How much a frame's kicks changed the ball's velocity: the routines (between the last frame
// callback and the end of the frame), or a frame callback that made it faster (the ball's own speed
// limit only ever slows it, and nothing else speeds it up there). 0 when nothing kicked it.
float PushIn(const BallFrame& f) {
  const float byRoutines = Distance(f.atEnd, f.afterUpdates);
  if (byRoutines > 0.01f) return byRoutines;
  const float byCallbacks = Magnitude(f.afterUpdates) - Magnitude(f.afterPhysics);
  return byCallbacks > 0.01f ? byCallbacks : 0.0f;
}

// ---- the match, set up for a kick --------------------------------------------------------------

class MatchForKicks {
 public:
  explicit MatchForKicks(bool userKicksOff) {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    SceneManager& scenes = runner_->engine().sceneManager();
    RegisterGameScenes(scenes);
    // The shipped match scene, between the two watchers.
    scenes.Register("MatchScene", [this](Scene& scene) {
      scene.CreateObject("FirstBallWatch").AddComponent<BallWatch>(frame_, false);
      BuildMatchScene(scene, MatchSceneSettings{});
      scene.CreateObject("LastBallWatch").AddComponent<BallWatch>(frame_, true);
    });
    PlayerPosition::PlayerTurn = userKicksOff;
    scenes.LoadNow("MatchScene");
    // The kick as its kicker makes it: the other players' bodies, which would deflect a ball that
    // runs into them on its way, do not meet it here.
    runner_->engine().physics().IgnoreLayerCollision(c::bodies::kLayer, c::layers::kBall);
    Step();
    ball_ = scene().FindWithTag(c::tags::kBall);
    script_ = ball_->GetComponent<BallScript>();
  }
  ~MatchForKicks() {
    runner_.reset();
    StaticState::ResetAll();
  }
  MatchForKicks(const MatchForKicks&) = delete;
  MatchForKicks& operator=(const MatchForKicks&) = delete;

  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return runner_->engine().scene(); }
  GameManager& match() { return GameManager::SharedObject(); }
  GameObject& ball() { return *ball_; }
  BallScript& script() { return *script_; }
  Rigidbody& body() { return *ball_->GetComponent<Rigidbody>(); }
  const BallFrame& frame() const { return frame_; }

  void Step(int frames = 1) { runner_->Step(frames); }
  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * kFramesASecond))); }

  GameObject& Nth(const char* tag, int i) { return *scene().FindAllWithTag(tag).at(static_cast<size_t>(i)); }
  GameObject& User(int i) { return Nth(c::tags::kUserPlayer, i); }

  // Play is live, as after a kick-off.
  void Live() { match().IsGameReady = true; }
  // Stands `who` at `at`, facing `yaw` degrees (90: towards +x, -90: towards -x).
  static void Place(GameObject& who, const Vector3& at, float yaw) {
    who.transform().SetPosition(at);
    who.transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
  }
  // `who` has the ball at his feet, as after he collected it.
  void GiveBall(GameObject& who) {
    script().ownerPlayer = &who.transform();
    script().lastOwnerTag = who.tag();
    script().isKicked = false;
    ball().transform().SetPosition(who.transform().position() + who.transform().forward() * 0.5f +
                                   Vector3(0.0f, c::kBallRadius, 0.0f));
    body().SetVelocity(Vector3(0.0f));
  }
  // A free ball last touched by `lastOwnerTag`, sent over a line; steps until `flag` is set, or,
  // for a goal kick, until the ball has been stopped.
  void SendOver(const Vector3& from, const Vector3& velocity, const char* lastOwnerTag,
                bool GameManager::*flag = nullptr) {
    script().ownerPlayer = nullptr;
    script().lastOwnerTag = lastOwnerTag;
    ball().transform().SetPosition(from);
    body().SetVelocity(velocity);
    for (int frame = 0; frame < kFramesASecond; ++frame) {
      Step();
      if (flag != nullptr ? match().*flag : Magnitude(body().velocity()) < kStill) return;
    }
    ADD_FAILURE() << "the ball sent over the line from " << from.x << ", " << from.z << " gave no restart";
  }
  // A finger on a button of the screen GUI (`gui`: its rectangle in GUI pixels), lifted a frame later.
  void Press(const Rect& gui) {
    Input& input = engine().input();
    input.TouchDown(1, engine().screen().GuiToScreen(gui.center()));
    Step();
    input.TouchUp(1);
  }
  // The first drawn button with this look, if there is one.
  const GuiCommand* Button(const TexturePtr& look) {
    for (const GuiCommand& command : engine().gui().displayList())
      if (command.kind == GuiCommandKind::Button && command.texture == look) return &command;
    return nullptr;
  }

 private:
  std::unique_ptr<HeadlessRunner> runner_;
  BallFrame frame_;
  GameObject* ball_ = nullptr;
  BallScript* script_ = nullptr;
};

// ---- what becomes of a kick ----------------------------------------------------------------------

enum class MeasuredSide { User, Computer };

enum class End {
  Rest,       // lies still on the pitch
  TouchLine,  // all of it over a touch line
  EndLine,    // over an end line outside the goal
  GoalMouth,  // over an end line between the posts and under the bar: a goal
  // Only in the match:
  Taken,   // a player took it
  Keeper,  // in a keeper's hands
  Going,   // still going when the watch ended
};

struct Outcome {
  End end = End::Going;
  float seconds = 0.0f;   // after the kick
  float distance = 0.0f;  // units along the grass from the kick's spot
  std::string by;         // who took it
};

float GroundDistance(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Where the ball is against the pitch's lines; Going while it is on the pitch.
End OverALine(const Vector3& at) {
  if (std::fabs(at.z) > c::kHalfWidth + c::kBallRadius) return End::TouchLine;
  if (std::fabs(at.x) > c::kHalfLength + c::kBallRadius)
    return std::fabs(at.z) < c::kGoalHalfWidth && at.y < c::kGoalHeight ? End::GoalMouth : End::EndLine;
  return End::Going;
}

// How high the ball went, and where it first came down after rising.
struct Loft {
  static constexpr float kUp = 0.5f;    // units: the ball's centre this high is off the grass
  static constexpr float kDown = 0.2f;  // units: and this low is down again
  float top = 0.0f;
  float landsAt = -1.0f;  // units from the spot; -1 while it has not come down (or never rose)
  bool rose = false;
  void Track(const Vector3& at, const Vector3& spot) {
    top = std::max(top, at.y);
    rose = rose || at.y > kUp;
    if (rose && landsAt < 0.0f && at.y < kDown) landsAt = GroundDistance(at, spot);
  }
};

// The ball as it was in the last frame before anyone may take it.
struct Snapshot {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Vector3 spin{0.0f};
};

struct Measured {
  bool kicked = false;
  int pushes = 0;          // frames in which a kick pushed the ball
  float firstPush = 0.0f;  // units/s the ball left the first of them with
  // Units/s: the fastest it left a frame, the speed the next physics step moves it by.
  float peak = 0.0f;
  float afterOneSecond = -1.0f;  // units along the grass from the spot; -1 when its flight was over before
  Loft loft;                     // in the match for the first second, then left alone
  Outcome untouched;             // left alone after its first second
  Outcome inMatch;               // what happened in the match
  Vector3 spot{0.0f};            // where it was kicked
  Snapshot beforeOneSecond;
};

// The ball left alone on an empty pitch from the snapshot on: where it comes to rest, or when it
// leaves the pitch.
Outcome LeftAlone(const Snapshot& from, const Vector3& spot, Loft& loft) {
  StaticState::ResetAll();
  Outcome outcome;
  {
    HeadlessRunner runner;
    GameObject* ball = nullptr;
    runner.scene().Build([&] { ball = &AddMatchBall(runner.scene()); });
    runner.Step(2);
    Rigidbody& body = *ball->GetComponent<Rigidbody>();
    ball->transform().SetPosition(from.position);
    body.SetVelocity(from.velocity);
    body.SetAngularVelocity(from.spin);
    for (int frame = kFramesASecond; frame <= 30 * kFramesASecond; ++frame) {
      runner.Step();
      const Vector3 at = ball->transform().position();
      loft.Track(at, spot);
      outcome.seconds = static_cast<float>(frame) / kFramesASecond;
      outcome.distance = GroundDistance(at, spot);
      outcome.end = OverALine(at);
      if (outcome.end != End::Going) break;
      if (Magnitude(body.velocity()) < kStill && at.y < Loft::kDown) {
        outcome.end = End::Rest;
        break;
      }
    }
  }
  StaticState::ResetAll();
  return outcome;
}

MeasuredSide SideOf(const GameObject& who) {
  return who.CompareTag(c::tags::kUserPlayer) ? MeasuredSide::User : MeasuredSide::Computer;
}

// Follows the ball from the first push after the set-up: the kick's pushes, peak and height in its
// first second, and its flight in the match until somebody takes it, it leaves the pitch or it stops.
Measured Follow(MatchForKicks& m, MeasuredSide kicker) {
  Measured measured;
  for (int frame = 0; frame < 8 * kFramesASecond && !measured.kicked; ++frame) {
    m.Step();
    measured.kicked = m.script().ownerPlayer == nullptr && PushIn(m.frame()) > 0.0f;
  }
  if (!measured.kicked) return measured;
  const Vector3 spot = m.ball().transform().position();
  measured.spot = spot;
  measured.pushes = 1;
  measured.firstPush = Magnitude(m.frame().atEnd);  // it lay still or was held before
  measured.peak = measured.firstPush;
  measured.loft.Track(spot, spot);

  Outcome& outcome = measured.inMatch;
  for (int frame = 1; frame <= 8 * kFramesASecond && outcome.end == End::Going; ++frame) {
    m.Step();
    const Vector3 at = m.ball().transform().position();
    outcome.seconds = static_cast<float>(frame) / kFramesASecond;
    outcome.distance = GroundDistance(at, spot);
    if (frame < kFramesASecond) {
      if (PushIn(m.frame()) > 0.0f) ++measured.pushes;
      measured.peak = std::max(measured.peak, Magnitude(m.frame().atEnd));
      measured.loft.Track(at, spot);
      measured.beforeOneSecond = {at, m.body().velocity(), m.body().angularVelocity()};
    }

    const Transform* owner = m.script().ownerPlayer.get();
    outcome.end = OverALine(at);
    if (outcome.end != End::Going) {
      // Off the pitch: the line's volume gives the restart, or the goal counts.
    } else if (owner != nullptr && owner->gameObject().CompareTag(c::tags::kHand)) {
      outcome.end = End::Keeper;
      const bool users =
          owner->parent() != nullptr && owner->parent()->gameObject().CompareTag("PlayerKeeper");
      outcome.by = users ? "the user's keeper's" : "the computer's keeper's";
    } else if (owner != nullptr) {
      outcome.end = End::Taken;
      outcome.by = SideOf(owner->gameObject()) == kicker ? "a team-mate" : "an opponent";
    } else if (Magnitude(m.body().velocity()) < kStill && at.y < Loft::kDown) {
      outcome.end = End::Rest;
    }
    if (frame == kFramesASecond && (outcome.end == End::Going || outcome.end == End::Taken))
      measured.afterOneSecond = outcome.distance;
  }
  // Off the pitch before its first second was out: that is where it goes untouched too.
  if (measured.afterOneSecond < 0.0f) measured.untouched = outcome;
  return measured;
}

// ---- the kicks -----------------------------------------------------------------------------------

struct KickCase {
  const char* kick;
  MeasuredSide team;
  bool userKicksOff;                    // the match scene starts with the user's kick-off
  void (*setUp)(MatchForKicks& match);  // the situation; the game's behaviours then kick
  // Expected, from measurement at 60 frames a second:
  int pushes;
  float peak;            // units/s
  float afterOneSecond;  // units from the spot
  float landsAt;         // units from the spot where it first comes down; -1: it stays on the grass
  End untouched;         // left alone after its first second
  float untouchedValue;  // Rest: units from the spot; otherwise seconds until it leaves the pitch
};

// The computer's outfield players attack the user's goal at -x and face it with yaw -90.
constexpr float kTowardsUserGoal = -90.0f;
constexpr float kTowardsComputerGoal = 90.0f;

// The user's players, in the scene's order: attackers, midfielders, defenders (left, right).
constexpr int kUserAttacker = 0;
constexpr int kUserSecondAttacker = 1;
constexpr int kUserDefender = 4;

void UserLongPass(MatchForKicks& m) {
  m.Live();
  // From the back: the team-mate furthest up the pitch is the first attacker, about 30 units away.
  GameObject& passer = m.User(kUserDefender);
  MatchForKicks::Place(passer, Vector3(-30.0f, 0.0f, 10.0f), kTowardsComputerGoal);
  m.GiveBall(passer);
  m.Step();
  m.Press(passer.GetComponent<Player>()->GetPassButtonRect());
}

void UserShortPass(MatchForKicks& m) {
  m.Live();
  // Up front, with the second attacker 10 units ahead and everyone else behind.
  GameObject& passer = m.User(kUserAttacker);
  MatchForKicks::Place(passer, Vector3(10.0f, 0.0f, 0.0f), kTowardsComputerGoal);
  MatchForKicks::Place(m.User(kUserSecondAttacker), Vector3(20.0f, 0.0f, -2.0f), kTowardsComputerGoal);
  m.GiveBall(passer);
  m.Step();
  m.Press(passer.GetComponent<Player>()->GetPassButtonRect());
}

void UserShot(MatchForKicks& m) {
  m.Live();
  // Twenty units out, facing the goal.
  GameObject& shooter = m.User(kUserAttacker);
  MatchForKicks::Place(shooter, Vector3(35.0f, 0.0f, 0.0f), kTowardsComputerGoal);
  m.GiveBall(shooter);
  m.Step();
  m.Press(shooter.GetComponent<Player>()->GetShootButtonRect());
}

void UserShotThumbOnTheStick(MatchForKicks& m) {
  // The same shot with a thumb holding the stick towards the goal: every frame of the wind-up the
  // stick's touch starts the shot routine again.
  Joystick& stick = *m.scene().Find(c::names::kJoystick)->GetComponent<Joystick>();
  const Vector3 anchor = stick.transform().position();
  const Vector2 rest =
      stick.restingRect().center() + Vector2(anchor.x, anchor.y) * m.engine().screen().size();
  Input& input = m.engine().input();
  input.TouchDown(2, rest);
  m.Step();
  input.TouchMove(2, rest + Vector2(stick.restingRect().width, 0.0f));
  UserShot(m);
  ASSERT_GT(stick.position().x, 0.9f) << "the thumb holds the stick";
}

void UserKickOff(MatchForKicks& m) {
  // The taker stands at the ball when the scene starts: one press of the kick-off button.
  const GuiCommand* button = nullptr;
  for (int frame = 0; frame < kFramesASecond && button == nullptr; ++frame) {
    m.Step();
    button = m.Button(GameArt::Get().kickOff.normal);
  }
  ASSERT_NE(button, nullptr) << "no kick-off button";
  m.Press(button->rect);
}

void UserCorner(MatchForKicks& m) {
  m.Live();
  m.SendOver(Vector3(54.0f, c::kBallRadius, 20.0f), Vector3(8.0f, 0.0f, 0.0f), c::tags::kDefender,
             &GameManager::PlayerGotCornerKick);
  m.StepSeconds(0.5f);                                                    // the taker is at the flag
  m.Press(m.User(0).GetComponent<PCornerKickHandler>()->passButtonRect);  // the first player takes it
}

void UserThrowIn(MatchForKicks& m) {
  m.Live();
  m.SendOver(Vector3(10.0f, c::kBallRadius, 36.5f), Vector3(0.0f, 0.0f, 8.0f), c::tags::kStriker,
             &GameManager::OpponentMadeFoul);
  m.StepSeconds(0.5f);  // the thrower has the ball in his hands
  m.Press(m.User(0).GetComponent<PlayerFoulHandler>()->passButtonRect);  // the first player throws
}

void UserGoalKick(MatchForKicks& m) {
  m.Live();
  // Over the user's end line, last touched by the computer.
  m.SendOver(Vector3(-54.0f, c::kBallRadius, -20.0f), Vector3(-8.0f, 0.0f, 0.0f), c::tags::kStriker);
}

void ComputerKickOff(MatchForKicks&) {
  // The striker walks onto his spot and passes a second later.
}

void StrikerPass(MatchForKicks& m) {
  m.Live();
  // A user's player presses the striker from behind; the other striker is ahead of him.
  GameObject& passer = m.Nth(c::tags::kStriker, 0);
  MatchForKicks::Place(passer, Vector3(-5.0f, 0.0f, 0.0f), kTowardsUserGoal);
  MatchForKicks::Place(m.Nth(c::tags::kStriker, 1), Vector3(-20.0f, 0.0f, -10.0f), kTowardsUserGoal);
  MatchForKicks::Place(m.User(kUserAttacker), Vector3(-3.5f, 0.0f, 0.5f), kTowardsUserGoal);
  m.GiveBall(passer);
}

void StrikerLaterPass(MatchForKicks& m) {
  // After the computer's kick-off: from three seconds after a striker's pass on the strikers pass
  // harder, for the rest of the half.
  const float first = AI_Striker::opponentPassSpeed;
  for (int frame = 0; frame < 10 * kFramesASecond && AI_Striker::opponentPassSpeed == first; ++frame)
    m.Step();
  ASSERT_NE(AI_Striker::opponentPassSpeed, first) << "the strikers pass as hard as before the kick-off";
  StrikerPass(m);
}

void StrikerShot(MatchForKicks& m) {
  m.Live();
  // Just inside his shooting range, with nobody near.
  GameObject& shooter = m.Nth(c::tags::kStriker, 0);
  MatchForKicks::Place(shooter, Vector3(-38.5f, 0.0f, 3.0f), kTowardsUserGoal);
  m.GiveBall(shooter);
}

void MidfielderPass(MatchForKicks& m) {
  m.Live();
  GameObject& passer = m.Nth(c::tags::kMidfielder, 0);
  MatchForKicks::Place(passer, Vector3(0.0f, 0.0f, 5.0f), kTowardsUserGoal);
  MatchForKicks::Place(m.Nth(c::tags::kMidfielder, 1), Vector3(-12.0f, 0.0f, -8.0f), kTowardsUserGoal);
  MatchForKicks::Place(m.User(kUserAttacker), Vector3(1.5f, 0.0f, 5.5f), kTowardsUserGoal);
  m.GiveBall(passer);
}

void MidfielderShot(MatchForKicks& m) {
  m.Live();
  GameObject& shooter = m.Nth(c::tags::kMidfielder, 0);
  MatchForKicks::Place(shooter, Vector3(-32.5f, 0.0f, 4.0f), kTowardsUserGoal);
  m.GiveBall(shooter);
}

void DefenderPass(MatchForKicks& m) {
  m.Live();
  // Pressed in his own third: the midfielders ahead of him are the targets.
  GameObject& passer = m.Nth(c::tags::kDefender, 0);
  MatchForKicks::Place(passer, Vector3(36.0f, 0.0f, 9.0f), kTowardsUserGoal);
  MatchForKicks::Place(m.User(kUserAttacker), Vector3(37.5f, 0.0f, 9.5f), kTowardsUserGoal);
  m.GiveBall(passer);
}

void DefenderClearance(MatchForKicks& m) {
  m.Live();
  // Nobody near: he clears it at once.
  GameObject& defender = m.Nth(c::tags::kDefender, 0);
  MatchForKicks::Place(defender, Vector3(40.0f, 0.0f, 9.0f), kTowardsUserGoal);
  m.GiveBall(defender);
}

void ComputerCorner(MatchForKicks& m) {
  m.Live();
  m.SendOver(Vector3(-54.0f, c::kBallRadius, -20.0f), Vector3(-8.0f, 0.0f, 0.0f), c::tags::kUserPlayer,
             &GameManager::OpponentGotCornerKick);
}

void ComputerThrowIn(MatchForKicks& m) {
  m.Live();
  m.SendOver(Vector3(-10.0f, c::kBallRadius, -36.5f), Vector3(0.0f, 0.0f, -8.0f), c::tags::kUserPlayer,
             &GameManager::PlayerMadeFoul);
}

void ComputerGoalKick(MatchForKicks& m) {
  m.Live();
  // Over the computer's end line, last touched by the user's team.
  m.SendOver(Vector3(54.0f, c::kBallRadius, 20.0f), Vector3(8.0f, 0.0f, 0.0f), c::tags::kUserPlayer);
}

const KickCase kKicks[] = {
    // kick, team, user kicks off, set-up, pushes, peak, after 1 s, lands at, left alone
    {"pass, long", MeasuredSide::User, true, UserLongPass, 1, 29.3f, 14.8f, -1.0f, End::Rest, 33.6f},
    {"pass, short", MeasuredSide::User, true, UserShortPass, 1, 9.6f, 6.2f, -1.0f, End::Rest, 13.1f},
    {"shot", MeasuredSide::User, true, UserShot, 1, 25.0f, 16.5f, 16.5f, End::GoalMouth, 1.32f},
    {"shot, thumb on the stick", MeasuredSide::User, true, UserShotThumbOnTheStick, 1, 25.0f, 16.5f, 16.5f,
     End::GoalMouth, 1.32f},
    {"kick-off pass", MeasuredSide::User, true, UserKickOff, 1, 12.0f, 8.0f, -1.0f, End::Rest, 17.4f},
    {"corner", MeasuredSide::User, true, UserCorner, 1, 22.0f, 15.4f, 22.4f, End::Rest, 36.3f},
    {"throw-in", MeasuredSide::User, true, UserThrowIn, 1, 15.0f, 11.4f, 8.3f, End::Rest, 24.8f},
    {"keeper's goal kick", MeasuredSide::User, true, UserGoalKick, 1, 20.0f, 14.6f, 23.4f, End::Rest, 35.2f},
    {"kick-off pass", MeasuredSide::Computer, false, ComputerKickOff, 1, 12.0f, 8.0f, -1.0f, End::Rest,
     17.4f},
    {"striker's first pass", MeasuredSide::Computer, true, StrikerPass, 19, 32.0f, 20.5f, -1.0f, End::Rest,
     43.9f},
    {"striker's pass", MeasuredSide::Computer, false, StrikerLaterPass, 19, 35.0f, 21.5f, -1.0f, End::Rest,
     44.9f},
    {"striker's shot", MeasuredSide::Computer, true, StrikerShot, 19, 21.5f, 15.1f, -1.0f, End::GoalMouth,
     1.12f},
    {"midfielder's pass", MeasuredSide::Computer, true, MidfielderPass, 19, 23.0f, 16.8f, -1.0f, End::Rest,
     40.2f},
    {"midfielder's shot", MeasuredSide::Computer, true, MidfielderShot, 19, 21.5f, 15.8f, 22.0f,
     End::GoalMouth, 1.50f},
    {"defender's pass", MeasuredSide::Computer, true, DefenderPass, 19, 30.0f, 19.8f, -1.0f, End::Rest,
     43.2f},
    {"defender's shot", MeasuredSide::Computer, true, DefenderClearance, 19, 45.0f, 20.0f, 39.4f, End::Rest,
     45.7f},
    {"corner", MeasuredSide::Computer, true, ComputerCorner, 1, 22.0f, 16.0f, 19.8f, End::Rest, 36.2f},
    {"throw-in", MeasuredSide::Computer, true, ComputerThrowIn, 1, 15.0f, 11.4f, 8.3f, End::Rest, 24.8f},
    {"keeper's goal kick", MeasuredSide::Computer, true, ComputerGoalKick, 1, 20.0f, 14.6f, 23.4f, End::Rest,
     35.2f},
};

// How close a measurement must come to the table: near enough to notice one push of 20 impulse
// units more or less, or a kick lifted a few degrees more.
constexpr float kPeakTolerance = 0.2f;      // units/s
constexpr float kDistanceTolerance = 0.5f;  // units after 1 s
constexpr float kLandingTolerance = 1.0f;   // units
constexpr float kRestTolerance = 1.5f;      // units
constexpr float kLeavingTolerance = 0.05f;  // seconds

// ---- the table -----------------------------------------------------------------------------------

std::string Describe(const Outcome& o) {
  char text[96];
  switch (o.end) {
    case End::Rest:
      std::snprintf(text, sizeof text, "rests %.1f out at %.1f s", o.distance, o.seconds);
      break;
    case End::TouchLine:
      std::snprintf(text, sizeof text, "over the touch line at %.2f s", o.seconds);
      break;
    case End::EndLine:
      std::snprintf(text, sizeof text, "over the end line at %.2f s", o.seconds);
      break;
    case End::GoalMouth:
      std::snprintf(text, sizeof text, "in the goal at %.2f s", o.seconds);
      break;
    case End::Taken:
      std::snprintf(text, sizeof text, "taken by %s at %.1f s, %.1f out", o.by.c_str(), o.seconds,
                    o.distance);
      break;
    case End::Keeper:
      std::snprintf(text, sizeof text, "in %s hands at %.1f s", o.by.c_str(), o.seconds);
      break;
    case End::Going:
      std::snprintf(text, sizeof text, "still going at %.1f s, %.1f out", o.seconds, o.distance);
      break;
  }
  return text;
}

std::string DescribeLoft(const Loft& loft) {
  if (!loft.rose) return "on the grass";
  char text[48];
  if (loft.landsAt < 0.0f)
    std::snprintf(text, sizeof text, "top %.1f, not down", loft.top);
  else
    std::snprintf(text, sizeof text, "top %.1f, lands %.1f out", loft.top, loft.landsAt);
  return text;
}

void PrintTable(const std::vector<Measured>& results) {
  std::printf(
      "\n| kick | team | pushes × first | peak u/s | at 1 s | in the air | left alone after 1 s | in the "
      "match |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (size_t i = 0; i < results.size(); ++i) {
    const KickCase& kick = kKicks[i];
    const Measured& m = results[i];
    std::printf("| %s | %s | %d × %.1f | %.1f | %.1f | %s | %s | %s |\n", kick.kick,
                kick.team == MeasuredSide::User ? "user" : "computer", m.pushes, m.firstPush, m.peak,
                m.afterOneSecond, DescribeLoft(m.loft).c_str(), Describe(m.untouched).c_str(),
                Describe(m.inMatch).c_str());
  }
  std::printf("\n");
}

TEST(KickMeasure, EveryKickOfBothTeamsAsItHappensInAMatch) {
  std::vector<Measured> results;
  for (const KickCase& kick : kKicks) {
    Measured measured;
    {
      MatchForKicks match(kick.userKicksOff);
      kick.setUp(match);
      measured = Follow(match, kick.team);
    }
    if (measured.afterOneSecond >= 0.0f)
      measured.untouched = LeftAlone(measured.beforeOneSecond, measured.spot, measured.loft);
    results.push_back(measured);
  }
  PrintTable(results);

  for (size_t i = 0; i < results.size(); ++i) {
    const KickCase& kick = kKicks[i];
    const Measured& m = results[i];
    SCOPED_TRACE(std::string(kick.team == MeasuredSide::User ? "the user's " : "the computer's ") +
                 kick.kick);
    ASSERT_TRUE(m.kicked) << "nobody kicked the ball";
    EXPECT_EQ(m.pushes, kick.pushes);
    EXPECT_NEAR(m.peak, kick.peak, kPeakTolerance);
    EXPECT_NEAR(m.afterOneSecond, kick.afterOneSecond, kDistanceTolerance);
    EXPECT_NEAR(m.loft.landsAt, kick.landsAt, kLandingTolerance);
    EXPECT_EQ(m.untouched.end, kick.untouched) << Describe(m.untouched);
    if (kick.untouched == End::Rest)
      EXPECT_NEAR(m.untouched.distance, kick.untouchedValue, kRestTolerance) << "where it comes to rest";
    else
      EXPECT_NEAR(m.untouched.seconds, kick.untouchedValue, kLeavingTolerance) << "when it leaves the pitch";
  }
}

}  // namespace
}  // namespace tl
