// A small match scene for tests: the ball (rigid body, BallScript, BallvelocityScript), the
// "Main Camera" with its FollowCamera and the director InitGame, the two end-of-half dialogs, the
// "GameGUI" and a kept AudioManager, on an in-memory store that outlives a restart of the app.
#pragma once

#include <memory>
#include <string>

#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class AudioManager;
class BallScript;
class BallvelocityScript;
class FollowCamera;
class GameManager;
class GameObject;
class InitGame;
class RecordingAudioBackend;
class Rigidbody;

struct MatchFixtureOptions {
  bool quickHalf = true;         // the director's fast clock
  bool withAudioManager = true;  // start a kept AudioManager before the match scene loads
  float frameSeconds = HeadlessRunner::kDefaultFrameSeconds;
};

class MatchFixture {
 public:
  static constexpr const char* kMatchScene = "MatchScene";
  static constexpr const char* kFinalScene = "FinalCeleberation";

  // Begins a fresh run of the app (class-wide fields reset) and loads the match scene.
  explicit MatchFixture(MatchFixtureOptions options = {});
  ~MatchFixture();

  HeadlessRunner& runner() { return *runner_; }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  KeyValueStore& store();
  GameManager& match();
  RecordingAudioBackend& sounds();
  void Step(int frames = 1) { runner_->Step(frames); }

  // What the store holds on "disk" (saved entries only), read through a fresh store.
  int SavedInt(const std::string& key) const;
  std::string SavedString(const std::string& key) const;
  const StoreBackend::Entries& saved() const { return *saved_; }

  // Loads the match scene again at the start of the next frame and steps that frame (the second
  // half, as the half-time dialog's button does).
  void ReloadMatch();
  // Ends this run of the app and starts a fresh one on the same store; the match scene is loaded
  // only when `loadMatch`.
  void RestartApp(bool loadMatch = true);

  // Puts an AudioManager with its sources into the current scene and steps the frame it starts in.
  AudioManager& StartAudioManager();

  // An object standing at `position`, facing `yawDegrees` (0 = +z), tagged `tag`.
  GameObject& AddPlayer(const std::string& name, const std::string& tag, const Vector3& position,
                        float yawDegrees = 0.0f);

  // Handles into the current match scene, refreshed by every load.
  Ref<GameObject> ball;
  Ref<BallScript> ballScript;
  Ref<Rigidbody> ballBody;
  Ref<BallvelocityScript> ballCamera;
  Ref<GameObject> mainCamera;
  Ref<FollowCamera> followCamera;
  Ref<InitGame> director;
  Ref<GameObject> halfTimeDialog;
  Ref<GameObject> matchEndDialog;
  Ref<GameObject> gameGui;

  static constexpr const char* kTimeOverClip = "whistle_final";

 private:
  void StartApp(bool loadMatch);
  void BuildMatchScene(Scene& scene);

  MatchFixtureOptions options_;
  MemoryStoreBackend::Shared saved_;
  std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace tl
