// Formation slots are class-wide and set free only once per run of the app: a match scene loaded
// again gives its players the slots the earlier ones left.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/ai_team_fixture.h"

namespace tl {
namespace {

using Offsets = std::pair<int, int>;  // zOffset, xOffset

struct SlotCase {
  Role role;
  std::vector<std::vector<Offsets>> matches;  // two players per match, three matches
};

void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << RoleName(c.role);
}

class AiFormationSlotTest : public ::testing::TestWithParam<SlotCase> {};

// Slots outlive the scene: two players a match use up four slots in two matches, so the strikers
// and midfielders of the third get 0, 0.
TEST_P(AiFormationSlotTest, LaterMatchesOfARunTakeTheSlotsLeftAndAFreshRunStartsOver) {
  const SlotCase& c = GetParam();
  AiTeamFixture team;
  // Each call adds two players to the current scene and steps once, since the offsets are read
  // after the players have started.
  auto play = [&] {
    AiOutfieldPlayer& a = team.Add(c.role, {10.0f, 0.0f, 10.0f});
    AiOutfieldPlayer& b = team.Add(c.role, {20.0f, 0.0f, -10.0f});
    team.Step();
    return std::vector<Offsets>{{a.GetZOffset(), a.GetXOffset()}, {b.GetZOffset(), b.GetXOffset()}};
  };
  for (const char* run : {"first run", "second run"}) {
    SCOPED_TRACE(run);
    for (size_t i = 0; i < c.matches.size(); ++i) {
      SCOPED_TRACE(i);
      // The fixture has already built the first match scene.
      if (i > 0) team.ReloadMatch();
      EXPECT_EQ(play(), c.matches[i]);
    }
    // Puts the class-wide fields back to their first state, so the second run must repeat the
    // first exactly.
    team.RestartApp();
  }
}

// Defenders have only three slots, so in the second match the first one added gets -5, -5 and the
// other already falls back to 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Roles, AiFormationSlotTest,
    ::testing::Values(SlotCase{Role::Striker, {{{15, 5}, {-15, 5}}, {{-15, -5}, {15, -5}}, {{0, 0}, {0, 0}}}},
                      SlotCase{Role::Midfielder,
                               {{{15, 5}, {-15, 5}}, {{-15, -5}, {15, -5}}, {{0, 0}, {0, 0}}}},
                      SlotCase{Role::Defender, {{{5, 5}, {-5, 5}}, {{-5, -5}, {0, 0}}, {{0, 0}, {0, 0}}}}),
    [](const auto& info) { return std::string(RoleName(info.param.role)); });

TEST(AiFormationSlots, EachRoleHasItsOwnSlots) {
  AiTeamFixture team;
  AiOutfieldPlayer& s = team.Add(Role::Striker, {-10.0f, 0.0f, 0.0f});
  AiOutfieldPlayer& m = team.Add(Role::Midfielder, {0.0f, 0.0f, 10.0f});
  AiOutfieldPlayer& d = team.Add(Role::Defender, {40.0f, 0.0f, 0.0f});
  team.Step();
  EXPECT_EQ(Offsets(s.GetZOffset(), s.GetXOffset()), Offsets(15, 5));
  // Were the slots shared, the midfielder, added second, would get -15, 5 here.
  EXPECT_EQ(Offsets(m.GetZOffset(), m.GetXOffset()), Offsets(15, 5));
  EXPECT_EQ(Offsets(d.GetZOffset(), d.GetXOffset()), Offsets(5, 5));
}

}  // namespace
}  // namespace tl
