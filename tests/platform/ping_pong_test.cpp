// Repeat and PingPong over a table of times, including negative times and empty lengths.
#include "platform/ping_pong.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

struct WaveCase {
  float t;
  float length;
  float repeat;
  float pingPong;
};

TEST(PingPong, RisesToTheLengthAndFallsBackRepeatedly) {
  const WaveCase cases[] = {
      {0.0f, 0.5f, 0.0f, 0.0f},  {0.2f, 0.5f, 0.2f, 0.2f},  {0.5f, 0.5f, 0.0f, 0.5f},
      {0.7f, 0.5f, 0.2f, 0.3f},  {1.0f, 0.5f, 0.0f, 0.0f},  {1.1f, 0.5f, 0.1f, 0.1f},
      {2.6f, 0.25f, 0.1f, 0.1f}, {-0.2f, 0.5f, 0.3f, 0.2f}, {3.0f, 0.0f, 0.0f, 0.0f},
      {3.0f, -1.0f, 0.0f, 0.0f},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " length " << c.length);
    EXPECT_NEAR(Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(PingPong(c.t, c.length), c.pingPong, 1e-5f);
  }
}

}  // namespace
}  // namespace tl
