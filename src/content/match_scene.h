// The match scene, built in code: the pitch, goals and nets, the trigger volumes along the lines and
// in and over the goals, the boards, the ball, both teams with their keepers, the camera rig with
// the match director, the dialogs, the on-screen controls, the HUD and the radar. Its sizes, layers,
// tags, object names and clips are the ones match/scene_contract.h promises the behaviours.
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

}  // namespace tl
