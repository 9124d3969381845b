#include "frontend/matches_scene_controller.h"

#include <array>

#include "frontend/cup_keys.h"
#include "frontend/quit_dialog.h"
#include "frontend/scene_names.h"
#include "frontend/team_index.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
using Self = MatchesSceneController;
constexpr int kGroupSize = 4;        // teams per group
constexpr int kGroupMatches = 3;     // the other three teams of the user's group
constexpr int kHalfOfTheTeams = 16;  // match 5 comes from the user's half of the list
constexpr int32_t kNotDrawn = -1;
constexpr int32_t kNotPlayed = -1;        // a score of a match still to come
constexpr int32_t kFallbackOpponent = 1;  // the opponent for a match number outside the cup
constexpr const char* kGroupLetters = "ABCDEFGH";

constexpr std::array<int32_t Self::*, cupkeys::kMatches> kOpponent = {
    &Self::match1TeamIndex, &Self::match2TeamIndex, &Self::match3TeamIndex, &Self::match4TeamIndex,
    &Self::match5TeamIndex, &Self::match6TeamIndex, &Self::match7TeamIndex};
constexpr std::array<int32_t Self::*, cupkeys::kMatches> kScore1 = {
    &Self::match1score1, &Self::match2score1, &Self::match3score1, &Self::match4score1,
    &Self::match5score1, &Self::match6score1, &Self::match7score1};
constexpr std::array<int32_t Self::*, cupkeys::kMatches> kScore2 = {
    &Self::match1score2, &Self::match2score2, &Self::match3score2, &Self::match4score2,
    &Self::match5score2, &Self::match6score2, &Self::match7score2};
constexpr std::array<Ref<GameObject> Self::*, cupkeys::kMatches> kSlot = {
    &Self::flag1, &Self::flag2, &Self::flag3, &Self::flag4, &Self::flag5, &Self::flag6, &Self::flag7};

// Cup match n (1 to 7) is entry n - 1 of these tables.
constexpr size_t Slot(int n) {
  return static_cast<size_t>(n - 1);
}
}  // namespace

bool MatchesSceneController::HasPendingCup(const KeyValueStore& store) {
  return store.GetInt(cupkeys::kHasPendingCup) == 1 || ReadCup(store).state == CupReading::State::Running;
}

std::string MatchesSceneController::RepairedCupText(int next, bool redrawn) {
  return "Part of your saved cup was damaged.\nThe cup goes on from match " + std::to_string(next) +
         (redrawn ? ", with the later rounds drawn again." : ".");
}

bool MatchesSceneController::CupMayBePending(const KeyValueStore& store) {
  return HasPendingCup(store) || !store.IsAvailable();
}

bool MatchesSceneController::CupCannotBeRead(const KeyValueStore& store) {
  return !HasPendingCup(store) && !store.IsAvailable();
}

int32_t MatchesSceneController::CurrentMatchIndex() const {
  if (matchNumber < 1 || matchNumber > cupkeys::kMatches) return kFallbackOpponent;
  return this->*kOpponent[Slot(matchNumber)];
}

void MatchesSceneController::Start() {
  AudioManager::PlayBackgroundMusic();
  if (GameObject* notice = cupNotice.get()) notice->SetActive(false);

  KeyValueStore& store = engine().store();
  if (HasPendingCup(store)) {
    const CupReading cup = ReadCup(store);
    if (cup.damaged) KeepDamagedCup(store, cup.problem);
    if (cup.decided()) {
      FinishDecidedCup(store, cup);
      return;
    }
    if (cup.state == CupReading::State::Running) {
      if (cup.damaged) {
        RepairCup(store, cup);
        ShowNotice(RepairedCupText(cup.matchNumber, cup.firstRedrawn <= cupkeys::kMatches).c_str());
      }
      RestoreBracket(store);
    } else {
      // Without the user's team nothing of the cup can be kept: a new one for the team last chosen.
      DrawBracket(store, TeamSelectionController::teamIndex);
      ShowNotice(kDamagedCupText);
    }
  } else if (CupCannotBeRead(store)) {
    // The saved cup may be there but cannot be read: drawing a new one would replace it.
    log().Warning("cup: the store cannot be read right now; the saved cup is left as it is");
    ShowNotice(kUnreadableCupText);
    if (GameObject* next = nextButton.get()) next->SetActive(false);
    for (const Ref<GameObject>& label : savedCupLabels)
      if (GameObject* shown = label.get()) shown->SetActive(false);
    return;
  } else {
    const CupReading cup = ReadCup(store);
    if (cup.damaged) {
      // A damaged flag over a cup that is over: the new cup is drawn, and the user told why.
      KeepDamagedCup(store, cup.problem);
      ShowNotice(kDamagedCupText);
    }
    DrawBracket(store, TeamSelectionController::teamIndex);
  }

  for (int n = 1; n <= cupkeys::kMatches; ++n) {
    this->*kScore1[Slot(n)] = store.GetInt(cupkeys::Score1Key(n));
    this->*kScore2[Slot(n)] = store.GetInt(cupkeys::Score2Key(n));
  }
  matchNumber = store.GetInt(cupkeys::kMatchNumber);

  ShowFlags();

  GameManager& match = GameManager::SharedObject();
  match.CurrentMatch = CurrentMatchIndex();
  match.IsFirstHalf = true;
  TeamSelectionController2::teamIndex = match.CurrentMatch;
  TeamSelectionController::teamIndex = store.GetInt(cupkeys::kPlayerTeamIndex);
}

void MatchesSceneController::Update() {
  if (engine().input().GetKeyDown(KeyCode::Escape)) ToggleQuitDialog(quitDialog, engine());
}

void MatchesSceneController::RestoreBracket(const KeyValueStore& store) {
  for (int n = 1; n <= cupkeys::kMatches; ++n)
    this->*kOpponent[Slot(n)] = store.GetInt(cupkeys::TeamIndexKey(n));
}

void MatchesSceneController::RepairCup(KeyValueStore& store, const CupReading& cup) {
  for (int n = 1; n <= cupkeys::kMatches; ++n) this->*kOpponent[Slot(n)] = cup.opponents[Slot(n)];
  // The rounds from the first that cannot be kept are drawn as a new bracket draws them.
  const int32_t group = cup.user / kGroupSize;
  const int32_t half = group * kGroupSize < kHalfOfTheTeams ? 0 : kHalfOfTheTeams;
  for (int n = cup.firstRedrawn; n <= cupkeys::kMatches; ++n) {
    if (n == 4)
      match4TeamIndex = random().Range((group ^ 1) * kGroupSize, (group ^ 1) * kGroupSize + kGroupSize);
    else if (n == 5)
      match5TeamIndex = DrawExcluding(half, half + kHalfOfTheTeams, 4, cup.user);
    else
      this->*kOpponent[Slot(n)] = DrawExcluding(0, kTeamCount, n - 1, cup.user);
  }
  CupReading repaired = cup;
  for (int n = 1; n <= cupkeys::kMatches; ++n) repaired.opponents[Slot(n)] = this->*kOpponent[Slot(n)];
  WriteCup(store, repaired);
}

void MatchesSceneController::FinishDecidedCup(KeyValueStore& store, const CupReading& cup) {
  const bool won = cup.state == CupReading::State::Won;
  log().Warning(std::string("cup: the saved cup was already ") + (won ? "won" : "lost") +
                " and its final screen never shown; it ends now instead of being played again");
  if (cup.damaged) WriteCup(store, cup);
  store.SetString(cupkeys::kMessage, won ? cupkeys::kWonMessage : cupkeys::kLostMessage);
  if (!won) store.SetInt(cupkeys::kLost, 1);
  engine().sceneManager().LoadScene(scenes::kFinal);
}

void MatchesSceneController::KeepDamagedCup(KeyValueStore& store, const std::string& problem) {
  // One line of key=value pairs; written with the new bracket, so one flush saves both or neither.
  std::string record =
      std::string(cupkeys::kPlayerTeamIndex) + "=" + std::to_string(store.GetInt(cupkeys::kPlayerTeamIndex));
  const auto add = [&](const std::string& key) {
    record += " " + key + "=" + std::to_string(store.GetInt(key));
  };
  add(cupkeys::kHasPendingCup);
  for (int n = 1; n <= cupkeys::kMatches; ++n) add(cupkeys::TeamIndexKey(n));
  for (int n = 1; n <= cupkeys::kMatches; ++n) {
    add(cupkeys::Score1Key(n));
    add(cupkeys::Score2Key(n));
  }
  add(cupkeys::kMatchNumber);
  store.SetString(cupkeys::kDamagedCup, record);
  log().Warning("cup: the saved cup is damaged (" + problem + "); what could be kept was kept; it was " +
                record);
}

void MatchesSceneController::DrawBracket(KeyValueStore& store, int32_t user) {
  for (int32_t Self::*opponent : kOpponent) this->*opponent = kNotDrawn;

  // The user's group; a team outside the list draws as if from the first group.
  teamGroup = IsTeamIndex(user) ? std::string(1, kGroupLetters[user / kGroupSize]) : std::string();
  const int32_t group = IsTeamIndex(user) ? user / kGroupSize : 0;
  const int32_t first = group * kGroupSize;

  // Matches 1 to 3: the rest of the group, in ascending order.
  for (int32_t team = first; team < first + kGroupSize; ++team) {
    if (team == user) continue;
    for (int n = 1; n <= kGroupMatches; ++n) {
      if (this->*kOpponent[Slot(n)] == kNotDrawn) {
        this->*kOpponent[Slot(n)] = team;
        break;
      }
    }
  }
  // Match 4: any team of the paired group (A with B, C with D, ...), none of whom the user has met.
  const int32_t paired = (group ^ 1) * kGroupSize;
  match4TeamIndex = random().Range(paired, paired + kGroupSize);
  // Match 5 from the user's half of the list, matches 6 and 7 from all teams; never a team met.
  const int32_t half = first < kHalfOfTheTeams ? 0 : kHalfOfTheTeams;
  match5TeamIndex = DrawExcluding(half, half + kHalfOfTheTeams, 4, user);
  match6TeamIndex = DrawExcluding(0, kTeamCount, 5, user);
  match7TeamIndex = DrawExcluding(0, kTeamCount, 6, user);

  for (int n = 1; n <= cupkeys::kMatches; ++n)
    store.SetInt(cupkeys::TeamIndexKey(n), this->*kOpponent[Slot(n)]);
  store.SetInt(cupkeys::kPlayerTeamIndex, user);
  store.SetInt(cupkeys::kHasPendingCup, 1);
  for (int n = 1; n <= cupkeys::kMatches; ++n) {
    store.SetInt(cupkeys::Score1Key(n), kNotPlayed);
    store.SetInt(cupkeys::Score2Key(n), kNotPlayed);
    store.DeleteKey(cupkeys::StatsKey(n));  // the last cup's numbers are not this one's
  }
  store.SetInt(cupkeys::kMatchNumber, 1);
}

// Draws from [low, high) until the team is neither the user nor an opponent of matches 1..upToMatch.
int32_t MatchesSceneController::DrawExcluding(int32_t low, int32_t high, int upToMatch, int32_t user) {
  for (;;) {
    const int32_t team = random().Range(low, high);
    bool taken = team == user;
    for (int n = 1; n <= upToMatch && !taken; ++n) taken = this->*kOpponent[Slot(n)] == team;
    if (!taken) return team;
  }
}

void MatchesSceneController::ShowFlags() {
  // The group opponents show from the start; each knock-out opponent once its round is reached.
  for (int n = 1; n <= cupkeys::kMatches; ++n) {
    if (n > kGroupMatches && matchNumber < n) continue;
    GameObject* slot = (this->*kSlot[Slot(n)]).get();
    ScreenImage* image = slot != nullptr ? slot->GetComponent<ScreenImage>() : nullptr;
    if (image == nullptr) continue;
    if (TexturePtr flag = TeamEntry(Flags, this->*kOpponent[Slot(n)])) image->texture = flag;
  }
}

void MatchesSceneController::ShowNotice(const char* text) {
  GameObject* notice = cupNotice.get();
  if (notice == nullptr) return;
  if (ScreenText* label = notice->GetComponent<ScreenText>()) label->text = text;
  notice->SetActive(true);
}

}  // namespace tl
