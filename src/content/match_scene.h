// The match scene, built in code: the pitch, goals and nets, the trigger volumes along the lines and
// in and over the goals, the boards, the ball, both teams with their keepers, the camera rig with
// the match director, the dialogs, the on-screen controls, the HUD and the radar.
#pragma once

namespace tl {

class GameObject;
class Scene;

struct MatchSceneSettings {
  // The director's fast clock (a game second a frame: a half in 2701 frames of live play). Off in
  // the shipped game; the program's --quick-halves and the tests turn it on.
  bool quickHalf = false;
};

void BuildMatchScene(Scene& scene, const MatchSceneSettings& settings);
// The match ball alone (tagged "TheSoccerBall", with its body, BallScript and camera script) on the
// centre spot: the match scene's own, and the tests' for its flight.
GameObject& AddMatchBall(Scene& scene);

// The collider layers of the match scene. The goals count whatever enters their volumes, so those
// volumes, like the ones on the lines and over the bars, meet nothing that moves but the match
// ball's own sphere. The marker riding with the ball for the nets keeps the default layer and never
// reaches them: it would start every goal a second time.
namespace match_layers {
inline constexpr int kBall = 1;      // the match ball's sphere
inline constexpr int kBallOnly = 2;  // the volumes only the ball may enter
}  // namespace match_layers

// Object names the match scene gives, for the tests and the virtual user.
namespace match_objects {
inline constexpr const char* kBall = "Ball";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kHalfTimeDialog = "HalfTimeDialog";
inline constexpr const char* kMatchEndDialog = "MatchEndDialog";
inline constexpr const char* kPauseDialog = "PauseDialog";
inline constexpr const char* kGameGui = "GameGUI";
inline constexpr const char* kJoystick = "Single Joystick";
inline constexpr const char* kHighlight = "Highlight";
inline constexpr const char* kUserGoal = "PlayerGoal";
inline constexpr const char* kComputerGoal = "OpponentGoal";
inline constexpr const char* kComputerPlayerName = "ComputerPlayer";
inline constexpr const char* kUserPlayerName = "UserPlayer";
}  // namespace match_objects

}  // namespace tl
