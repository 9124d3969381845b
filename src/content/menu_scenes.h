// The screens around the match, built in code: splash, main menu, game selection, both team
// selections, the cup's groups and bracket, the kick-off screen, the final cup screen and the
// how-to-play screen. Each carries the objects, names and buttons its behaviours expect.
#pragma once

namespace tl {

class Scene;

void BuildSplashScene(Scene& scene);
void BuildMainMenu(Scene& scene);
void BuildGameSelectionScene(Scene& scene);
void BuildFirstTeamSelection(Scene& scene);
void BuildSecondTeamSelection(Scene& scene);
void BuildGroupsScene(Scene& scene);
void BuildMatchesScene(Scene& scene);
void BuildKickOffScene(Scene& scene);
void BuildFinalCeleberation(Scene& scene);
void BuildIntroScene(Scene& scene);

}  // namespace tl
