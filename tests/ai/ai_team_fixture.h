// A live match scene for the computer's team: its players by role under one object name, user
// players that stand where they are put (tagged "Player", clips, no behaviour) and the goal the
// computer attacks at the -x end. The ball stands still on the centre spot at height 0, so distances
// to it are exact: gravity and the ground are off, and a kicked ball flies straight on. The ball has
// had its first frame, so players added now start together in the next one.
#pragma once

#include <ostream>
#include <string>

#include "ai/ai_defender_script.h"
#include "ai/ai_midfielder_script.h"
#include "ai/ai_striker.h"
#include "platform/physics.h"
#include "userteam/user_team_fixture.h"

namespace tl {

enum class Role { Striker, Midfielder, Defender };

inline const char* RoleName(Role role) {
  switch (role) {
    case Role::Striker:
      return "Striker";
    case Role::Midfielder:
      return "Midfielder";
    case Role::Defender:
      return "Defender";
  }
  return "";
}

inline const char* RoleTag(Role role) {
  switch (role) {
    case Role::Striker:
      return "AIStriker";
    case Role::Midfielder:
      return "AIMidfiielder";
    case Role::Defender:
      return "AIDefender";
  }
  return "";
}

inline void PrintTo(Role role, std::ostream* os) {
  *os << RoleName(role);
}

class AiTeamFixture {
 public:
  static constexpr const char* kTeamName = "Opponent";  // one object name for the whole side
  static constexpr float kBallMass = 10.0f;             // as the match fixture sets up the ball
  static constexpr float kFacingMinusX = -90.0f;        // yaw towards the goal the computer attacks

  explicit AiTeamFixture(float frameSeconds = HeadlessRunner::kDefaultFrameSeconds)
      : match(UserTeamOptions(frameSeconds)) {
    BuildExtras();
  }

  Scene& scene() { return match.scene(); }
  GameManager& record() { return match.match(); }
  BallScript& ball() { return *match.ballScript; }
  Transform& ballTransform() { return match.ball->transform(); }
  Vector3 ballAt() { return ballTransform().position(); }
  Rigidbody& ballBody() { return *match.ballBody; }
  Log& log() { return match.engine().log(); }
  void Step(int frames = 1) { match.Step(frames); }
  void Seconds(float seconds) { match.runner().StepSeconds(seconds); }
  float now() { return match.engine().time().time; }
  float dt() { return match.runner().frameSeconds(); }

  // The second half of the same match, or the next match of this run of the app: a fresh match
  // scene with a fresh goal; its players are added anew.
  void ReloadMatch() {
    match.ReloadMatch();
    BuildExtras();
  }
  // A fresh run of the app (class-wide fields as at first use) with its first match scene.
  void RestartApp() {
    match.RestartApp();
    BuildExtras();
  }

  // A computer player of `role` facing `yaw` degrees (default: the goal it attacks), with the clips
  // of the match scene and its goal set.
  template <class T>
  T& Add(const Vector3& at, float yaw = kFacingMinusX, const std::string& name = kTeamName) {
    GameObject& object = match.AddPlayer(name, TagOf<T>(), at, yaw);
    UserTeamFixture::AddClips(object);
    object.GetComponent<Animation>()->AddClip("pasos_atras", 1.0f);
    T& player = object.AddComponent<T>();
    player.goal = goal.get();
    return player;
  }
  AiOutfieldPlayer& Add(Role role, const Vector3& at, float yaw = kFacingMinusX,
                        const std::string& name = kTeamName) {
    switch (role) {
      case Role::Striker:
        return Add<AI_Striker>(at, yaw, name);
      case Role::Midfielder:
        return Add<AI_MidfielderScript>(at, yaw, name);
      case Role::Defender:
        break;
    }
    return Add<AI_DefenderScript>(at, yaw, name);
  }

  // A user outfield player who stands still (no behaviour of his own).
  GameObject& AddUser(const std::string& name, const Vector3& at, float yaw = 0.0f) {
    GameObject& object = match.AddPlayer(name, "Player", at, yaw);
    UserTeamFixture::AddClips(object);
    return object;
  }

  // Puts the ball still at `at`, free or with `owner` (as a set piece hands it over).
  void PlaceBall(const Vector3& at, Component* owner = nullptr) {
    ballTransform().SetPosition(at);
    ballBody().SetVelocity(Vector3(0.0f));
    ballBody().SetAngularVelocity(Vector3(0.0f));
    ball().ownerPlayer = owner != nullptr ? &owner->transform() : nullptr;
  }

  static bool Playing(const Component& on, const char* clip) {
    const Animation* clips = on.gameObject().GetComponent<Animation>();
    return clips != nullptr && clips->IsPlaying(clip);
  }

  // Steps frame by frame until the ball is pushed; returns the velocity the push gave it in that
  // frame (the ball stands still before it, and its speed cap comes only in the next frame).
  Vector3 NextKick(int maxFrames = 60) {
    for (int i = 0; i < maxFrames; ++i) {
      const Vector3 before = ballBody().velocity();
      Step();
      const Vector3 after = ballBody().velocity();
      if (Distance(after, before) > 0.5f) return after - before;
    }
    ADD_FAILURE() << "no kick within " << maxFrames << " frames";
    return Vector3(0.0f);
  }

  MatchFixture match;
  Ref<GameObject> goal;

 private:
  template <class T>
  static const char* TagOf() {
    if constexpr (std::is_same_v<T, AI_Striker>) return RoleTag(Role::Striker);
    if constexpr (std::is_same_v<T, AI_MidfielderScript>) return RoleTag(Role::Midfielder);
    return RoleTag(Role::Defender);
  }

  void BuildExtras() {
    GameObject& g = scene().CreateObject("Goal");
    g.transform().SetPosition({-55.0f, 0.0f, 0.0f});
    goal = &g;
    match.engine().physics().groundEnabled = false;
    ballBody().useGravity = false;
    PlaceBall(Vector3(0.0f));
    record().IsGameReady = true;
    // The ball's first frame frees it: from the next frame on it may be handed to a holder.
    if (!ball().started()) Step();
  }
};

}  // namespace tl
