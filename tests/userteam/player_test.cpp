// The user's field players: who is in control, the stick, taking a free ball, the sprint, the
// support runs, the freeze and the hand-over to the set pieces.
#include "userteam/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <tuple>

#include "frontend/other_dialogues_active.h"
#include "frontend/pause_controller.h"
#include "match/init_game.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/player_foul_handler.h"
#include "userteam/user_team_fixture.h"

namespace tl {
namespace {

float Yaw(const Transform& t) {
  return t.eulerAngles().y;
}

// ---- who is in control ---------------------------------------------------------------------------

struct ControlCase {
  const char* name;
  int owner;        // index of the player who has the ball, -1 for a free ball
  int expected[3];  // whom players 0, 1 and 2 each take for the controllable player
};

void PrintTo(const ControlCase& c, std::ostream* os) {
  *os << c.name;
}

class ControllablePlayerTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControllablePlayerTest, EachPlayerPicksTheOwnerOrTheStrictlyNearestFromHimself) {
  UserTeamFixture team;
  // 0 and 1 are exactly as far from the ball, 2 is farther.
  Player* players[3] = {&team.Add("p0", {3.0f, 0.0f, 0.0f}), &team.Add("p1", {-3.0f, 0.0f, 0.0f}),
                        &team.Add("p2", {0.0f, 0.0f, 5.0f})};
  team.Step();  // the players start; play is not live, so nobody moves off his spot
  if (GetParam().owner >= 0) team.GiveBall(*players[GetParam().owner]);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(players[i]->ControllablePlayer(), &players[GetParam().expected[i]]->transform())
        << "as seen by player " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControllablePlayerTest,
    ::testing::Values(
        // A tie keeps each of the tied players to himself; a third party takes the earlier one.
        ControlCase{"TieWithAFreeBall", -1, {0, 1, 0}},
        // The owner is in control for himself, while the nearer team-mates think they are; the
        // others only weigh distances.
        ControlCase{"OwnerFartherThanTeamMates", 2, {0, 1, 2}},
        ControlCase{"OwnerAmongTheTied", 1, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the stick -----------------------------------------------------------------------------------

struct StickCase {
  const char* name;
  bool gameReady;
  bool firstHalf;
  float expectedYaw;  // degrees after pushing the stick to the right
  float expectedDx;   // sign of the run along x
};

void PrintTo(const StickCase& c, std::ostream* os) {
  *os << c.name;
}

class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, TheStickTurnsAndRunsTheControllablePlayerByTheHalf) {
  UserTeamFixture team;
  Player& player = team.Add("p", {0.0f, 0.0f, -10.0f});
  team.record().IsGameReady = GetParam().gameReady;
  team.record().IsFirstHalf = GetParam().firstHalf;
  team.Step();
  team.PushStick({1.0f, 0.0f});
  team.Step(20);
  const Vector3 at = player.transform().position();
  EXPECT_NEAR(WrapDegrees(Yaw(player.transform())), GetParam().expectedYaw, 0.5f);
  if (GetParam().expectedDx == 0.0f) {
    EXPECT_FALSE(player.isMoving);
    EXPECT_NEAR(at.x, 0.0f, 1e-4f) << "the stick does nothing while play is not live";
  } else {
    EXPECT_TRUE(player.isMoving);
    EXPECT_GT(at.x * GetParam().expectedDx, 0.5f);
    // Run at 5 × 0.65 units per second, after one frame along the old facing.
    EXPECT_NEAR(std::abs(at.x), 5.0f * 0.65f * 19.0f / 60.0f, 0.05f);
  }
  EXPECT_EQ(at.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StickTest,
                         ::testing::Values(StickCase{"FirstHalf", true, true, 90.0f, 1.0f},
                                           StickCase{"SecondHalfTurnedRound", true, false, 270.0f, -1.0f},
                                           StickCase{"PlayNotLive", false, true, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenStickCase {
  const char* name;
  Vector2 stick;  // where the stick is pushed, x right and y up the screen
};

void PrintTo(const ScreenStickCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenStickTest : public ::testing::TestWithParam<std::tuple<ScreenStickCase, bool>> {};

// Whatever the half, the player runs across the screen the way the stick points: the view turns
// round for the second half and the stick with it.
TEST_P(ScreenStickTest, ThePlayerRunsOnTheScreenTheWayTheStickPoints) {
  const auto& [c, firstHalf] = GetParam();
  UserTeamFixture team;
  if (!firstHalf) team.StartSecondHalf();
  Player& player = team.Add("p", {0.0f, 0.0f, 4.0f});  // in line with the camera: no perspective slant
  team.record().IsGameReady = true;
  team.Step();
  const Vector3 before = player.transform().position();
  team.PushStick(c.stick);
  team.Step(20);
  const Vector3 after = player.transform().position();
  const Camera* view = Camera::Current(team.scene());
  ASSERT_NE(view, nullptr);
  const Vector2 size = team.engine().screen().size();
  const Vector3 from = view->WorldToScreenPoint(before, size.x, size.y);
  const Vector3 to = view->WorldToScreenPoint(after, size.x, size.y);
  const Vector2 moved = Normalize(Vector3{to.x - from.x, to.y - from.y, 0.0f});
  EXPECT_GT(glm::dot(moved, c.stick), 0.9f) << "moved on the screen by " << moved.x << ", " << moved.y;
  EXPECT_GT(Distance(before, after), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Directions, ScreenStickTest,
                         ::testing::Combine(::testing::Values(ScreenStickCase{"Right", {1.0f, 0.0f}},
                                                              ScreenStickCase{"Left", {-1.0f, 0.0f}},
                                                              ScreenStickCase{"Up", {0.0f, 1.0f}},
                                                              ScreenStickCase{"Down", {0.0f, -1.0f}}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "FirstHalf" : "SecondHalf");
                         });

TEST(PlayerStick, WhileTheShotClipPlaysTheStickTurnsThePlayerButDoesNotMoveHim) {
  UserTeamFixture team;
  Player& player = team.Add("p", {0.0f, 0.0f, -10.0f});
  team.record().IsGameReady = true;
  team.Step();
  team.PushStick({0.0f, -1.0f});  // down the screen: towards -z
  player.gameObject().GetComponent<Animation>()->Play("tiro");
  const Vector3 before = player.transform().position();
  team.Step(10);
  EXPECT_NEAR(WrapDegrees(Yaw(player.transform())), 180.0f, 0.5f);
  EXPECT_NEAR(Distance(player.transform().position(), before), 0.0f, 1e-4f);
  EXPECT_TRUE(player.isMoving) << "he still counts as moving, so the ball rolls";
}

TEST(PlayerStick, TheHighlightStandsUnderTheControllablePlayer) {
  UserTeamFixture team;
  team.Add("far", {20.0f, 0.0f, 0.0f});
  Player& near = team.Add("near", {4.0f, 0.0f, 4.0f});
  team.record().IsGameReady = true;
  team.Step(2);
  const Vector3 at = near.transform().position();
  const Vector3 marker = team.highlight->transform().position();
  EXPECT_NEAR(marker.x, at.x, 0.1f);
  EXPECT_NEAR(marker.z, at.z, 0.1f);
  EXPECT_FLOAT_EQ(marker.y, 0.01f);
}

TEST(PlayerStick, AMoveThatHandsControlToATeamMateLeavesTheButtonsToHim) {
  UserTeamFixture team;
  // A is just nearer the free ball than B; the stick carries him just farther away.
  Player& a = team.Add("a", {4.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
  Player& b = team.Add("b", {-4.05f, 0.0f, 0.0f}, PlayerType::DefenderLeft, 90.0f);
  b.SetEnabled(false);  // stands still
  team.record().IsGameReady = true;
  team.Step();
  team.PushStick({1.0f, 0.0f});
  a.transform().SetPosition({4.0f, 0.0f, 0.0f});  // back where he was before running at the ball
  a.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  ASSERT_EQ(a.ControllablePlayer(), &a.transform());
  team.Press(1, a.GetSprintButtonRect());
  team.Step();
  ASSERT_EQ(a.ControllablePlayer(), &b.transform());
  EXPECT_FALSE(a.IsSprintButtonPressed()) << "asked again after the move: no longer his buttons";
}

// Held at the boards, the stick runs the player up to them and no farther: he stays a body's
// half-width inside their faces (the match's random-touch soak had a player walk into them).
TEST(PlayerStick, APlayerRunAtTheBoardsStopsInsideThem) {
  const struct {
    const char* board;
    Vector3 start;
    Vector2 stick;  // first half: right +x, up +z
  } cases[] = {
      {"behind the computer's goal", {57.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
      {"behind the user's goal", {-57.0f, 0.0f, 5.0f}, {-1.0f, 0.0f}},
      {"beyond the far touch line", {10.0f, 0.0f, 39.0f}, {0.0f, 1.0f}},
      {"beyond the near touch line", {-10.0f, 0.0f, -39.0f}, {0.0f, -1.0f}},
  };
  for (const auto& c : cases) {
    UserTeamFixture team;
    Player& player = team.Add("p", c.start);
    team.record().IsGameReady = true;
    team.Step();
    team.PushStick(c.stick);
    team.Seconds(3.0f);  // a run of some 10 units: past the boards without them
    const Vector3 at = player.transform().position();
    EXPECT_LE(std::abs(at.x), contract::kBoardsHalfLength - contract::kBodyHalfWidth + 1e-3f) << c.board;
    EXPECT_LE(std::abs(at.z), contract::kBoardsHalfWidth - contract::kBodyHalfWidth + 1e-3f) << c.board;
    EXPECT_GT(Distance(at, c.start), 1.0f) << c.board << ": he ran up to them";
  }
}

TEST(PlayerStart, APlayerFindsTheDialogWatcherOfTheMainCamera) {
  UserTeamFixture team;
  auto& watcher = team.match.mainCamera->AddComponent<OtherDialoguesActive>();
  Player& player = team.Add("p", {5.0f, 0.0f, 0.0f});
  team.Step();
  EXPECT_EQ(player.ode, &watcher);
}

// ---- taking the ball -----------------------------------------------------------------------------

TEST(PlayerPossession, APlayerWithinThreeUnitsTakesAFreeBallOnceTheBallAllowsIt) {
  UserTeamFixture team;
  // Defenders behind the ball stay on their spots; the nearest player is in control but last in
  // the frame, so the supporting defender asks first.
  Player& outOfReach = team.Add("outOfReach", {-3.1f, 0.0f, 0.0f}, PlayerType::DefenderLeft);
  Player& inReach = team.Add("inReach", {-2.9f, 0.0f, 0.0f}, PlayerType::DefenderRight);
  Player& controllable = team.Add("controllable", {0.4f, 0.0f, 0.0f});
  team.record().IsGameReady = true;
  team.Seconds(0.9f);
  EXPECT_FALSE(team.ball().ownerPlayer) << "nobody takes the ball within a second of the start";
  EXPECT_EQ(inReach.ControllablePlayer(), &controllable.transform());
  team.Seconds(0.2f);
  EXPECT_EQ(team.ball().ownerPlayer, &inReach.transform()) << "he takes it without being in control";
  EXPECT_NE(team.ball().ownerPlayer, &outOfReach.transform());
}

TEST(PlayerPossession, NobodyAsksForTheBallWhilePlayIsNotLive) {
  UserTeamFixture team;
  team.Add("p", {1.0f, 0.0f, 0.0f});
  team.Seconds(1.5f);
  EXPECT_FALSE(team.ball().ownerPlayer);
}

// ---- sprint --------------------------------------------------------------------------------------

TEST(PlayerSprint, SprintUsesUpTheStaminaForGood) {
  UserTeamFixture team(0.05f);
  Player& player = team.Add("p", {0.0f, 0.0f, 0.0f});
  team.record().IsGameReady = true;
  team.Step();
  team.GiveBall(player);
  team.Step();
  team.Press(1, player.GetSprintButtonRect());
  team.Step(2);
  EXPECT_EQ(player.GetMoveSpeed(), 8);
  EXPECT_FLOAT_EQ(player.gameObject().GetComponent<Animation>()->state("corriendo")->speed, 1.5f);
  team.Seconds(10.5f);
  EXPECT_LE(player.GetSprintStamina(), 0.0f);
  EXPECT_EQ(player.GetMoveSpeed(), 5) << "held, but out of stamina";

  team.Lift(1);
  team.Step();
  team.Press(1, player.GetSprintButtonRect());
  team.Step(5);
  EXPECT_TRUE(player.IsSprintButtonPressed());
  EXPECT_EQ(player.GetMoveSpeed(), 5) << "stamina is never refilled";
  EXPECT_FLOAT_EQ(player.gameObject().GetComponent<Animation>()->state("corriendo")->speed, 1.0f);
}

TEST(PlayerSprint, SprintCoversEightTimesPointSixFiveUnitsASecondAndARunFive) {
  for (bool sprint : {false, true}) {
    SCOPED_TRACE(sprint ? "sprint" : "run");
    UserTeamFixture team;
    Player& player = team.Add("p", {0.0f, 0.0f, -10.0f}, PlayerType::AttackerLeft, 90.0f);
    team.record().IsGameReady = true;
    team.Step();
    team.PushStick({1.0f, 0.0f});
    if (sprint) team.Press(1, player.GetSprintButtonRect());
    team.Step(5);
    const Vector3 from = player.transform().position();
    team.Step(60);
    const float covered = Distance(player.transform().position(), from);
    EXPECT_NEAR(covered, (sprint ? 8.0f : 5.0f) * 0.65f, 0.01f) << "units in one second";
  }
}

// ---- support runs --------------------------------------------------------------------------------

struct RunCase {
  const char* name;
  PlayerType role;
  Vector3 home;
  float targetX;  // the new target's x (the ball is on the centre spot)
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class SupportRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(SupportRunTest, ASupportingPlayerPicksARandomSpotOnHisSideByRole) {
  UserTeamFixture team;
  team.Add("controllable", {0.4f, 0.0f, 0.0f});
  Player& runner = team.Add("runner", GetParam().home, GetParam().role);
  team.record().IsGameReady = true;
  team.Step();
  const Vector3 target = runner.targetPosition;
  EXPECT_NEAR(target.x, GetParam().targetX, 0.2f);
  EXPECT_EQ(target.y, 0.0f);
  const bool left = GetParam().role == PlayerType::AttackerLeft ||
                    GetParam().role == PlayerType::DefenderLeft ||
                    GetParam().role == PlayerType::MidFielderLeft;
  if (left) {
    EXPECT_GE(target.z, 5.0f);
    EXPECT_LE(target.z, 36.0f);
  } else {
    EXPECT_GE(target.z, -36.0f);
    EXPECT_LE(target.z, -5.0f);
  }
  EXPECT_TRUE(runner.isMoving);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, SupportRunTest,
    ::testing::Values(
        RunCase{"AttackerAheadOfTheBall", PlayerType::AttackerLeft, {-20.0f, 0.0f, 10.0f}, 10.0f},
        RunCase{"AttackerOnTheRight", PlayerType::AttackerRight, {-20.0f, 0.0f, -10.0f}, 10.0f},
        RunCase{"MidfielderBehindTheBall", PlayerType::MidFielderLeft, {20.0f, 0.0f, 10.0f}, -10.0f},
        RunCase{"DefenderFurtherBack", PlayerType::DefenderRight, {25.0f, 0.0f, -10.0f}, -20.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeepCase {
  const char* name;
  PlayerType role;
  Vector3 home;
  Vector3 standsAt;  // where he is when the frame starts
  Vector3 target;    // his current target
  bool backHome;     // the target becomes his home, else it stays as it is
};

void PrintTo(const KeepCase& c, std::ostream* os) {
  *os << c.name;
}

class SupportRunKeepTest : public ::testing::TestWithParam<KeepCase> {};

// The guards of the run table: when none of its conditions holds, the target stays.
TEST_P(SupportRunKeepTest, ASupportingPlayerKeepsHisTargetUnlessTheTableSaysOtherwise) {
  const KeepCase c = GetParam();
  UserTeamFixture team;
  team.Add("controllable", {0.4f, 0.0f, 0.0f});
  Player& runner = team.Add("runner", c.home, c.role);
  team.record().IsGameReady = true;
  team.Step();
  runner.transform().SetPosition(c.standsAt);
  runner.targetPosition = c.target;
  team.Step();
  EXPECT_EQ(runner.targetPosition, c.backHome ? c.home : c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, SupportRunKeepTest,
    ::testing::Values(
        // Ahead of the ball's x, but still on his way to the target.
        KeepCase{"AttackerNotYetArrived",
                 PlayerType::AttackerLeft,
                 {-20, 0, 10},
                 {-20, 0, 10},
                 {-10, 0, 10},
                 false},
        // Arrived, ahead of the ball and near it: nothing calls for a new spot.
        KeepCase{"AttackerAheadOfTheBall", PlayerType::AttackerLeft, {5, 0, 5}, {5, 0, 5}, {5, 0, 5}, false},
        KeepCase{
            "MidfielderBehindTheBall", PlayerType::MidFielderLeft, {-5, 0, 5}, {-5, 0, 5}, {-5, 0, 5}, false},
        // Arrived at a spot 41 units from home: too far for a new target, not far enough to go back.
        KeepCase{"DefenderFortyOneFromHome",
                 PlayerType::DefenderLeft,
                 {-40, 0, 10},
                 {1, 0, 10},
                 {1, 0, 10},
                 false},
        KeepCase{"DefenderFortyThreeFromHome",
                 PlayerType::DefenderLeft,
                 {-40, 0, 10},
                 {3, 0, 10},
                 {3, 0, 10},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSupportRun, ADefenderWhoseTargetDriftedTooFarFromHomeGoesBack) {
  UserTeamFixture team;
  team.Add("controllable", {0.4f, 0.0f, 0.0f});
  Player& defender = team.Add("defender", {-40.0f, 0.0f, 10.0f}, PlayerType::DefenderLeft);
  team.record().IsGameReady = true;
  team.Step();
  defender.targetPosition = {10.0f, 0.0f, 10.0f};  // 50 units from home
  team.Step();
  EXPECT_EQ(defender.targetPosition, defender.initialPosition);
}

TEST(PlayerSupportRun, WhilePlayIsNotLiveEveryoneGoesHome) {
  UserTeamFixture team;
  team.Add("controllable", {0.4f, 0.0f, 0.0f});
  Player& attacker = team.Add("attacker", {-20.0f, 0.0f, 10.0f}, PlayerType::AttackerLeft);
  team.record().IsGameReady = true;
  team.Seconds(1.0f);
  ASSERT_GT(Distance(attacker.transform().position(), attacker.initialPosition), 2.0f);
  team.record().IsGameReady = false;
  team.Seconds(8.0f);
  EXPECT_EQ(attacker.targetPosition, attacker.initialPosition);
  EXPECT_LE(Distance(attacker.transform().position(), attacker.initialPosition), 1.0f);
  EXPECT_FALSE(attacker.isMoving);
  EXPECT_TRUE(attacker.gameObject().GetComponent<Animation>()->IsPlaying("reposo"));
}

// ---- freeze and hand-over ------------------------------------------------------------------------

TEST(PlayerFreeze, NoControlsFreezesThePlayersInTheIdleClip) {
  UserTeamFixture team;
  Player& player = team.Add("p", {0.0f, 0.0f, -10.0f});
  team.record().IsGameReady = true;
  team.Step();
  team.PushStick({1.0f, 0.0f});
  team.Step(5);
  Player::noControls = true;
  const Vector3 frozenAt = player.transform().position();
  team.Step(10);
  EXPECT_EQ(player.transform().position(), frozenAt);
  EXPECT_TRUE(player.gameObject().GetComponent<Animation>()->IsPlaying("reposo"));
}

struct HandOverCase {
  const char* name;
  bool GameManager::*flag;
  bool corner;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
  *os << c.name;
}

class HandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverTest, APendingSetPieceHandsThePlayerToItsHandlerAndBack) {
  UserTeamFixture team;
  Player& player = team.Add("p", {5.0f, 0.0f, 0.0f});
  auto& foul = player.gameObject().AddComponent<PlayerFoulHandler>();
  auto& corner = player.gameObject().AddComponent<PCornerKickHandler>();
  foul.SetEnabled(false);
  corner.SetEnabled(false);
  team.record().IsGameReady = true;
  team.Step();

  team.record().*GetParam().flag = true;
  team.Step();
  Behaviour& handler = GetParam().corner ? static_cast<Behaviour&>(corner) : foul;
  Behaviour& other = GetParam().corner ? static_cast<Behaviour&>(foul) : corner;
  EXPECT_FALSE(player.enabled());
  EXPECT_TRUE(handler.enabled());
  EXPECT_FALSE(other.enabled());

  team.Step(3);
  EXPECT_TRUE(handler.enabled()) << "the handler holds the player while the set piece is pending";
  team.record().*GetParam().flag = false;
  team.Step(2);
  EXPECT_TRUE(player.enabled());
  EXPECT_FALSE(handler.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, HandOverTest,
    ::testing::Values(HandOverCase{"UsersThrowIn", &GameManager::OpponentMadeFoul, false},
                      HandOverCase{"ComputersThrowIn", &GameManager::PlayerMadeFoul, false},
                      HandOverCase{"UsersCorner", &GameManager::PlayerGotCornerKick, true},
                      HandOverCase{"ComputersCorner", &GameManager::OpponentGotCornerKick, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerHandOver, WithoutAHandlerOnTheObjectThePlayerWaitsOutTheSetPieceAndPlaysOn) {
  UserTeamFixture team;
  Player& player = team.Add("p", {5.0f, 0.0f, 0.0f});
  team.record().IsGameReady = true;
  team.Step();
  team.record().PlayerGotCornerKick = true;
  const Vector3 waitingAt = player.transform().position();
  team.Step(5);
  EXPECT_TRUE(player.enabled());
  EXPECT_EQ(player.transform().position(), waitingAt);
  team.record().PlayerGotCornerKick = false;
  team.Step(5);
  EXPECT_LT(player.transform().position().x, waitingAt.x) << "back to running at the ball";
}

}  // namespace
}  // namespace tl
