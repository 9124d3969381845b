// What the corner and throw-in handlers of both teams do alike: finding the ball and the team,
// placing and turning the players around the restart spot, the idle clip, the stick and the pass
// button, and handing the players back to normal play. Plain functions on the objects they are
// given; no state of their own. The templates work on a handler's own fields, which the four
// handlers name alike (playerScript, FootBall, ballScript, players, player1..player4, throwing, and
// mCam and sCam or foulWall1 and foulWall2).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "match/game_manager.h"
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

// A handler's look-ups when it starts: the behaviour it stands in for on its own object into
// playerScript, the ball into FootBall and ballScript, the team tagged `teamTag` into players and
// the first four of them into player1..player4.
template <class Handler>
void FindHandlerCast(Handler& handler, const std::string& teamTag) {
  using Normal = std::remove_pointer_t<decltype(handler.playerScript.get())>;
  handler.playerScript = handler.gameObject().template GetComponent<Normal>();
  SetPieceCast cast = FindCast(handler.scene(), teamTag);
  handler.FootBall = cast.ball;
  handler.ballScript = cast.ballScript;
  handler.players = std::move(cast.players);
  handler.player1 = cast.player[0];
  handler.player2 = cast.player[1];
  handler.player3 = cast.player[2];
  handler.player4 = cast.player[3];
}

// Starts `clip` on the object's animation player, stopping the others, unless it already plays.
void StartClip(GameObject& object, const std::string& clip);

// Turns `who` to look along the direction to `point`. Standing on the point he keeps his facing.
void FaceTowards(Transform& who, const Vector3& point);
// A player with no part in this restart: he faces the restart spot and idles.
void WatchTheSpot(Transform& who, const Vector3& spot);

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

// Where a team-mate of the thrower waits: along the touch line from the spot, and into the pitch.
struct ThrowInMateSpot {
  float along;  // units along x from the spot
  float in;     // units towards the pitch
};
// A team-mate of the thrower: if `self` is one of `mates`, he stands on his spot from `table`,
// faces the throw-in spot and idles; true then, false when `self` is none of them.
bool StandAsThrowInMate(Transform& self, const Ref<Transform> (&mates)[3], const Vector3& spot,
                        const ThrowInMateSpot (&table)[3]);

// The hand-back once the throw has cleared both throw-in flags and the normal behaviour has not
// yet taken over again: the handler off, the normal behaviour and the ball's behaviour on, the wall
// objects back, and no throw under way for the next throw-in. False, with nothing done, while the
// throw-in goes on.
template <class Handler>
bool HandBackAfterThrowIn(Handler& handler) {
  const GameManager& match = GameManager::SharedObject();
  auto* normal = handler.playerScript.get();
  if (match.OpponentMadeFoul || match.PlayerMadeFoul || (normal != nullptr && normal->enabled()))
    return false;
  handler.SetEnabled(false);
  if (normal != nullptr) normal->SetEnabled(true);
  if (auto* ball = handler.ballScript.get()) ball->SetEnabled(true);
  RaiseFoulWalls(handler.foulWall1.get(), handler.foulWall2.get());
  handler.throwing = false;
  return true;
}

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
// The taker starts his kick: the corner clip, stopping all his others.
void PlayCornerKickClip(GameObject& taker);
// The kick itself, at the end of the run-up: the kick sound; the ball (if any) free, facing where
// the taker faces but lifted, and struck along that; both corner flags cleared, so the corner ends
// even without a ball.
void KickCorner(BallScript* ball, const Transform& taker);

// The taker starts his kick: the clip, the kick under way, and the run-up routine (PassTheBall).
template <class Handler>
void StartCornerKick(Handler& handler) {
  PlayCornerKickClip(handler.gameObject());
  handler.throwing = true;
  handler.StartCoroutine(handler.PassTheBall());
}

// What becomes of the ball when a team's corner handlers hand back.
enum class BallAtHandBack {
  SetFree,  // let go of whoever held it
  AsKicked  // left as the kick sent it
};
// The hand-back once the kick has cleared the corner flags: the handler off, the ball's behaviour
// on, the match camera back, the normal behaviour on, and no kick under way for the next corner.
template <class Handler>
void HandBackAfterCorner(Handler& handler, BallAtHandBack ballAtHandBack) {
  handler.SetEnabled(false);
  if (auto* ball = handler.ballScript.get()) {
    ball->SetEnabled(true);
    if (ballAtHandBack == BallAtHandBack::SetFree) ball->SetFree();
  }
  RestoreMatchCamera(handler.mCam.get(), handler.sCam.get());
  if (auto* normal = handler.playerScript.get()) normal->SetEnabled(true);
  handler.throwing = false;
}

}  // namespace tl
