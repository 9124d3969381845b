// The engine: one game world with its services and the frame that drives it. Behaviours reach the
// services through the engine their object belongs to; nothing here is global.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

namespace tl {

class KeyValueStore;
class PhysicsWorld;
class Input;
class Screen;
class Gui;
class AudioSystem;
class AnimationSystem;
class AdService;
class WebService;
class Application;
class Behaviour;

struct EngineConfig {
  uint32_t seed = 1;
  // Folder of the persistent store; empty keeps the store in memory (tests).
  std::string dataDir;
  int screenWidth = 1920;   // pixels
  int screenHeight = 1080;  // pixels
  bool echoLog = false;     // print the log to standard error as it is written
  std::string logFile;      // and write it to this file ("": none)
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of `realSeconds` of real time, in the fixed order written out in Frame().
  void Frame(float realSeconds);

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Scene& scene() { return scene_; }
  SceneManager& sceneManager() { return sceneManager_; }
  Scheduler& scheduler() { return scheduler_; }
  KeyValueStore& store() { return *store_; }
  // Swaps in another store (a test reopening the same file, the web build's local storage).
  void SetStore(std::unique_ptr<KeyValueStore> store);
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
  Screen& screen() { return *screen_; }
  Gui& gui() { return *gui_; }
  AudioSystem& audio() { return *audio_; }
  AnimationSystem& animation() { return *animation_; }
  AdService& ads() { return *ads_; }
  WebService& web() { return *web_; }
  Application& application() { return *application_; }

  // A hold stops the game while one behaviour shows something over it (a replay): game time
  // stands (no fixed step, no physics, no routine or delayed call comes due, no clip moves), no
  // pointer event reaches a screen element, and of the frame and GUI callbacks only the holder's
  // run. Input is still read, so the holder sees the tap that ends it. Released by Release (the
  // holder's OnDestroy must call it) or by a scene load; the frame after a release carries on as
  // if the held frames never were.
  void Hold(const Behaviour& holder);
  void Release(const Behaviour& holder);
  bool held() const { return holder_ != nullptr; }

 private:
  void AdvanceTime(float realSeconds);
  void RunFixedSteps();
  void RunUpdates();
  void RunLateUpdates();
  void RunGuiPass();
  // One frame phase over its behaviours (a member so that it may reach the scene's hooks).
  template <class Call>
  void RunPhase(Scene& scene, Scene::Phase phase, unsigned lacksBit, Call&& call);

  EngineConfig config_;
  Time time_;
  Log log_;
  Random random_;
  // Declared before the scene: the scene's objects are freed first and may still use them.
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<WebService> web_;
  std::unique_ptr<Application> application_;
  Scheduler scheduler_;
  Scene scene_;
  SceneManager sceneManager_;
  float fixedAccumulator_ = 0.0f;      // scaled seconds not yet stepped
  const Behaviour* holder_ = nullptr;  // the behaviour holding the game, none while it runs
};

}  // namespace tl
