// A match scene with goalkeepers: each keeper has the keeper clips, a hand tagged "Hand", his
// guarding behaviour (enabled) and his kick-out behaviour (disabled), as the match scene has them.
// The ball floats where a test puts it (no gravity, no ground to rest on), so heights and distances
// stay exact.
#pragma once

#include <string>

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "setpieces/keeper_guard.h"
#include "setpieces/keeper_kick.h"
#include "setpieces/opponent_golie.h"
#include "setpieces/opponent_golie_kick.h"
#include "setpieces/pg.h"
#include "setpieces/player_golie.h"
#include "setpieces/player_golie_kick.h"
#include "support/match_fixture.h"

namespace tl {

inline constexpr const char* kKeeperClips[] = {
    "portero_despeje_lateral_izquierdo_raso",
    "portero_despeje_lateral_izquierdo_alto",
    "portero_despeje_lateral_derecho_raso",
    "portero_despeje_lateral_derecho_alto",
    "portero_parada_frontal_rasa",
    "portero_levanta_balon",
    "portero_guardia_izquierda",
    "portero_guardia_derecha",
    "portero_guardia_reposo",
};
inline constexpr float kKickClipLength = 2.0f;  // seconds of "saque_esquina"
inline const Vector3 kUserKeeperHome{-53.0f, 0.0f, 0.0f};
inline const Vector3 kComputerKeeperHome{53.0f, 0.0f, 0.0f};

inline MatchFixtureOptions KeeperOptions(float frameSeconds) {
  MatchFixtureOptions options;
  options.quickHalf = false;  // the clock never ends a half within a test
  options.frameSeconds = frameSeconds;
  return options;
}

class KeeperFixture {
 public:
  explicit KeeperFixture(float frameSeconds = HeadlessRunner::kDefaultFrameSeconds)
      : match(KeeperOptions(frameSeconds)) {
    match.ballBody->useGravity = false;
    match.engine().physics().groundEnabled = false;
    record().isTimeActive = true;
  }

  // A keeper standing at `at` facing `yaw` degrees, with guard G (enabled) and kick-out K (disabled).
  template <class G, class K>
  G& AddKeeper(const std::string& name, const Vector3& at, float yaw) {
    GameObject& keeper = match.AddPlayer(name, "Untagged", at, yaw);
    Animation& clips = keeper.AddComponent<Animation>();
    for (const char* clip : kKeeperClips) clips.AddClip(clip, 1.0f);
    clips.AddClip("corriendo", 0.8f, WrapMode::Loop);
    clips.AddClip("reposo", 1.0f, WrapMode::Loop);
    clips.AddClip("saque_esquina", kKickClipLength);
    GameObject& hand = match.scene().CreateObject(name + " hand", &keeper.transform());
    hand.SetTag("Hand");
    hand.transform().SetLocalPosition({0.0f, 1.0f, 0.4f});
    G& guard = keeper.AddComponent<G>();
    guard.LeftHand = &hand.transform();
    keeper.AddComponent<K>().SetEnabled(false);
    return guard;
  }
  PlayerGolie& UserKeeper() {
    return AddKeeper<PlayerGolie, PlayerGolieKick>("user keeper", kUserKeeperHome, 90.0f);
  }
  OpponentGolie& ComputerKeeper() {
    return AddKeeper<OpponentGolie, OpponentGolieKick>("computer keeper", kComputerKeeperHome, -90.0f);
  }

  // The ball still at `at`, free, kicked or not.
  void PutBall(const Vector3& at, bool kicked = false) {
    ball().ownerPlayer = nullptr;
    ball().isKicked = kicked;
    match.ballBody->SetVelocity(vec3::zero);
    match.ballBody->SetAngularVelocity(vec3::zero);
    match.ball->transform().SetPosition(at);
  }

  static Animation& Clips(Component& c) { return *c.gameObject().GetComponent<Animation>(); }
  // Stops every clip, so that what plays after the next frame is what that frame started.
  static void StopClips(Component& c) { Clips(c).Stop(); }
  // The keeper clip playing now, or "" when none of them plays.
  static std::string KeeperClip(Component& c) {
    for (const auto& [name, state] : Clips(c).states())
      if (state.enabled) return name;
    return "";
  }

  GameManager& record() { return match.match(); }
  BallScript& ball() { return *match.ballScript; }
  Transform& ballTransform() { return match.ball->transform(); }
  float now() { return match.engine().time().time; }
  void Step(int frames = 1) { match.Step(frames); }
  void Seconds(float seconds) { match.runner().StepSeconds(seconds); }

  MatchFixture match;
};

}  // namespace tl
