#include "match/init_game.h"

#include <string>

#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/match_clock.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "presentation/audio_manager.h"
#include "userteam/player.h"

namespace tl {

namespace {
constexpr float kQuickTimeStep = 0.0025f;   // with quickHalf: shorter than a frame, so a game second a frame
constexpr float kNormalTimeStep = 0.1f;     // real seconds per game second
constexpr float kNormalHalfMinutes = 4.5f;  // real minutes of a half at kNormalTimeStep
constexpr int kGroupMatches = 3;            // cup matches 1..3 never end the cup
constexpr int kCupMatches = 7;              // winning the seventh wins the cup
const Vector3 kDirectorPosition{-45.39893f, 4.642409f, 14.2863f};  // world units
constexpr float kDirectorPitch = 25.6506f;                         // degrees
constexpr float kSecondHalfYaw = 180.0f;  // degrees: the view turns round at half time
constexpr const char* kWonMessage = "Congratulation!\nYou won the International Cup.";
constexpr const char* kLostMessage = "Sorry!\nYou loose the International Cup.";
constexpr const char* kFinalScene = "FinalCeleberation";
constexpr const char* kGameGuiName = contract::names::kGameGui;

std::string MatchKey(int n, const char* suffix) {
  return "match" + std::to_string(n) + suffix;
}
}  // namespace

bool InitGame::halfComplete = false;
bool InitGame::matchcomplete = false;

static const StaticReset kReset([] {
  InitGame::halfComplete = false;
  InitGame::matchcomplete = false;
});

InitGame::InitGame() = default;

void InitGame::Awake() {
  HalfMatch = false;
  Endmatch = false;
  halfComplete = false;
  matchcomplete = false;
  Player::noControls = false;

  AudioManager::PlayAudienceSound();

  if (halfTimeDialog) halfTimeDialog->SetActive(false);
  if (matchEndDialog) matchEndDialog->SetActive(false);

  GameManager& match = GameManager::SharedObject();
  // The options hold for a whole match: read when its first half starts (or on a second half
  // loaded first, as a debug scene can).
  if (match.IsFirstHalf || !GameOptions::readThisRun()) GameOptions::ReadForMatch(engine().store(), log());

  // The half's length in real time is an option; the clock still counts 2700 game seconds. The
  // default divides to exactly 1.0, so its step stays the game's own 0.1 s.
  matchTimeStep = quickHalf ? kQuickTimeStep
                            : kNormalTimeStep * (GameOptions::current().halfMinutes / kNormalHalfMinutes);

  match.GameTime = 0;
  match.IsGameReady = false;
  match.PlayerMadeFoul = false;
  match.OpponentMadeFoul = false;
  // A corner given as the half ended (the ball rolling over the end line after the whistle) is not
  // taken in the next half: its taker would walk to the flag while the kick-off waits on the spot.
  match.PlayerGotCornerKick = false;
  match.OpponentGotCornerKick = false;
  // Goals carry over into the second half, which is a fresh load of this scene.
  if (match.IsFirstHalf) {
    match.playerTeamGoals = 0;
    match.opponentTeamGoals = 0;
  }

  transform().SetPosition(kDirectorPosition);
  const float halfYaw = match.IsFirstHalf ? 0.0f : kSecondHalfYaw;
  transform().SetEulerAngles(Vector3(kDirectorPitch, halfYaw, 0.0f));
  // The follow camera on the rig looks down the pitch the way of the half from the first frame, so
  // screen-right is +x in the first half and -x in the second, as the turned stick expects.
  if (FollowCamera* follow = gameObject().GetComponent<FollowCamera>()) follow->viewYaw = halfYaw;

  startTime = time().time;
  match.GameTime = 0;
  lasTime = time().time;

  AudioManager::StopBackgroundMusic();
}

void InitGame::Update() {
  GameManager& match = GameManager::SharedObject();

  // The clock: at most one game second per frame, and only while play is live. lasTime jumps to
  // now rather than by one step, so a slow frame never owes the clock seconds.
  if (time().time - lasTime >= matchTimeStep && match.IsGameReady) {
    match.GameTime += 1;
    lasTime = time().time;
  }
  if (!HalfIsOver(match)) return;

  // The half is over. These steps repeat every frame until the scene is left; the sounds, the
  // adverts and the store writes are guarded so that each happens once.
  Player::noControls = true;
  match.isTimeActive = false;
  match.IsGameReady = false;
  if (!whistled_) {
    whistled_ = true;
    AudioManager::PlayPauseWhistle();
  }

  if (match.IsFirstHalf)
    EndFirstHalf();
  else
    EndMatch();
}

void InitGame::EndFirstHalf() {
  GameManager& match = GameManager::SharedObject();
  AudioManager::StopAudienceSound();
  AudioManager::StopOnGoalRoar();

  if (!halfTimeSaved_) {
    halfTimeSaved_ = true;
    KeyValueStore& store = engine().store();
    store.SetInt("lost", 0);
    store.Save();
  }
  match.ShowHalfTimeDialog = true;

  // Destroying the dialog that is not shown is how the main camera's dialog watcher learns that
  // an end-of-half dialog is up.
  if (GameObject* unused = matchEndDialog.get()) {
    unused->SetActive(false);
    scene().Destroy(*unused);
    matchcomplete = true;
    if (GameObject* gui = scene().Find(kGameGuiName)) scene().Destroy(*gui);
    matchEndDialog.reset();
  }

  if (GameObject* dialog = halfTimeDialog.get()) {
    if (!dialog->activeSelf() && AudioManager::isSFXOn && timeOverSound)
      engine().audio().PlayClipAtPoint(timeOverSound, transform().position());
    dialog->SetActive(true);
    if (!HalfMatch) {
      engine().ads().ShowInterstitial();
      HalfMatch = true;
    }
  }
}

void InitGame::EndMatch() {
  GameManager& match = GameManager::SharedObject();
  match.ShowMatchEndDialog = true;
  AudioManager::StopAudienceSound();
  AudioManager::StopOnGoalRoar();

  if (GameObject* dialog = matchEndDialog.get()) {
    if (!dialog->activeSelf() && AudioManager::isSFXOn && timeOverSound)
      engine().audio().PlayClipAtPoint(timeOverSound, transform().position());
    dialog->SetActive(true);
    if (!Endmatch) {
      engine().ads().ShowInterstitial();
      Endmatch = true;
    }
  }

  if (GameObject* unused = halfTimeDialog.get()) {
    unused->SetActive(false);
    scene().Destroy(*unused);
    halfComplete = true;
    if (GameObject* gui = scene().Find(kGameGuiName)) scene().Destroy(*gui);
    halfTimeDialog.reset();
  }

  if (match.isQuickMatch) return;
  // Written on every frame of full time: a goal still being counted when the whistle went (its
  // count comes a second after the ball went in) reaches the stored result. The store writes only
  // values that changed, so the frames after the first cost no transaction.
  RecordCupResult();
}

void InitGame::RecordCupResult() {
  const GameManager& match = GameManager::SharedObject();
  KeyValueStore& store = engine().store();

  // The slot of this match is the first whose drawn opponent is today's; absent keys read 0.
  int n = 1;
  for (int k = 1; k <= kCupMatches; ++k) {
    if (store.GetInt(MatchKey(k, "TeamIndex")) == match.CurrentMatch) {
      n = k;
      break;
    }
  }
  store.SetInt(MatchKey(n, "score1"), match.playerTeamGoals);
  store.SetInt(MatchKey(n, "score2"), match.opponentTeamGoals);
  // The match's numbers go with its result, for the cup's totals on the bracket screen.
  store.SetString(MatchKey(n, "stats"), StatsSheet::Of(MatchStats::record()).Encode());

  // Group matches always go on; a knock-out match must be won, a draw counts as a defeat. The
  // result, its numbers and what follows from it go to the store in one save: a kill between two saves would
  // leave a decided match to be played again.
  if (n <= kGroupMatches || match.playerTeamGoals > match.opponentTeamGoals) {
    n = n + 1;
    if (n > kCupMatches) store.SetString("message", kWonMessage);
    store.SetInt("matchNumber", n);
    store.Save();
    if (n > kCupMatches) engine().sceneManager().LoadScene(kFinalScene);
  } else {
    store.SetString("message", kLostMessage);
    store.SetInt("lost", 1);
    store.Save();
    engine().sceneManager().LoadScene(kFinalScene);
  }
}

void InitGame::OnDestroy() {
  AudioManager::StopAudienceSound();
}

}  // namespace tl
