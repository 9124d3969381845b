// Registers every scene of the game with the scene manager, in the order of the scene list.
#pragma once

namespace tl {

class SceneManager;

void RegisterGameScenes(SceneManager& scenes);
// The name of the scene the app opens with.
const char* FirstSceneName();

}  // namespace tl
