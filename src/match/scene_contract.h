// What the match scene promises its behaviours, in one place: the pitch frame and the sizes of the
// goals and the ball, the collider layers, the tags and object names that behaviours look up, and
// the animation clips they play. The scene builder, the behaviours, the renderer and the tests all
// read them from here, so a name spelt two ways cannot happen; the shipped scene's test checks each
// promise.
//
// The frame: x along the pitch (the user's goal at -x, the computer's at +x), y up from the grass,
// z across; the centre spot is the origin. All sizes are in world units.
#pragma once

#include <array>

namespace tl::contract {

// ---- the pitch frame -------------------------------------------------------------------------
inline constexpr float kHalfLength = 55.0f;     // end lines at x = ±55
inline constexpr float kHalfWidth = 37.5f;      // touch lines at z = ±37.5
inline constexpr float kCornerSpotX = 55.0f;    // corner spots at x = ±55 ...
inline constexpr float kCornerSpotZ = 37.3f;    // ... and z = ±37.3
inline constexpr float kThrowInSpotZ = 37.5f;   // throw-ins are taken on the touch lines
inline constexpr float kGoalKickSpotX = 48.0f;  // goal kicks from x = ±48
// The advertising boards round the pitch, their inner faces: nobody stands beyond them.
inline constexpr float kBoardsHalfLength = 59.5f;  // behind the end lines at x = ±59.5
inline constexpr float kBoardsHalfWidth = 41.5f;   // beyond the touch lines at z = ±41.5
inline constexpr float kBodyHalfWidth = 0.5f;      // a player's centre keeps this far inside them

// ---- the goals and the ball ------------------------------------------------------------------
inline constexpr float kGoalHalfWidth = 3.66f;  // posts 7.32 apart
inline constexpr float kGoalHeight = 2.44f;     // crossbar's underside above the grass
inline constexpr float kGoalDepth = 2.0f;       // net's back behind the end line
inline constexpr float kPostThickness = 0.12f;
inline constexpr float kBallRadius = 0.16f;

// ---- collider layers -------------------------------------------------------------------------
// The goals count whatever enters their volumes, so those volumes, like the ones on the lines and
// over the bars, meet nothing that moves but the match ball's own sphere. The marker riding with
// the ball for the nets keeps the default layer and never reaches them: it would start every goal
// a second time.
namespace layers {
inline constexpr int kBall = 1;      // the match ball's sphere
inline constexpr int kBallOnly = 2;  // the volumes only the ball may enter
}  // namespace layers

// ---- tags ------------------------------------------------------------------------------------
namespace tags {
inline constexpr const char* kBall = "TheSoccerBall";  // the match ball
inline constexpr const char* kUserPlayer = "Player";   // the user's outfield players
inline constexpr const char* kStriker = "AIStriker";   // the computer's outfield players, by role
inline constexpr const char* kMidfielder = "AIMidfiielder";
inline constexpr const char* kDefender = "AIDefender";
inline constexpr const char* kHand = "Hand";  // the hands a ball sits in: keepers' and throwers'
// An owner the ball rolls for as a computer's player (the computer's players carry their roles).
inline constexpr const char* kComputerPlayer = "ComputerPlayer";
inline constexpr const char* kNetBall = "Ball";  // what bends a goal net: the marker riding with the ball
inline constexpr const char* kUserKeeper = "PlayerKeeper";        // for the radar and the virtual user
inline constexpr const char* kComputerKeeper = "OpponentKeeper";  // likewise
// The computer's outfield roles.
inline constexpr std::array<const char*, 3> kComputerRoles = {kStriker, kMidfielder, kDefender};
}  // namespace tags

// ---- objects looked up by name ---------------------------------------------------------------
namespace names {
inline constexpr const char* kBall = "Ball";  // the match ball names itself so when it wakes
inline constexpr const char* kJoystick = "Single Joystick";
inline constexpr const char* kHighlight = "Highlight";    // the marker under the controlled player
inline constexpr const char* kNextMarker = "NextMarker";  // the small one under the player you would get next
inline constexpr const char* kMainCamera = "Main Camera";  // the rig: director and dialog watcher
inline constexpr const char* kGameGui = "GameGUI";         // the pause button and the advert panel
inline constexpr const char* kQuitDialog = "QuitDialog";   // in the menus that can quit or leave
inline constexpr const char* kHalfTimeDialog = "HalfTimeDialog";
inline constexpr const char* kMatchEndDialog = "MatchEndDialog";
inline constexpr const char* kPauseDialog = "PauseDialog";
inline constexpr const char* kUserGoal = "PlayerGoal";        // the goal the computer attacks
inline constexpr const char* kComputerGoal = "OpponentGoal";  // the goal the user attacks
// Every outfield player of the computer bears the one name: the side's players know each other by
// it when they ask whether their team has the ball.
inline constexpr const char* kComputerPlayer = "ComputerPlayer";
inline constexpr const char* kUserPlayer = "UserPlayer";
// The score board's texts, read by the virtual user.
inline constexpr const char* kClock = "Clock";
inline constexpr const char* kHalf = "Half";
inline constexpr const char* kUserGoals = "PlayerGoals";
inline constexpr const char* kComputerGoals = "OpponentGoals";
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

// Goalkeepers: the four dives, the saves and the guard (and "corriendo", "reposo" and, for the goal
// kick's run-up, "saque_esquina").
inline constexpr const char* kLowDiveLeft = "portero_despeje_lateral_izquierdo_raso";
inline constexpr const char* kHighDiveLeft = "portero_despeje_lateral_izquierdo_alto";
inline constexpr const char* kLowDiveRight = "portero_despeje_lateral_derecho_raso";
inline constexpr const char* kHighDiveRight = "portero_despeje_lateral_derecho_alto";
inline constexpr const char* kFrontalSave = "portero_parada_frontal_rasa";
inline constexpr const char* kPickUp = "portero_levanta_balon";
inline constexpr const char* kGuardLeft = "portero_guardia_izquierda";
inline constexpr const char* kGuardRight = "portero_guardia_derecha";
inline constexpr const char* kGuardStance = "portero_guardia_reposo";

// The goal celebration: the run with the arms up, then two poses queued after it.
inline constexpr const char* kCelebrationRun = "Anim_Soccer_happy_run_and_hand_move";
inline constexpr const char* kCelebrationPose = "Anim_Soccer_happy_after_running";
inline constexpr const char* kCelebrationPoseAgain = "Anim_Soccer_happy_after_running_02";

// The supporters.
inline constexpr const char* kCrowdIdle = "idle";
inline constexpr const char* kApplause = "applause";
inline constexpr const char* kApplause2 = "applause2";
inline constexpr const char* kCrowdCelebration = "celebration";
inline constexpr const char* kCrowdCelebration2 = "celebration2";
inline constexpr const char* kCrowdCelebration3 = "celebration3";

// Every clip each kind of figure is asked to play: its animation player must hold them all.
inline constexpr std::array<const char*, 7> kOutfieldClips = {kIdle,   kRun,        kPass,   kShot,
                                                              kTackle, kCornerKick, kThrowIn};
inline constexpr std::array<const char*, 8> kDefenderClips = {kIdle,   kRun,        kPass,    kShot,
                                                              kTackle, kCornerKick, kThrowIn, kBackPedal};
// In the order of the dive table: low and high to the left, low and high to the right.
inline constexpr std::array<const char*, 4> kDives = {kLowDiveLeft, kHighDiveLeft, kLowDiveRight,
                                                      kHighDiveRight};
inline constexpr std::array<const char*, 12> kKeeperClips = {
    kLowDiveLeft, kHighDiveLeft, kLowDiveRight, kHighDiveRight, kFrontalSave, kPickUp,
    kGuardLeft,   kGuardRight,   kGuardStance,  kRun,           kIdle,        kCornerKick};
inline constexpr std::array<const char*, 3> kCelebrationClips = {kCelebrationRun, kCelebrationPose,
                                                                 kCelebrationPoseAgain};
// In the order of the supporters' draw, 0 to 5.
inline constexpr std::array<const char*, 6> kCrowdClips = {
    kCrowdIdle, kApplause, kApplause2, kCrowdCelebration, kCrowdCelebration2, kCrowdCelebration3};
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
