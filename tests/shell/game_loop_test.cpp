// The window's game loop at the frame rates a player's machine may draw: the game steps in the same
// fixed frames whatever the display does, so the virtual user plays the same match at 7 drawn frames
// a second (software GL) as at 30 and 144, and the game keeps up with real time.
#include "shell/game_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "platform/headless_runner.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/headless_game.h"

namespace tl {
namespace {

struct Played {
  std::vector<std::string> events;
  int64_t gameFrames = 0;
  double realSeconds = 0.0;
};

// The first `realSeconds` of a quick match from the splash, drawn at `drawnPerSecond`.
Played PlayAt(double drawnPerSecond, double realSeconds) {
  StaticState::ResetAll();
  Played played;
  {
    HeadlessGame runner(7);
    Engine& engine = runner.engine();
    VirtualUser user(engine, AutoplayMode::Quick, 7);
    GameLoop loop(engine, &user);
    const double drawn = 1.0 / drawnPerSecond;
    const int draws = static_cast<int>(std::lround(realSeconds * drawnPerSecond));
    for (int i = 0; i < draws; ++i) loop.Step(drawn);
    played.events = user.events();
    played.gameFrames = loop.framesRun();
    played.realSeconds = draws * drawn;
  }
  StaticState::ResetAll();
  return played;
}

TEST(GameLoop, TheSameMatchIsPlayedAtSevenThirtyAndOneHundredFortyFourDrawnFramesASecond) {
  constexpr double kSeconds = 70.0;  // into the first half, past its first goals and restarts
  const Played at30 = PlayAt(30.0, kSeconds);
  ASSERT_GE(at30.events.size(), 3u) << "the match should be under way";
  for (const std::string& line : at30.events) std::printf("  %s\n", line.c_str());
  for (const double rate : {7.0, 144.0}) {
    SCOPED_TRACE(rate);
    const Played other = PlayAt(rate, kSeconds);
    // The same game frames ran, give or take the part of a frame not yet due.
    EXPECT_NEAR(static_cast<double>(other.gameFrames), at30.gameFrames, 1.0);
    EXPECT_EQ(other.events, at30.events);
  }
  EXPECT_NEAR(static_cast<double>(at30.gameFrames), at30.realSeconds * 60.0, 1.0)
      << "the game keeps up with real time";
}

}  // namespace
}  // namespace tl
