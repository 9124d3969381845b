// A fresh run of the app for the front-end tests: every screen of the game registered by name in
// the game's order (each empty unless a test builds it), a kept AudioManager whose click the tests
// count, an in-memory store that outlives a restart, and helpers that press buttons with a finger.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frontend/button_action.h"
#include "frontend/button_controller.h"
#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "presentation/audio_manager.h"

namespace tl {

class FrontEndFixture {
 public:
  static constexpr const char* kClick = "click";
  static constexpr const char* kMusic = "menu_music";
  static constexpr const char* kSceneList[] = {"SplashScene",       "MainMenu",         "GameSelectionScene",
                                               "1stTeamSelection",  "2ndTeamSelection", "GroupsScene",
                                               "MatchesScene",      "KickOffScene",     "MatchScene",
                                               "FinalCeleberation", "IntroScene"};

  explicit FrontEndFixture(bool withAudioManager = true) : saved_(std::make_shared<StoreBackend::Entries>()) {
    StartApp(withAudioManager, std::make_unique<MemoryStoreBackend>(saved_));
  }
  ~FrontEndFixture() {
    runner_.reset();
    StaticState::ResetAll();
  }

  // Ends this run and starts a fresh one on the same saved store (or on `backend`).
  void RestartApp(bool withAudioManager = true, std::unique_ptr<StoreBackend> backend = nullptr) {
    runner_.reset();
    StartApp(withAudioManager, backend ? std::move(backend) : std::make_unique<MemoryStoreBackend>(saved_));
  }

  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  Input& input() { return engine().input(); }
  KeyValueStore& store() { return engine().store(); }
  AdService& ads() { return engine().ads(); }
  RecordingAudioBackend& sounds() { return *engine().audio().recording(); }
  const std::string& activeScene() { return engine().sceneManager().activeSceneName(); }
  void Step(int frames = 1) { runner_->Step(frames); }
  void Seconds(float seconds) { runner_->StepSeconds(seconds); }
  int clicks() { return sounds().StartCount(kClick); }
  const MemoryStoreBackend::Shared& saved() const { return saved_; }
  int SavedInt(const std::string& key) const {
    return KeyValueStore(std::make_unique<MemoryStoreBackend>(saved_)).GetInt(key);
  }

  // What a scene holds when it loads; the others stay empty.
  void SetScene(const std::string& name, std::function<void(Scene&)> build) {
    builders_[name] = std::move(build);
  }
  // Loads the scene now and steps its first frame, in which its behaviours start.
  void Open(const std::string& name) {
    engine().sceneManager().LoadNow(name);
    Step();
  }

  // Builds objects in the current scene as a scene file would have them, then starts them.
  void Build(const std::function<void()>& build) {
    scene().Build(build);
    Step();
  }

  // A menu button of `type` (a 100-pixel image with the pressed look) at viewport point `at`.
  static ButtonAction& MakeButton(Scene& scene, Buttons type, const Vector2& at = {0.5f, 0.5f}) {
    GameObject& object = scene.CreateObject("Button");
    object.transform().SetPosition(Vector3(at, 1.0f));
    ScreenImage& image = object.AddComponent<ScreenImage>();
    image.pixelInset = Rect{-50.0f, -50.0f, 100.0f, 100.0f};
    image.texture = normalPicture();
    object.AddComponent<ButtonController>().hoverTexture = hoverPicture();
    ButtonAction& action = object.AddComponent<ButtonAction>();
    action.buttonType = type;
    return action;
  }
  ButtonAction& AddButton(Buttons type, const Vector2& at = {0.5f, 0.5f}) {
    ButtonAction* button = nullptr;
    Build([&] { button = &MakeButton(scene(), type, at); });
    return *button;
  }

  // A finger goes down on the button and is lifted over it in the next frame, where it acts.
  void Press(const Behaviour& button, int finger = 0) {
    input().TouchDown(finger, Centre(button));
    Step();
  }
  void Lift(int finger = 0) {
    input().TouchUp(finger);
    Step();
  }
  void Release(const Behaviour& button) {
    Press(button);
    Lift();
  }
  // Release, then the frame in which a load it asked for happens.
  void ReleaseAndLoad(const Behaviour& button) {
    Release(button);
    Step();
  }
  // The back key goes down in the next frame; then the frame of any load it asked for.
  void Back() {
    input().TapKey(KeyCode::Escape);
    Step(2);
  }

  static Vector2 Centre(const Behaviour& b) {
    return b.gameObject().GetComponent<ScreenImage>()->screenRect().center();
  }
  static const TexturePtr& normalPicture() {
    static const TexturePtr t = Texture::Make("normal", 64, 64);
    return t;
  }
  static const TexturePtr& hoverPicture() {
    static const TexturePtr t = Texture::Make("hover", 64, 64);
    return t;
  }

 private:
  void StartApp(bool withAudioManager, std::unique_ptr<StoreBackend> backend) {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    engine().SetStore(std::make_unique<KeyValueStore>(std::move(backend), &engine().log()));
    for (const char* name : kSceneList)
      engine().sceneManager().Register(name, [this, n = std::string(name)](Scene& s) {
        if (auto found = builders_.find(n); found != builders_.end() && found->second) found->second(s);
      });
    // The kept sound object comes from a screen before the ones under test, as in the game.
    engine().sceneManager().LoadNow(kSceneList[0]);
    if (withAudioManager) Build([&] { AudioManager::AddTo(scene().CreateObject("AudioManager")); });
    Step();
    sounds().Clear();
    ads().ClearCalls();
  }

  MemoryStoreBackend::Shared saved_;
  std::unique_ptr<HeadlessRunner> runner_;
  std::map<std::string, std::function<void(Scene&)>> builders_;
};

}  // namespace tl
