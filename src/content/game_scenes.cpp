#include "content/game_scenes.h"

#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace tl {

namespace {
constexpr const char* kSceneNames[] = {"SplashScene",       "MainMenu",         "GameSelectionScene",
                                       "1stTeamSelection",  "2ndTeamSelection", "GroupsScene",
                                       "MatchesScene",      "KickOffScene",     "MatchScene",
                                       "FinalCeleberation", "IntroScene"};
}  // namespace

void RegisterGameScenes(SceneManager& scenes) {
  // Every scene is registered up front so that loading by index follows the scene list; a scene
  // whose content is not built yet holds a single camera object.
  for (const char* name : kSceneNames)
    scenes.Register(name, [](Scene& scene) { scene.CreateObject("Main Camera"); });
}

const char* FirstSceneName() {
  return kSceneNames[0];
}

}  // namespace tl
