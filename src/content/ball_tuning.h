// The match ball's physical settings. Every impulse of the game is written for this ball, so these
// numbers decide how far a pass or a shot goes.
//
// Why these values: a pass pushes the ball with 95 impulse units per unit of distance to its target.
// At a mass of 100 that is 0.95 units/s per unit, so a pass to a team-mate 10 units away leaves at
// 9.5 units/s and one 20 units away at 19 units/s: passes get longer with distance up to the ball's
// 20 units/s limit (about 21 units), and they reach the receiver after the 1 s in which nobody may
// take a released ball, so he can actually collect it. A mass of 10 put every pass at the limit and
// made short passes fly past their receiver before he was allowed to take them. The drag and the
// rolling friction make a rolled ball stop at about one and a half times the pass length (5, 15,
// 35 units for passes of 5, 10, 20 units). The user's shot (2500) and the keepers' goal kicks (2000)
// and corners (2200) all leave at the 20 units/s limit: a shot covers 22 units in under 2 s and still
// rolls on, so it reaches the goal from outside the box; a goal kick lifted 30 degrees comes down
// about 35 units out and a corner lifted 20 degrees about 26 units out, both in play. The computer's
// passes keep their order: the striker's 1200-1500 and the defender's 1000 roll 18-25 units, the
// midfielder's soft 300 visibly softer at about 4. The bounciness gives a dropping ball one or two
// low hops (half of it counts against the pitch, which does not bounce). The ball's size is the
// scene's own promise: contract::kBallRadius in match/scene_contract.h.
#pragma once

namespace tl {

inline constexpr float kBallMass = 100.0f;            // mass units
inline constexpr float kBallDrag = 0.35f;             // per second
inline constexpr float kBallAngularDrag = 0.5f;       // per second
inline constexpr float kBallBounciness = 0.5f;        // 0..1, averaged with what it hits
inline constexpr float kBallFriction = 0.4f;          // Coulomb coefficient at contacts
inline constexpr float kBallRollingFriction = 0.04f;  // rolling resistance, × g

}  // namespace tl
