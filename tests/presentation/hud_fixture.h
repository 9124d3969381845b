// A bare screen for the HUD and radar tests: a fresh run of the app (class-wide fields and the
// match record reset, play live in the first half) on a headless screen of the size asked.
#pragma once

#include <string>

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {

struct HudFixture {
  explicit HudFixture(int width = 1920, int height = 1080) : runner(Config(width, height)) {}

  static EngineConfig Config(int width, int height) {
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    return config;
  }

  Engine& engine() { return runner.engine(); }
  Scene& scene() { return runner.scene(); }
  GameManager& match() { return GameManager::SharedObject(); }
  void Step(int frames = 1) { runner.Step(frames); }

  // An object at viewport position `at` carrying element E and behaviour B, built as a scene is.
  template <class B, class E>
  B& Add(const Vector3& at = {0.5f, 0.5f, 1.0f}, Transform* parent = nullptr) {
    B* behaviour = nullptr;
    scene().Build([&] {
      GameObject& o = scene().CreateObject("HudElement", parent);
      o.transform().SetLocalPosition(at);
      o.AddComponent<E>();
      behaviour = &o.AddComponent<B>();
    });
    return *behaviour;
  }

  HeadlessRunner runner;
};

template <class B>
ScreenText& TextOf(B& behaviour) {
  return *behaviour.gameObject().template GetComponent<ScreenText>();
}
template <class B>
ScreenImage& ImageOf(B& behaviour) {
  return *behaviour.gameObject().template GetComponent<ScreenImage>();
}

}  // namespace tl
