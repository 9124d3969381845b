// How the virtual user plays: its pauses on the menus, its reading of the pitch and the match, and
// how it holds the stick. Shared by the virtual user's sources (virtual_user*.cpp) only.
#pragma once

#include "match/scene_contract.h"

namespace tl::autoplay {

// Menus: frames to let a new screen settle before reading it, and between two taps.
constexpr int kSettleFrames = 20;
constexpr int kFramesBetweenTaps = 8;
// Dialogs are read for a moment before their button is tapped, as a person would.
constexpr int kDialogFrames = 30;
// The casual player taps a goal's replay away after this long a look; the expert sits it through.
constexpr int kReplayLookFrames = 90;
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
constexpr float kWingAttackShare = 0.45f;          // share of attacks that go down a wing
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
constexpr float kSwitchGain = 6.0f;                // units nearer the ball the next player must be for SWITCH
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
constexpr float kFloatingLanding = 0.8f;           // stick widths off the stick a floating thumb lands
constexpr int kPauseAtMinute = 10;                 // the first half's pause, once per run

// The match, live: what the virtual user reads off the pitch and how its hand goes.
constexpr float kFramesPerSecond = 60.0f;   // frames per second, to read the ball's speed off one frame
constexpr float kFar = 1e9f;                // units: further than anything on the pitch
constexpr float kKeeperCentred = 0.3f;      // units: a keeper this near the middle leaves either post open
constexpr double kEitherPostChance = 0.5;   // of aiming at the +z post when the keeper is centred
constexpr float kPlusZWingShare = 0.5f;     // of wing attacks that go down the +z wing
constexpr float kPassNearest = 2.0f;        // units: a team-mate nearer the carrier is no pass
constexpr float kPassFurthest = 80.0f;      // units: nor is one further off
constexpr float kWingRunBeyond = 2.0f;      // units past kWingLineX that a wing run aims at
constexpr float kLineRunInside = 0.5f;      // units inside the goal line that the run along it aims at
constexpr float kSamePlace = 1e-3f;         // units: an opponent this near the carrier is on no side of him
constexpr float kAvoidBehind = 1.0f;        // units: this far behind the carrier an opponent still counts
constexpr float kAvoidWeight = 1.5f;        // how hard a near opponent bends the dribble, in headings
constexpr float kKeepOffLineZ = 33.0f;      // units from the middle: beyond this the dribble turns in
constexpr float kKeepOffLineTurn = 0.6f;    // headings: how hard it turns in
constexpr float kSprintBeyondX = 20.0f;     // units: up the pitch beyond this the carrier sprints anyway
constexpr float kChaseCloseEnough = 0.05f;  // units: the chaser this near his aim leaves the stick be
constexpr float kShortLength = 1e-4f;       // units (or stick deflections): shorter has no direction
constexpr int kMinutesPerHalf = 45;         // minutes on the match clock
constexpr int kMostArrowTaps = 31;          // taps: one fewer than the 32 teams, so every team can come up

// The casual player: a person's thumb on a phone.
constexpr int kCasualReactionFrames = 15;        // a quarter of a second behind what happens
constexpr float kCasualWanderStep = 0.03f;       // radians the thumb drifts a frame, at most
constexpr float kCasualWanderLimit = 0.26f;      // radians (15 degrees) it drifts off at most
constexpr float kBoxLineX = kGoalLineX - 16.5f;  // the penalty area: shots only from inside it
constexpr float kBoxHalfWidth = 20.16f;
constexpr float kCasualAimSpread = 2.5f;  // units at the goal line, aiming at the middle

}  // namespace tl::autoplay
