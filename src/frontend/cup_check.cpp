#include "frontend/cup_check.h"

#include <optional>

#include "frontend/team_index.h"
#include "platform/key_value_store.h"

namespace tl {

namespace {
constexpr int kGroupSize = 4;
constexpr int kGroupMatches = 3;
constexpr int kHalfOfTheTeams = 16;
constexpr int kWonMatchNumber = cupkeys::kMatches + 1;

// The integer a key holds; none when it is absent or holds text.
std::optional<int32_t> IntAt(const KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) return std::nullopt;
  const int32_t a = store.GetInt(key, 0);
  if (a != store.GetInt(key, 1)) return std::nullopt;  // the fallback came back: not an integer
  return a;
}

std::string Shown(const KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) return key + " is missing";
  if (std::optional<int32_t> value = IntAt(store, key)) return key + " is " + std::to_string(*value);
  return key + " holds text";
}

bool IsGoals(std::optional<int32_t> goals) {
  return goals && *goals >= 0 && *goals <= CupReading::kMaxGoals;
}

// Whether `team` may be the opponent of knock-out match n (4..7) after the opponents before it.
bool FitsRound(const CupReading& cup, int n, int32_t team) {
  if (!IsTeamIndex(team) || team == cup.user) return false;
  const int32_t group = cup.user / kGroupSize;
  if (n == 4) return team / kGroupSize == (group ^ 1);
  if (n == 5) {
    const int32_t half = group * kGroupSize < kHalfOfTheTeams ? 0 : kHalfOfTheTeams;
    if (team < half || team >= half + kHalfOfTheTeams) return false;
  }
  for (int k = 1; k < n; ++k)
    if (cup.opponents[static_cast<size_t>(k - 1)] == team) return false;
  return true;
}

void Damage(CupReading& cup, const std::string& what) {
  cup.damaged = true;
  cup.problem += cup.problem.empty() ? what : "; " + what;
}
}  // namespace

CupReading ReadCup(const KeyValueStore& store) {
  CupReading cup;
  const std::optional<int32_t> flag = IntAt(store, cupkeys::kHasPendingCup);
  if (!store.HasKey(cupkeys::kHasPendingCup) || flag == 0) return cup;  // no cup: the rest is history
  if (flag != 1) Damage(cup, Shown(store, cupkeys::kHasPendingCup));

  const std::optional<int32_t> user = IntAt(store, cupkeys::kPlayerTeamIndex);
  if (!user || !IsTeamIndex(*user)) {
    // Without the user's team nothing of the cup can be placed.
    Damage(cup, Shown(store, cupkeys::kPlayerTeamIndex));
    return cup;
  }
  cup.user = *user;
  cup.state = CupReading::State::Running;

  // The group opponents follow from the user's team; a stored one that differs is put right.
  const int32_t first = cup.user / kGroupSize * kGroupSize;
  int n = 1;
  for (int32_t team = first; team < first + kGroupSize; ++team) {
    if (team == cup.user) continue;
    const std::string key = cupkeys::TeamIndexKey(n);
    if (IntAt(store, key) != team) Damage(cup, Shown(store, key));
    cup.opponents[static_cast<size_t>(n - 1)] = team;
    ++n;
  }
  // The knock-out opponents are kept up to the first that cannot be; that round and the later ones
  // are drawn again.
  for (n = kGroupMatches + 1; n <= cupkeys::kMatches; ++n) {
    const std::string key = cupkeys::TeamIndexKey(n);
    const std::optional<int32_t> team = IntAt(store, key);
    if (cup.firstRedrawn > cupkeys::kMatches && team && FitsRound(cup, n, *team)) {
      cup.opponents[static_cast<size_t>(n - 1)] = *team;
      continue;
    }
    if (cup.firstRedrawn > cupkeys::kMatches) {
      Damage(cup, Shown(store, key));
      cup.firstRedrawn = n;
    }
    cup.opponents[static_cast<size_t>(n - 1)] = CupReading::kNotDrawn;
  }

  // The results, match by match, until the first that is not a result or ends the cup.
  cup.score1.fill(CupReading::kNotPlayed);
  cup.score2.fill(CupReading::kNotPlayed);
  for (n = 1; n <= cupkeys::kMatches && n < cup.firstRedrawn; ++n) {
    const std::optional<int32_t> a = IntAt(store, cupkeys::Score1Key(n));
    const std::optional<int32_t> b = IntAt(store, cupkeys::Score2Key(n));
    if (!IsGoals(a) || !IsGoals(b)) break;
    cup.score1[static_cast<size_t>(n - 1)] = *a;
    cup.score2[static_cast<size_t>(n - 1)] = *b;
    cup.resultsKept = n;
    if (n > kGroupMatches && *a <= *b) {
      cup.state = CupReading::State::Lost;
      break;
    }
  }
  if (cup.state == CupReading::State::Running && cup.resultsKept == cupkeys::kMatches)
    cup.state = CupReading::State::Won;
  cup.matchNumber = cup.state == CupReading::State::Won    ? kWonMatchNumber
                    : cup.state == CupReading::State::Lost ? cup.resultsKept
                                                           : cup.resultsKept + 1;

  // Everything after the kept results must be still to play.
  for (n = cup.resultsKept + 1; n <= cupkeys::kMatches; ++n) {
    for (const std::string& key : {cupkeys::Score1Key(n), cupkeys::Score2Key(n)})
      if (IntAt(store, key) != CupReading::kNotPlayed) Damage(cup, Shown(store, key));
  }
  if (IntAt(store, cupkeys::kMatchNumber) != cup.matchNumber)
    Damage(cup, Shown(store, cupkeys::kMatchNumber));

  return cup;
}

void WriteCup(KeyValueStore& store, const CupReading& cup) {
  store.SetInt(cupkeys::kHasPendingCup, 1);
  store.SetInt(cupkeys::kPlayerTeamIndex, cup.user);
  for (int n = 1; n <= cupkeys::kMatches; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    store.SetInt(cupkeys::TeamIndexKey(n), cup.opponents[i]);
    store.SetInt(cupkeys::Score1Key(n), cup.score1[i]);
    store.SetInt(cupkeys::Score2Key(n), cup.score2[i]);
    // A match to be played again has no numbers yet.
    if (cup.score1[i] == CupReading::kNotPlayed) store.DeleteKey(cupkeys::StatsKey(n));
  }
  store.SetInt(cupkeys::kMatchNumber, cup.matchNumber);
}

}  // namespace tl
