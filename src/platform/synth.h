// The synthesiser's parts, for the recipes of a game's sounds: a seeded noise, a one-pole filter,
// oscillators as phase accumulators read through a polynomial sine, attack and release envelopes and
// per-sample decays, so a sample costs a few multiplications. A recipe's generator (ClipGenerator)
// builds its clip from these; the engine itself makes, loops, levels and shares the clips
// (platform/audio_synth.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tl {

namespace synth {

inline constexpr int kSampleRate = 44100;                        // samples per second
inline constexpr float kRate = static_cast<float>(kSampleRate);  // samples per second
inline constexpr float kTwoPi = 6.28318530718f;
// Samples worked on together: a block's phases are found one after another, then its sines all at
// once, which the processor can run side by side instead of waiting on each in turn.
inline constexpr size_t kBlock = 64;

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
  // The share of the input taken each sample, for a cutoff swept without an exp per sample.
  void SetGain(float k) { k_ = k; }
  float operator()(float x) {
    y_ += k_ * (x - y_);
    return y_;
  }

 private:
  float k_ = 0.0f;
  float y_ = 0.0f;
};

// The time of a sample (clips are far shorter than the 13 hours a 32-bit count would hold).
inline float Seconds(size_t sample) {
  return static_cast<float>(static_cast<int32_t>(sample)) * (1.0f / kRate);
}

// The factor that makes exp(-rate * t) fall by one sample's worth.
inline float Decay(float rate) {
  return std::exp(-rate / kRate);
}

// The fractional part of a phase in turns (at least 0).
inline float Frac(float turns) {
  return turns - static_cast<float>(static_cast<int32_t>(turns));
}

// Advances a phase in turns by `step` (less than a turn), keeping it within [0, 1).
inline float Turn(float phase, float step) {
  phase += step;
  return phase >= 1.0f ? phase - 1.0f : phase;
}

// sin(2 pi x) for a phase x in [0, 1) turns, within 1e-6, without a branch to mispredict: the
// sine is the cosine a quarter turn back, folded onto a quarter turn either side of its peak, and
// summed there as the sine's series to the eleventh power.
inline float Sine(float turns) {
  float v = turns - 0.25f;                                  // sin(2 pi x) = cos(2 pi v), v in [-1/4, 3/4)
  v -= static_cast<float>(static_cast<int32_t>(v + 0.5f));  // v in [-1/2, 1/2)
  const float a = kTwoPi * (0.25f - std::fabs(v));          // cos(2 pi v) = sin(pi/2 - 2 pi |v|)
  const float a2 = a * a;
  const float series =
      1.0f + a2 * (-1.0f / 6.0f +
                   a2 * (1.0f / 120.0f +
                         a2 * (-1.0f / 5040.0f + a2 * (1.0f / 362880.0f + a2 * (-1.0f / 39916800.0f)))));
  return a * series;
}

// Turns each of `n` phases into its sine.
inline void Sines(float* __restrict turns, size_t n) {
  for (size_t j = 0; j < n; ++j) turns[j] = Sine(turns[j]);
}

// Attack and release ramps (seconds) at the ends of a span of `length` seconds. Called with
// constants, so the divisions become multiplications.
inline float Envelope(float t, float length, float attack, float release) {
  if (t < 0.0f || t > length) return 0.0f;
  float e = 1.0f;
  if (attack > 0.0f && t < attack) e = t * (1.0f / attack);
  if (release > 0.0f && t > length - release) e = std::min(e, (length - t) * (1.0f / release));
  return e;
}

}  // namespace synth

// A clip's sound, sample after sample, as a recipe makes it; everything it needs to go on is kept in
// the object, so the engine can make a long clip a slice at a time.
class ClipGenerator {
 public:
  virtual ~ClipGenerator() = default;
  // Writes the clip's next `count` samples.
  void Fill(float* out, size_t count) {
    for (size_t from = 0; from < count; from += synth::kBlock)
      FillBlock(out + from, std::min(synth::kBlock, count - from));
  }

 protected:
  // Writes the next `n` samples, at most synth::kBlock of them.
  virtual void FillBlock(float* __restrict out, size_t n) = 0;
};

}  // namespace tl
