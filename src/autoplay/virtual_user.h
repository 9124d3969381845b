// The virtual user: a player who is not a person. Before every frame it looks at what a user would
// see (the scene, the screen's images and texts, the GUI display list of the last frame) and acts
// only as a user can: touches on the screen and the back key. It walks the menus by the labels on
// the buttons, plays a quick match or a whole International Cup to win, and writes one line for
// every notable moment (kick-off, goal, half time, full time, the cup's result). Seeded: the same
// seed on the same game plays the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/autoplay_mode.h"
#include "platform/maths.h"
#include "platform/random.h"
#include "platform/rect.h"

namespace tl {

class Engine;
class GameObject;
class ScreenElement;
class ScreenImage;
class ScreenText;

class VirtualUser {
 public:
  // `followsMarker`: the player it steers is the one under the marker, as under the assisted and
  // manual switching options, rather than the team-mate nearest the ball; it taps SWITCH where shown.
  VirtualUser(Engine& engine, AutoplayMode mode, uint32_t seed, VirtualPlayer player = VirtualPlayer::Expert,
              bool followsMarker = false);

  // Under the floating stick option the thumb lands off the stick, nearer the middle of the screen
  // (the stick comes down under it), and steers from where it landed.
  void SetFloatingStick(bool floating) { floatingStick_ = floating; }

  // Once before every engine frame: look at the screen, inject touches and keys.
  void BeforeFrame();
  // The run is over (quick: back at the menu after full time; cup: the final screen seen).
  bool finished() const { return finished_; }
  // The event lines written so far, in order.
  const std::vector<std::string>& events() const { return events_; }

  // Matches played to full time in this run.
  int matchesPlayed() const { return matchesPlayed_; }
  // Goals of the user's side and of the computer's side over every match of this run.
  int goalsFor() const { return goalsFor_; }
  int goalsAgainst() const { return goalsAgainst_; }
  // One line that sums the run up.
  std::string Summary() const;

 private:
  // ---- what the screen shows ----
  // Centre, in touch pixels (from the bottom left), of the visible menu button with that label
  // when a finger put there would land on it.
  std::optional<Vector2> MenuButton(std::string_view label) const;
  // Rectangle, in GUI pixels, of the last frame's GUI picture of that button ("PASS", "KICK", ...).
  std::optional<Rect> GuiButton(std::string_view label) const;
  // A goal's replay is showing: its REPLAY badge is in the last frame's GUI picture.
  bool ReplayShowing() const;
  // Title of the screen, read off its background; "" when there is none.
  std::string_view Title() const;
  // The words of the visible text on that object; "" when there is none.
  const std::string& TextOf(std::string_view objectName) const;
  // The rest of the picture's name on that visible object after `prefix`; "" when there is none.
  std::string_view TeamNameOf(std::string_view objectName, std::string_view prefix) const;

  // What the user found on the screen, kept while the screen's version stands and none of it has
  // been destroyed since: the elements in sight, in screen order, with their objects' and pictures'
  // names. Where each is and what a text says are read live.
  struct Seen {
    const ScreenElement* element = nullptr;
    const ScreenImage* image = nullptr;  // one of these two
    const ScreenText* text = nullptr;
    std::string_view object;   // the object's name
    std::string_view picture;  // the picture's name; "" for a text or an image without one
    bool touchable = false;    // takes touches
  };
  struct Sightings {
    uint64_t version = 0;  // of the screen when it was looked over; 0 before the first look
    std::vector<Seen> all;
    std::vector<const Seen*> buttons;  // pictures named "button ..."
    const Seen* stick = nullptr;       // the last picture named "joystick stick ..."
  };
  mutable Sightings seen_;
  // What is on the screen now, looked over again when its version has moved.
  const Sightings& Look() const;

  // ---- fingers ----
  static constexpr int kTapFinger = 1;
  static constexpr int kStickFinger = 2;
  static constexpr int kSprintFinger = 3;
  static constexpr int kButtonFinger = 4;
  // Down now, up before the next frame's look (a tap takes two frames).
  void Tap(const Vector2& at);
  void StickTowards(const Vector2& screenDirection);  // unit-ish direction on the screen
  void ReleaseStick();
  void SetSprint(bool held);
  void LiftEverything();

  // ---- what to do ----
  void OnMenus();
  void OnMatch();
  void ReadScoreboard();
  void PlayLive();
  void TakeThrowIn(const Vector3& ball);
  void TakeCorner(const Vector3& ball);
  void Log(const std::string& line);
  void LogFullTime();
  std::string Score() const;
  // Stick direction that moves a player along `world` (x, z) in the view of the match camera.
  Vector2 ScreenDirectionOf(const Vector3& world) const;
  std::string Minute() const;

  Engine& engine_;
  AutoplayMode mode_;
  VirtualPlayer player_;
  bool followsMarker_ = false;
  Random random_;  // the engine's portable draws: the same seed plays the same in every build
  bool casual() const { return player_ == VirtualPlayer::Casual; }

  // What the player saw of the pitch on one frame. The casual player acts on what he saw a
  // reaction time ago.
  struct Sight {
    Vector3 ball{0.0f};
    Vector3 ballVelocity{0.0f};
    std::vector<Vector3> mates, rivals;
    float keeperZ = 0.0f;
    Vector3 marker{0.0f}, nextMarker{0.0f};  // the rings under the controlled and the next player
  };
  std::vector<Sight> sights_;  // a ring, a reaction time long
  size_t sightsSeen_ = 0;
  Sight sightNow_;  // this frame's
  // Keeps this frame's sight and gives back the one of a reaction time ago (the oldest kept, early on).
  const Sight& Remember(Sight& now);
  float wander_ = 0.0f;  // radians the casual thumb is off the direction it means
  std::vector<std::string> events_;
  bool finished_ = false;

  // Menus: a pause after every tap lets the next screen come up before it is read.
  int waitFrames_ = 0;
  int lastLoad_ = -1;
  int framesOnScene_ = 0;
  int teamSteps_ = 0;  // arrow taps still to make on a team selection screen
  bool teamChosen_ = false;
  bool opponentChosen_ = false;
  std::string userTeam_, computerTeam_;

  // Fingers held across frames.
  bool tapUpPending_ = false;
  Vector2 tapAt_{0.0f};
  bool stickDown_ = false;
  bool sprintDown_ = false;
  bool buttonDown_ = false;
  Vector2 buttonAt_{0.0f};

  // The match as the scoreboard and the pitch show it.
  bool inMatch_ = false;
  bool secondHalf_ = false;
  bool halfOver_ = false;
  bool pendingFullTime_ = false;  // the whistle went; the line is written when the dialog is left
  int dialogFrames_ = 0;
  int replayFrames_ = 0;  // frames a replay has shown for
  bool kickOffPending_ = true;
  bool userKickOffSeen_ = false;
  std::string lastClock_;
  int shownUser_ = 0, shownComputer_ = 0;  // goals on the scoreboard
  int matchesPlayed_ = 0;
  int goalsFor_ = 0, goalsAgainst_ = 0;
  int quietFrames_ = 0;     // no touches at all while a shot winds up
  int setPieceFrames_ = 0;  // frames spent lining up a throw-in or corner
  bool pausedOnce_ = false;
  Vector3 lastBall_{0.0f};
  std::string cupResult_;
  Vector2 stickRest_{0.0f};
  bool stickRestKnown_ = false;
  bool floatingStick_ = false;
  Vector2 thumbLanded_{0.0f};  // where the thumb went down on a floating stick
  // The attack under way: its wing (+1, -1, or 0 straight at goal) and its shooting range.
  bool hadBall_ = false;
  float wing_ = 0.0f;
  float shootingRange_ = 19.0f;

  // A button press under way, a step per frame.
  enum class Action { None, Shoot, Pass, Tackle, SetPiece };
  Action action_ = Action::None;
  std::string actionLabel_;

  // ---- the match in play, one frame of it in steps ----
  void Press(Action action, const std::string& label);  // a press of that button starts next frame
  void StepPress();                                     // the next step of the press under way
  bool TapKickOff();                                    // our kick-off: false when it is not ours
  void TakeOrAwaitRestart(const Vector3& ball);         // play stopped: our set piece, or wait
  bool PauseOnce();                                     // the pause of the first half, once per run
  void PlanAttack();                                    // a new attack: its wing and shooting range
  // We have the ball, at the carrier's feet; `pressure` is how near the nearest opponent is.
  void Attack(const Vector3& carrier, const std::vector<Vector3>& mates, const std::vector<Vector3>& rivals,
              float keeperZ);
  bool ShootIfInRange(const Vector3& carrier, float keeperZ);
  bool ClearIfCornered(const Vector3& carrier, float pressure);
  bool PassIfPressed(const Vector3& carrier, float pressure, const std::vector<Vector3>& mates);
  void Dribble(const Vector3& carrier, float pressure, const std::vector<Vector3>& rivals);
  // The computer has the ball, or nobody: the team-mate nearest it (`nearestMate` away) goes for it.
  void Chase(const Vector3& ball, const Vector3& ballVelocity, const Vector3& controlled, float nearestMate,
             const std::vector<Vector3>& rivals);

 public:
  // What the virtual user tried, for the measures.
  int shotsTried() const { return shotsTried_; }
  int passesTried() const { return passesTried_; }
  int tacklesTried() const { return tacklesTried_; }
  int throwInsTaken() const { return throwInsTaken_; }
  int cornersTaken() const { return cornersTaken_; }

 private:
  int shotsTried_ = 0, passesTried_ = 0, tacklesTried_ = 0, throwInsTaken_ = 0, cornersTaken_ = 0;
};

}  // namespace tl
