// Whole quick matches (quick halves) played by the virtual user with goal replays on and off: the
// expert sits every replay through, the casual player taps each away after a look, and either way
// the match writes the same lines as it does with replays off, for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/game_options.h"
#include "match/match_recorder.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/headless_game.h"

namespace tl {
namespace {

constexpr int kReplayMatchFrames = 60 * 60 * 6;

struct ReplayRun {
  bool finished = false;
  std::vector<std::string> lines;
  int heldFrames = 0;  // frames a replay held the match
  int replays = 0;     // replays begun
  int goals = 0;
};

ReplayRun Play(bool replay, VirtualPlayer player, uint32_t seed) {
  StaticState::ResetAll();
  ReplayRun run;
  HeadlessGame runner(seed);
  Engine& engine = runner.engine();
  if (replay) GameOptions::SetForThisRun("replay", "on");
  VirtualUser user(engine, AutoplayMode::Quick, seed, player);
  bool wasHeld = false;
  for (int frame = 0; frame < kReplayMatchFrames && !user.finished(); ++frame) {
    user.BeforeFrame();
    runner.Step();
    if (engine.held()) ++run.heldFrames;
    if (engine.held() && !wasHeld) ++run.replays;
    wasHeld = engine.held();
  }
  run.finished = user.finished();
  run.lines = user.events();
  run.goals = user.goalsFor() + user.goalsAgainst();
  StaticState::ResetAll();
  return run;
}

TEST(ReplayPlay, AMatchWithReplaysEndsWithTheSameLinesAsWithoutThem) {
  struct Case {
    const char* name;
    VirtualPlayer player;
    uint32_t seed;
  };
  for (const Case& c : {Case{"the expert sits them through", VirtualPlayer::Expert, 7},
                        Case{"the casual player taps them away", VirtualPlayer::Casual, 11}}) {
    SCOPED_TRACE(c.name);
    const ReplayRun off = Play(false, c.player, c.seed);
    const ReplayRun on = Play(true, c.player, c.seed);
    ASSERT_TRUE(off.finished);
    ASSERT_TRUE(on.finished);
    ASSERT_GT(on.goals, 0) << "a seed with a goal in it";
    EXPECT_EQ(off.heldFrames, 0);
    EXPECT_EQ(on.replays, on.goals) << "every goal is shown again";
    EXPECT_EQ(on.lines, off.lines);
    // Sat through, a replay lasts its footage slowed at the shot; tapped away, a look and a tap.
    const int perReplay = on.heldFrames / on.replays;
    if (c.player == VirtualPlayer::Expert)
      EXPECT_GT(perReplay, static_cast<int>(MatchRecorder::kReplayBefore * 60));
    else
      EXPECT_LE(perReplay, 95);
  }
}

}  // namespace
}  // namespace tl
