// The master's limiter and the mixing backend: quiet sound passes untouched, a loud one is held at
// the ceiling and the gain comes back once it is over; the backend mixes in step with the game's
// real time and writes what it heard as a WAV file.
#include "platform/audio_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace tl {
namespace {

std::vector<float> SineBurst(float quiet, float loud, int rate) {
  // Half a second quiet, a tenth of a second loud, a second quiet again, all at 441 Hz.
  std::vector<float> s;
  for (int i = 0; i < rate * 16 / 10; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float amplitude = t >= 0.5f && t < 0.6f ? loud : quiet;
    s.push_back(amplitude * std::sin(6.2831853f * 441.0f * t));
  }
  return s;
}

float PeakOver(const std::vector<float>& s, float from, float to, int rate) {
  float peak = 0.0f;
  for (auto i = static_cast<size_t>(from * static_cast<float>(rate));
       i < static_cast<size_t>(to * static_cast<float>(rate)); ++i)
    peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

TEST(Limiter, PassesQuietSoundUntouchedHoldsALoudOneAtTheCeilingAndRecovers) {
  constexpr int kRate = 48000;
  const struct { float loud; } cases[] = {{0.5f}, {1.2f}, {3.0f}, {20.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loud);
    const std::vector<float> in = SineBurst(0.5f, c.loud, kRate);
    std::vector<float> out = in;
    Limiter limiter(kRate);
    // In uneven blocks, as the device asks for them: the gain carries over from one to the next.
    for (size_t from = 0; from < out.size(); from += 333)
      limiter.Process(out.data() + from, static_cast<int>(std::min<size_t>(333, out.size() - from)));
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + kRate / 2),
              std::vector<float>(in.begin(), in.begin() + kRate / 2))
        << "under the ceiling nothing is touched";
    EXPECT_LE(PeakOver(out, 0.0f, 1.6f, kRate), Limiter::ceiling() * (1.0f + 1e-6f));
    if (c.loud > Limiter::ceiling()) {
      EXPECT_GT(PeakOver(out, 0.52f, 0.6f, kRate), 0.98f * Limiter::ceiling()) << "held at it, not below";
      EXPECT_LT(PeakOver(out, 0.6f, 0.61f, kRate), 0.5f * 0.98f) << "the gain holds a moment after";
    }
    EXPECT_NEAR(PeakOver(out, 1.4f, 1.6f, kRate), 0.5f, 0.005f) << "and comes back once it is over";
  }
  EXPECT_NEAR(20.0f * std::log10(Limiter::ceiling()), Limiter::kCeilingDb, 1e-4f);
}

// Once a loud stretch is over the gain holds for a moment before it recovers, so that it does not
// ride up and down within each wave of a low thump.
TEST(Limiter, HoldsItsGainForAMomentAfterTheLoudStretchThenRecovers) {
  constexpr int kRate = 44100;
  Limiter limiter(kRate);
  std::vector<float> loud(kRate / 10, 2.0f), quiet(kRate / 100, 0.1f);  // 100 ms, then 10 ms
  limiter.Process(loud.data(), static_cast<int>(loud.size()));
  const float held = limiter.gain();
  EXPECT_NEAR(held, Limiter::ceiling() / 2.0f, 1e-6f);
  limiter.Process(quiet.data(), static_cast<int>(quiet.size()));
  EXPECT_EQ(limiter.gain(), held) << "still held 10 ms on";
  for (int k = 0; k < 3; ++k) limiter.Process(quiet.data(), static_cast<int>(quiet.size()));
  EXPECT_GT(limiter.gain(), held * 1.05f) << "recovering 40 ms on";
  EXPECT_LT(limiter.gain(), 1.0f) << "smoothly, not at once";
}

AudioEvent Event(AudioEventKind kind, VoiceId voice, AudioClipPtr clip, float time, float listener = 1.0f) {
  AudioEvent e;
  e.listenerVolume = listener;
  e.kind = kind;
  e.voice = voice;
  e.clipName = clip ? clip->name() : "";
  e.clip = std::move(clip);
  e.time = time;
  return e;
}

TEST(MixingAudioBackend, MixesInStepWithTheGamesTimeAndWritesWhatItHeard) {
  const auto tone = std::make_shared<AudioClip>("tone", 100, std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f});
  MixingAudioBackend backend(100);  // a hundred samples a second: a sample is 10 ms
  backend.RenderUntil(1.0f);
  EXPECT_TRUE(backend.samples().empty()) << "the recording starts with the first sound";
  backend.Started(Event(AudioEventKind::Started, 1, tone, 2.0f));
  backend.RenderUntil(2.02f);
  AudioEvent louder = Event(AudioEventKind::VolumeChanged, 0, nullptr, 2.02f);
  louder.listenerVolume = 0.5f;
  backend.VolumeChanged(louder);
  backend.Started(Event(AudioEventKind::Started, 2, tone, 2.03f, 0.5f));
  backend.Stopped(Event(AudioEventKind::Stopped, 1, tone, 2.04f, 0.5f));
  backend.RenderUntil(2.1f);
  const std::vector<float> expected = {0.5f, 0.5f, 0.25f, 0.5f, 0.25f, 0.25f, 0.25f, 0.0f, 0.0f, 0.0f};
  ASSERT_EQ(backend.samples().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(backend.samples()[i], expected[i]) << i;
  ASSERT_EQ(backend.cues().size(), 2u);
  EXPECT_EQ(backend.cues()[1].clipName, "tone");
  EXPECT_EQ(backend.cues()[1].sample, 3u);

  const std::string path = (std::filesystem::temp_directory_path() / "touchline_mix_test.wav").string();
  ASSERT_TRUE(backend.WriteWav(path));
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * expected.size());
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[46] = {};
  ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
  std::fclose(f);
  std::filesystem::remove(path);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 4), "RIFF");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 8, 8), "WAVEfmt ");
  EXPECT_EQ(head[24] | (head[25] << 8), 100) << "its rate";
  EXPECT_EQ(static_cast<int16_t>(head[44] | (head[45] << 8)), 16384) << "half of full scale";

  backend.ClearRecording();
  EXPECT_TRUE(backend.samples().empty());
  backend.Started(Event(AudioEventKind::Started, 3, tone, 2.2f, 0.5f));
  backend.RenderUntil(2.22f);
  EXPECT_EQ(backend.samples().size(), 12u) << "the time runs on from where the recording was cleared";
  EXPECT_EQ(backend.cues().at(0).sample, 10u);
}

}  // namespace
}  // namespace tl
