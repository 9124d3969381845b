// The game's sounds as the engine's synthesiser makes them from the game's recipes: every sound the
// game asks for is there, audible, bounded and of its length; the loops join without a click; and
// each sound keeps the samples it was tuned to.
#include "content/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio_synth.h"

namespace tl {
namespace {

struct LengthCase {
  const char* name;
  float shortest;  // seconds
  float longest;   // seconds
};

TEST(GameSounds, EveryClipOfTheGameIsAudibleBoundedAndOfAPlausibleLength) {
  const LengthCase cases[] = {
      {"kick", 0.1f, 0.25f},        {"click", 0.02f, 0.15f},       {"whistle_short", 0.3f, 0.8f},
      {"whistle_long", 0.8f, 1.6f}, {"whistle_final", 1.0f, 2.0f}, {"crowd", 20.0f, 30.0f},
      {"goal_roar", 1.5f, 4.0f},    {"miss", 0.8f, 2.5f},          {"menu_music", 6.0f, 10.0f},
  };
  EXPECT_EQ(GameSoundNames().size(), std::size(cases));
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(AudioSynth::Knows(c.name));
    const auto clip = AudioSynth::Make(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GE(clip->length(), c.shortest);
    EXPECT_LE(clip->length(), c.longest);
    float peak = 0.0f;
    bool finite = true;
    for (float s : clip->samples()) {
      finite = finite && std::isfinite(s);
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_TRUE(finite);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
  }
  EXPECT_EQ(AudioSynth::Make("vuvuzela"), nullptr);
}

TEST(GameSounds, ClipsAreTheSameOnEveryRun) {
  for (const std::string& name : GameSoundNames()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AudioSynth::Make(name)->samples(), AudioSynth::Make(name)->samples());
  }
}

float Loudness(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(GameSounds, LoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
  for (const char* name : {"crowd", "menu_music"}) {
    SCOPED_TRACE(name);
    const auto clip = AudioSynth::Make(name);
    const std::vector<float>& s = clip->samples();
    ASSERT_GT(s.size(), 2u);
    // The seam may step no further than the clip steps anywhere within itself.
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
  }
  // The crowd is a steady bed under the match: as loud just before the seam as just after it.
  const auto crowd = AudioSynth::Make("crowd");
  const size_t window = AudioSynth::kSampleRate / 10;
  const float start = Loudness(crowd->samples(), 0, window);
  const float end = Loudness(crowd->samples(), crowd->samples().size() - window, window);
  EXPECT_NEAR(end / start, 1.0f, 0.2f);
}

// Each sound at its place in the mix, measured as sox's stats would (RMS and peak in dB full scale
// over the clip): the crowd a bed well under everything that happens in play, a kick cutting through
// it, the roar at a goal above all, a whistle clear of the crowd but well under the roar and the
// kick's peak; every clip at its level, none with a peak near full scale.
struct Levels {
  double rmsDb;
  double peakDb;
};

Levels Measure(const std::vector<float>& s) {
  double sum = 0.0;
  float peak = 0.0f;
  for (float v : s) {
    sum += static_cast<double>(v) * v;
    peak = std::max(peak, std::fabs(v));
  }
  return {10.0 * std::log10(sum / static_cast<double>(s.size())), 20.0 * std::log10(peak)};
}

TEST(GameSounds, EachSoundIsMadeAtItsOwnLevelInTheMix) {
  const struct {
    const char* name;
    double rmsDb;
  } cases[] = {{"crowd", -32.0},         {"kick", -21.0},         {"goal_roar", -16.5},
               {"whistle_short", -24.0}, {"whistle_long", -24.0}, {"whistle_final", -24.0},
               {"miss", -22.0},          {"click", -20.0},        {"menu_music", -18.0}};
  EXPECT_EQ(GameSoundNames().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Levels l = Measure(AudioSynth::Make(c.name)->samples());
    EXPECT_NEAR(l.rmsDb, c.rmsDb, 0.1) << "its peak held it down at " << l.peakDb << " dB";
    EXPECT_LT(l.peakDb, -1.0);
  }
  const Levels crowd = Measure(AudioSynth::Make("crowd")->samples());
  const Levels kick = Measure(AudioSynth::Make("kick")->samples());
  const Levels roar = Measure(AudioSynth::Make("goal_roar")->samples());
  const Levels whistle = Measure(AudioSynth::Make("whistle_long")->samples());
  EXPECT_GE(kick.rmsDb - crowd.rmsDb, 10.0) << "the crowd masks the kicks";
  EXPECT_GT(kick.peakDb, crowd.peakDb + 10.0);
  EXPECT_GT(roar.rmsDb, kick.rmsDb) << "the roar swells above the play";
  EXPECT_GT(roar.peakDb, crowd.peakDb);
  EXPECT_GE(whistle.rmsDb - crowd.rmsDb, 6.0) << "a whistle is heard over the crowd";
  EXPECT_LT(whistle.peakDb, kick.peakDb) << "a whistle is not shrill";
  EXPECT_LT(whistle.rmsDb, roar.rmsDb);
}

// The samples of each sound, to the bit: a recipe moved, tidied or made faster must sound the same.
// A sound changed on purpose (and listened to) gets its new line from the failure's message.
uint64_t Fingerprint(const std::vector<float>& samples) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the samples' bytes
  for (float sample : samples) {
    uint32_t bits = 0;
    std::memcpy(&bits, &sample, sizeof bits);
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (bits >> (8 * byte)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

TEST(GameSounds, EverySoundKeepsTheSamplesItWasTunedTo) {
  const struct {
    const char* name;
    size_t samples;
    uint64_t fingerprint;
  } cases[] = {
      {"click", 2205, 0x202299d63b3b3b43ull},          {"crowd", 1058400, 0x93104f23f8c9844cull},
      {"goal_roar", 132300, 0xba2a9cd775ae4429ull},    {"kick", 6615, 0xb660b3e93a90a9c5ull},
      {"menu_music", 352800, 0x230e7cd83107ab4bull},   {"miss", 66150, 0x1f3d9ac3f06c6d13ull},
      {"whistle_final", 66150, 0x4147f2963d974a98ull}, {"whistle_long", 52920, 0xf65af8f1536b3300ull},
      {"whistle_short", 19845, 0xaaf0429aace322f8ull},
  };
  EXPECT_EQ(GameSoundNames().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = AudioSynth::Make(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples().size(), c.samples);
    const uint64_t fingerprint = Fingerprint(clip->samples());
    EXPECT_EQ(fingerprint, c.fingerprint) << std::hex << "now 0x" << fingerprint;
  }
}

}  // namespace
}  // namespace tl
