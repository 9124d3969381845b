/*
 * Turns a press on a menu or dialog button, or the Escape key, into a scene change, a change of
 * match state or advert calls. A release over the button runs Act, which picks by buttonType; the
 * back action, Next and the team steps then pick again by the active scene, and by isQuickMatch
 * where quick match and cup part ways. QuickMatch or internationcup has to set that mode first, in
 * shared state that outlasts a single button. Cup progress comes from the key-value store. Kickoff
 * and the pause adverts carry on as coroutines after the call returns.
 */
#include "frontend/button_action.h"

#include "frontend/button_controller.h"
#include "frontend/cup_keys.h"
#include "frontend/matches_scene_controller.h"
#include "frontend/other_dialogues_active.h"
#include "frontend/pause_controller.h"
#include "frontend/scene_names.h"
#include "frontend/team_index.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
constexpr float kKickoffDelay = 5.0f;        // seconds from Kickoff() to the match
constexpr float kAdPanelSeconds = 0.3f;      // seconds the panel shows before the pause adverts
constexpr float kFullVolume = 1.0f;          // listener volume 0..1
constexpr int kLastCupMatchBeforeFinal = 6;  // MainMenu from a cup at or below this goes to the bracket
constexpr int kCupOver = 8;                  // "matchNumber" once the seventh match is won
using contract::names::kMainCamera;
using contract::names::kQuitDialog;
constexpr const char* kKickoffLogLine = "Ads e Oye";
}  // namespace

// Controls bound by name reach these four methods without going through Act or buttonType, so
// renaming a string here breaks such a binding.
ButtonAction::ButtonAction() {
  RegisterInvocable("backPressed", [this] { backPressed(); });
  RegisterInvocable("internationcup", [this] { internationcup(); });
  RegisterInvocable("QuickMatch", [this] { QuickMatch(); });
  RegisterInvocable("Kickoff", [this] { Kickoff(); });
}

// Without the camera or its watcher, oda stays empty and Pause goes ahead without the dialog
// check.
void ButtonAction::Start() {
  if (GameObject* camera = scene().Find(kMainCamera)) oda = camera->GetComponent<OtherDialoguesActive>();
}

void ButtonAction::Update() {
  if (engine().input().GetKeyDown(KeyCode::Escape)) backPressed();
}

// Swaps the picture alone; the brightness of the press comes from the ButtonController on the same
// object.
void ButtonAction::OnPointerDown(const PointerEventData&) {
  ButtonController* look = gameObject().GetComponent<ButtonController>();
  ScreenImage* image = gameObject().GetComponent<ScreenImage>();
  // A button without a pressed picture keeps its own rather than going blank under the finger.
  if (look != nullptr && image != nullptr && look->hoverTexture) image->texture = look->hoverTexture;
}

// Puts the normal picture back, then acts. For a finger that slides off,
// ButtonController::OnPointerExit restores the picture instead, and no action follows.
void ButtonAction::OnPointerUpAsButton(const PointerEventData&) {
  ButtonController* look = gameObject().GetComponent<ButtonController>();
  ScreenImage* image = gameObject().GetComponent<ScreenImage>();
  if (look != nullptr && image != nullptr && look->normalTexture) image->texture = look->normalTexture;
  Act();
}

// Cases that call Next, Pause and the like add no click of their own, because those methods play
// it.
void ButtonAction::Act() {
  AdService& ads = engine().ads();
  switch (buttonType) {
    case Buttons::Play:
      AudioManager::PlayButtonClickSound();
      LoadScene(scenes::kGameSelection);
      break;
    case Buttons::MoreGames:
    case Buttons::RateUs:
    case Buttons::Share:
      AudioManager::PlayButtonClickSound();
      break;
    case Buttons::QuickMatch:
      QuickMatch();
      break;
    case Buttons::InternationalCup:
      internationcup();
      break;
    case Buttons::Back:
      AudioManager::PlayButtonClickSound();
      backPressed();
      break;
    case Buttons::Next:
      Next();
      break;
    case Buttons::PrevTeam:
      PrevTeam();
      break;
    case Buttons::NextTeam:
      NextTeam();
      break;
    // Loads the match at once, unlike Kickoff(), which waits five seconds first. The store is
    // flushed before the scene goes.
    case Buttons::KickOff:
      ads.ShowSmallTopRightBanner();
      ads.HideSmallTopLeftBanner();
      AudioManager::PlayButtonClickSound();
      engine().store().Save();
      LoadScene(scenes::kMatch);
      break;
    case Buttons::MainMenu:
      MainMenu();
      break;
    case Buttons::PlaySecondHalf:
      PlaySecondHalf();
      break;
    case Buttons::Replay:
      Replay();
      break;
    case Buttons::YES_QUIT:
      AudioManager::PlayButtonClickSound();
      engine().application().Quit();
      break;
    case Buttons::NO_QUIT:
      AudioManager::PlayButtonClickSound();
      // With the music switched off the volume stays as it is, so declining to quit does not turn
      // the sound up.
      if (AudioManager::isMusicOn) engine().audio().listenerVolume = kFullVolume;
      if (GameObject* dialog = scene().Find(kQuitDialog)) dialog->SetActive(false);
      break;
    case Buttons::Resume:
      // Takes down the two banners that loadPause put up.
      ads.HideSmallTopLeftBanner();
      ads.HideLargeBottomLeftBanner();
      AudioManager::PlayButtonClickSound();
      PauseController::isPaused = false;
      break;
    case Buttons::Pause:
      Pause();
      break;
    case Buttons::intro:
      AudioManager::PlayButtonClickSound();
      engine().store().Save();
      LoadScene(scenes::kIntro);
      break;
    case Buttons::None:
    default:  // a value from outside the list of kinds does nothing either
      break;
  }
}

// The click sounds on any scene, but a scene without a branch here stays where it is.
void ButtonAction::backPressed() {
  AudioManager::PlayButtonClickSound();
  const bool cupMatch = !GameManager::SharedObject().isQuickMatch;
  if (OnScene(scenes::kGameSelection)) {
    LoadScene(scenes::kMainMenu);
  } else if (OnScene(scenes::kFirstTeamSelection)) {
    LoadScene(scenes::kGameSelection);
  } else if (OnScene(scenes::kSecondTeamSelection)) {
    LoadScene(scenes::kFirstTeamSelection);
  } else if (OnScene(scenes::kMatches)) {
    // With no cup pending the bracket stays open and the press just clicks.
    if (MatchesSceneController::CupMayBePending(engine().store())) LoadScene(scenes::kGameSelection);
  } else if (OnScene(scenes::kKickOff)) {
    // Retraces the way in: a quick match came from the second team choice, a cup match from the
    // bracket. A cup mode with nothing pending falls back to the first team choice.
    if (!cupMatch)
      LoadScene(scenes::kSecondTeamSelection);
    else if (MatchesSceneController::CupMayBePending(engine().store()))
      LoadScene(scenes::kMatches);
    else
      LoadScene(scenes::kFirstTeamSelection);
  } else if (OnScene(scenes::kGroups)) {
    if (cupMatch) LoadScene(scenes::kFirstTeamSelection);
  }
}

void ButtonAction::internationcup() {
  AudioManager::PlayButtonClickSound();
  GameManager& match = GameManager::SharedObject();
  // Set before the load, because Next and backPressed choose their scenes by this flag.
  match.isQuickMatch = false;
  match.IsFirstHalf = true;
  PlayerPosition::PlayerTurn = true;
  // A store that cannot be read right now may hold a cup: the bracket screen says so rather than
  // the team choice leading to a new bracket over it.
  LoadScene(MatchesSceneController::CupMayBePending(engine().store()) ? scenes::kMatches
                                                                      : scenes::kFirstTeamSelection);
}

// Leaves the store alone, so a pending cup is still there after a quick match.
void ButtonAction::QuickMatch() {
  AudioManager::PlayButtonClickSound();
  GameManager& match = GameManager::SharedObject();
  match.isQuickMatch = true;
  match.IsFirstHalf = true;
  PlayerPosition::PlayerTurn = true;
  LoadScene(scenes::kFirstTeamSelection);
}

void ButtonAction::Kickoff() {
  log().Info(kKickoffLogLine);
  AudioManager::PlayButtonClickSound();
  engine().store().Save();
  StartCoroutine(wait());
}

// The banners change after the delay, together with the load, so they stay as they were during the
// five seconds.
Routine ButtonAction::wait() {
  co_await Wait(kKickoffDelay);
  AdService& ads = engine().ads();
  ads.HideSmallTopLeftBanner();
  ads.HideLargeBottomLeftBanner();
  ads.HideLargeBottomRightBanner();
  ads.ShowSmallTopRightBanner();
  LoadScene(scenes::kMatch);
}

Routine ButtonAction::loadPause() {
  if (GameObject* panel = adPanel.get()) panel->SetActive(true);
  co_await Wait(kAdPanelSeconds);
  // The panel is looked up again rather than kept as a pointer across the wait, since it may be
  // gone by then.
  if (GameObject* panel = adPanel.get()) panel->SetActive(false);
  AdService& ads = engine().ads();
  ads.ShowSmallTopLeftBanner();
  ads.ShowLargeBottomLeftBanner();
  ads.ShowInterstitial();
}

// A quick match runs first team, second team, kick-off; a cup runs first team, groups, bracket,
// kick-off. Where no branch fits, the press clicks and hides the banners without a load.
void ButtonAction::Next() {
  AudioManager::PlayButtonClickSound();
  const bool quick = GameManager::SharedObject().isQuickMatch;
  if (OnScene(scenes::kFirstTeamSelection))
    LoadScene(quick ? scenes::kSecondTeamSelection : scenes::kGroups);
  else if (OnScene(scenes::kGroups) && !quick)
    LoadScene(scenes::kMatches);
  else if (OnScene(scenes::kMatches) && !quick && !MatchesSceneController::CupCannotBeRead(engine().store()))
    LoadScene(scenes::kKickOff);  // no match of a cup the bracket could not read
  else if (OnScene(scenes::kSecondTeamSelection))
    LoadScene(scenes::kKickOff);
  engine().ads().HideLargeBottomLeftBanner();
  engine().ads().HideLargeBottomRightBanner();
}

// The selection controllers wrap the index back into the list on their next step.
void ButtonAction::PrevTeam() {
  AudioManager::PlayButtonClickSound();
  if (OnScene(scenes::kFirstTeamSelection)) {
    // May leave -1 here for the controller to wrap.
    TeamSelectionController::teamIndex -= 1;
  } else if (OnScene(scenes::kSecondTeamSelection)) {
    // Going down skips the user's own team, also across the wrap: from 0 with the user on 31 the
    // opponent goes to 30 (stepping to -1 and then -2 would both come back as 31, the user's team,
    // which the controller moves on to 0 again, and the opponent could never get past).
    int32_t& opponent = TeamSelectionController2::teamIndex;
    opponent = WrapTeamIndex(opponent - 1);
    // One extra step is enough, as a single index is barred: with the user on 5, an opponent on 6
    // steps to 5 and then to 4.
    if (opponent == TeamSelectionController::teamIndex) opponent = WrapTeamIndex(opponent - 1);
  }
}

void ButtonAction::NextTeam() {
  AudioManager::PlayButtonClickSound();
  if (OnScene(scenes::kFirstTeamSelection))
    TeamSelectionController::teamIndex += 1;
  else if (OnScene(scenes::kSecondTeamSelection))
    TeamSelectionController2::teamIndex += 1;  // a clash with the user's team is moved on by the controller
}

void ButtonAction::MainMenu() {
  AudioManager::PlayButtonClickSound();
  InitGame::matchcomplete = false;
  InitGame::halfComplete = false;
  PauseController::isPaused = false;
  // The time scale is reset along with the pause flag so that the next scene does not start on a
  // slowed or stopped clock.
  time().timeScale = 1.0f;
  // Flips the value instead of setting it, so the result depends on what the match left: false
  // becomes true. QuickMatch and internationcup set it outright.
  PlayerPosition::PlayerTurn = !PlayerPosition::PlayerTurn;

  KeyValueStore& store = engine().store();
  const int matchNumber = store.GetInt(cupkeys::kMatchNumber);
  const bool cup = !GameManager::SharedObject().isQuickMatch;
  // Tested before the match number, which can still be 8 after a won cup; the next branch would
  // then load the final screen again.
  if (OnScene(scenes::kFinal)) {
    LoadScene(scenes::kSplash);
  } else if (cup && matchNumber >= kCupOver) {
    // A flag of 0 is enough for ReadCup to report no cup. The other keys stay, because
    // CupFinalScreen still reads the teams and scores from them.
    store.SetInt(cupkeys::kHasPendingCup, 0);
    LoadScene(scenes::kFinal);
  } else if (cup && matchNumber <= kLastCupMatchBeforeFinal) {
    // Numbers up to 6 come here, including a lost cup: one lost in match 5 keeps the number 5 and
    // returns to the bracket.
    AudioManager::StopAudienceSound();
    AudioManager::StopOnGoalRoar();
    LoadScene(scenes::kMatches);
  } else {
    // A quick match, and a cup before its final (match 7 next), go round by the splash.
    AudioManager::StopOnGoalRoar();
    LoadScene(scenes::kSplash);
  }
}

// Starts the second half with the clock at 0 and leaves the goals alone, so the first-half score
// carries over. A quick match goes straight back to the pitch, a cup match by way of the kick-off
// scene.
void ButtonAction::PlaySecondHalf() {
  AdService& ads = engine().ads();
  ads.HideLargeBottomLeftBanner();
  ads.HideSmallBottomLeftBanner();
  AudioManager::PlayButtonClickSound();
  InitGame::halfComplete = false;
  PlayerPosition::PlayerTurn = false;
  GameManager& match = GameManager::SharedObject();
  match.GameTime = 0;
  match.IsFirstHalf = false;
  match.IsGameReady = true;
  if (match.isQuickMatch) {
    LoadScene(scenes::kMatch);
    ads.HideLargeBottomLeftBanner();
  } else {
    LoadScene(scenes::kKickOff);
  }
}

// Unlike PlaySecondHalf, this clears both goal counts and returns to the first half. isQuickMatch
// is kept, so the replay stays in the same mode.
void ButtonAction::Replay() {
  AdService& ads = engine().ads();
  ads.HideSmallTopLeftBanner();
  ads.HideLargeBottomLeftBanner();
  ads.HideLargeBottomRightBanner();
  AudioManager::PlayButtonClickSound();
  GameManager& match = GameManager::SharedObject();
  match.IsFirstHalf = true;
  match.IsGameReady = true;
  match.ShowHalfTimeDialog = false;
  match.ShowMatchEndDialog = false;
  match.playerTeamGoals = 0;
  match.opponentTeamGoals = 0;
  LoadScene(scenes::kMatch);
}

void ButtonAction::Pause() {
  AudioManager::PlayButtonClickSound();
  // No pause over the half-time or full-time dialog.
  const OtherDialoguesActive* watcher = oda.get();
  if (watcher != nullptr && watcher->isOtherDialogueActive) return;
  StartCoroutine(loadPause());
  // Set in this call, not after the advert panel's wait, so the pause does not lag behind the
  // press by 0.3 seconds.
  PauseController::isPaused = true;
}

// Next and PlaySecondHalf go on using the engine after this returns, so the load must not destroy
// the button within the call.
void ButtonAction::LoadScene(const char* name) {
  engine().sceneManager().LoadScene(name);
}

bool ButtonAction::OnScene(const char* name) const {
  return engine().sceneManager().activeSceneName() == name;
}

}  // namespace tl
