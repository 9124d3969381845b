// The game's sounds from code. Each clip is a few oscillators and filtered noise under an envelope,
// seeded noise so every run hears the same, peak-limited to stay inside [-1, 1]. The two loops
// (crowd, menu music) join their end to their start so they repeat without a click.
#include "platform/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace tl {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(AudioSynth::kSampleRate);  // samples per second
constexpr float kPeak = 0.9f;  // loudest sample after limiting; headroom for the mixer

constexpr float kKickSeconds = 0.15f;
constexpr float kClickSeconds = 0.05f;
constexpr float kWhistleShortSeconds = 0.45f;
constexpr float kWhistleLongSeconds = 1.2f;
constexpr float kWhistleFinalSeconds = 1.5f;  // two short blasts and a long one
constexpr float kCrowdSeconds = 4.0f;
constexpr float kGoalRoarSeconds = 3.0f;
constexpr float kMissSeconds = 1.5f;
constexpr float kMusicSeconds = 8.0f;      // four bars of 4/4 at 120 beats per minute
constexpr float kLoopSeamSeconds = 0.25f;  // crossfade that joins a loop's end to its start

constexpr float kWhistlePitch = 2900.0f;  // Hz, a referee's pea whistle
constexpr float kWhistleTrill = 28.0f;    // Hz, the pea rattling
constexpr float kBeatSeconds = 0.5f;      // 120 beats per minute

// A small seeded generator: the same noise on every run and every platform.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {  // uniform in [-1, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass filter; `cutoff` in Hz.
class LowPass {
 public:
  explicit LowPass(float cutoff) { SetCutoff(cutoff); }
  void SetCutoff(float cutoff) { k_ = 1.0f - std::exp(-kTwoPi * cutoff / kRate); }
  float operator()(float x) {
    y_ += k_ * (x - y_);
    return y_;
  }

 private:
  float k_ = 0.0f;
  float y_ = 0.0f;
};

size_t Count(float seconds) {
  return static_cast<size_t>(seconds * kRate + 0.5f);
}

// Attack and release ramps (seconds) at the ends of a span of `length` seconds.
float Envelope(float t, float length, float attack, float release) {
  if (t < 0.0f || t > length) return 0.0f;
  float e = 1.0f;
  if (attack > 0.0f && t < attack) e = t / attack;
  if (release > 0.0f && t > length - release) e = std::min(e, (length - t) / release);
  return e;
}

// Scales the buffer so that its loudest sample is kPeak (silence stays silent).
std::vector<float> Limit(std::vector<float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f)
    for (float& s : samples) s *= kPeak / peak;
  return samples;
}

// Makes `seconds` of loop from a generator run for longer: the extra tail is faded over the start.
std::vector<float> Loop(float seconds, const std::function<float(float)>& sample) {
  const size_t n = Count(seconds);
  const size_t seam = Count(kLoopSeamSeconds);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = sample(static_cast<float>(i) / kRate);
  for (size_t i = 0; i < seam; ++i) {
    const float fade = static_cast<float>(i) / static_cast<float>(seam);
    const float tail = sample(static_cast<float>(n + i) / kRate);
    out[i] = out[i] * fade + tail * (1.0f - fade);
  }
  return out;
}

std::vector<float> Kick() {
  // A thump falling from 150 Hz to 50 Hz, with a short scuff of noise for the boot on the ball.
  std::vector<float> out(Count(kKickSeconds));
  Noise noise(11);
  LowPass scuff(3000.0f);
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTwoPi * (50.0f + 100.0f * std::exp(-t * 30.0f)) / kRate;
    const float body = std::sin(phase) * std::exp(-t * 25.0f);
    const float hit = scuff(noise.Next()) * std::exp(-t * 120.0f);
    out[i] = (body + 0.8f * hit) * Envelope(t, kKickSeconds, 0.002f, 0.02f);
  }
  return Limit(std::move(out));
}

std::vector<float> Click() {
  std::vector<float> out(Count(kClickSeconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] =
        std::sin(kTwoPi * 1800.0f * t) * std::exp(-t * 90.0f) * Envelope(t, kClickSeconds, 0.001f, 0.005f);
  }
  return Limit(std::move(out));
}

// Blasts given as (start, length) in seconds within a clip of `seconds`.
std::vector<float> Whistle(float seconds, const std::vector<std::pair<float, float>>& blasts, uint32_t seed) {
  std::vector<float> out(Count(seconds));
  Noise noise(seed);
  LowPass breath(6000.0f);
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float gate = 0.0f;
    for (const auto& [start, length] : blasts)
      gate = std::max(gate, Envelope(t - start, length, 0.02f, 0.05f));
    phase += kTwoPi * kWhistlePitch * (1.0f + 0.03f * std::sin(kTwoPi * kWhistleTrill * t)) / kRate;
    const float tone = std::sin(phase) + 0.2f * std::sin(2.0f * phase);
    out[i] = gate * (tone + 0.15f * breath(noise.Next()));
  }
  return Limit(std::move(out));
}

// A stand of voices: low-passed noise whose loudness swells slowly, periods that divide the loop.
float CrowdMurmur(float t, Noise& noise, LowPass& low, LowPass& band) {
  const float swell = 0.7f + 0.2f * std::sin(kTwoPi * t / 4.0f) + 0.1f * std::sin(kTwoPi * t / 1.0f);
  const float n = noise.Next();
  return swell * (low(n) * 2.0f + 0.5f * (band(n) - low(n)));
}

std::vector<float> Crowd() {
  Noise noise(23);
  LowPass low(500.0f);
  LowPass band(1800.0f);
  // The generator is called in time order once through, then for the tail of the seam.
  return Limit(Loop(kCrowdSeconds, [&](float t) { return CrowdMurmur(t, noise, low, band); }));
}

std::vector<float> GoalRoar() {
  // The crowd surging up in half a second, held, then dying away; brighter as it swells.
  std::vector<float> out(Count(kGoalRoarSeconds));
  Noise noise(31);
  LowPass low(700.0f);
  LowPass bright(2500.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float surge = std::min(t / 0.5f, 1.0f) * std::exp(-std::max(t - 1.2f, 0.0f) * 1.5f);
    const float n = noise.Next();
    out[i] =
        surge * (low(n) * 1.5f + surge * (bright(n) - low(n))) * Envelope(t, kGoalRoarSeconds, 0.0f, 0.3f);
  }
  return Limit(std::move(out));
}

std::vector<float> Miss() {
  // "Ooh": a falling groan of the stand, voices low-passed ever darker.
  std::vector<float> out(Count(kMissSeconds));
  Noise noise(47);
  LowPass low(900.0f);
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    low.SetCutoff(900.0f - 500.0f * t / kMissSeconds);
    phase += kTwoPi * (240.0f - 60.0f * t / kMissSeconds) / kRate;
    const float voice = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
    out[i] = (low(noise.Next()) * 2.0f + 0.15f * voice) * Envelope(t, kMissSeconds, 0.15f, 0.6f);
  }
  return Limit(std::move(out));
}

float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

std::vector<float> MenuMusic() {
  // C, G, A minor, F, one bar each: a bass on every beat, an arpeggio in eighths, a drum on 1 and 3.
  static constexpr int kRoots[4] = {-21, -14, -24, -16};  // C3, G3, A2, F3 from A4
  static constexpr int kChords[4][3] = {{3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}};
  // The notes' pitches, worked out once rather than for every sample.
  float bassNotes[4];
  float leadNotes[4][3];
  for (int bar = 0; bar < 4; ++bar) {
    bassNotes[bar] = Note(kRoots[bar]);
    for (int k = 0; k < 3; ++k) leadNotes[bar][k] = Note(kChords[bar][k] + 12);
  }
  std::vector<float> out(Count(kMusicSeconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const int beat = static_cast<int>(t / kBeatSeconds);
    const int bar = (beat / 4) % 4;
    const float inBeat = t - static_cast<float>(beat) * kBeatSeconds;
    const float eighth = kBeatSeconds / 2.0f;
    const int step = static_cast<int>(t / eighth);
    const float inEighth = t - static_cast<float>(step) * eighth;

    const float bassHz = bassNotes[bar];
    const float bass = std::sin(kTwoPi * bassHz * inBeat) * std::exp(-inBeat * 4.0f) *
                       Envelope(inBeat, kBeatSeconds, 0.005f, 0.02f);
    const float leadHz = leadNotes[bar][step % 3];
    // A soft square: odd harmonics to the fifth.
    const float x = kTwoPi * leadHz * inEighth;
    const float lead = (std::sin(x) + std::sin(3.0f * x) / 3.0f + std::sin(5.0f * x) / 5.0f) *
                       std::exp(-inEighth * 6.0f) * Envelope(inEighth, eighth, 0.005f, 0.02f);
    float drum = 0.0f;
    if (beat % 2 == 0) {
      const float f = 45.0f + 80.0f * std::exp(-inBeat * 40.0f);
      drum = std::sin(kTwoPi * f * inBeat) * std::exp(-inBeat * 18.0f) *
             Envelope(inBeat, kBeatSeconds, 0.001f, 0.02f);
    }
    // Every note ends inside its beat, so the last bar runs straight back into the first.
    out[i] = 0.5f * bass + 0.3f * lead + 0.6f * drum;
  }
  return Limit(std::move(out));
}

using Maker = std::vector<float> (*)();
const std::map<std::string, Maker>& Makers() {
  static const std::map<std::string, Maker> makers = {
      {"kick", &Kick},
      {"click", &Click},
      {"whistle_short",
       [] {
         return Whistle(kWhistleShortSeconds, {{0.0f, kWhistleShortSeconds}}, 5);
       }},
      {"whistle_long",
       [] {
         return Whistle(kWhistleLongSeconds, {{0.0f, kWhistleLongSeconds}}, 7);
       }},
      {"whistle_final",
       [] {
         return Whistle(kWhistleFinalSeconds, {{0.0f, 0.25f}, {0.35f, 0.25f}, {0.7f, 0.8f}}, 9);
       }},
      {"crowd", &Crowd},
      {"goal_roar", &GoalRoar},
      {"miss", &Miss},
      {"menu_music", &MenuMusic},
  };
  return makers;
}

}  // namespace

const std::vector<std::string>& AudioSynth::ClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, maker] : Makers()) all.push_back(name);
    return all;
  }();
  return names;
}

bool AudioSynth::Knows(const std::string& name) {
  return Makers().count(name) != 0;
}

std::shared_ptr<AudioClip> AudioSynth::Make(const std::string& name) {
  auto it = Makers().find(name);
  if (it == Makers().end()) return nullptr;
  return std::make_shared<AudioClip>(name, kSampleRate, it->second());
}

AudioClipPtr AudioSynth::Shared(const std::string& name) {
  // Clips never change once made, so one copy serves every engine of the process: a test suite
  // or a restarted app pays for the synthesis once.
  static std::mutex guard;
  static std::map<std::string, AudioClipPtr> made;
  std::lock_guard<std::mutex> lock(guard);
  if (auto it = made.find(name); it != made.end()) return it->second;
  AudioClipPtr clip = Make(name);
  if (clip) made.emplace(name, clip);
  return clip;
}

}  // namespace tl
