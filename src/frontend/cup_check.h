// Reads the saved International Cup as a whole and says what it is: no cup, a cup under way, or a
// cup already decided (won or lost, the final screen not yet shown). Every value is checked against
// the others: the pending flag is 0 or 1, the next match is 1 to 7 (8 once won) and agrees with the
// results, the user's team and the seven opponents are teams, the group opponents are the rest of the
// user's group in order, each knock-out opponent comes from its round's teams and is new, every score
// is a count of goals or the "not played" mark, and every knock-out match before the next was won.
// What fails is damage: the reading keeps the longest run of the cup that still holds together and
// says which rounds must be drawn again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/cup_keys.h"

namespace tl {

class KeyValueStore;

struct CupReading {
  enum class State {
    NoCup,    // nothing under way: a new cup may be drawn
    Running,  // a cup under way; `matchNumber` is the match to play
    Won,      // the seventh match was won; the final screen has not closed the cup
    Lost,     // a knock-out match was not won; the final screen has not closed the cup
  };
  static constexpr int32_t kMaxGoals = 999;  // a score above this is no football score
  static constexpr int32_t kNotPlayed = -1;
  static constexpr int32_t kNotDrawn = -1;

  State state = State::NoCup;
  // Some stored value could not be part of a cup: `problem` says which (for the log).
  bool damaged = false;
  std::string problem;

  // The cup as it can be kept (valid only when state is not NoCup).
  int32_t user = -1;
  std::array<int32_t, cupkeys::kMatches> opponents{};  // kNotDrawn from `firstRedrawn` on
  std::array<int32_t, cupkeys::kMatches> score1{};
  std::array<int32_t, cupkeys::kMatches> score2{};
  int32_t matchNumber = 1;
  int resultsKept = 0;   // matches 1..resultsKept kept their stored results
  int firstRedrawn = 8;  // the first match whose opponent must be drawn again (8: none)

  bool decided() const { return state == State::Won || state == State::Lost; }
};

// Reads and checks the cup the store holds. A cup is looked at when the stored flag is 1, or when
// it holds anything but 0 (a damaged flag): then only a cup still under way is continued, and one
// already over counts as no cup.
CupReading ReadCup(const KeyValueStore& store);

// Writes a reading's cup back under the cup's keys (a repaired cup), without a flush.
void WriteCup(KeyValueStore& store, const CupReading& cup);

}  // namespace tl
