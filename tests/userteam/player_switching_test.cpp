// Who the user controls under each switching option: nearest (the players' own rule), assisted (the
// team-mate best placed between the computer's ball and our goal, kept at least half a second) and
// manual (changed only by winning the ball or by the SWITCH button while defending), and the small
// marker under the team-mate the user would get next.
#include "userteam/player_switching.h"

#include <gtest/gtest.h>

#include <string>

#include "match/game_options.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "user_team_fixture.h"

namespace tl {
namespace {

struct SwitchingTeam {
  explicit SwitchingTeam(const char* mode) {
    GameOptions::SetForThisRun("switching", mode);
    GameOptions::ReadForMatch(team.engine().store(), team.engine().log());
    next = &team.scene().CreateObject("NextMarker");
  }
  Player& Add(const std::string& name, const Vector3& at) {
    Player& p = team.Add(name, at);
    p.switchButton = Texture::Make("switchButton", 64, 64);
    p.switchButtonSel = Texture::Make("switchButtonSel", 64, 64);
    return p;
  }
  Vector3 Marker() { return team.highlight->transform().position(); }
  Vector3 NextMarker() { return next->transform().position(); }
  bool SwitchShown(const Player& p) {
    for (const std::string& name : UserTeamFixture::Names(team.DrawnBy(p.gameObject().name())))
      if (name == "switchButton" || name == "switchButtonSel") return true;
    return false;
  }
  UserTeamFixture team;
  Ref<GameObject> next;
};

void ExpectUnder(const Vector3& marker, const Player& p) {
  // Placed before the player runs on in the frame.
  EXPECT_NEAR(marker.x, p.transform().position().x, 0.1f) << p.gameObject().name();
  EXPECT_NEAR(marker.z, p.transform().position().z, 0.1f) << p.gameObject().name();
}

TEST(PlayerSwitching, NearestKeepsThePlayersOwnRuleAndMarksTheNextNearest) {
  SwitchingTeam s("nearest");
  Player& near = s.Add("near", {2.0f, 0.0f, 0.0f});
  Player& second = s.Add("second", {-4.0f, 0.0f, 0.0f});
  Player& far = s.Add("far", {0.0f, 0.0f, 20.0f});
  s.team.Step(2);
  EXPECT_EQ(near.ControllablePlayer(), &near.transform());
  EXPECT_EQ(far.ControllablePlayer(), &near.transform());
  ExpectUnder(s.Marker(), near);
  ExpectUnder(s.NextMarker(), second);
  EXPECT_EQ(PlayerSwitching::chosen(), &near.transform());
}

TEST(PlayerSwitching, AssistedGivesTheTeamMateBetweenTheComputersBallAndOurGoalAndKeepsHimHalfASecond) {
  SwitchingTeam s("assisted");
  // The ball with a computer player at x = 10; our goal at x = -55.
  GameObject& carrier = s.team.AddOpponent("carrier", {10.0f, 0.0f, 0.0f});
  s.team.ballTransform().SetPosition({10.0f, 0.0f, 0.0f});
  Player& beside = s.Add("beside", {12.0f, 0.0f, 3.0f});  // nearest the ball, on the wrong side
  Player& cover = s.Add("cover", {-6.0f, 0.0f, 1.0f});    // on the line to the goal
  Player& wide = s.Add("wide", {-6.0f, 0.0f, 25.0f});
  s.team.Step(2);
  // A free ball: the nearest, as ever.
  EXPECT_EQ(cover.ControllablePlayer(), &beside.transform());

  s.team.Seconds(0.6f);
  s.team.record().IsGameReady = true;  // a carrier keeps the ball only in live play
  s.team.GiveBall(carrier.transform());
  s.team.Step();
  for (Player* p : {&beside, &cover, &wide}) EXPECT_EQ(p->ControllablePlayer(), &cover.transform());
  ExpectUnder(s.Marker(), cover);
  EXPECT_NE(PlayerSwitching::next(), &cover.transform());

  // A better placed team-mate (on the line, nearer the ball) waits out the half second.
  wide.transform().SetPosition({4.0f, 0.0f, 0.0f});
  s.team.Step();
  EXPECT_EQ(beside.ControllablePlayer(), &cover.transform()) << "no flicker";
  EXPECT_EQ(PlayerSwitching::next(), &wide.transform()) << "the marker shows who comes next";
  ExpectUnder(s.NextMarker(), wide);
  s.team.Seconds(0.55f);
  EXPECT_EQ(beside.ControllablePlayer(), &wide.transform());
}

TEST(PlayerSwitching, ManualChangesOnlyOnWinningTheBallOrTheSwitchButtonWhileDefending) {
  SwitchingTeam s("manual");
  s.team.record().IsGameReady = true;
  GameObject& carrier = s.team.AddOpponent("carrier", {0.0f, 0.0f, 0.0f});
  Player& first = s.Add("first", {3.0f, 0.0f, 0.0f});
  Player& other = s.Add("other", {-8.0f, 0.0f, 10.0f});
  s.team.GiveBall(carrier.transform());
  s.team.Step(2);
  ASSERT_EQ(other.ControllablePlayer(), &first.transform()) << "the half's first choice is the nearest";

  // The ball goes over to the other one's side: control stays where it was.
  first.transform().SetPosition({30.0f, 0.0f, 0.0f});
  s.team.Step();
  EXPECT_EQ(other.ControllablePlayer(), &first.transform());
  ExpectUnder(s.Marker(), first);
  ExpectUnder(s.NextMarker(), other);
  EXPECT_TRUE(s.SwitchShown(first)) << "SWITCH while the computer has the ball";
  EXPECT_FALSE(s.SwitchShown(other));

  // SWITCH, in the pass button's place: control goes to the marked team-mate at once.
  s.team.Tap(first.GetPassButtonRect());
  EXPECT_EQ(first.ControllablePlayer(), &other.transform());
  EXPECT_EQ(PlayerSwitching::next(), &first.transform());

  // Winning the ball hands control to the winner, and the button goes while we have it.
  s.team.GiveBall(first);
  s.team.Step();
  EXPECT_EQ(other.ControllablePlayer(), &first.transform());
  s.team.Step();
  EXPECT_FALSE(s.SwitchShown(first));
  s.team.ball().ownerPlayer = nullptr;
  s.team.Step();
  EXPECT_EQ(other.ControllablePlayer(), &first.transform()) << "a free ball changes nothing";

  // A finger held on the pass button as the ball is lost lifts without switching.
  s.team.GiveBall(first);
  s.team.Step();
  s.team.Press(2, first.GetPassButtonRect());
  s.team.Step();
  s.team.GiveBall(carrier.transform());
  s.team.Step(3);
  ASSERT_TRUE(s.SwitchShown(first));
  s.team.Lift(2);
  s.team.Step();
  EXPECT_EQ(other.ControllablePlayer(), &first.transform()) << "SWITCH needs a finger that lands on it";
}

TEST(PlayerSwitching, NoSwitchButtonUnderTheOtherModes) {
  for (const char* mode : {"nearest", "assisted"}) {
    SCOPED_TRACE(mode);
    SwitchingTeam s(mode);
    s.team.record().IsGameReady = true;
    GameObject& carrier = s.team.AddOpponent("carrier", {0.0f, 0.0f, 0.0f});
    Player& first = s.Add("first", {3.0f, 0.0f, 0.0f});
    s.Add("other", {-8.0f, 0.0f, 10.0f});
    s.team.GiveBall(carrier.transform());
    s.team.Step(2);
    ASSERT_EQ(first.ControllablePlayer(), &first.transform());
    EXPECT_FALSE(s.SwitchShown(first));
  }
}

TEST(PlayerSwitching, PlacementPrefersTheLineFromTheBallToOurGoalNearTheBall) {
  const Vector3 ball{0.0f, 0.0f, 0.0f};
  EXPECT_LT(PlayerSwitching::Placement({-5.0f, 0.0f, 0.0f}, ball),
            PlayerSwitching::Placement({-5.0f, 0.0f, 4.0f}, ball));
  EXPECT_LT(PlayerSwitching::Placement({-5.0f, 0.0f, 0.0f}, ball),
            PlayerSwitching::Placement({-40.0f, 0.0f, 0.0f}, ball));
  EXPECT_LT(PlayerSwitching::Placement({-5.0f, 0.0f, 0.0f}, ball),
            PlayerSwitching::Placement({5.0f, 0.0f, 0.0f}, ball))
      << "behind the ball is no cover";
}

}  // namespace
}  // namespace tl
