// Registers every scene of the game with the scene manager, in the order of the scene list:
// "SplashScene" at 0, "MainMenu" at 1, then the rest of the screens and the match.
#pragma once

#include <vector>

namespace tl {

class SceneManager;

struct ContentSettings {
  // Quick halves for demos and tests (--quick-halves): the match clock gains a game second every
  // frame of live play instead of every 0.1 s, so a half is 2701 frames, 45 s at 60 frames a second.
  bool quickHalves = false;
};

// Also adds the game's sounds to the engine's synthesiser (RegisterGameSounds).
void RegisterGameScenes(SceneManager& scenes, const ContentSettings& settings = {});
// The name of the scene the app opens with.
const char* FirstSceneName();
// Every scene name in the order of the list.
const std::vector<const char*>& GameSceneNames();

}  // namespace tl
