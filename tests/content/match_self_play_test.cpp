// The match scene left to play by itself: nobody touches the user's team (only the kick-off button
// is pressed when it is the user's turn), and a quick half runs to the whistle with attacks, shots,
// saves or goals and restarts, without ever standing still.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/game_art.h"
#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/player_position.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/static_state.h"

namespace tl {
namespace {

struct HalfReport {
  int frames = 0;
  int shots = 0;            // the ball marked kicked
  int computerCarries = 0;  // the computer's outfield players won the ball
  int keeperHolds = 0;      // a keeper took the ball into his hands
  int restarts = 0;         // throw-ins and corners awarded, and play made live again after a stoppage
  int kickOffTaps = 0;
  int longestStill = 0;  // frames of live play in which the ball did not move
  int goals = 0;
  bool whistled = false;
  // What the engine complained of: a clip a figure does not hold, a routine on a hidden object...
  std::vector<std::string> complaints;
};

bool IsComputer(const std::string& tag) {
  return tag == "AIStriker" || tag == "AIMidfiielder" || tag == "AIDefender";
}

HalfReport PlayQuickHalf(bool userKicksOff) {
  StaticState::ResetAll();
  HalfReport report;
  HeadlessRunner runner;
  Engine& engine = runner.engine();
  RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
  GameManager& match = GameManager::SharedObject();
  match.isQuickMatch = true;
  PlayerPosition::PlayerTurn = userKicksOff;
  engine.sceneManager().LoadNow("MatchScene");
  Scene& scene = engine.scene();
  BallScript* ball = scene.FindWithTag("TheSoccerBall")->GetComponent<BallScript>();

  bool wasKicked = false, computerHad = false, keeperHad = false, restartPending = false;
  bool wasLive = false;
  int liveStarts = 0;
  Vector3 lastBall = ball->transform().position();
  int still = 0;
  for (int frame = 0; frame < 20000 && !report.whistled; ++frame) {
    runner.Step();
    report.frames = frame + 1;
    // The kick-off button: the only thing pressed in this match.
    for (const GuiCommand& c : engine.gui().displayList())
      if (c.kind == GuiCommandKind::Button && c.texture == GameArt::Get().kickOff.normal && frame % 30 == 0) {
        const Vector2 at = engine.screen().GuiToScreen(c.rect.center());
        engine.input().TouchDown(9, at);
        engine.input().TouchUp(9, at);
        ++report.kickOffTaps;
      }
    if (ball->isKicked && !wasKicked) ++report.shots;
    wasKicked = ball->isKicked;
    Transform* owner = ball->ownerPlayer.get();
    const bool computerHas = owner != nullptr && IsComputer(owner->gameObject().tag());
    if (computerHas && !computerHad) ++report.computerCarries;
    computerHad = computerHas;
    const bool keeperHas = owner != nullptr && owner->gameObject().CompareTag("Hand") &&
                           owner->parent() != nullptr &&
                           owner->parent()->gameObject().name().find("Goalkeeper") != std::string::npos;
    if (keeperHas && !keeperHad) ++report.keeperHolds;
    keeperHad = keeperHas;
    const bool restart = SetPiecePending(match);
    if (restart && !restartPending) ++report.restarts;
    restartPending = restart;
    // Every time play goes live after the first kick-off: a goal kick, a kick-off after a goal.
    if (match.IsGameReady && !wasLive && ++liveStarts > 1) ++report.restarts;
    wasLive = match.IsGameReady;
    const Vector3 at = ball->transform().position();
    if (match.IsGameReady && Distance(at, lastBall) < 1e-4f) {
      ++still;
      report.longestStill = std::max(report.longestStill, still);
    } else {
      still = 0;
    }
    lastBall = at;
    report.whistled = match.GameTime >= 2701;
    report.goals = match.playerTeamGoals + match.opponentTeamGoals;
  }
  for (const LogLine& line : engine.log().lines())
    if (line.level != LogLevel::Info) report.complaints.push_back(line.text);
  std::printf(
      "half of %d frames: %d shots, %d times the computer won the ball, %d keeper holds, %d restarts, "
      "%d goals, %d kick-off taps, longest still ball %d frames\n",
      report.frames, report.shots, report.computerCarries, report.keeperHolds, report.restarts, report.goals,
      report.kickOffTaps, report.longestStill);
  StaticState::ResetAll();
  return report;
}

TEST(MatchSelfPlay, AQuickHalfRunsToTheWhistleWithAttacksShotsSavesAndRestarts) {
  const HalfReport half = PlayQuickHalf(false);
  EXPECT_TRUE(half.whistled) << "the half stalled after " << half.frames << " frames";
  EXPECT_GE(half.computerCarries, 2) << "the computer's team never won the ball";
  EXPECT_GE(half.shots, 1) << "nobody shot";
  EXPECT_GE(half.keeperHolds + half.goals, 1) << "no save and no goal";
  EXPECT_GE(half.restarts, 1);
  // The ball may lie still in a keeper's hands or on a set-piece spot for a few seconds, not longer.
  EXPECT_LT(half.longestStill, 60 * 12);
  // Every clip the figures were asked to play was theirs.
  EXPECT_TRUE(half.complaints.empty()) << half.complaints.front();
}

TEST(MatchSelfPlay, AHalfThatTheUserKicksOffStartsWithTheKickOffButtonAndRunsToTheWhistle) {
  const HalfReport half = PlayQuickHalf(true);
  EXPECT_GE(half.kickOffTaps, 1);
  EXPECT_TRUE(half.whistled) << "the half stalled after " << half.frames << " frames";
  EXPECT_GE(half.shots, 1) << "nobody shot";
  EXPECT_TRUE(half.complaints.empty()) << half.complaints.front();
}

}  // namespace
}  // namespace tl
