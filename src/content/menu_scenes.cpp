#include "content/menu_scenes.h"

#include <string>

#include "content/game_art.h"
#include "content/screen_layout.h"
#include "content/teams.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
constexpr float kButtonWidth = 420.0f;                      // reference pixels
constexpr float kButtonHeight = 126.0f;                     // reference pixels
constexpr float kArrowSize = 150.0f;                        // reference pixels, the team arrows
constexpr float kFlagWidth = 360.0f, kFlagHeight = 240.0f;  // reference pixels

// Every screen keeps the one sound object alive: the first scene to run makes it.
void KeepSound(Scene& scene) {
  if (!AudioManager::au) AudioManager::AddTo(scene.CreateObject("AudioManager"));
}

GameObject& AddButton(Scene& scene, const std::string& label, const Vector3& at, Transform* parent = nullptr,
                      float width = kButtonWidth, float height = kButtonHeight) {
  return AddImage(scene, label, at, width, height, GameArt::Get().Button(label).normal, parent);
}

void AddTitle(Scene& scene, const std::string& title) {
  AddBackground(scene, "Background", GameArt::Get().Background(title));
}
}  // namespace

void BuildSplashScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "");
  AddImage(scene, "Logo", Vector3(0.5f, 0.6f, 1.0f), 1024.0f, 256.0f, GameArt::Get().logo);
  AddText(scene, "loadPanel_", Vector3(0.5f, 0.25f, 2.0f), "Loading...", 48);
}

void BuildMainMenu(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "TOUCHLINE");
  GameObject& buttons = scene.CreateObject("Buttons");
  AddButton(scene, "PLAY", Vector3(0.5f, 0.6f, 1.0f), &buttons.transform());
  AddButton(scene, "HOW TO PLAY", Vector3(0.5f, 0.44f, 1.0f), &buttons.transform());
  AddButton(scene, "RATE US", Vector3(0.3f, 0.2f, 1.0f), &buttons.transform());
  AddButton(scene, "MORE GAMES", Vector3(0.7f, 0.2f, 1.0f), &buttons.transform());
  AddImage(scene, "MusicOn", Vector3(0.93f, 0.88f, 1.0f), 120.0f, 120.0f, GameArt::Get().musicOn);
  AddImage(scene, "MusicOff", Vector3(0.93f, 0.88f, 1.0f), 120.0f, 120.0f, GameArt::Get().musicOff);
  AddImage(scene, "SFXButton", Vector3(0.93f, 0.74f, 1.0f), 120.0f, 120.0f, GameArt::Get().sfxOn);
  GameObject& quit = AddImage(scene, "QuitDialog", Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f,
                              GameArt::Get().Dialog("QUIT GAME?"));
  AddButton(scene, "YES", Vector3(-0.1f, -0.08f, 1.0f), &quit.transform(), 300.0f, 110.0f);
  AddButton(scene, "NO", Vector3(0.1f, -0.08f, 1.0f), &quit.transform(), 300.0f, 110.0f);
  quit.SetActive(false);
}

void BuildGameSelectionScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "CHOOSE YOUR GAME");
  AddButton(scene, "QUICK MATCH", Vector3(0.5f, 0.6f, 1.0f));
  AddButton(scene, "INTERNATIONAL CUP", Vector3(0.5f, 0.42f, 1.0f), nullptr, 520.0f, kButtonHeight);
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), nullptr, 300.0f, 100.0f);
}

namespace {
void BuildTeamSelection(Scene& scene, const std::string& title, const TexturePtr& shownFlag) {
  KeepSound(scene);
  AddTitle(scene, title);
  AddImage(scene, "TeamFlag", Vector3(0.5f, 0.55f, 1.0f), kFlagWidth, kFlagHeight, shownFlag);
  AddText(scene, "TeamName", Vector3(0.5f, 0.3f, 1.0f), Teams()[0].name, 64);
  AddButton(scene, "<", Vector3(0.22f, 0.55f, 1.0f), nullptr, kArrowSize, kArrowSize);
  AddButton(scene, ">", Vector3(0.78f, 0.55f, 1.0f), nullptr, kArrowSize, kArrowSize);
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), nullptr, 300.0f, 100.0f);
  AddButton(scene, "NEXT", Vector3(0.88f, 0.1f, 1.0f), nullptr, 300.0f, 100.0f);
}
}  // namespace

void BuildFirstTeamSelection(Scene& scene) {
  BuildTeamSelection(scene, "CHOOSE YOUR TEAM", GameArt::Get().teams[0].flag);
}

void BuildSecondTeamSelection(Scene& scene) {
  BuildTeamSelection(scene, "CHOOSE YOUR OPPONENT", GameArt::Get().teams[1].flag);
}

void BuildGroupsScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "INTERNATIONAL CUP GROUPS");
  const GameArt& art = GameArt::Get();
  // Eight groups in two rows of four, each a column of its four flags and names.
  for (int g = 0; g < kGroupCount; ++g) {
    const float x = 0.125f + 0.25f * static_cast<float>(g % 4);
    const float top = g < 4 ? 0.76f : 0.38f;
    AddText(scene, "Group " + GroupLetter(g * kTeamsPerGroup), Vector3(x, top + 0.06f, 1.0f),
            "GROUP " + GroupLetter(g * kTeamsPerGroup), 40, Color(1.0f, 0.85f, 0.2f, 1.0f));
    for (int t = 0; t < kTeamsPerGroup; ++t) {
      const int index = g * kTeamsPerGroup + t;
      const float y = top - 0.07f * static_cast<float>(t);
      AddImage(scene, std::string("Flag ") + Teams()[index].name, Vector3(x - 0.08f, y, 1.0f), 72.0f, 48.0f,
               art.teams[index].flag);
      AddText(scene, Teams()[index].name, Vector3(x + 0.03f, y, 1.0f), Teams()[index].name, 32);
    }
  }
  AddButton(scene, "BACK", Vector3(0.12f, 0.07f, 1.0f), nullptr, 300.0f, 100.0f);
  AddButton(scene, "NEXT", Vector3(0.88f, 0.07f, 1.0f), nullptr, 300.0f, 100.0f);
}

void BuildMatchesScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "INTERNATIONAL CUP");
  const GameArt& art = GameArt::Get();
  // Seven slots left to right: three group matches, then the four knock-out rounds.
  static const char* const kRounds[] = {"GROUP 1", "GROUP 2", "GROUP 3", "LAST 16",
                                        "QUARTER", "SEMI",    "FINAL"};
  for (int m = 1; m <= 7; ++m) {
    const float x = 0.08f + 0.14f * static_cast<float>(m - 1);
    AddText(scene, std::string("Round ") + std::to_string(m), Vector3(x, 0.68f, 1.0f), kRounds[m - 1], 30);
    AddImage(scene, "flag" + std::to_string(m), Vector3(x, 0.55f, 1.0f), 180.0f, 120.0f, art.unknownFlag);
    AddText(scene, "MatchGoals" + std::to_string(m), Vector3(x, 0.43f, 1.0f), "", 36);
  }
  AddText(scene, "OpponentName", Vector3(0.5f, 0.28f, 1.0f), "", 56);
  AddButton(scene, "NEXT", Vector3(0.88f, 0.1f, 1.0f), nullptr, 300.0f, 100.0f);
  GameObject& quit =
      AddImage(scene, "QuitDialog", Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f, art.Dialog("LEAVE THE CUP?"));
  AddButton(scene, "YES", Vector3(-0.1f, -0.08f, 1.0f), &quit.transform(), 300.0f, 110.0f);
  AddButton(scene, "NO", Vector3(0.1f, -0.08f, 1.0f), &quit.transform(), 300.0f, 110.0f);
  quit.SetActive(false);
}

void BuildKickOffScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "KICK OFF");
  const GameArt& art = GameArt::Get();
  AddImage(scene, "Team1Flag", Vector3(0.27f, 0.58f, 1.0f), kFlagWidth, kFlagHeight, art.teams[0].flag);
  AddImage(scene, "Team2Flag", Vector3(0.73f, 0.58f, 1.0f), kFlagWidth, kFlagHeight, art.teams[1].flag);
  AddImage(scene, "Team11Name", Vector3(0.27f, 0.36f, 1.0f), 512.0f, 128.0f, art.teams[0].nameUser);
  AddImage(scene, "Team22Name", Vector3(0.73f, 0.36f, 1.0f), 512.0f, 128.0f, art.teams[1].nameOpponent);
  AddText(scene, "Versus", Vector3(0.5f, 0.58f, 1.0f), "VS", 96);
  AddButton(scene, "KICK OFF", Vector3(0.5f, 0.13f, 1.0f));
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), nullptr, 300.0f, 100.0f);
}

void BuildFinalCeleberation(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "INTERNATIONAL CUP");
  AddText(scene, "FinalMessage", Vector3(0.5f, 0.55f, 1.0f), "", 72);
  AddButton(scene, "MAIN MENU", Vector3(0.5f, 0.2f, 1.0f));
}

void BuildIntroScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "HOW TO PLAY");
  const GameArt& art = GameArt::Get();
  // The controls in pictures, each with one line of text, then the cup's rules.
  AddImage(scene, "StickPicture", Vector3(0.12f, 0.66f, 1.0f), 160.0f, 160.0f, art.joystick[1]);
  AddText(scene, "StickText", Vector3(0.12f, 0.52f, 1.0f), "Drag to run", 34);
  const std::pair<const ButtonArt*, const char*> actions[] = {{&art.sprint, "Hold to sprint"},
                                                              {&art.pass, "Pass forward"},
                                                              {&art.shoot, "Shoot ahead"},
                                                              {&art.tackle, "Win the ball"}};
  for (int i = 0; i < 4; ++i) {
    const float x = 0.32f + 0.17f * static_cast<float>(i);
    AddImage(scene, std::string("ActionPicture") + std::to_string(i), Vector3(x, 0.66f, 1.0f), 140.0f, 140.0f,
             actions[i].first->normal);
    AddText(scene, std::string("ActionText") + std::to_string(i), Vector3(x, 0.52f, 1.0f), actions[i].second,
            34);
  }
  AddText(scene, "CupRules1", Vector3(0.5f, 0.38f, 1.0f), "International Cup: three group matches,", 40);
  AddText(scene, "CupRules2", Vector3(0.5f, 0.31f, 1.0f), "then four knock-out matches you must win.", 40);
  AddText(scene, "CupRules3", Vector3(0.5f, 0.24f, 1.0f), "A draw in a knock-out match ends the cup.", 40);
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), nullptr, 300.0f, 100.0f);
}

}  // namespace tl
