#include "content/menu_scenes.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/game_art.h"
#include "content/kit_materials.h"
#include "content/screen_layout.h"
#include "content/teams.h"
#include "frontend/button_action.h"
#include "frontend/button_controller.h"
#include "frontend/final_message_script.h"
#include "frontend/game_selection.h"
#include "frontend/groupmatch.h"
#include "frontend/gui_main_menu.h"
#include "frontend/load_panel.h"
#include "frontend/match_goals.h"
#include "frontend/matches_scene_controller.h"
#include "frontend/menu.h"
#include "frontend/operation_button.h"
#include "frontend/team_name_controller.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/kick_off_controller.h"
#include "match/kickoff_scen.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "presentation/audio_manager.h"
#include "presentation/music_button.h"
#include "presentation/sfx_button.h"

namespace tl {

namespace {
constexpr float kButtonWidth = 420.0f;                      // reference pixels
constexpr float kButtonHeight = 126.0f;                     // reference pixels
constexpr float kArrowSize = 150.0f;                        // reference pixels, the team arrows
constexpr float kFlagWidth = 360.0f, kFlagHeight = 240.0f;  // reference pixels

// The main menu's row of three page buttons, which fit side by side down to a 4:3 screen.
constexpr float kPageButtonWidth = 380.0f, kPageButtonHeight = 114.0f;  // reference pixels

// Every screen keeps the one sound object alive: the first scene to run makes it.
void KeepSound(Scene& scene) {
  if (!AudioManager::au) AudioManager::AddTo(scene.CreateObject("AudioManager"));
}

// A menu button: its picture with the label, the pressed look, and what it does on release.
GameObject& AddButton(Scene& scene, const std::string& label, const Vector3& at, Buttons type,
                      Transform* parent = nullptr, float width = kButtonWidth, float height = kButtonHeight) {
  const ButtonArt& look = GameArt::Get().Button(label);
  GameObject& button = AddImage(scene, label, at, width, height, look.normal, parent);
  button.AddComponent<ButtonController>().hoverTexture = look.pressed;
  button.AddComponent<ButtonAction>().buttonType = type;
  return button;
}

std::vector<TexturePtr> Flags() {
  std::vector<TexturePtr> out;
  for (const TeamArt& team : GameArt::Get().teams) out.push_back(team.flag);
  return out;
}
std::vector<TexturePtr> Kits(bool hd) {
  std::vector<TexturePtr> out;
  for (const TeamArt& team : GameArt::Get().teams) out.push_back(hd ? team.kitHD : team.kit);
  return out;
}
std::vector<TexturePtr> NameImages(bool user) {
  std::vector<TexturePtr> out;
  for (const TeamArt& team : GameArt::Get().teams) out.push_back(user ? team.nameUser : team.nameOpponent);
  return out;
}
std::vector<std::string> TeamNames() {
  std::vector<std::string> out;
  for (const TeamInfo& team : Teams()) out.emplace_back(team.name);
  return out;
}

void AddUserTeamChoice(GameObject& object) {
  TeamSelectionController& user = object.AddComponent<TeamSelectionController>();
  user.teams = Flags();
  user.clothes = Kits(false);
  user.textures_team_names = NameImages(true);
  user.HDTextures = Kits(true);
}
void AddOpponentChoice(GameObject& object) {
  TeamSelectionController2& opponent = object.AddComponent<TeamSelectionController2>();
  opponent.teams = Flags();
  opponent.clothes = Kits(false);
  opponent.textures_oppponent_team_names = NameImages(false);
  opponent.HDTextures = Kits(true);
}
void AddTeamNames(GameObject& object) {
  object.AddComponent<TeamNameController>().TeamNames = TeamNames();
}

void AddTitle(Scene& scene, const std::string& title) {
  AddBackground(scene, "Background", GameArt::Get().Background(title));
}
}  // namespace

void BuildSplashScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "");
  AddImage(scene, "Logo", Vector3(0.5f, 0.6f, 1.0f), 1024.0f, 256.0f, GameArt::Get().logo);
  GameObject& panel = AddText(scene, "loadPanel_", Vector3(0.5f, 0.25f, 2.0f), "Loading...", 48);
  scene.CreateObject("Splash").AddComponent<loadPanel>().loadPanel_ = &panel;
}

void BuildMainMenu(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "TOUCHLINE");
  const GameArt& art = GameArt::Get();
  GameObject& buttons = scene.CreateObject("Buttons");
  AddButton(scene, "PLAY", Vector3(0.5f, 0.6f, 1.0f), Buttons::Play, &buttons.transform());
  AddButton(scene, "HOW TO PLAY", Vector3(0.5f, 0.44f, 1.0f), Buttons::intro, &buttons.transform());
  // The three web pages in one row under the two big buttons: the game's store page, the maker's
  // other games and the privacy policy, each bound to the menu's operation that opens it with a
  // click. Rating and more games keep their kinds of button, whose own action is that same click;
  // the policy has no kind of its own, so its button only looks pressed.
  struct PageButton {
    const char* label;
    Buttons type;
    const char* operation;
  };
  const PageButton pageButtons[] = {{"RATE US", Buttons::RateUs, "Rate"},
                                    {"MORE GAMES", Buttons::MoreGames, "More"},
                                    {"PRIVACY POLICY", Buttons::None, "policy"}};
  std::vector<OperationButton*> pageLinks;
  for (size_t i = 0; i < std::size(pageButtons); ++i) {
    const float x = 0.2f + 0.3f * static_cast<float>(i);
    GameObject& page = AddButton(scene, pageButtons[i].label, Vector3(x, 0.2f, 1.0f), pageButtons[i].type,
                                 &buttons.transform(), kPageButtonWidth, kPageButtonHeight);
    OperationButton& link = page.AddComponent<OperationButton>();
    link.operation = pageButtons[i].operation;
    pageLinks.push_back(&link);
  }
  // The two music pictures share one place; whichever shows toggles the music when touched.
  GameObject& musicOn = AddImage(scene, "MusicOn", Vector3(0.93f, 0.88f, 1.0f), 120.0f, 120.0f, art.musicOn);
  GameObject& musicOff =
      AddImage(scene, "MusicOff", Vector3(0.93f, 0.88f, 1.0f), 120.0f, 120.0f, art.musicOff);
  for (GameObject* icon : {&musicOn, &musicOff}) {
    MusicButton& toggle = icon->AddComponent<MusicButton>();
    toggle.onTexture = art.musicOn;
    toggle.offTexture = art.musicOff;
  }
  GameObject& sound = AddImage(scene, "SFXButton", Vector3(0.93f, 0.74f, 1.0f), 120.0f, 120.0f, art.sfxOn);
  SFXButton& effects = sound.AddComponent<SFXButton>();
  effects.onTexture = art.sfxOn;
  effects.offTexture = art.sfxOff;
  AddStoreNotice(scene, Vector3(0.5f, 0.9f, 30.0f));  // over the title, clear of every control

  GameObject& exitPanel =
      AddImage(scene, "Exitpanel", Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f, art.Dialog("QUIT GAME?"));
  exitPanel.SetActive(false);
  GameObject& quit = AddImage(scene, contract::names::kQuitDialog, Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f,
                              art.Dialog("QUIT GAME?"));
  AddButton(scene, "YES", Vector3(-0.1f, -0.08f, 1.0f), Buttons::YES_QUIT, &quit.transform(), 300.0f, 110.0f);
  GameObject& no = AddButton(scene, "NO", Vector3(0.1f, -0.08f, 1.0f), Buttons::NO_QUIT, &quit.transform(),
                             300.0f, 110.0f);
  quit.SetActive(false);

  GameObject& menuObject = scene.CreateObject("Menu");
  Menu& menu = menuObject.AddComponent<Menu>();
  menu.Exitpanel = &exitPanel;
  menu.Buttons = &buttons;
  menu.MusicOn = &musicOn;
  menu.MusicOff = &musicOff;
  for (OperationButton* link : pageLinks) link->target = &menu;
  GUI_MainMenu& back = menuObject.AddComponent<GUI_MainMenu>();
  back.quitDialog = &quit;
  back.btn_no = &no;
}

void BuildGameSelectionScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "CHOOSE YOUR GAME");
  AddButton(scene, "QUICK MATCH", Vector3(0.5f, 0.6f, 1.0f), Buttons::QuickMatch);
  AddButton(scene, "INTERNATIONAL CUP", Vector3(0.5f, 0.42f, 1.0f), Buttons::InternationalCup, nullptr,
            520.0f, kButtonHeight);
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), Buttons::Back, nullptr, 300.0f, 100.0f);
  scene.CreateObject("GameSelection").AddComponent<GameSelection>();
}

namespace {
// Both selection screens: the chosen team's flag between the arrows, its name below.
GameObject& BuildTeamSelection(Scene& scene, const std::string& title, const TexturePtr& shownFlag,
                               GameObject*& name) {
  KeepSound(scene);
  AddTitle(scene, title);
  GameObject& flag =
      AddImage(scene, "TeamFlag", Vector3(0.5f, 0.55f, 1.0f), kFlagWidth, kFlagHeight, shownFlag);
  name = &AddText(scene, "TeamName", Vector3(0.5f, 0.3f, 1.0f), Teams()[0].name, 64);
  AddButton(scene, "<", Vector3(0.22f, 0.55f, 1.0f), Buttons::PrevTeam, nullptr, kArrowSize, kArrowSize);
  AddButton(scene, ">", Vector3(0.78f, 0.55f, 1.0f), Buttons::NextTeam, nullptr, kArrowSize, kArrowSize);
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), Buttons::Back, nullptr, 300.0f, 100.0f);
  AddButton(scene, "NEXT", Vector3(0.88f, 0.1f, 1.0f), Buttons::Next, nullptr, 300.0f, 100.0f);
  return flag;
}
}  // namespace

void BuildFirstTeamSelection(Scene& scene) {
  GameObject* name = nullptr;
  AddUserTeamChoice(BuildTeamSelection(scene, "CHOOSE YOUR TEAM", GameArt::Get().teams[0].flag, name));
  AddTeamNames(*name);
}

void BuildSecondTeamSelection(Scene& scene) {
  GameObject* name = nullptr;
  AddOpponentChoice(BuildTeamSelection(scene, "CHOOSE YOUR OPPONENT", GameArt::Get().teams[1].flag, name));
  AddTeamNames(*name);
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
  AddButton(scene, "BACK", Vector3(0.12f, 0.07f, 1.0f), Buttons::Back, nullptr, 300.0f, 100.0f);
  AddButton(scene, "NEXT", Vector3(0.88f, 0.07f, 1.0f), Buttons::Next, nullptr, 300.0f, 100.0f);
  scene.CreateObject("Groups").AddComponent<groupmatch>();
}

void BuildMatchesScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "INTERNATIONAL CUP");
  const GameArt& art = GameArt::Get();
  GameObject& bracket = scene.CreateObject("Bracket");
  // The bracket's own team choices carry no picture: they only hand both teams to the match record.
  AddUserTeamChoice(bracket);
  AddOpponentChoice(bracket);
  MatchesSceneController& cup = bracket.AddComponent<MatchesSceneController>();
  cup.Flags = Flags();
  // Seven slots left to right: three group matches, then the four knock-out rounds.
  static const char* const kRounds[] = {"GROUP 1", "GROUP 2", "GROUP 3", "LAST 16",
                                        "QUARTER", "SEMI",    "FINAL"};
  Ref<GameObject>* slots[] = {&cup.flag1, &cup.flag2, &cup.flag3, &cup.flag4,
                              &cup.flag5, &cup.flag6, &cup.flag7};
  for (int m = 1; m <= 7; ++m) {
    const float x = 0.08f + 0.14f * static_cast<float>(m - 1);
    AddText(scene, std::string("Round ") + std::to_string(m), Vector3(x, 0.68f, 1.0f), kRounds[m - 1], 30);
    *slots[m - 1] = &AddImage(scene, "flag" + std::to_string(m), Vector3(x, 0.55f, 1.0f), 180.0f, 120.0f,
                              art.unknownFlag);
    GameObject& result = AddText(scene, "MatchGoals" + std::to_string(m), Vector3(x, 0.43f, 1.0f), "", 36);
    result.AddComponent<MatchGoals>().matchnumber = m;
    cup.savedCupLabels.emplace_back(&result);
  }
  GameObject& opponent = AddText(scene, "OpponentName", Vector3(0.5f, 0.28f, 1.0f), "", 56);
  AddTeamNames(opponent);
  cup.savedCupLabels.emplace_back(&opponent);
  // What became of a saved cup that could not be continued, between the bracket and the buttons.
  GameObject& notice =
      AddText(scene, "CupNotice", Vector3(0.5f, 0.19f, 5.0f), "", 34, Color(1.0f, 0.85f, 0.3f, 1.0f));
  AddImage(scene, "CupNoticePanel", Vector3(0.0f, 0.0f, -0.5f), 1100.0f, 100.0f, art.noticePanel,
           &notice.transform())
      .GetComponent<ScreenImage>()
      ->raycastTarget = false;
  notice.SetActive(false);
  cup.cupNotice = &notice;
  AddStoreNotice(scene, Vector3(0.5f, 0.9f, 30.0f));  // over the title, clear of the bracket
  // Back to the choice of game, as on the screens before; the only way on when Next is hidden.
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), Buttons::Back, nullptr, 300.0f, 100.0f);
  cup.nextButton =
      &AddButton(scene, "NEXT", Vector3(0.88f, 0.1f, 1.0f), Buttons::Next, nullptr, 300.0f, 100.0f);
  GameObject& quit = AddImage(scene, contract::names::kQuitDialog, Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f,
                              art.Dialog("LEAVE THE CUP?"));
  AddButton(scene, "YES", Vector3(-0.1f, -0.08f, 1.0f), Buttons::YES_QUIT, &quit.transform(), 300.0f, 110.0f);
  AddButton(scene, "NO", Vector3(0.1f, -0.08f, 1.0f), Buttons::NO_QUIT, &quit.transform(), 300.0f, 110.0f);
  quit.SetActive(false);
  cup.quitDialog = &quit;
}

void BuildKickOffScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "KICK OFF");
  const GameArt& art = GameArt::Get();
  GameObject& flag1 =
      AddImage(scene, "Team1Flag", Vector3(0.27f, 0.58f, 1.0f), kFlagWidth, kFlagHeight, art.teams[0].flag);
  GameObject& flag2 =
      AddImage(scene, "Team2Flag", Vector3(0.73f, 0.58f, 1.0f), kFlagWidth, kFlagHeight, art.teams[1].flag);
  GameObject& name1 =
      AddImage(scene, "Team11Name", Vector3(0.27f, 0.36f, 1.0f), 512.0f, 128.0f, art.teams[0].nameUser);
  GameObject& name2 =
      AddImage(scene, "Team22Name", Vector3(0.73f, 0.36f, 1.0f), 512.0f, 128.0f, art.teams[1].nameOpponent);
  AddText(scene, "Versus", Vector3(0.5f, 0.58f, 1.0f), "VS", 96);
  AddButton(scene, "KICK OFF", Vector3(0.5f, 0.13f, 1.0f), Buttons::KickOff);
  AddButton(scene, "BACK", Vector3(0.12f, 0.1f, 1.0f), Buttons::Back, nullptr, 300.0f, 100.0f);
  GameObject& dresser = scene.CreateObject("KickOff");
  KickOffController& kits = dresser.AddComponent<KickOffController>();
  kits.Team1Flag = flag1.GetComponent<ScreenImage>();
  kits.Team2Flag = flag2.GetComponent<ScreenImage>();
  kits.Team11Name = name1.GetComponent<ScreenImage>();
  kits.Team22Name = name2.GetComponent<ScreenImage>();
  const KitMaterials& materials = SharedKitMaterials();
  kits.Team1Material = materials.userKit;
  kits.Team2Material = materials.computerKit;
  kits.Team1HDMaterial = materials.userKitHD;
  kits.Team2HDMaterial = materials.computerKitHD;
  dresser.AddComponent<KickoffScen>();
}

void BuildFinalCeleberation(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "INTERNATIONAL CUP");
  AddText(scene, "FinalMessage", Vector3(0.5f, 0.55f, 1.0f), "", 72).AddComponent<FinalMessageScript>();
  AddButton(scene, "MAIN MENU", Vector3(0.5f, 0.2f, 1.0f), Buttons::MainMenu);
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
  // From the rules straight on to choosing a game.
  AddButton(scene, "PLAY", Vector3(0.88f, 0.1f, 1.0f), Buttons::Play, nullptr, 300.0f, 100.0f);
}

}  // namespace tl
