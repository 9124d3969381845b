// The window's fixed game frames: real time in, whole game frames out, the rest carried over, and a
// stall cut short.
#include "platform/fixed_step.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

// Over a whole row the game frames due are drawnSeconds times drawnFrames times sixty. At 1/7 s,
// seventy draws make ten seconds and so 600 frames, about 8.57 a draw, which comes out as 8 or 9
// each time.
struct PaceCase {
  const char* name;
  double drawnSeconds;  // real seconds of every drawn frame
  int drawnFrames;
  int expectedGameFrames;  // in all
  int fewestPerDraw, mostPerDraw;
};

class FixedStepPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FixedStepPace, EachDrawnFrameRunsTheGameFramesItsRealTimeAsksFor) {
  const PaceCase c = GetParam();
  FixedStep pacer;
  // fewest starts far above a real count, so the first draw replaces it.
  int total = 0, fewest = 1 << 30, most = 0;
  for (int i = 0; i < c.drawnFrames; ++i) {
    const int n = pacer.Advance(c.drawnSeconds);
    total += n;
    fewest = std::min(fewest, n);
    most = std::max(most, n);
    // What stays owed after a draw must be less than a whole game frame; a full one left over
    // would have been run too late.
    ASSERT_GE(pacer.owed(), 0.0);
    ASSERT_LT(pacer.owed(), FixedStep::kFrameSeconds);
  }
  EXPECT_EQ(total, c.expectedGameFrames);
  EXPECT_EQ(fewest, c.fewestPerDraw);
  EXPECT_EQ(most, c.mostPerDraw);
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedStepPace,
                         ::testing::Values(PaceCase{"SixtyADrawnFrameIsOneGameFrame", 1.0 / 60.0, 600, 600, 1,
                                                    1},
                                           PaceCase{"OneHundredFortyFourDrawsTheSameStateAgainInBetween",
                                                    1.0 / 144.0, 144, 60, 0, 1},
                                           PaceCase{"ThirtyRunsTwoAFrame", 1.0 / 30.0, 30, 60, 2, 2},
                                           PaceCase{"SevenRunsEightOrNine", 1.0 / 7.0, 70, 600, 8, 9},
                                           PaceCase{"AClockOfWholeNanosecondsStillCountsEveryFrame",
                                                    16'666'667e-9, 600, 600, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A remainder under one frame is carried over, but a stall clears it too: neither the first 10 ms
// nor the rest of the 2 s is owed once the capped call returns.
TEST(FixedStep, AStallRunsAQuarterOfASecondAndDropsTheRest) {
  FixedStep pacer;
  EXPECT_EQ(pacer.Advance(0.010), 0);
  EXPECT_EQ(pacer.Advance(2.0), FixedStep::kMaxFramesPerDraw);
  EXPECT_DOUBLE_EQ(pacer.owed(), 0.0) << "the stall is not owed to the next frames";
  EXPECT_EQ(pacer.Advance(1.0 / 60.0), 1);
  EXPECT_EQ(pacer.Advance(-1.0), 0) << "a clock that went back runs nothing";
  // The backward step must also have taken nothing from the carry, or a frame would be missing
  // here.
  EXPECT_EQ(pacer.Advance(15.0 / 60.0), 15) << "a quarter of a second is still played in full";
}

}  // namespace
}  // namespace tl
