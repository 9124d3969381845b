/*
 * Checks how long the shared match record lives: it is created on first use, stays the same object
 * over a reload of the match scene, and is new after a restart of the app. The tests write fields
 * through one reference and read them back after each of these events.
 */
#include "match/game_manager.h"

#include <gtest/gtest.h>

#include "platform/static_state.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

TEST(GameManager, FirstRecordOfARunHasItsFirstUseValuesAndEveryLaterCallGetsTheSameRecord) {
  // The record may be left from an earlier test, so it is dropped first and the next call creates
  // it anew.
  StaticState::ResetAll();
  GameManager& first = GameManager::SharedObject();
  EXPECT_TRUE(first.IsGameReady);
  EXPECT_TRUE(first.isTimeActive);
  EXPECT_TRUE(first.IsFirstHalf);
  EXPECT_EQ(first.playerTeamGoals, 0);
  EXPECT_EQ(first.opponentTeamGoals, 0);
  EXPECT_EQ(first.playerTeamName, "PlayerTeam");
  EXPECT_EQ(first.playerTeamShortName, "PTM");
  EXPECT_EQ(first.opponentTeamName, "OpponentTeam");
  EXPECT_EQ(first.opponentTeamShortName, "OTM");
  EXPECT_FALSE(first.OpponentMadeFoul || first.PlayerMadeFoul || first.PlayerGotCornerKick ||
               first.OpponentGotCornerKick || first.isQuickMatch || first.ShowHalfTimeDialog);
  EXPECT_EQ(first.GameTime, 0);
  EXPECT_EQ(first.CurrentMatch, 0);
  EXPECT_EQ(first.cloth, nullptr);

  first.playerTeamName = "Brazil";
  first.PlayerGotCornerKick = true;
  first.PlayerMissedGoal = true;
  EXPECT_EQ(&GameManager::SharedObject(), &first);
  EXPECT_EQ(GameManager::SharedObject().playerTeamName, "Brazil");
  // Drops the changed record, so that "Brazil" and the flags don't reach a later test.
  StaticState::ResetAll();
}

TEST(GameManager, FieldsTheMatchSceneDoesNotResetCarryOverIntoTheNextMatchScene) {
  MatchFixture fixture;
  // The address is kept to show that the reload reuses the record and doesn't copy its values into
  // a new one.
  GameManager* before = &fixture.match();
  fixture.match().isTimeActive = false;
  fixture.match().OpponentMissedGoal = true;
  fixture.match().foulPosition = Vector3(55.0f, 0.0f, 37.3f);
  fixture.ReloadMatch();
  EXPECT_EQ(&fixture.match(), before);
  EXPECT_FALSE(fixture.match().isTimeActive);
  EXPECT_TRUE(fixture.match().OpponentMissedGoal);
  EXPECT_EQ(fixture.match().foulPosition, Vector3(55.0f, 0.0f, 37.3f));
}

TEST(GameManager, AFreshRunOfTheAppStartsANewRecord) {
  MatchFixture fixture;
  fixture.match().PlayerMissedGoal = true;
  fixture.match().playerTeamName = "Spain";
  fixture.RestartApp(false);
  EXPECT_FALSE(fixture.match().PlayerMissedGoal);
  EXPECT_EQ(fixture.match().playerTeamName, "PlayerTeam");
}

}  // namespace
}  // namespace tl
