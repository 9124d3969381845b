// What the corner and throw-in handlers of both teams do alike: finding the ball and the team,
// placing and turning the players around the restart spot, the idle clip, the stick and the pass
// button. Plain functions on the objects they are given; no state of their own.
#pragma once

#include <string>
#include <vector>

#include "match/scene_contract.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/rect.h"

namespace tl {

class BallScript;
class Engine;
class GameObject;
class Scene;
class Transform;

constexpr const char* kSoccerBallTag = contract::tags::kBall;
constexpr const char* kIdleClip = contract::clips::kIdle;

// The ball and a team as a set-piece handler takes them when it starts. Every handler of a team
// asks the scene for the same tag and gets the same order, so they agree on player1..player4.
struct SetPieceCast {
  Ref<GameObject> ball;
  Ref<BallScript> ballScript;
  std::vector<Ref<Transform>> players;
  Ref<Transform> player[4];  // the first four of `players`; none where the team has fewer
};
SetPieceCast FindCast(const Scene& scene, const std::string& teamTag);

// Starts `clip` on the object's animation player, stopping the others, unless it already plays.
void StartClip(GameObject& object, const std::string& clip);

// Turns `who` to look along the direction to `point`. Standing on the point he keeps his facing.
void FaceTowards(Transform& who, const Vector3& point);

// Towards the pitch from a touch line at `fz` by `d` units.
float TowardsPitch(float fz, float d);
// Towards the pitch from an end line at `fx` by `d` units.
float IntoPitch(float fx, float d);

// The horizontal position of the on-screen stick ("Single Joystick"); 0 when there is none.
float StickX(const Scene& scene);

// The pass button of the set pieces, where the user's pass button stands during play.
Rect SetPiecePassButtonRect(Engine& engine);

// What this frame's touches did to a held button: pressed is kept up to date, and the result says
// whether a finger lifted while it was held (anywhere on the screen: the release counts wherever
// it happens). Cancelled touches are passed over.
bool PassButtonReleased(Engine& engine, const Rect& button, bool& pressed);

// ---- throw-ins ----
constexpr const char* kThrowInClip = contract::clips::kThrowIn;
constexpr float kThrowWindUp = 0.56f;  // seconds from the start of the throw to the ball leaving
constexpr float kThrowSpeed = 15.0f;   // units per second

// The thrower keeps the ball raised: the throw clip held on its first frame until the throw
// starts, then played on. The ball in his hand does not spin meanwhile.
void HoldThrowInPose(GameObject& thrower, BallScript& ball, bool throwing);
// The throw: the ball (if any) free and flying where the thrower faces; both throw-in flags
// cleared, so the throw-in ends even without a ball.
void ThrowTheBall(BallScript* ball, const Transform& thrower);
// Play goes on after a throw-in: the wall objects are put back.
void RaiseFoulWalls(Transform* wall1, Transform* wall2);

// ---- corners ----
constexpr const char* kCornerKickClip = contract::clips::kCornerKick;
constexpr float kCornerRunUp = 0.95f;  // seconds between the taker's first step and the kick

// Where the corner taker stands: behind the corner spot, just outside the touch line.
Vector3 CornerTakerSpot(const Vector3& foulPosition);
// The taker's frame before his kick, the same for both teams: onto his spot unless he is within
// reach of it (so the stick can walk him round the ball), the set-piece camera on him, the idle
// clip until the kick starts, and his eyes on the ball. The match camera's view goes off, not its
// object, which may carry more than the camera.
void LineUpCornerTaker(Transform& taker, GameObject* ball, GameObject* mCam, GameObject* sCam, bool throwing);
// A team-mate of the corner's taker: if `self` is one of `mates`, he stands on his spot (`depth`
// units into the pitch from the corner's end line, at `z`), faces the corner spot and idles; true
// then, false when `self` is none of them.
bool StandAsCornerMate(Transform& self, const Ref<Transform> (&mates)[3], const Vector3& spot,
                       const float (&depth)[3], const float (&z)[3]);
// Play goes on after a corner: the match camera back, the set-piece camera off and let go.
void RestoreMatchCamera(GameObject* mCam, GameObject* sCam);
// The kick: the ball free, facing where the taker faces but lifted, and struck along that.
void KickCorner(BallScript& ball, const Transform& taker);

}  // namespace tl
