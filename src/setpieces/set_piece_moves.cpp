/*
 * Carries out the restart steps that the set-piece handlers call: the cast is looked up once,
 * players are placed, turned and posed frame by frame, and the ball is then released. What lasts
 * between calls lives in the scene's objects and in GameManager's flags. ThrowTheBall and
 * KickCorner clear those flags at the end, which is the handlers' signal to hand back. For
 * corners, LineUpCornerTaker swaps the cameras and RestoreMatchCamera must later undo it.
 */
#include "setpieces/set_piece_moves.h"

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/key_value_store.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"
#include "userteam/touch_layout.h"

namespace tl {

namespace {
constexpr const char* kJoystickName = contract::names::kJoystick;
constexpr float kTakerSpotZ = 39.0f;       // units from the long axis: just outside the touch line
constexpr float kTakerReach = 3.0f;        // units the taker may stand off his spot
constexpr float kCornerLift = 20.0f;       // degrees above the taker's facing
constexpr float kCornerImpulse = 2200.0f;  // impulse units
}  // namespace

SetPieceCast FindCast(const Scene& scene, const std::string& teamTag) {
  SetPieceCast cast;
  cast.ball = scene.FindWithTag(kSoccerBallTag);
  cast.ballScript = cast.ball ? cast.ball->GetComponent<BallScript>() : nullptr;
  for (GameObject* mate : scene.FindAllWithTag(teamTag)) cast.players.emplace_back(&mate->transform());
  // With three tagged players the loop ends at i = 3 and player[3] stays empty.
  for (size_t i = 0; i < 4 && i < cast.players.size(); ++i) cast.player[i] = cast.players[i];
  return cast;
}

// Handlers call this every frame; the IsPlaying test means Play is reached only when the clip has
// to change.
void StartClip(GameObject& object, const std::string& clip) {
  Animation* animation = object.GetComponent<Animation>();
  if (animation != nullptr && !animation->IsPlaying(clip)) animation->Play(clip);
}

// The direction keeps its height, so a point above or below his position tilts him as well as
// turning him.
void FaceTowards(Transform& who, const Vector3& point) {
  const Vector3 direction = Normalize(point - who.position());
  if (direction == vec3::zero) return;  // a zero look would snap him to face +z
  who.SetRotation(LookRotation(direction));
}

void WatchTheSpot(Transform& who, const Vector3& spot) {
  FaceTowards(who, spot);
  StartClip(who.gameObject(), kIdleClip);
}

// With d = 8, a line at 39 gives 31 and one at -39 gives -31; 0 counts as the positive side.
float TowardsPitch(float fz, float d) {
  return fz < 0.0f ? fz + d : fz - d;
}

float IntoPitch(float fx, float d) {
  return fx < 0.0f ? fx + d : fx - d;
}

float StickX(const Scene& scene) {
  const GameObject* object = scene.Find(kJoystickName);
  const Joystick* stick = object != nullptr ? object->GetComponent<Joystick>() : nullptr;
  return stick != nullptr ? stick->position().x : 0.0f;
}

// Uses the layout and screen size of the moment, so a caller that stores the result does not
// follow later changes.
Rect SetPiecePassButtonRect(Engine& engine) {
  return TouchLayout::Read(GameOptions::current(), engine.store())
      .ControlRect(TouchControl::Pass, engine.screen().size());
}

// The caller must keep `pressed` between frames: a finger that slides off the button leaves it
// set, and the lift is then reported once.
bool PassButtonReleased(Engine& engine, const Rect& button, bool& pressed) {
  const float h = static_cast<float>(engine.screen().height());
  for (const Touch& touch : engine.input().touches()) {
    if (touch.phase == TouchPhase::Canceled) continue;
    // Touches count y from the bottom: on a screen 720 high, a touch at y = 100 becomes 620.
    const Vector2 at{touch.position.x, h - touch.position.y};  // GUI pixels, from the top left
    const bool ended = touch.phase == TouchPhase::Ended;
    if (button.Contains(at) && !ended) {
      pressed = true;
    } else if (ended && pressed) {
      pressed = false;
      return true;
    }
  }
  return false;
}

// ---- throw-ins ----

void HoldThrowInPose(GameObject& thrower, BallScript& ball, bool throwing) {
  StartClip(thrower, kThrowInClip);
  Animation* animation = thrower.GetComponent<Animation>();
  AnimationState* clip = animation != nullptr ? animation->state(kThrowInClip) : nullptr;
  if (throwing) {
    // The wait left the speed at 0; without this the clip would stay frozen through the throw.
    if (clip != nullptr) clip->speed = 1.0f;
    return;
  }
  // Speed 0 as well as time 0: the animation advances after the updates, and the pose must not
  // creep on between this frame and the next.
  if (clip != nullptr) {
    clip->SetNormalizedTime(0.0f);
    clip->speed = 0.0f;
  }
  if (Rigidbody* body = ball.gameObject().GetComponent<Rigidbody>()) body->SetAngularVelocity(vec3::zero);
}

void ThrowTheBall(BallScript* ball, const Transform& thrower) {
  if (ball != nullptr) {
    // Recorded before SetFree, while the ball is still as the thrower held it.
    MatchStats::Kicked(KickKind::ThrowIn, thrower, *ball);
    ball->SetFree();
    if (Rigidbody* body = ball->gameObject().GetComponent<Rigidbody>())
      body->SetVelocity(thrower.forward() * kThrowSpeed);
  }
  GameManager& match = GameManager::SharedObject();
  match.PlayerMadeFoul = false;
  match.OpponentMadeFoul = false;
}

void RaiseFoulWalls(Transform* wall1, Transform* wall2) {
  for (Transform* wall : {wall1, wall2})
    if (wall != nullptr) wall->gameObject().SetActive(true);
}

bool StandAsThrowInMate(Transform& self, const Ref<Transform> (&mates)[3], const Vector3& spot,
                        const ThrowInMateSpot (&table)[3]) {
  for (int i = 0; i < 3; ++i) {
    if (mates[i] != &self) continue;
    // Placed before he is turned, since the facing is worked out from his position. For a spot at
    // x = 20, z = -39 and an entry {8, 8} he stands at x = 28, z = -31.
    self.SetPosition({spot.x + table[i].along, 0.0f, TowardsPitch(spot.z, table[i].in)});
    WatchTheSpot(self, spot);
    return true;
  }
  return false;
}

// ---- corners ----

namespace {
// The match camera's object is the camera rig, which also carries the match director; the clock
// must keep running through a corner, so the rig stays active and only its cameras go off. An
// object without a camera of its own (one that holds it on a child) is switched as a whole.
bool MatchCameraOn(const GameObject& mCam) {
  if (!mCam.activeSelf()) return false;
  const std::vector<Camera*> cameras = mCam.GetComponents<Camera>();
  for (const Camera* camera : cameras)
    if (camera->enabled()) return true;
  // With no camera on the object itself, its being active is what counts as on.
  return cameras.empty();
}

void SwitchMatchCamera(GameObject& mCam, bool on) {
  const std::vector<Camera*> cameras = mCam.GetComponents<Camera>();
  // Switching on also activates the object, in case it was inactive; switching off leaves it
  // active if it has cameras of its own.
  if (on || cameras.empty()) mCam.SetActive(on);
  for (Camera* camera : cameras) camera->SetEnabled(on);
}
}  // namespace

// Only the sign of the foul's z matters: -34 gives -39, and 0 gives 39.
Vector3 CornerTakerSpot(const Vector3& foulPosition) {
  return {foulPosition.x, 0.0f, foulPosition.z < 0.0f ? -kTakerSpotZ : kTakerSpotZ};
}

void LineUpCornerTaker(Transform& taker, GameObject* ball, GameObject* mCam, GameObject* sCam,
                       bool throwing) {
  const Vector3 spot = CornerTakerSpot(GameManager::SharedObject().foulPosition);
  // Checked every frame: 2 units off he is left alone, 4 units off he is put back on the spot
  // itself.
  if (Distance(taker.position(), spot) > kTakerReach) taker.SetPosition(spot);
  if (mCam != nullptr && MatchCameraOn(*mCam)) SwitchMatchCamera(*mCam, false);
  // The set-up runs only on the frame the camera comes on, and the target must be set before the
  // snap.
  if (sCam != nullptr && !sCam->activeSelf()) {
    sCam->SetActive(true);
    if (FollowCamera* follow = sCam->GetComponent<FollowCamera>()) {
      follow->target = &taker;
      follow->SnapToTarget();  // drawn this frame: from behind the taker, not from the last corner
    }
  }
  // Once the kick is under way, idling would cut off the corner clip.
  if (!throwing) StartClip(taker.gameObject(), kIdleClip);
  // This is also the aim: KickCorner sends the ball along his facing, so walking round the ball
  // changes its direction.
  if (ball != nullptr) taker.LookAt(ball->transform().position());
}

bool StandAsCornerMate(Transform& self, const Ref<Transform> (&mates)[3], const Vector3& spot,
                       const float (&depth)[3], const float (&z)[3]) {
  for (int i = 0; i < 3; ++i) {
    if (mates[i] != &self) continue;
    // The depth is measured from the corner's end line, but z is a pitch coordinate, not an
    // offset: spot.x = 50 with depth 10 gives x = 40.
    self.SetPosition({IntoPitch(spot.x, depth[i]), 0.0f, z[i]});
    WatchTheSpot(self, spot);
    return true;
  }
  return false;
}

// Both steps test the present state first, so when several handlers hand back after one corner the
// repeats change nothing.
void RestoreMatchCamera(GameObject* mCam, GameObject* sCam) {
  if (mCam != nullptr && !MatchCameraOn(*mCam)) SwitchMatchCamera(*mCam, true);
  if (sCam != nullptr && sCam->activeSelf()) {
    sCam->SetActive(false);
    if (FollowCamera* follow = sCam->GetComponent<FollowCamera>()) follow->target.reset();
  }
}

void PlayCornerKickClip(GameObject& taker) {
  if (Animation* clips = taker.GetComponent<Animation>()) clips->Play(kCornerKickClip);
}

void KickCorner(BallScript* ball, const Transform& taker) {
  AudioManager::PlayKickSound();
  if (ball != nullptr) {
    MatchStats::Kicked(KickKind::Corner, taker, *ball);
    ball->SetFree();
    const Vector3 e = taker.eulerAngles();
    // The ball's own rotation serves as the direction of the force below, so it must be set first.
    // A taker looking 5 degrees down at the ball gives a pitch of -15.
    ball->transform().SetEulerAngles({e.x - kCornerLift, e.y, e.z});  // a negative pitch lifts
    if (Rigidbody* body = ball->gameObject().GetComponent<Rigidbody>())
      body->AddForce(ball->transform().forward() * kCornerImpulse);
  }
  GameManager& match = GameManager::SharedObject();
  match.PlayerGotCornerKick = false;
  match.OpponentGotCornerKick = false;
}

}  // namespace tl
