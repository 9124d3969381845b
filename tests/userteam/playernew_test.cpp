// The sprint-gauge variant of the user's player: where it differs from Player.
#include "userteam/playernew.h"

#include <gtest/gtest.h>

#include <ostream>

#include "frontend/pause_controller.h"
#include "match/player_position.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/user_team_fixture.h"

namespace tl {
namespace {

// Player and handler share one object and swap their enabled flags: raising OpponentMadeFoul turns
// the handler on and the player off, and clearing it swaps them back. The handler is switched off
// first, so finding it on later proves the hand-over took place.
TEST(Playernew, HandsItselfToTheThrowInHandlerAndIsHandedBack) {
  UserTeamFixture team;
  Playernew& player = team.Add<Playernew>("p", {5.0f, 0.0f, 0.0f});
  auto& handler = player.gameObject().AddComponent<PlayerFoulHandler>();
  handler.SetEnabled(false);
  team.record().IsGameReady = true;
  team.Step();
  team.record().OpponentMadeFoul = true;
  team.Step(2);
  EXPECT_FALSE(player.enabled()) << "switched off while the handler drives the player";
  EXPECT_TRUE(handler.enabled());
  team.record().OpponentMadeFoul = false;
  team.Step(2);
  EXPECT_TRUE(player.enabled());
  EXPECT_FALSE(handler.enabled());
}

struct GateCase {
  const char* name;
  bool* flag;
  bool moves;
};

// GoogleTest finds this through the namespace of the case; without it a failing case would be
// printed as raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayernewGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(PlayernewGateTest, OnlyItsOwnFreezeStopsTheStick) {
  UserTeamFixture team;
  // The ball lies straight along z from here, so running at it leaves x near 0, and a gain of more
  // than 0.2 in x has to come from the stick.
  Playernew& player = team.Add<Playernew>("p", {0.0f, 0.0f, -10.0f});
  team.record().IsGameReady = true;
  team.Step();
  *GetParam().flag = true;
  team.PushStick({1.0f, 0.0f});
  team.Step(10);
  EXPECT_EQ(player.transform().position().x > 0.2f, GetParam().moves);
}

// Player::noControls and Playernew::noControls are separate flags: raising the base class's one
// must leave a Playernew moving.
INSTANTIATE_TEST_SUITE_P(Flags, PlayernewGateTest,
                         ::testing::Values(GateCase{"PlayersFreeze", &Player::noControls, true},
                                           GateCase{"Paused", &PauseController::isPaused, true},
                                           GateCase{"OwnFreeze", &Playernew::noControls, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StandstillCase {
  const char* name;
  bool variant;     // Playernew rather than Player
  bool playerTurn;  // the user's team has the next kick-off
  bool walksHome;
};

void PrintTo(const StandstillCase& c, std::ostream* os) {
  *os << c.name;
}

class StandstillTest : public ::testing::TestWithParam<StandstillCase> {};

TEST_P(StandstillTest, WhilePlayStandsTheControllablePlayerWalksHomeOnlyBeforeTheUsersKickOff) {
  UserTeamFixture team;
  const Vector3 home{-6.0f, 0.0f, 0.0f};
  // Both arms convert to Player&, so the same steps and checks run on either class.
  Player& player = GetParam().variant ? team.Add<Playernew>("p", home) : team.Add("p", home);
  team.record().IsGameReady = true;
  team.Seconds(0.5f);  // runs at the ball
  const Vector3 stopped = player.transform().position();
  // Guards the checks below: from more than 1 away, a player who never moved cannot pass the 0.55
  // limit for being home.
  ASSERT_GT(Distance(stopped, home), 1.0f);
  // Set before play stops, so the first standing frame already sees whose kick-off it is.
  PlayerPosition::PlayerTurn = GetParam().playerTurn;
  team.record().IsGameReady = false;
  team.Seconds(3.0f);
  if (GetParam().walksHome)
    EXPECT_LE(Distance(player.transform().position(), home), 0.5f + 0.05f);
  else
    EXPECT_EQ(player.transform().position(), stopped);
}

// The first and third cases differ only in the class: with PlayerTurn false a Player stays put,
// while a Playernew still walks home.
INSTANTIATE_TEST_SUITE_P(Cases, StandstillTest,
                         ::testing::Values(StandstillCase{"PlayerComputersKickOff", false, false, false},
                                           StandstillCase{"PlayerUsersKickOff", false, true, true},
                                           StandstillCase{"PlayernewWhoeverKicksOff", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Playernew, SprintingShrinksTheGaugeAndShowsTheBadgeWhileHeHasTheBall) {
  UserTeamFixture team(0.05f);
  GameObject& gauge = team.scene().CreateObject("sprintbar");
  GameObject& badge = team.scene().CreateObject("acb");
  Playernew& player = team.Add<Playernew>("p", {-3.0f, 0.0f, 0.0f});
  player.sprintbar = &gauge;
  player.acb = &badge;
  team.record().IsGameReady = true;
  team.Step();
  EXPECT_FALSE(badge.activeSelf()) << "hidden when the player starts";
  team.GiveBall(player);
  team.Press(1, player.GetSprintButtonRect());
  team.Step(20);
  // The gauge loses 0.015 of its z scale per second: 20 frames of 0.05 s take it from 1 to 0.985.
  // One frame is worth 0.00075, so the tolerance would catch a frame too many or too few.
  EXPECT_NEAR(gauge.transform().localScale().z, 1.0f - 0.015f * 0.05f * 20.0f, 1e-5f);
  EXPECT_TRUE(badge.activeSelf());

  team.Lift(1);
  team.Step();
  EXPECT_FALSE(badge.activeSelf());
  // Read after the frame that handles the lift, so the comparison covers only frames with no
  // finger on sprint.
  const float left = gauge.transform().localScale().z;
  team.Step(5);
  EXPECT_FLOAT_EQ(gauge.transform().localScale().z, left) << "the gauge shrinks only while sprinting";
}

}  // namespace
}  // namespace tl
