// What the match scene promises its behaviours, in one place: the pitch frame and the sizes of the
// goals and the ball, the tags and object names that behaviours look up, and the animation clips
// they play. The scene builder, the behaviours, the renderer and the tests all read them from here,
// so a name spelt two ways cannot happen; the shipped scene's test checks each promise.
//
// The frame: x along the pitch (the user's goal at -x, the computer's at +x), y up from the grass,
// z across; the centre spot is the origin. All sizes are in world units.
#pragma once

namespace tl::contract {

// ---- the pitch frame -------------------------------------------------------------------------
inline constexpr float kHalfLength = 55.0f;     // end lines at x = ±55
inline constexpr float kHalfWidth = 37.5f;      // touch lines at z = ±37.5
inline constexpr float kCornerSpotX = 55.0f;    // corner spots at x = ±55 ...
inline constexpr float kCornerSpotZ = 37.3f;    // ... and z = ±37.3
inline constexpr float kThrowInSpotZ = 37.5f;   // throw-ins are taken on the touch lines
inline constexpr float kGoalKickSpotX = 48.0f;  // goal kicks from x = ±48

// ---- the goals and the ball ------------------------------------------------------------------
inline constexpr float kGoalHalfWidth = 3.66f;  // posts 7.32 apart
inline constexpr float kGoalHeight = 2.44f;     // crossbar's underside above the grass
inline constexpr float kGoalDepth = 2.0f;       // net's back behind the end line
inline constexpr float kPostThickness = 0.12f;
inline constexpr float kBallRadius = 0.16f;

// ---- tags ------------------------------------------------------------------------------------
namespace tags {
inline constexpr const char* kBall = "TheSoccerBall";  // the match ball
inline constexpr const char* kUserPlayer = "Player";   // the user's outfield players
inline constexpr const char* kStriker = "AIStriker";   // the computer's outfield players, by role
inline constexpr const char* kMidfielder = "AIMidfiielder";
inline constexpr const char* kDefender = "AIDefender";
inline constexpr const char* kHand = "Hand";  // goalkeepers' hands
inline constexpr const char* kComputerPlayer = "ComputerPlayer";
inline constexpr const char* kNetBall = "Ball";  // what bends a goal net
}  // namespace tags

// ---- objects looked up by name ---------------------------------------------------------------
namespace names {
inline constexpr const char* kJoystick = "Single Joystick";
inline constexpr const char* kHighlight = "Highlight";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kGameGui = "GameGUI";
inline constexpr const char* kQuitDialog = "QuitDialog";
}  // namespace names

// ---- animation clips -------------------------------------------------------------------------
namespace clips {
// Outfield players.
inline constexpr const char* kIdle = "reposo";
inline constexpr const char* kRun = "corriendo";
inline constexpr const char* kPass = "pase";
inline constexpr const char* kShot = "tiro";
inline constexpr const char* kTackle = "entrada";
inline constexpr const char* kCornerKick = "saque_esquina";
inline constexpr const char* kThrowIn = "saque_banda";
inline constexpr const char* kBackPedal = "pasos_atras";  // defenders only
}  // namespace clips

}  // namespace tl::contract

// ---- the figures' bodies ---------------------------------------------------------------------
// Every outfield player and both keepers carry a body for the ball: kinematic colliders that follow
// the figure. They are on a layer of their own that meets the match ball's sphere and nothing else,
// so no figure enters the goal volumes, the line and goal-miss triggers or the nets, and no figure
// pushes another.
namespace tl::contract::bodies {
inline constexpr int kLayer = 3;
}  // namespace tl::contract::bodies
