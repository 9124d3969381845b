// The stage of the goal replays: the broadcast camera beside the pitch and the posing of the
// scene's own ball and figures as the recorder saw them. While a replay shows, the ball stands
// where it was, every figure is drawn in his recorded pose (his own goes on underneath), the
// markers under the players are hidden and the broadcast camera is the view; leaving puts every
// one of them back exactly as it was.
#pragma once

#include <memory>

namespace tl {

class Scene;
struct CameraRoom;

inline constexpr const char* kBroadcastCamera = "BroadcastCamera";
inline constexpr const char* kGoalReplayObject = "GoalReplay";

// The broadcast camera's place: beside the pitch on the side the match camera watches from, high
// over the touch line, drifting along with the ball.
namespace broadcast {
inline constexpr float kHeight = 15.0f;       // units above the grass
inline constexpr float kBesideLine = 20.0f;   // units beyond the touch line
inline constexpr float kFollowShare = 0.85f;  // of the ball's x the camera moves along
inline constexpr float kFollowRate = 3.0f;    // per second of footage: how fast it drifts after it
inline constexpr float kFramedHalf = 10.0f;   // units of the picture's half height at the ball
inline constexpr float kNarrowest = 14.0f;    // degrees of field of view
inline constexpr float kWidest = 45.0f;       // degrees
inline constexpr float kDepth = 50.0f;        // over every other camera of the match
}  // namespace broadcast

// The broadcast camera and the replay (GoalReplay) with its stage; built last in the match scene,
// so that the replay's GUI pass is the frame's last.
void BuildGoalReplay(Scene& scene, std::shared_ptr<const CameraRoom> room);

}  // namespace tl
