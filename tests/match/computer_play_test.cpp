// The difficulty levels: Normal is the game's own numbers, Easy and Hard are weaker and stronger in
// every number, and each number reaches the computer's players and keeper: the tackle's reach, the
// shot's aim and power, the keeper's reaction distance and catch, on the fixtures and on the shipped
// match scene.
#include "match/computer_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ai_team_fixture.h"
#include "content/game_scenes.h"
#include "match/scene_contract.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "setpieces/keeper_fixture.h"

namespace tl {
namespace {

void PlayAt(const char* level, Engine& engine) {
  GameOptions::SetForThisRun("difficulty", level);
  GameOptions::ReadForMatch(engine.store(), engine.log());
}

TEST(ComputerPlay, NormalIsTheGamesOwnNumbersAndEasyAndHardAreWeakerAndStrongerInEach) {
  const ComputerPlay& normal = ComputerPlayFor(Difficulty::Normal);
  EXPECT_EQ(normal.turnInterval, 0.3f);
  EXPECT_EQ(normal.tackleCooldown, 5.0f);
  EXPECT_EQ(normal.pressFactor, 1.0f);
  EXPECT_EQ(normal.restFactor, 1.0f);
  EXPECT_EQ(normal.shadowFactor, 1.0f);
  EXPECT_EQ(normal.tackleRange, 0.5f);
  EXPECT_EQ(normal.shotAimOffset, 0.0f);
  EXPECT_EQ(normal.shotPowerFactor, 1.0f);
  EXPECT_EQ(normal.keeperShotDistance, 5.0f);
  EXPECT_EQ(normal.keeperCatchReach, 2.5f);
  EXPECT_EQ(normal.keeperDiveSpeed, 2.0f);
  EXPECT_EQ(&CurrentComputerPlay(), &normal) << "the default plays the game's numbers";

  // Each number with the way that makes the computer stronger: +1 larger, -1 smaller.
  const struct {
    const char* name;
    float ComputerPlay::*field;
    int stronger;
  } fields[] = {
      {"turnInterval", &ComputerPlay::turnInterval, -1},
      {"tackleCooldown", &ComputerPlay::tackleCooldown, -1},
      {"pressFactor", &ComputerPlay::pressFactor, +1},
      {"restFactor", &ComputerPlay::restFactor, -1},
      {"shadowFactor", &ComputerPlay::shadowFactor, -1},
      {"tackleRange", &ComputerPlay::tackleRange, +1},
      {"shotAimOffset", &ComputerPlay::shotAimOffset, +1},
      {"shotPowerFactor", &ComputerPlay::shotPowerFactor, +1},
      {"keeperShotDistance", &ComputerPlay::keeperShotDistance, +1},
      {"keeperCatchReach", &ComputerPlay::keeperCatchReach, +1},
      {"keeperDiveSpeed", &ComputerPlay::keeperDiveSpeed, +1},
  };
  const ComputerPlay& easy = ComputerPlayFor(Difficulty::Easy);
  const ComputerPlay& hard = ComputerPlayFor(Difficulty::Hard);
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_LE(f.stronger * easy.*f.field, f.stronger * normal.*f.field);
    EXPECT_LE(f.stronger * normal.*f.field, f.stronger * hard.*f.field);
    EXPECT_LT(f.stronger * easy.*f.field, f.stronger * hard.*f.field);
    EXPECT_GE(easy.*f.field, 0.0f);
  }
}

TEST(ComputerPlay, TheTackleReachesAsFarAsTheLevelSays) {
  for (const auto& [level, tackles] : {std::pair{"easy", false}, {"normal", false}, {"hard", true}}) {
    SCOPED_TRACE(level);
    AiTeamFixture team;
    PlayAt(level, team.match.engine());
    GameObject& user = team.AddUser("user", {-10.0f, 0.0f, 0.0f});
    AI_Striker& striker = team.Add<AI_Striker>({-10.0f, 0.0f, 1.3f});
    striker.SetEnabled(false);
    team.Seconds(2.1f);  // past the ball's own 2 s before a tackle is granted
    team.PlaceBall({-10.0f, 0.0f, 0.5f}, &user.transform());
    striker.SetEnabled(true);
    team.Step();  // 0.8 units from the ball, less the frame's run
    EXPECT_EQ(team.ball().ownerPlayer == &striker.transform(), tackles);
    if (tackles) {
      EXPECT_NEAR(striker.GetTimeToPass(), ComputerPlayFor(Difficulty::Hard).tackleCooldown - team.dt(),
                  1e-4f)
          << "the pass waits the level's time after a tackle";
    }
  }
}

// Turns of a chasing striker in `seconds`, with the free ball put square to his facing every frame.
int TurnsOfAChase(const char* level, float seconds) {
  AiTeamFixture team;
  PlayAt(level, team.match.engine());
  AI_Striker& striker = team.Add<AI_Striker>({-20.0f, 0.0f, 0.0f});
  team.Step();
  int turns = 0;
  for (float t = 0.0f; t < seconds; t += team.dt()) {
    const Quaternion before = striker.transform().rotation();
    team.PlaceBall(striker.transform().position() + striker.transform().right() * 5.0f);
    team.Step();
    if (Distance(Vector3(before.x, before.y, before.z),
                 Vector3(striker.transform().rotation().x, striker.transform().rotation().y,
                         striker.transform().rotation().z)) > 1e-4f)
      ++turns;
  }
  return turns;
}

TEST(ComputerPlay, TheLevelSetsHowOftenARunningPlayerTurns) {
  // A turn once the interval is over, in three seconds: every 0.3 s, 0.1 s or 0.45 s and a frame.
  EXPECT_EQ(TurnsOfAChase("normal", 3.0f), 9);
  EXPECT_EQ(TurnsOfAChase("hard", 3.0f), 28);
  EXPECT_EQ(TurnsOfAChase("easy", 3.0f), 6);
}

TEST(ComputerPlay, TheLevelSetsThePressCycleAndHowCloseAHeldBallIsShadowed) {
  for (const Difficulty level : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
    const char* name = level == Difficulty::Easy ? "easy" : level == Difficulty::Hard ? "hard" : "normal";
    SCOPED_TRACE(name);
    const ComputerPlay& play = ComputerPlayFor(level);
    AiTeamFixture team;
    PlayAt(name, team.match.engine());
    GameObject& user = team.AddUser("user", {-10.0f, 0.0f, 0.0f});
    AI_Striker& striker = team.Add<AI_Striker>({-10.0f, 0.0f, -35.0f});
    team.Step();
    team.PlaceBall({-10.0f, 0.0f, 0.0f}, &user.transform());
    team.Step();
    EXPECT_NEAR(striker.GetTargetPosition().x - team.ballAt().x, 10.0f * play.shadowFactor, 1e-3f)
        << "resting, the striker shadows the ball from the side of his goal";
    float rested = 0.0f, pressed = 0.0f;
    while (!striker.GetAttack() && rested < 20.0f) {
      team.Step();
      rested += team.dt();
    }
    while (striker.GetAttack() && pressed < 20.0f) {
      team.Step();
      pressed += team.dt();
    }
    EXPECT_NEAR(rested, 3.0f * play.restFactor, 0.05f);
    EXPECT_NEAR(pressed, 4.0f * play.pressFactor, 0.05f);
  }
}

TEST(ComputerPlay, TheHardComputerShootsHarderInsideAPostAndTheOthersAtTheMiddle) {
  float power[3] = {0, 0, 0};
  int i = 0;
  for (const auto& [level, aimedOff] : {std::pair{"easy", 0.0f}, {"normal", 0.0f}, {"hard", 2.6f}}) {
    SCOPED_TRACE(level);
    AiTeamFixture team;
    PlayAt(level, team.match.engine());
    AI_Striker& striker = team.Add<AI_Striker>({-39.5f, 0.0f, 0.0f});
    team.Step();
    team.PlaceBall({-39.5f, 0.0f, 0.0f}, &striker);
    team.Step();
    ASSERT_TRUE(AiTeamFixture::Playing(striker, "tiro"));
    const Vector3 facing = striker.transform().forward();
    // Aimed at the goal line 15.5 units on, aimedOff units to one side of the goal's middle.
    EXPECT_NEAR(std::abs(facing.z / facing.x) * 15.5f, aimedOff, 0.05f);
    power[i++] = Magnitude(team.NextKick());
  }
  EXPECT_NEAR(power[0] / power[1], 0.7f, 0.01f);
  EXPECT_NEAR(power[2] / power[1], 2.0f, 0.01f);
}

TEST(ComputerPlay, TheComputersKeeperReactsAndCatchesAsFarAsTheLevelSaysAndTheUsersDoesNot) {
  const struct {
    const char* level;
    float diveAt;   // units ahead at which a kicked ball still makes him dive
    float catchAt;  // units at which a shot straight at him is still caught
  } cases[] = {{"easy", 2.9f, 1.1f}, {"normal", 4.9f, 2.4f}, {"hard", 7.9f, 3.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    for (const float beyond : {0.0f, 0.2f}) {
      KeeperFixture f;
      PlayAt(c.level, f.match.engine());
      f.Seconds(2.5f);
      OpponentGolie& keeper = f.ComputerKeeper();
      PlayerGolie& user = f.UserKeeper();
      f.Step();
      EXPECT_EQ(user.GetRules().shotDistance, 10.0f) << "the user's keeper keeps his numbers";
      EXPECT_EQ(user.GetRules().shotCatchReach, 0.79f);
      // A kicked ball ahead of him and to his right: a dive, within his reaction distance.
      f.PutBall({kComputerKeeperHome.x - c.diveAt - beyond, 0.0f, 0.6f}, true);
      KeeperFixture::StopClips(keeper);
      const float zBefore = keeper.transform().position().z;
      f.Step();
      EXPECT_EQ(KeeperFixture::KeeperClip(keeper).find("despeje") != std::string::npos, beyond == 0.0f)
          << KeeperFixture::KeeperClip(keeper);
      if (beyond == 0.0f) {
        EXPECT_NEAR(std::abs(keeper.transform().position().z - zBefore),
                    ComputerPlayFor(GameOptions::current().difficulty).keeperDiveSpeed / 60.0f, 1e-4f)
            << "he dives sideways at the level's speed";
      }
      // A shot straight at him, caught within his reach.
      f.PutBall({kComputerKeeperHome.x - c.catchAt - beyond, 0.3f, 0.0f}, true);
      f.Step();
      EXPECT_EQ(f.ball().ownerPlayer == keeper.LeftHand.get(), beyond == 0.0f);
    }
  }
}

TEST(ComputerPlay, TheShippedMatchScenesKeeperPlaysByTheLevel) {
  for (const auto& [level, reach] : {std::pair{"normal", 2.5f}, {"hard", 3.5f}}) {
    SCOPED_TRACE(level);
    StaticState::ResetAll();
    HeadlessRunner runner(EngineConfig{});
    Engine& engine = runner.engine();
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    GameOptions::SetForThisRun("difficulty", level);
    ASSERT_TRUE(engine.sceneManager().LoadNow("MatchScene"));
    runner.Step(2);
    EXPECT_EQ(GameOptions::current().difficulty,
              std::string(level) == "hard" ? Difficulty::Hard : Difficulty::Normal)
        << "read as the match starts";
    GameObject* keeper = engine.scene().FindWithTag(contract::tags::kComputerKeeper);
    ASSERT_NE(keeper, nullptr);
    const OpponentGolie* guard = keeper->GetComponent<OpponentGolie>();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->GetRules().shotCatchReach, reach);
    EXPECT_EQ(guard->GetRules().frontalCatchReach, reach);
  }
}

}  // namespace
}  // namespace tl
