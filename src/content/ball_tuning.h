// The match ball's physical settings. Every impulse of the game is written for this ball, so these
// numbers decide how far a pass or a shot goes. The figures below are the kicks as they happen in a
// match, from the table that tests/content/kick_measure_test.cpp measures and keeps.
//
// An impulse of 100 adds 1 unit/s. The ball's behaviour holds it to 20 units/s in its frame
// callback, before the frame's routines kick, so a kick leaves at its full speed for one physics step
// and is held to 20 from the next frame on.
//
// The user's team kicks once per press. A pass pushes with 95 per unit of distance to its receiver:
// one 10 units away leaves at 9.5 units/s, is 6 units on when the receiver may first take it (nobody
// may take a released ball for 1 s) and would stop about 13 units out; from 21 units on a pass
// leaves above the limit (29 units/s for 31 units) and would roll about 34. The shot (2500, lifted
// 15 degrees) leaves at 25 and is held to 20: from 20 units out it is in the goal after 1.3 s. The
// kick-off pass (1200), the user's and the computer's alike, leaves at 12 and would stop about 17
// units out.
//
// The computer's passes and shots are not single kicks. The decision loop starts the routine again
// on every frame in which the player still has the ball, and each routine kicks when its own 0.3 s
// wait is over; the ball is still his in the frame the first wait ends, so at 60 frames a second 19
// routines push it, one a frame. It is at the limit after the first few, and while the pushes last
// it leaves each frame at 20 units/s plus one push: the striker's passes (1200, later 1500) at 32 and
// 35, the defender's (1000) at 30 and the midfielder's (300) at 23. So every one of these passes
// runs about 20 units in its first second and would roll 40 to 45 units, the midfielder's no softer
// than the others. The striker's and the midfielder's shots (150) leave at 21.5 and reach the goal
// from 16 and 22 units out in 1.1 and 1.5 s. The defender's shot (2500, lifted 40 degrees) leaves at
// 45 units/s for those frames, climbs to 15 units and comes down about 39 units away.
//
// Set pieces and keepers kick once. A corner (2200, lifted 20 degrees) leaves at 22, comes down 20
// to 22 units from the flag and would stop about 36 out; a throw-in leaves the thrower's hands at 15,
// comes down about 8 units away and would stop about 25 out; a keeper's goal kick (2000, lifted 30
// degrees) leaves at 20, comes down about 23 units out and stops about 35 out, in play.
//
// Why these values: at a mass of 100 the user's passes grow with their length up to the limit and
// reach the receiver after the 1 s in which nobody may take them; a mass of 10 put every pass at the
// limit and made short passes fly past their receiver before he was allowed to take them. The drag
// and the rolling friction stop a user's pass a few units beyond its receiver. The bounciness gives a
// dropping ball one or two low hops (half of it counts against the pitch, which does not bounce).
// The ball's size is the scene's own promise: contract::kBallRadius in match/scene_contract.h.
#pragma once

namespace tl {

inline constexpr float kBallMass = 100.0f;            // mass units
inline constexpr float kBallDrag = 0.35f;             // per second
inline constexpr float kBallAngularDrag = 0.5f;       // per second
inline constexpr float kBallBounciness = 0.5f;        // 0..1, averaged with what it hits
inline constexpr float kBallFriction = 0.4f;          // Coulomb coefficient at contacts
inline constexpr float kBallRollingFriction = 0.04f;  // rolling resistance, × g

}  // namespace tl
