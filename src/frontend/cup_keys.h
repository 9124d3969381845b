// The store keys of the International Cup. A cup's whole state lives under these, so that it
// survives the end of the app; the match director writes each result under the same names.
#pragma once

#include <string>

namespace tl::cupkeys {

inline constexpr const char* kHasPendingCup = "HasPendingCup";  // 1 while a cup is under way
inline constexpr const char* kPlayerTeamIndex = "playerTeamIndex";
inline constexpr const char* kMatchNumber = "matchNumber";  // next match 1..7; 8 once the cup is won
inline constexpr const char* kMessage = "message";          // text of the final screen
// What a pending cup held when it was found damaged and replaced, for support to read.
inline constexpr const char* kDamagedCup = "damagedCup";

// The final screen's texts, stored under "message" when the cup is decided.
inline constexpr const char* kWonMessage = "Congratulation!\nYou won the International Cup.";
inline constexpr const char* kLostMessage = "Sorry!\nYou loose the International Cup.";
inline constexpr const char* kLost = "lost";  // 1 once the last cup ended in defeat

inline constexpr int kMatches = 7;  // three group matches, then four knock-out rounds

// "match" + n + suffix: "match3TeamIndex", "match7score2".
inline std::string MatchKey(int n, const char* suffix) {
  return "match" + std::to_string(n) + suffix;
}
inline std::string TeamIndexKey(int n) {
  return MatchKey(n, "TeamIndex");
}
inline std::string Score1Key(int n) {
  return MatchKey(n, "score1");
}
inline std::string Score2Key(int n) {
  return MatchKey(n, "score2");
}
// The numbers of the user's cup match n (a StatsSheet's line), written with its result.
inline std::string StatsKey(int n) {
  return MatchKey(n, "stats");
}

}  // namespace tl::cupkeys
