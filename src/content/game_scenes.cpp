#include "content/game_scenes.h"

#include "content/game_sounds.h"
#include "content/layout_editor.h"
#include "content/match_scene.h"
#include "content/menu_scenes.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace tl {

namespace {
const std::vector<const char*> kSceneNames = {"SplashScene",       "MainMenu",         "GameSelectionScene",
                                              "1stTeamSelection",  "2ndTeamSelection", "GroupsScene",
                                              "MatchesScene",      "KickOffScene",     "MatchScene",
                                              "FinalCeleberation", "IntroScene",       kLayoutEditorScene};
}  // namespace

void RegisterGameScenes(SceneManager& scenes, const ContentSettings& settings) {
  RegisterGameSounds();  // the sound object of the menus and the match asks for them by name
  // The scene manager runs each builder inside Scene::Build, so every field is in place before
  // any behaviour wakes.
  auto add = [&scenes](const char* name, void (*build)(Scene&)) { scenes.Register(name, build); };
  add("SplashScene", BuildSplashScene);
  add("MainMenu", BuildMainMenu);
  add("GameSelectionScene", BuildGameSelectionScene);
  add("1stTeamSelection", BuildFirstTeamSelection);
  add("2ndTeamSelection", BuildSecondTeamSelection);
  add("GroupsScene", BuildGroupsScene);
  add("MatchesScene", BuildMatchesScene);
  add("KickOffScene", BuildKickOffScene);
  const MatchSceneSettings match{settings.quickHalves};
  scenes.Register("MatchScene", [match](Scene& scene) { BuildMatchScene(scene, match); });
  add("FinalCeleberation", BuildFinalCeleberation);
  add("IntroScene", BuildIntroScene);
  add(kLayoutEditorScene, BuildLayoutEditor);
}

const char* FirstSceneName() {
  return kSceneNames[0];
}

const std::vector<const char*>& GameSceneNames() {
  return kSceneNames;
}

}  // namespace tl
