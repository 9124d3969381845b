// The sheet of a match's numbers: what each row shows, how matches add up, and the one line the
// store keeps of it, read back only when it is a line the game wrote.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "match/match_stats.h"

namespace tl {
namespace {

// Builds a sheet whose twenty values are all different, so a swapped row or side shows up in a
// comparison. With ten rows, Counting(3) runs from 24 and 23 in the first row (3 + 2 * 10, plus 1
// for the first side) down to 6 and 5 in the last.
StatsSheet Counting(int from) {
  StatsSheet sheet;
  for (size_t row = 0; row < sheet.values.size(); ++row) {
    // Falling down the rows: no more on target than shots, no more passes completed than tried.
    sheet.values[row][0] = from + 2 * (kStatRows - static_cast<int>(row)) + 1;
    sheet.values[row][1] = from + 2 * (kStatRows - static_cast<int>(row));
  }
  return sheet;
}

// Nearly every count differs from its neighbours, so a row read from the wrong field gives a wrong
// number. Blocked shots, clearances and kick-outs are filled in although no row below expects
// them.
TEST(StatsSheet, TakesEachRowFromItsOwnCountAndTheSavesFromTheOtherSidesShotsSaved) {
  MatchStatsRecord record;
  TeamStats& user = record.of(Team::User);
  TeamStats& computer = record.of(Team::Computer);
  // Designated initialisers have to follow the order in which TeamStats declares its fields, so
  // reordering that struct stops this from compiling.
  user = {.goals = 2,
          .shots = 7,
          .onTarget = 4,
          .saved = 2,
          .blocked = 1,
          .clearances = 3,
          .passes = 30,
          .passesCompleted = 21,
          .throwIns = 5,
          .corners = 6,
          .goalKicks = 8,
          .kickOuts = 9,
          .tacklesWon = 10,
          .possessionSeconds = 12.5f};
  computer = {.goals = 1,
              .shots = 11,
              .onTarget = 3,
              .saved = 1,
              .blocked = 0,
              .clearances = 2,
              .passes = 40,
              .passesCompleted = 33,
              .throwIns = 13,
              .corners = 14,
              .goalKicks = 15,
              .kickOuts = 16,
              .tacklesWon = 17,
              .possessionSeconds = 7.25f};
  const StatsSheet sheet = StatsSheet::Of(record);
  struct Expected {
    StatRow row;
    int user, computer;
  };
  // Possession is held in thousandths of a second: 12.5 s becomes 12500 and 7.25 s becomes 7250.
  // Saves cross over: the user's 1 is the computer's saved count, and the computer's 2 is the
  // user's.
  for (const Expected& e : {Expected{StatRow::Possession, 12500, 7250}, Expected{StatRow::Shots, 7, 11},
                            Expected{StatRow::OnTarget, 4, 3}, Expected{StatRow::Saves, 1, 2},
                            Expected{StatRow::Passes, 30, 40}, Expected{StatRow::PassesCompleted, 21, 33},
                            Expected{StatRow::TacklesWon, 10, 17}, Expected{StatRow::Corners, 6, 14},
                            Expected{StatRow::ThrowIns, 5, 13}, Expected{StatRow::GoalKicks, 8, 15}}) {
    EXPECT_EQ(sheet.at(e.row, Team::User), e.user) << StatTitle(e.row);
    EXPECT_EQ(sheet.at(e.row, Team::Computer), e.computer) << StatTitle(e.row);
  }
}

TEST(StatsSheet, PossessionShowsEachSidesShareRoundedAndThePairAlwaysMakesAHundred) {
  struct Case {
    int user, computer;
    const char* userShown;
    const char* computerShown;
  };
  // Rounding each side by itself could miss a hundred: 101 against 99 is 50.5% and 49.5%, which
  // would both round up and make 101. The expected pair is 51% and 49%. With no possession at all
  // the pair is an even 50%, not a division by zero.
  for (const Case& c : {Case{0, 0, "50%", "50%"}, Case{3, 1, "75%", "25%"}, Case{1, 0, "100%", "0%"},
                        Case{0, 9, "0%", "100%"}, Case{1, 2, "33%", "67%"}, Case{2, 1, "67%", "33%"},
                        Case{101, 99, "51%", "49%"}, Case{1005, 995, "50%", "50%"},
                        Case{1006, 994, "50%", "50%"}, Case{1015, 985, "51%", "49%"}}) {
    SCOPED_TRACE(std::to_string(c.user) + " against " + std::to_string(c.computer));
    StatsSheet sheet;
    sheet.at(StatRow::Possession, Team::User) = c.user;
    sheet.at(StatRow::Possession, Team::Computer) = c.computer;
    EXPECT_EQ(sheet.Shown(StatRow::Possession, Team::User), c.userShown);
    EXPECT_EQ(sheet.Shown(StatRow::Possession, Team::Computer), c.computerShown);
  }
  StatsSheet counts;
  counts.at(StatRow::Shots, Team::User) = 12;
  counts.at(StatRow::Shots, Team::Computer) = 4;
  EXPECT_EQ(counts.Shown(StatRow::Shots, Team::User), "12");
  EXPECT_EQ(counts.Shown(StatRow::Shots, Team::Computer), "4");
  // A share is one side's part of the pair's sum: 12 / (12 + 4) = 0.75.
  EXPECT_FLOAT_EQ(counts.Share(StatRow::Shots, Team::User), 0.75f);
  EXPECT_FLOAT_EQ(counts.Share(StatRow::Shots, Team::Computer), 0.25f);
  // Corners were never set, so both sides are still zero. Share then gives 0 for each, unlike the
  // shown possession, which falls back to 50%.
  EXPECT_EQ(counts.Share(StatRow::Corners, Team::User), 0.0f) << "no bar for a pair of noughts";
  EXPECT_EQ(counts.Share(StatRow::Corners, Team::Computer), 0.0f);
}

TEST(StatsSheet, MatchesAddUpRowByRowAndSide) {
  StatsSheet total = Counting(0);
  total += Counting(100);
  for (size_t row = 0; row < total.values.size(); ++row) {
    // The two sheets' values summed: in the first row 21 + 121 = 142 for one side and 20 + 120 =
    // 140 for the other.
    EXPECT_EQ(total.values[row][0], 100 + 4 * (kStatRows - static_cast<int>(row)) + 2) << row;
    EXPECT_EQ(total.values[row][1], 100 + 4 * (kStatRows - static_cast<int>(row))) << row;
  }
}

TEST(StatsSheet, TheStoredLineNamesEveryRowInOrderAndReadsBackTheSameSheet) {
  const StatsSheet sheet = Counting(3);
  const std::string line = sheet.Encode();
  // The literal pins the row names, their order and the separators. Decode insists on all three,
  // so changing any of them makes lines already stored unreadable.
  EXPECT_EQ(
      line,
      "possession 24 23, shots 22 21, on-target 20 19, saves 18 17, passes 16 15, passes-completed 14 13, "
      "tackles-won 12 11, corners 10 9, throw-ins 8 7, goal-kicks 6 5");
  // An optional equals a plain sheet only when it holds one, so a refused line fails here too.
  EXPECT_EQ(StatsSheet::Decode(line), sheet);
  EXPECT_EQ(StatsSheet::Decode(StatsSheet().Encode()), StatsSheet()) << "a match of noughts";
}

TEST(StatsSheet, ALineTheGameDidNotWriteReadsAsNothing) {
  const std::string good = Counting(3).Encode();
  // Swaps the first occurrence only, so replacing ", " tightens just one separator. The text to
  // replace must occur in the good line, as std::string::replace throws when find returns npos;
  // the numbers used below therefore depend on Counting(3).
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string line = good;
    line.replace(line.find(from), from.size(), to);
    return line;
  };
  // The last two cases break the limit on one side each: 23 on target against 22 shots on the
  // first, 16 completed against 15 passes on the second. Both sides have to be checked.
  for (const std::string& line : {
           std::string(), std::string("garbage"), good.substr(0, good.rfind(", ")),  // the last row missing
           good + ", goal-kicks 1 1",                                                // a row too many
           good + " ",                     // something after the last row
           replaced("shots 22 21, ", ""),  // a row missing in the middle
           replaced("possession 24 23, shots 22 21", "shots 22 21, possession 24 23"),  // out of order
           replaced("corners 10 9", "corners -10 9"),                                   // not a count
           replaced("corners 10 9", "corners 10"),                                      // one side only
           replaced("corners 10 9", "corners 10 9 8"),                                  // three sides
           replaced("corners 10 9", "corners 10 x"), replaced("corners 10 9", "corners 10 +9"),
           replaced("corners 10 9", "corners 99999999999 9"),  // beyond an int
           replaced("corners 10 9", "corners 1000000001 9"),   // beyond any cup
           replaced("corners 10 9", "Corners 10 9"), replaced(", ", ","),
           replaced("on-target 20 19", "on-target 23 19"),                // more on target than shots
           replaced("passes-completed 14 13", "passes-completed 14 16"),  // more completed than tried
       }) {
    EXPECT_EQ(StatsSheet::Decode(line), std::nullopt) << '"' << line << '"';
  }
  // At the bounds it is still a line the game wrote.
  EXPECT_NE(StatsSheet::Decode(replaced("corners 10 9", "corners 1000000000 0")), std::nullopt);
  // Equal counts are allowed: every shot, 22 and 21, was on target.
  EXPECT_NE(StatsSheet::Decode(replaced("on-target 20 19", "on-target 22 21")), std::nullopt);
  EXPECT_NE(StatsSheet::Decode(replaced("passes-completed 14 13", "passes-completed 16 15")), std::nullopt);
}

}  // namespace
}  // namespace tl
