#include "content/menu_scenes.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/game_art.h"
#include "content/kit_materials.h"
#include "content/layout_editor.h"
#include "content/options_panel.h"
#include "content/screen_layout.h"
#include "content/stats_panels.h"
#include "content/teams.h"
#include "frontend/button_action.h"
#include "frontend/button_controller.h"
#include "frontend/cup_final_screen.h"
#include "frontend/final_message_script.h"
#include "frontend/game_selection.h"
#include "frontend/groupmatch.h"
#include "frontend/gui_main_menu.h"
#include "frontend/how_to_play.h"
#include "frontend/load_panel.h"
#include "frontend/match_goals.h"
#include "frontend/matches_scene_controller.h"
#include "frontend/menu.h"
#include "frontend/operation_button.h"
#include "frontend/options_screen.h"
#include "frontend/stats_panel.h"
#include "frontend/team_name_controller.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/kick_off_controller.h"
#include "match/kickoff_scen.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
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

// BACK and NEXT in the bottom corners, standing on the bottom banners' top edge (a banner takes
// 56/640 of the height; the button at most 100/1080 of it, half below its centre, and a gap).
constexpr float kCornerButtonWidth = 300.0f, kCornerButtonHeight = 100.0f;  // reference pixels
constexpr float kCornerRowY = 0.16f;                                        // of the height
constexpr float kCornerLeftX = 0.12f, kCornerRightX = 0.88f;                // of the width

// The quit dialogs' two buttons, side by side under the title (reference pixels from the centre).
constexpr float kDialogButtonWidth = 300.0f, kDialogButtonHeight = 110.0f;
const Vector2 kYesOffset{-170.0f, -80.0f}, kNoOffset{170.0f, -80.0f};

// The options screen stands over the quit dialog and the store's notice.
constexpr float kOptionsDepth = 40.0f;

// Every screen keeps the one sound object alive: the first scene to run makes it.
void KeepSound(Scene& scene) {
  if (!AudioManager::au) AudioManager::AddTo(scene.CreateObject("AudioManager"));
}

// A menu button: its picture with the label, the pressed look, and what it does on release.
GameObject& AddButton(Scene& scene, const std::string& label, const Vector3& at, Buttons type,
                      Transform* parent = nullptr, float width = kButtonWidth, float height = kButtonHeight,
                      const Fit& fit = {}) {
  const ButtonArt& look = GameArt::Get().Button(label);
  GameObject& button = AddImage(scene, label, at, width, height, look.normal, parent, fit);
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

GameObject& AddCornerButton(Scene& scene, const std::string& label, bool left, Buttons type) {
  return AddButton(scene, label, Vector3(left ? kCornerLeftX : kCornerRightX, kCornerRowY, 1.0f), type,
                   nullptr, kCornerButtonWidth, kCornerButtonHeight);
}

// A dialog asking yes or no, hidden until the back key asks it.
GameObject& AddQuitDialog(Scene& scene, const std::string& title) {
  GameObject& quit = AddImage(scene, contract::names::kQuitDialog, Vector3(0.5f, 0.5f, 20.0f), 900.0f, 600.0f,
                              GameArt::Get().Dialog(title));
  AddButton(scene, "YES", Vector3(0.0f, 0.0f, 1.0f), Buttons::YES_QUIT, &quit.transform(), kDialogButtonWidth,
            kDialogButtonHeight, Fit{kYesOffset});
  AddButton(scene, "NO", Vector3(0.0f, 0.0f, 1.0f), Buttons::NO_QUIT, &quit.transform(), kDialogButtonWidth,
            kDialogButtonHeight, Fit{kNoOffset});
  quit.SetActive(false);
  return quit;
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
  GameObject& quit = AddQuitDialog(scene, "QUIT GAME?");
  GameObject& no = *scene.FindIncludingInactive("NO");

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

  // The gear in the top-left corner, mirroring the sound toggles and under the small banner there,
  // opens the options over the menu.
  OptionsScreen& options = AddOptionsScreen(scene, kOptionsDepth);
  // The layout editor is a scene of its own, opened from the menu only: a match left for it would
  // start its half again on the way back.
  options.editLayout = [&options] { OpenLayoutEditor(options.engine().sceneManager()); };
  GameObject& gear =
      AddImage(scene, "OptionsButton", Vector3(0.07f, 0.88f, 1.0f), 120.0f, 120.0f, art.gear.normal);
  OptionsRowButton& look = gear.AddComponent<OptionsRowButton>();  // its pressed picture
  look.normalTexture = art.gear.normal;
  look.pressedTexture = art.gear.pressed;
  OperationButton& open = gear.AddComponent<OperationButton>();
  open.target = &options;
  open.operation = "Open";
}

void BuildGameSelectionScene(Scene& scene) {
  KeepSound(scene);
  AddTitle(scene, "CHOOSE YOUR GAME");
  AddButton(scene, "QUICK MATCH", Vector3(0.5f, 0.6f, 1.0f), Buttons::QuickMatch);
  AddButton(scene, "INTERNATIONAL CUP", Vector3(0.5f, 0.42f, 1.0f), Buttons::InternationalCup, nullptr,
            520.0f, kButtonHeight);
  AddCornerButton(scene, "BACK", true, Buttons::Back);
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
  AddCornerButton(scene, "BACK", true, Buttons::Back);
  AddCornerButton(scene, "NEXT", false, Buttons::Next);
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
  // Eight groups in two rows of four, each a column of its four flags and names, between the
  // title band and the row of BACK and NEXT.
  for (int g = 0; g < kGroupCount; ++g) {
    const float x = 0.125f + 0.25f * static_cast<float>(g % 4);
    const float top = g < 4 ? 0.715f : 0.425f;
    AddText(scene, "Group " + GroupLetter(g * kTeamsPerGroup), Vector3(x, top + 0.055f, 1.0f),
            "GROUP " + GroupLetter(g * kTeamsPerGroup), 40, Color(1.0f, 0.85f, 0.2f, 1.0f));
    for (int t = 0; t < kTeamsPerGroup; ++t) {
      const int index = g * kTeamsPerGroup + t;
      const float y = top - 0.055f * static_cast<float>(t);
      AddImage(scene, std::string("Flag ") + Teams()[index].name, Vector3(x - 0.08f, y, 1.0f), 72.0f, 48.0f,
               art.teams[index].flag);
      AddText(scene, Teams()[index].name, Vector3(x + 0.03f, y, 1.0f), Teams()[index].name, 32);
    }
  }
  AddCornerButton(scene, "BACK", true, Buttons::Back);
  AddCornerButton(scene, "NEXT", false, Buttons::Next);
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
    AddText(scene, std::string("Round ") + std::to_string(m), Vector3(x, 0.775f, 1.0f), kRounds[m - 1], 30);
    *slots[m - 1] = &AddImage(scene, "flag" + std::to_string(m), Vector3(x, 0.68f, 1.0f), 180.0f, 120.0f,
                              art.unknownFlag);
    GameObject& result = AddText(scene, "MatchGoals" + std::to_string(m), Vector3(x, 0.585f, 1.0f), "", 36);
    result.AddComponent<MatchGoals>().matchnumber = m;
    cup.savedCupLabels.emplace_back(&result);
  }
  GameObject& opponent = AddText(scene, "OpponentName", Vector3(0.5f, 0.51f, 1.0f), "", 56);
  AddTeamNames(opponent);
  cup.savedCupLabels.emplace_back(&opponent);
  // The totals of the cup's matches so far, between the bracket and the row of BACK and NEXT.
  GameObject& totals = AddCupStatsPanel(scene, Vector3(0.5f, 0.345f, 1.0f));
  cup.savedCupLabels.emplace_back(&totals);
  // What became of a saved cup that could not be continued, between the bracket and the buttons.
  GameObject& notice =
      AddText(scene, "CupNotice", Vector3(0.5f, 0.28f, 5.0f), "", 34, Color(1.0f, 0.85f, 0.3f, 1.0f));
  AddImage(scene, "CupNoticePanel", Vector3(0.0f, 0.0f, -0.5f), 1100.0f, 100.0f, art.noticePanel,
           &notice.transform())
      .GetComponent<ScreenImage>()
      ->raycastTarget = false;
  notice.SetActive(false);
  cup.cupNotice = &notice;
  totals.GetComponent<StatsPanel>()->giveWayTo = &notice;
  AddStoreNotice(scene, Vector3(0.5f, 0.9f, 30.0f));  // over the title, clear of the bracket
  // Back to the choice of game, as on the screens before; the only way on when Next is hidden.
  AddCornerButton(scene, "BACK", true, Buttons::Back);
  cup.nextButton = &AddCornerButton(scene, "NEXT", false, Buttons::Next);
  cup.quitDialog = &AddQuitDialog(scene, "LEAVE THE CUP?");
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
  AddButton(scene, "KICK OFF", Vector3(0.5f, 0.15f, 1.0f), Buttons::KickOff);
  AddCornerButton(scene, "BACK", true, Buttons::Back);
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
  const GameArt& art = GameArt::Get();
  // The picture over the message on its dark plate, the deciding match's line under it.
  GameObject& trophy = AddImage(scene, "Trophy", Vector3(0.5f, 0.63f, 1.0f), 300.0f, 300.0f, art.trophy);
  GameObject& ball =
      AddImage(scene, "Consolation", Vector3(0.5f, 0.63f, 1.0f), 300.0f, 300.0f, art.consolation);
  for (GameObject* picture : {&trophy, &ball}) picture->GetComponent<ScreenImage>()->raycastTarget = false;
  AddImage(scene, "MessagePanel", Vector3(0.5f, 0.39f, 0.5f), 1200.0f, 260.0f, art.messagePanel)
      .GetComponent<ScreenImage>()
      ->raycastTarget = false;
  AddText(scene, "FinalMessage", Vector3(0.5f, 0.415f, 1.0f), "", 60).AddComponent<FinalMessageScript>();
  GameObject& line =
      AddText(scene, "FinalScoreLine", Vector3(0.5f, 0.315f, 1.0f), "", 40, Color(1.0f, 0.85f, 0.3f, 1.0f));
  GameObject& comfort =
      AddText(scene, "Comfort", Vector3(0.5f, 0.235f, 1.0f), CupFinalScreen::kComfortText, 36);
  CupFinalScreen& dress = scene.CreateObject("FinalScreen").AddComponent<CupFinalScreen>();
  dress.trophy = &trophy;
  dress.consolation = &ball;
  dress.scoreLine = &line;
  dress.comfort = &comfort;
  dress.TeamNames = TeamNames();
  AddButton(scene, "MAIN MENU", Vector3(0.5f, 0.12f, 1.0f), Buttons::MainMenu);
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
  AddText(scene, "CupRules1", Vector3(0.5f, 0.42f, 1.0f), "International Cup: three group matches,", 40);
  AddText(scene, "CupRules2", Vector3(0.5f, 0.35f, 1.0f), "then four knock-out matches you must win.", 40);
  AddText(scene, "CupRules3", Vector3(0.5f, 0.28f, 1.0f), "A draw in a knock-out match ends the cup.", 40);
  // Back to the main menu, or from the rules straight on to choosing a game. BACK is bound to the
  // screen's own way back: the buttons' back action does nothing here.
  HowToPlay& screen = scene.CreateObject("HowToPlay").AddComponent<HowToPlay>();
  GameObject& back = AddCornerButton(scene, "BACK", true, Buttons::None);
  OperationButton& link = back.AddComponent<OperationButton>();
  link.target = &screen;
  link.operation = "Back";
  AddCornerButton(scene, "PLAY", false, Buttons::Play);
}

}  // namespace tl
