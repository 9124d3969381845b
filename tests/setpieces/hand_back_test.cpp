// The hand-back of the corner and throw-in handlers of both teams, once the restart's flags are
// clear: each handler off and its player's normal behaviour on, the ball's behaviour on, no kick or
// throw left under way, and the walls or the match camera back; only the user's corner lets go of
// the ball. Only the user's corner handler hands back while the normal behaviour is already on
// again; the other three wait for it to be off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "setpieces/set_piece_fixture.h"

namespace tl {
namespace {

struct HandBackCase {
  const char* name;
  bool usersTeam;
  bool corner;
  bool waitsForTheNormalBehaviourOff;
  bool letsTheBallGo;  // the user's corner sets the ball free; the others leave it as it is
};

void PrintTo(const HandBackCase& c, std::ostream* os) {
  *os << c.name;
}

// One player of the team: the handler of this restart, the behaviour it stands in for, its flag.
struct Handed {
  Behaviour* handler;
  Behaviour* normal;
  bool* throwing;
  Transform* hand;
};

class HandBackTest : public ::testing::TestWithParam<HandBackCase> {
 protected:
  // The team's own restart, awarded and set up: every player handed over to its handler.
  std::vector<Handed> HandOverTheTeam(SetPieceFixture& team) {
    const HandBackCase& c = GetParam();
    std::vector<Handed> handed;
    if (c.usersTeam) {
      for (const SetPieceFixture::UserMate& m : team.AddUserTeam())
        handed.push_back(c.corner ? Handed{m.corner, m.player, &m.corner->throwing, m.hand}
                                  : Handed{m.foul, m.player, &m.foul->throwing, m.hand});
      if (c.corner)
        team.UsersCorner(-20.0f);
      else
        team.UsersThrowIn(30.0f, 38.0f);
    } else {
      const std::vector<SetPieceFixture::ComputerMate> mates = team.AddComputerTeam();
      for (const SetPieceFixture::ComputerMate& m : mates)
        handed.push_back(c.corner ? Handed{m.corner, m.script, &m.corner->throwing, m.hand}
                                  : Handed{m.foul, m.script, &m.foul->throwing, m.hand});
      if (c.corner) {
        team.ComputersCorner(-20.0f);
        SetPieceFixture::HandOver<OCornerKickHandler>(mates);
      } else {
        team.ComputersThrowIn(-20.0f, 38.0f);
        SetPieceFixture::HandOver<OpponentFoulHandler>(mates);
      }
    }
    team.Step(2);
    for (const Handed& h : handed) {
      EXPECT_TRUE(h.handler->enabled());
      EXPECT_FALSE(h.normal->enabled());
    }
    return handed;
  }

  static void ClearTheFlags(SetPieceFixture& team) {
    team.record().OpponentMadeFoul = false;
    team.record().PlayerMadeFoul = false;
    team.record().OpponentGotCornerKick = false;
    team.record().PlayerGotCornerKick = false;
  }
};

// The restart ends while every handler still has a kick or throw under way, the ball's behaviour
// is off and a hand holds the ball (which the ball's own frame never takes from a hand): the
// hand-back puts all of it right.
TEST_P(HandBackTest, EveryPlayerTheBallAndTheViewGoBackToPlay) {
  SetPieceFixture team;
  const std::vector<Handed> handed = HandOverTheTeam(team);
  for (const Handed& h : handed) *h.throwing = true;
  team.ball().SetEnabled(false);
  team.ball().ownerPlayer = handed[1].hand;
  ClearTheFlags(team);
  team.Step();

  for (const Handed& h : handed) {
    EXPECT_FALSE(h.handler->enabled());
    EXPECT_TRUE(h.normal->enabled());
    EXPECT_FALSE(*h.throwing) << "the next restart must be takeable";
  }
  EXPECT_TRUE(team.ball().enabled());
  EXPECT_EQ(team.ball().ownerPlayer == nullptr, GetParam().letsTheBallGo);
  if (GetParam().corner) {
    EXPECT_TRUE(team.MatchView());
    EXPECT_FALSE(team.setPieceCam->activeSelf());
  } else {
    EXPECT_TRUE(team.wall1->activeSelf());
    EXPECT_TRUE(team.wall2->activeSelf());
  }
}

TEST_P(HandBackTest, WithTheNormalBehaviourAlreadyOnOnlyTheUsersCornerHandlerHandsBack) {
  SetPieceFixture team;
  const std::vector<Handed> handed = HandOverTheTeam(team);
  for (const Handed& h : handed) h.normal->SetEnabled(true);
  ClearTheFlags(team);
  team.Step();

  const bool waits = GetParam().waitsForTheNormalBehaviourOff;
  for (const Handed& h : handed) EXPECT_EQ(h.handler->enabled(), waits);
  if (!GetParam().corner) {
    EXPECT_EQ(team.wall1->activeSelf(), !waits) << "the walls come back with the hand-back";
  }
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandBackTest,
                         ::testing::Values(HandBackCase{"UsersCorner", true, true, false, true},
                                           HandBackCase{"UsersThrowIn", true, false, true, false},
                                           HandBackCase{"ComputersCorner", false, true, true, false},
                                           HandBackCase{"ComputersThrowIn", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
