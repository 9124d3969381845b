// The whole game run headless from its first scene, as the program starts it, with the random
// generator seeded: what the end-to-end runs play through with the virtual user.
#pragma once

#include <cstdint>

#include "content/game_scenes.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/scene_manager.h"

namespace tl {

class HeadlessGame : public HeadlessRunner {
 public:
  explicit HeadlessGame(uint32_t seed) : HeadlessRunner(Seeded(seed)) {
    RegisterGameScenes(engine().sceneManager(), ContentSettings{true});
    engine().sceneManager().LoadNow(FirstSceneName());
  }

 private:
  static EngineConfig Seeded(uint32_t seed) {
    EngineConfig config;
    config.seed = seed;
    return config;
  }
};

}  // namespace tl
