// A live match scene with a few of the user's players, the on-screen stick "Single Joystick", the
// "Highlight" marker and helpers that press the buttons and push the stick with injected touches.
// The ball stands on the centre spot; the stick is made before the players, so a frame's stick
// position is the one the players read in that frame.
#pragma once

#include <string>
#include <vector>

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "support/match_fixture.h"
#include "userteam/player.h"

namespace tl {

inline MatchFixtureOptions UserTeamOptions(float frameSeconds) {
  MatchFixtureOptions options;
  options.quickHalf = false;  // the clock never ends a half within a test
  options.frameSeconds = frameSeconds;
  return options;
}

class UserTeamFixture {
 public:
  static constexpr int kStickFinger = 9;

  explicit UserTeamFixture(float frameSeconds = HeadlessRunner::kDefaultFrameSeconds)
      : match(UserTeamOptions(frameSeconds)) {
    AddControls();
    for (const char* name : {"barTexture", "sprintButton", "passButton", "shootButton", "tackleButton",
                             "sprintButtonSel", "passButtonSel", "shootButtonSel", "tackleButtonSel"})
      textures.push_back(Texture::Make(name, 64, 64));
  }

  // The match scene loaded again for the second half (the view turned round), with fresh controls;
  // players are added after it.
  void StartSecondHalf() {
    record().IsFirstHalf = false;
    match.ReloadMatch();
    AddControls();
  }

  Scene& scene() { return match.scene(); }
  Engine& engine() { return match.engine(); }
  Input& input() { return engine().input(); }
  GameManager& record() { return match.match(); }
  BallScript& ball() { return *match.ballScript; }
  Transform& ballTransform() { return match.ball->transform(); }
  Rigidbody& ballBody() { return *match.ballBody; }
  void Step(int frames = 1) { match.Step(frames); }
  void Seconds(float seconds) { match.runner().StepSeconds(seconds); }
  float now() { return engine().time().time; }

  // A user player with the clips of the match scene, tagged "Player", facing `yaw` degrees.
  template <class T = Player>
  T& Add(const std::string& name, const Vector3& at, PlayerType role = PlayerType::AttackerLeft,
         float yaw = 0.0f) {
    GameObject& object = match.AddPlayer(name, "Player", at, yaw);
    AddClips(object);
    T& player = object.AddComponent<T>();
    player.playerType = role;
    player.barTexture = textures[0];
    player.sprintButton = textures[1];
    player.passButton = textures[2];
    player.shootButton = textures[3];
    player.tackleButton = textures[4];
    player.sprintButtonSel = textures[5];
    player.passButtonSel = textures[6];
    player.shootButtonSel = textures[7];
    player.tackleButtonSel = textures[8];
    return player;
  }

  // A computer player with the same clips.
  GameObject& AddOpponent(const std::string& name, const Vector3& at, float yaw = 0.0f) {
    GameObject& object = match.AddPlayer(name, "ComputerPlayer", at, yaw);
    AddClips(object);
    return object;
  }

  static void AddClips(GameObject& object) {
    Animation& clips = object.AddComponent<Animation>();
    clips.AddClip("reposo", 1.0f, WrapMode::Loop);
    clips.AddClip("corriendo", 0.8f, WrapMode::Loop);
    clips.AddClip("pase", 0.6f);
    clips.AddClip("tiro", 0.8f);
    clips.AddClip("entrada", 1.0f);
  }

  // Makes `owner` the ball's owner at once, as a set piece would.
  void GiveBall(Component& owner) { ball().ownerPlayer = &owner.transform(); }

  // ---- touches, at the centre of a GUI rectangle (origin top left) ----
  Vector2 ScreenPoint(const Rect& gui) { return engine().screen().GuiToScreen(gui.center()); }
  void Press(int finger, const Rect& gui) { input().TouchDown(finger, ScreenPoint(gui)); }
  // A finger down on an empty part of the screen (the middle), away from every button and the stick.
  void PressElsewhere(int finger) { input().TouchDown(finger, engine().screen().size() * 0.5f); }
  void Lift(int finger) { input().TouchUp(finger); }
  // Down in one frame, up in the next.
  void Tap(const Rect& gui, int finger = 1) {
    Press(finger, gui);
    Step();
    Lift(finger);
    Step();
  }

  // ---- the stick: a finger dragged from the middle of its resting place ----
  void PushStick(const Vector2& direction) {
    const Rect rest = stick->restingRect();
    const float reach = stick->range > 0.0f ? stick->range : rest.width * 0.5f;
    if (!input().IsFingerDown(kStickFinger)) {
      input().TouchDown(kStickFinger, rest.center());
      Step();
    }
    input().TouchMove(kStickFinger, rest.center() + direction * reach);
  }
  void ReleaseStick() { input().TouchUp(kStickFinger); }

  // The GUI commands the object named `owner` drew in the last frame.
  std::vector<GuiCommand> DrawnBy(const std::string& owner) {
    std::vector<GuiCommand> drawn;
    for (const GuiCommand& c : engine().gui().displayList())
      if (c.owner == owner) drawn.push_back(c);
    return drawn;
  }
  static std::vector<std::string> Names(const std::vector<GuiCommand>& commands) {
    std::vector<std::string> names;
    for (const GuiCommand& c : commands) names.push_back(c.texture ? c.texture->name() : "");
    return names;
  }

  void AddControls() {
    GameObject& stickObject = scene().CreateObject("Single Joystick");
    stick = &stickObject.AddComponent<Joystick>();
    highlight = &scene().CreateObject("Highlight");
  }

  MatchFixture match;
  Ref<Joystick> stick;
  Ref<GameObject> highlight;
  std::vector<TexturePtr> textures;
};

}  // namespace tl
