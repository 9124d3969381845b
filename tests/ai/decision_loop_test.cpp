// The computer's decision loop: who of a role goes for the ball, the side by object name, taking and
// tackling, play standing, set pieces, the defender's pass clock line and the players' height.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ai/ai_team_fixture.h"
#include "setpieces/o_corner_kick_handler.h"
#include "setpieces/opponent_foul_handler.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// Asks each player separately and counts those that name themselves. A result of 1 means the role
// agrees on a single runner; 0 or 2 would show that its members do not.
int ControllableCount(const std::vector<AiOutfieldPlayer*>& players) {
  int count = 0;
  for (AiOutfieldPlayer* p : players)
    if (p->ControllablePlayer() == &p->transform()) ++count;
  return count;
}

// ---- election ------------------------------------------------------------------------------------

struct ElectionCase {
  const char* name;
  float earlier;  // distances from the ball along x of the two members, in role-list order
  float later;
  int controllable;  // 0 the earlier, 1 the later
};

void PrintTo(const ElectionCase& c, std::ostream* os) {
  *os << c.name;
}

class AiElectionTest : public ::testing::TestWithParam<std::tuple<Role, ElectionCase>> {};

// The rule is checked on the margin itself: with the earlier member 4 units away, a later one at
// 4.8 wins though it is farther, while one at 5.0 does not, since a gap of exactly 1 already
// counts as too far.
TEST_P(AiElectionTest, ALaterMemberWinsUnlessItIsAtLeastOneUnitFartherFromTheBall) {
  const auto [role, c] = GetParam();
  AiTeamFixture team;
  team.record().IsGameReady = false;  // nobody moves, so the distances stay exact
  AiOutfieldPlayer& a = team.Add(role, {c.earlier, 0.0f, 0.0f});
  AiOutfieldPlayer& b = team.Add(role, {-c.later, 0.0f, 0.0f});
  team.Step();
  AiOutfieldPlayer* expected = c.controllable == 0 ? &a : &b;
  // Every member of the role reaches the same answer.
  EXPECT_EQ(a.ControllablePlayer(), &expected->transform());
  EXPECT_EQ(b.ControllablePlayer(), &expected->transform());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, AiElectionTest,
    ::testing::Combine(::testing::Values(Role::Striker, Role::Midfielder, Role::Defender),
                       ::testing::Values(ElectionCase{"LaterWithinTheMargin", 4.0f, 4.8f, 1},
                                         ElectionCase{"LaterExactlyOneFarther", 4.0f, 5.0f, 0},
                                         ElectionCase{"LaterNearer", 4.0f, 2.0f, 1})),
    [](const auto& info) {
      return std::string(RoleName(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

TEST(AiElection, TheHolderAnswersItselfWhateverTheDistances) {
  AiTeamFixture team;
  team.record().IsGameReady = false;
  AI_Striker& near = team.Add<AI_Striker>({2.0f, 0.0f, 0.0f});
  AI_Striker& holder = team.Add<AI_Striker>({-40.0f, 0.0f, 0.0f});
  team.Step();
  // With the ball free, the holder-to-be is 38 units farther away than the earlier striker and
  // loses to it, which proves that the later answer comes from ownership.
  EXPECT_EQ(holder.ControllablePlayer(), &near.transform());
  // No frame runs between this and the next call: the election reads the ball's owner when asked,
  // not a result kept from the last frame.
  team.ball().ownerPlayer = &holder.transform();
  EXPECT_EQ(holder.ControllablePlayer(), &holder.transform());
}

TEST(AiElection, TheDefendersElectAmongDefendersOnlyAndMidfieldersAmongMidfielders) {
  AiTeamFixture team;
  team.record().IsGameReady = false;
  AI_DefenderScript& d1 = team.Add<AI_DefenderScript>({6.0f, 0.0f, 0.0f});
  AI_MidfielderScript& m = team.Add<AI_MidfielderScript>({1.0f, 0.0f, 0.0f});
  AI_DefenderScript& d2 = team.Add<AI_DefenderScript>({-8.0f, 0.0f, 0.0f});
  team.Step();
  // At 8 units d2 loses to d1 at 6. The midfielder stands only 1 unit from the ball, so if the
  // roles shared one list the answer here would be m.
  EXPECT_EQ(d2.ControllablePlayer(), &d1.transform());
  EXPECT_EQ(m.ControllablePlayer(), &m.transform());
}

// ---- a free ball at the centre -------------------------------------------------------------------

TEST(AiCentreBall, OneControllablePerRoleAndEachRoleMovesByItsOwnStretch) {
  AiTeamFixture team;
  AI_Striker& s1 = team.Add<AI_Striker>({-12.0f, 0.0f, 6.0f});
  AI_Striker& s2 = team.Add<AI_Striker>({-20.0f, 0.0f, -10.0f});
  AI_MidfielderScript& m1 = team.Add<AI_MidfielderScript>({6.0f, 0.0f, 0.0f});
  AI_MidfielderScript& m2 = team.Add<AI_MidfielderScript>({15.0f, 0.0f, -10.0f});
  AI_DefenderScript& d1 = team.Add<AI_DefenderScript>({35.0f, 0.0f, 5.0f});
  AI_DefenderScript& d2 = team.Add<AI_DefenderScript>({35.0f, 0.0f, -5.0f});
  team.Step();

  EXPECT_EQ(ControllableCount({&s1, &s2}), 1);
  EXPECT_EQ(ControllableCount({&m1, &m2}), 1);
  // d1 and d2 are equally far away, about 35.4 units each, so only the count is checked here and
  // not which of them is chosen.
  EXPECT_EQ(ControllableCount({&d1, &d2}), 1);
  ASSERT_EQ(m1.ControllablePlayer(), &m1.transform());
  ASSERT_EQ(s1.ControllablePlayer(), &s1.transform());

  // The controllable midfielder runs at the ball, the other one and the other striker take their
  // support spots beside it (slot 2: 15 units to -z, 5 behind the ball while the user holds it or
  // nobody does); the controllable striker (chase zone -55..0) and the defenders (28..) go home.
  ExpectNear(m1.GetTargetPosition(), {0.0f, 0.0f, 0.0f});
  ExpectNear(m2.GetTargetPosition(), {5.0f, 0.0f, -15.0f});
  ExpectNear(s2.GetTargetPosition(), {5.0f, 0.0f, -15.0f});
  // x = 0 is the open edge of the strikers' chase zone but still inside their support stretch, so
  // s2 gets a spot beside the ball while s1, the nearer one, is sent home.
  ExpectNear(s1.GetTargetPosition(), s1.GetInitialPosition());
  ExpectNear(d1.GetTargetPosition(), d1.GetInitialPosition());
  ExpectNear(d2.GetTargetPosition(), d2.GetInitialPosition());

  const float chaserFrom = Distance(m1.transform().position(), team.ballAt());
  const float supporterFrom = Distance(m2.transform().position(), m2.GetTargetPosition());
  team.Seconds(1.0f);
  EXPECT_LT(Distance(m1.transform().position(), team.ballAt()), chaserFrom - 1.5f);
  // The support run covers 3.5 units a second, so a gain of 1.5 leaves room for a late first turn.
  EXPECT_LT(Distance(m2.transform().position(), m2.GetTargetPosition()), supporterFrom - 1.5f);
  ExpectNear(s1.transform().position(), s1.GetInitialPosition());
  ExpectNear(d1.transform().position(), d1.GetInitialPosition());
}

// ---- the side is the object name -----------------------------------------------------------------

TEST(AiSide, ATeamMateUnderAnotherObjectNameIsChasedAndTackledLikeAUserPlayer) {
  for (const bool sameName : {true, false}) {
    SCOPED_TRACE(sameName ? "same name" : "other name");
    AiTeamFixture team;
    // Script and tag are the same in both rounds; the object name is the only thing that differs,
    // so it alone decides whose side the holder is on.
    AI_MidfielderScript& holder =
        team.Add<AI_MidfielderScript>({-10.0f, 0.0f, 0.0f}, 90.0f, sameName ? "Opponent" : "Stranger");
    AI_Striker& striker = team.Add<AI_Striker>({-10.0f, 0.0f, 3.0f});
    holder.SetEnabled(false);  // it only holds the ball
    team.Seconds(2.1f);        // past the ball's tackle delay
    team.PlaceBall({-9.5f, 0.0f, 0.0f}, &holder);
    EXPECT_EQ(striker.TeamHasTheBall(), sameName);

    // A rest phase of the press cycle, then the press.
    const bool taken =
        team.match.runner().StepUntil([&] { return team.ball().ownerPlayer != &holder.transform(); }, 8 * 60);
    // The wait of 480 frames has to outlast the striker's 3 s rest phase before its press begins;
    // with the same name it is expected to run out with the holder still on the ball.
    if (sameName) {
      // Its own side holds it: the controllable striker neither chases nor tackles.
      EXPECT_FALSE(taken);
      ExpectNear(striker.transform().position(), {-10.0f, 0.0f, 3.0f});
    } else {
      EXPECT_EQ(team.ball().ownerPlayer, &striker.transform()) << "tackled its own team-mate";
      EXPECT_TRUE(AiTeamFixture::Playing(holder, "entrada"));
    }
  }
}

// ---- taking and tackling -------------------------------------------------------------------------

TEST(AiTackle, ARefusedTackleStillFellsTheHolderAndHoldsThePassBackFiveSeconds) {
  AiTeamFixture team;
  GameObject& user = team.AddUser("user", {-10.0f, 0.0f, 0.0f});
  AI_Striker& striker = team.Add<AI_Striker>({-10.0f, 0.0f, 0.9f});
  team.Step();
  // The ball was placed at the start, so for 2 s no tackle is granted.
  team.PlaceBall({-10.0f, 0.0f, 0.5f}, &user.transform());
  team.Step();

  // Ownership stays put, yet the next two checks hold: the attempt itself, not its success, fells
  // the holder and starts the clock.
  EXPECT_EQ(team.ball().ownerPlayer, &user.transform());
  EXPECT_TRUE(AiTeamFixture::Playing(user.transform(), "entrada"));
  // The clock is set to 5 s and has already lost one frame's time when it is read: at 60 frames a
  // second, about 4.983.
  EXPECT_NEAR(striker.GetTimeToPass(), 5.0f - team.dt(), 1e-4f);
}

TEST(AiTackle, AWonTackleBeyondThirtyEightIsFollowedByAShotInTheSameFrame) {
  AiTeamFixture team;
  GameObject& user = team.AddUser("user", {-40.0f, 0.0f, 0.0f}, 90.0f);
  AI_Striker& striker = team.Add<AI_Striker>({-39.5f, 0.0f, 0.3f});
  striker.SetEnabled(false);
  team.Seconds(2.1f);
  team.PlaceBall({-39.5f, 0.0f, 0.0f}, &user.transform());
  striker.SetEnabled(true);
  team.Step();

  EXPECT_EQ(team.ball().ownerPlayer, &striker.transform());
  EXPECT_TRUE(AiTeamFixture::Playing(user.transform(), "entrada"));
  EXPECT_TRUE(AiTeamFixture::Playing(striker, "tiro")) << "the 5 s hold only stops a pass";
  EXPECT_GT(striker.GetTimeToPass(), 4.9f);
  // The clip has started but the ball has not been pushed yet; NextKick steps on until its
  // velocity changes.
  const Vector3 v = team.NextKick();
  EXPECT_LT(v.x, 0.0f) << "towards the goal at -x";
  EXPECT_TRUE(team.ball().isKicked);
}

TEST(AiTackle, APlayerOnWhichEntradaPlaysMakesNoTackle) {
  AiTeamFixture team;
  GameObject& user = team.AddUser("user", {-10.0f, 0.0f, 0.0f});
  AI_Striker& striker = team.Add<AI_Striker>({-10.0f, 0.0f, 0.9f});
  team.Step();
  team.PlaceBall({-10.0f, 0.0f, 0.5f}, &user.transform());
  // Same layout as in the refused tackle above, where one frame is enough to fell the user, so the
  // clip played here is what makes the difference.
  striker.gameObject().GetComponent<Animation>()->Play("entrada");
  team.Step();
  EXPECT_FALSE(AiTeamFixture::Playing(user.transform(), "entrada"));
  // The clock was not set to 5 and has simply counted down past zero, so not even an attempt was
  // made.
  EXPECT_LT(striker.GetTimeToPass(), 0.0f);
}

// 30 units is tried from both sides by a tenth: at 29.9 the shot follows the tackle, at 30.1 the
// defender keeps the ball without shooting.
TEST(AiTackle, AfterATackleTheDefenderShootsOnlyOnceBelowThirty) {
  for (const float x : {29.9f, 30.1f}) {
    SCOPED_TRACE(x);
    AiTeamFixture team;
    GameObject& user = team.AddUser("user", {x + 0.5f, 0.0f, 0.0f}, -90.0f);
    AI_DefenderScript& d = team.Add<AI_DefenderScript>({x, 0.0f, 0.3f}, 90.0f);
    d.SetEnabled(false);
    team.Seconds(2.1f);
    team.PlaceBall({x, 0.0f, 0.0f}, &user.transform());
    d.SetEnabled(true);
    team.Step();
    ASSERT_EQ(team.ball().ownerPlayer, &d.transform());
    EXPECT_GT(d.GetTimeToPass(), 4.9f);
    EXPECT_EQ(AiTeamFixture::Playing(d, "tiro"), x < 30.0f);
  }
}

TEST(AiPossession, AFreeBallAtTheFeetIsTakenOnlyWhilePlayIsLive) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    AiTeamFixture team;
    AI_MidfielderScript& m = team.Add<AI_MidfielderScript>({20.0f, 0.0f, 0.3f});
    // Off during the wait, or the midfielder would run after the ball at the centre and lose its
    // place.
    m.SetEnabled(false);
    team.Seconds(1.1f);  // past the ball's pick-up delay
    team.PlaceBall({20.0f, 0.0f, 0.0f});
    // Set only after the wait and before the midfielder's next frame, so the two rounds differ in
    // nothing but this flag.
    team.record().IsGameReady = ready;
    m.SetEnabled(true);
    team.Step();
    EXPECT_EQ(m.HasTheBall(), ready);
  }
}

// ---- play standing -------------------------------------------------------------------------------

TEST(AiNotReady, OnlyTheControllablePlayerOfAFreeBallAndEveryDefenderWalkHome) {
  AiTeamFixture team;
  team.record().IsGameReady = false;
  AI_Striker& s1 = team.Add<AI_Striker>({-5.0f, 0.0f, 0.0f});
  AI_Striker& s2 = team.Add<AI_Striker>({-25.0f, 0.0f, 10.0f});
  AI_MidfielderScript& m1 = team.Add<AI_MidfielderScript>({5.0f, 0.0f, 0.0f});
  AI_MidfielderScript& m2 = team.Add<AI_MidfielderScript>({20.0f, 0.0f, 10.0f});
  AI_DefenderScript& d1 = team.Add<AI_DefenderScript>({30.0f, 0.0f, 0.0f});
  AI_DefenderScript& d2 = team.Add<AI_DefenderScript>({40.0f, 0.0f, 10.0f});
  const std::vector<AiOutfieldPlayer*> all{&s1, &s2, &m1, &m2, &d1, &d2};
  team.Step();
  // Everyone was at home in the first frame, so all are moved 6 units away from it; otherwise a
  // walk home and standing still would look the same.
  for (AiOutfieldPlayer* p : all) p->transform().Translate({0.0f, 0.0f, -6.0f}, Space::World);
  std::vector<Vector3> from;
  for (AiOutfieldPlayer* p : all) from.push_back(p->transform().position());
  team.Seconds(1.0f);

  // After the shift s1 and m1 are about 7.8 units from the ball and s2 and m2 more than 20, so s1
  // and m1 are the controllable ones. Defenders walk home whether controllable or not.
  const std::vector<bool> walksHome{true, false, true, false, true, true};
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    const float before = Distance(from[i], all[i]->GetInitialPosition());
    const float after = Distance(all[i]->transform().position(), all[i]->GetInitialPosition());
    // A walker must close more than 1 of the 6 units in the second; the others must not have moved
    // at all.
    if (walksHome[i])
      EXPECT_LT(after, before - 1.0f);
    else
      ExpectNear(all[i]->transform().position(), from[i]);
  }
}

TEST(AiNotReady, AControllableStrikerStandsWhileTheBallIsHeld) {
  AiTeamFixture team;
  team.record().IsGameReady = false;
  // A keeper's hand: the one holder the ball does not let go of while play stands.
  GameObject& hand = team.match.AddPlayer("hand", "Hand", {-20.0f, 0.0f, 0.0f});
  AI_Striker& striker = team.Add<AI_Striker>({-10.0f, 0.0f, 0.0f});
  team.Step();
  // 6 units from home, so that walking home, as a controllable player does for a free ball, would
  // show.
  striker.transform().SetPosition({-10.0f, 0.0f, 6.0f});
  team.PlaceBall({-20.0f, 0.0f, 0.0f}, &hand.transform());
  team.Seconds(0.5f);
  ExpectNear(striker.transform().position(), {-10.0f, 0.0f, 6.0f});
}

TEST(AiNotReady, TheMidfieldersPassAndShotGoAheadWhilePlayStandsTheStrikersDoNot) {
  for (const Role role : {Role::Striker, Role::Midfielder}) {
    SCOPED_TRACE(RoleName(role));
    const bool goesAhead = role == Role::Midfielder;
    AiTeamFixture team;
    AiOutfieldPlayer& shooter = team.Add(role, {-39.0f, 0.0f, 0.0f});
    AiOutfieldPlayer& passer = team.Add(role, {10.0f, 0.0f, 0.0f});
    team.Add(role, {0.0f, 0.0f, 0.0f});  // a team-mate ahead of the passer
    team.AddUser("user", {10.0f, 0.0f, 1.5f});
    team.Step();
    team.record().IsGameReady = false;
    // The frame on which the player still holds the ball: the ball's own release comes later in
    // that frame, so the loop is run by hand.
    team.PlaceBall({-39.5f, 0.0f, 0.0f}, &shooter);
    shooter.Update();
    EXPECT_EQ(AiTeamFixture::Playing(shooter, "tiro"), goesAhead);
    team.PlaceBall({9.5f, 0.0f, 0.0f}, &passer);
    passer.Update();
    EXPECT_EQ(AiTeamFixture::Playing(passer, "pase"), goesAhead);
  }
}

// ---- set pieces ----------------------------------------------------------------------------------

// Each of the four restarts, for either team, holds them alike.
TEST(AiSetPiece, StrikersAndDefendersStandFacingTheBallInReposo) {
  const std::pair<const char*, bool GameManager::*> restarts[] = {
      {"ComputersThrowIn", &GameManager::PlayerMadeFoul},
      {"UsersThrowIn", &GameManager::OpponentMadeFoul},
      {"UsersCorner", &GameManager::PlayerGotCornerKick},
      {"ComputersCorner", &GameManager::OpponentGotCornerKick},
  };
  for (const auto& [restart, flag] : restarts) {
    // Midfielders are left out because they may give way to a set piece handler, which the next
    // test covers.
    for (const Role role : {Role::Striker, Role::Defender}) {
      SCOPED_TRACE(std::string(restart) + " " + RoleName(role));
      AiTeamFixture team;
      // Yaw 0 faces +z, away from the ball at z = 0, so facing it afterwards needs a real turn.
      AiOutfieldPlayer& p = team.Add(role, {-5.0f, 0.0f, 4.0f}, 0.0f);
      team.Step();
      team.PlaceBall({-5.0f, 3.0f, 0.0f});  // up in a thrower's hands
      team.record().*flag = true;
      team.Seconds(0.5f);
      ExpectNear(p.transform().position(), {-5.0f, 0.0f, 4.0f});
      // The look is not levelled: the ball is 3 up and 4 away, a distance of 5, so forward is (0,
      // 0.6, -0.8).
      ExpectNear(p.transform().forward(), Normalize(Vector3(0.0f, 3.0f, -4.0f)), 1e-3f);
      EXPECT_TRUE(AiTeamFixture::Playing(p, "reposo"));
      EXPECT_TRUE(p.enabled());
    }
  }
}

struct HandOverCase {
  const char* name;
  bool throwIn;
  bool corner;
  bool withHandlers;
  const char* enabled;  // "foul", "corner", or "none" (the midfielder waits like the others)
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
  *os << c.name;
}

class AiHandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(AiHandOverTest, TheMidfielderHandsItsObjectToTheSetPieceHandler) {
  const HandOverCase& c = GetParam();
  AiTeamFixture team;
  AI_MidfielderScript& m = team.Add<AI_MidfielderScript>({5.0f, 0.0f, 4.0f});
  OpponentFoulHandler* foul = nullptr;
  OCornerKickHandler* corner = nullptr;
  if (c.withHandlers) {
    foul = &m.gameObject().AddComponent<OpponentFoulHandler>();
    corner = &m.gameObject().AddComponent<OCornerKickHandler>();
    // Both handlers start off, so one that is on at the end was switched on by the hand-over.
    foul->SetEnabled(false);
    corner->SetEnabled(false);
  }
  team.Step();
  team.record().OpponentMadeFoul = c.throwIn;
  team.record().OpponentGotCornerKick = c.corner;
  team.Step();

  const std::string enabled = c.enabled;
  // The midfielder is switched off when it hands over, so script and handler do not steer the
  // object together.
  EXPECT_EQ(m.enabled(), enabled == "none");
  if (foul != nullptr) {
    EXPECT_EQ(foul->enabled(), enabled == "foul");
  }
  if (corner != nullptr) {
    EXPECT_EQ(corner->enabled(), enabled == "corner");
  }
  if (enabled == "none") {
    EXPECT_TRUE(AiTeamFixture::Playing(m, "reposo"));
  }
}

// BothThrowInFirst raises both flags and expects the foul handler alone, which fixes the
// precedence of the two. NoHandlerWaits shows the midfielder staying enabled when there is no
// handler to take over.
INSTANTIATE_TEST_SUITE_P(Flags, AiHandOverTest,
                         ::testing::Values(HandOverCase{"ThrowIn", true, false, true, "foul"},
                                           HandOverCase{"Corner", false, true, true, "corner"},
                                           HandOverCase{"BothThrowInFirst", true, true, true, "foul"},
                                           HandOverCase{"NoHandlerWaits", true, false, false, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- waiting for a pass -------------------------------------------------------------------------

TEST(AiWaitForPass, AWaitingDefenderStillChasesABallWithinSixtyUnits) {
  // The defender starts at x = -9 or x = -11, one unit either side of the limit, which leaves room
  // for the short step it may take in the first frame.
  for (const float away : {59.0f, 61.0f}) {
    SCOPED_TRACE(away);
    AiTeamFixture team;
    team.PlaceBall({50.0f, 0.0f, 0.0f});
    AI_DefenderScript& d = team.Add<AI_DefenderScript>({50.0f - away, 0.0f, 0.0f});
    team.Step();
    d.WaitForPass();
    team.Step();
    // The ball at x = 50 lies in the defenders' stretch, so a defender that stands still here does
    // so because of the wait.
    EXPECT_EQ(d.isMoving, away < 60.0f);
  }
}

TEST(AiWaitForPass, ForOneSecondOnlyANearBallIsChasedAndNobodySupports) {
  AiTeamFixture team;
  AI_Striker& chaser = team.Add<AI_Striker>({-20.0f, 0.0f, 10.0f});
  AI_Striker& supporter = team.Add<AI_Striker>({-20.0f, 0.0f, -30.0f});
  team.PlaceBall({-20.0f, 0.0f, 0.0f});
  team.Step();
  // Scene assets bind it by name.
  ASSERT_TRUE(chaser.CallInvocable("WaitForPass"));
  ASSERT_TRUE(supporter.CallInvocable("WaitForPass"));
  const Vector3 chaserAt = chaser.transform().position();
  const Vector3 supporterAt = supporter.transform().position();
  team.Seconds(0.4f);
  ExpectNear(chaser.transform().position(), chaserAt);
  ExpectNear(supporter.transform().position(), supporterAt);

  team.PlaceBall({-20.0f, 0.0f, 6.0f});  // now within 5 units of the chaser
  team.Step();
  EXPECT_GT(Distance(chaser.transform().position(), chaserAt), 0.03f);
  team.Seconds(0.4f);
  ExpectNear(supporter.transform().position(), supporterAt);
  // The waits so far come to just over 0.8 s; these 0.3 s carry the clock past 1.1 s. The
  // supporter has then had a little over 0.1 s to run, which at 3.5 units a second is more than
  // the 0.3 asked for.
  team.Seconds(0.3f);
  EXPECT_GT(Distance(supporter.transform().position(), supporterAt), 0.3f) << "the second is over";
}

// ---- the defender's pass clock, the players' height ----------------------------------------------

TEST(AiPassClock, AHoldingDefenderLogsItsPassClockOncePerFrame) {
  AiTeamFixture team;
  AI_DefenderScript& d = team.Add<AI_DefenderScript>({50.0f, 0.0f, 0.0f});
  team.Step();
  team.log().Clear();
  team.Step(3);
  EXPECT_FALSE(team.log().Contains("time: ")) << "not while it does not hold the ball";

  team.PlaceBall({49.5f, 0.0f, 0.0f}, &d);
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i) {
    team.log().Clear();
    team.Step();
    for (const LogLine& line : team.log().lines())
      if (line.text.rfind("time: ", 0) == 0) lines.push_back(line.text);
    // One line more per round means exactly one per frame; it also makes sure that the list is not
    // empty before back() is called.
    ASSERT_EQ(lines.size(), static_cast<size_t>(i + 1));
    // The prefix is six characters long, so what follows it is the number, which must match the
    // clock's value after the frame.
    EXPECT_NEAR(std::stof(lines.back().substr(6)), d.GetTimeToPass(), 1e-3f);
  }
}

TEST(AiPassClock, TheBallCanAskAHoldingDefenderWhetherItRuns) {
  AiTeamFixture team;
  AI_DefenderScript& d = team.Add<AI_DefenderScript>({50.0f, 0.0f, 0.0f});
  GameObject& user = team.AddUser("user", {40.0f, 0.0f, 0.0f}, 90.0f);
  d.SetEnabled(false);
  team.Seconds(2.1f);
  team.PlaceBall({40.5f, 0.0f, 0.0f}, &user.transform());
  d.transform().SetPosition({40.5f, 0.0f, 0.3f});
  EXPECT_FALSE(d.isMovingNow());
  d.SetEnabled(true);
  team.Step();  // the defender wins the ball and carries it on towards the goal
  ASSERT_TRUE(d.HasTheBall());
  // Looked up on the object by MovingFlag, as a caller would that does not know which player
  // script is there.
  const MovingFlag* flag = d.gameObject().GetComponent<MovingFlag>();
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->isMovingNow());
}

TEST(AiHeight, EveryComputerPlayerIsPutBackOnThePitchSurfaceEachFrame) {
  AiTeamFixture team;
  AiOutfieldPlayer& s = team.Add(Role::Striker, {-20.0f, 0.7f, 0.0f});
  AiOutfieldPlayer& d = team.Add(Role::Defender, {40.0f, -0.4f, 0.0f});
  team.Step();
  // Exact equality on purpose: the height is set to 0, not eased towards it, from above as well as
  // from below.
  EXPECT_EQ(s.transform().position().y, 0.0f);
  EXPECT_EQ(d.transform().position().y, 0.0f);
}

TEST(AiMissingBall, WithoutABallTheComputerPlayersStandStill) {
  AiTeamFixture team;
  AI_MidfielderScript& m = team.Add<AI_MidfielderScript>({5.0f, 0.0f, 4.0f});
  team.scene().Destroy(*team.match.ball);
  team.Seconds(0.5f);
  // With a ball at the centre, 6.4 units away, this midfielder would be the controllable one and
  // run at it.
  ExpectNear(m.transform().position(), {5.0f, 0.0f, 4.0f});
}

}  // namespace
}  // namespace tl
