// The game's sounds, as recipes for the engine's synthesiser: each clip is a few oscillators and
// filtered noise under an envelope, with seeded noise so every run hears the same. The engine makes
// them when they are first asked for, joins the crowd's end to its start and levels every clip to its
// place in the match's mix: the crowd a bed well under the kicks, the roar swelling above both, the
// whistles clear of the crowd but below the roar.
#include "content/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio_synth.h"
#include "platform/synth.h"

namespace tl {

namespace {

using synth::Decay;
using synth::Envelope;
using synth::Frac;
using synth::kBlock;
using synth::kRate;
using synth::LowPass;
using synth::Noise;
using synth::Seconds;
using synth::Sine;
using synth::Sines;
using synth::Turn;

constexpr float kKickSeconds = 0.15f;
constexpr float kClickSeconds = 0.05f;
constexpr float kWhistleShortSeconds = 0.45f;
constexpr float kWhistleLongSeconds = 1.2f;
constexpr float kWhistleFinalSeconds = 1.5f;  // two short blasts and a long one
constexpr float kCrowdSeconds = 24.0f;        // long enough that nobody hears where the loop starts again
constexpr float kGoalRoarSeconds = 3.0f;
constexpr float kMissSeconds = 1.5f;
constexpr float kMusicSeconds = 8.0f;  // four bars of 4/4 at 120 beats per minute

constexpr float kWhistlePitch = 2900.0f;  // Hz, a referee's pea whistle
constexpr float kWhistleTrill = 28.0f;    // Hz, the pea rattling
constexpr float kBeatSeconds = 0.5f;      // 120 beats per minute
constexpr float kEighthSeconds = kBeatSeconds / 2.0f;
constexpr size_t kBeatSamples = 22050;  // samples in a beat at 44.1 kHz
constexpr size_t kEighthSamples = kBeatSamples / 2;

class Kick final : public ClipGenerator {
  // A thump falling from 150 Hz to 50 Hz, with a short scuff of noise for the boot on the ball.
  void FillBlock(float* __restrict out, size_t n) override {
    float body[kBlock];
    for (size_t k = 0; k < n; ++k) {
      phase_ = Turn(phase_, (50.0f + 100.0f * sweep_) * (1.0f / kRate));
      body[k] = phase_;
      sweep_ *= kSweepFall;
    }
    Sines(body, n);
    for (size_t k = 0; k < n; ++k, ++i_) {
      const float hit = scuff_(noise_.Next()) * hit_;
      out[k] = (body[k] * body_ + 0.8f * hit) * Envelope(Seconds(i_), kKickSeconds, 0.002f, 0.02f);
      body_ *= kBodyFall;
      hit_ *= kHitFall;
    }
  }

  const float kSweepFall = Decay(30.0f);
  const float kBodyFall = Decay(25.0f);
  const float kHitFall = Decay(120.0f);
  Noise noise_{11};
  LowPass scuff_{3000.0f};
  size_t i_ = 0;
  float phase_ = 0.0f;
  float sweep_ = 1.0f;
  float body_ = 1.0f;
  float hit_ = 1.0f;
};

class Click final : public ClipGenerator {
 public:
  void FillBlock(float* __restrict out, size_t count) override {
    for (size_t k = 0; k < count; ++k, ++i_) {
      out[k] = Sine(phase_) * fall_ * Envelope(Seconds(i_), kClickSeconds, 0.001f, 0.005f);
      phase_ = Turn(phase_, 1800.0f / kRate);
      fall_ *= kFall;
    }
  }

 private:
  const float kFall = Decay(90.0f);
  size_t i_ = 0;
  float phase_ = 0.0f;
  float fall_ = 1.0f;
};

// Blasts given as (start, length) in seconds.
class Whistle final : public ClipGenerator {
 public:
  struct Blast {
    float start;
    float length;
  };
  Whistle(std::vector<Blast> blasts, uint32_t seed) : blasts_(std::move(blasts)), noise_(seed) {}

 private:
  void FillBlock(float* __restrict out, size_t n) override {
    float wobble[kBlock];
    for (size_t k = 0; k < n; ++k) {
      wobble[k] = trill_;
      trill_ = Turn(trill_, kWhistleTrill * (1.0f / kRate));
    }
    Sines(wobble, n);
    float first[kBlock];
    float second[kBlock];
    for (size_t k = 0; k < n; ++k) {
      phase_ = Turn(phase_, kWhistlePitch * (1.0f + 0.03f * wobble[k]) * (1.0f / kRate));
      first[k] = phase_;
      second[k] = Frac(2.0f * phase_);
    }
    Sines(first, n);
    Sines(second, n);
    for (size_t k = 0; k < n; ++k, ++i_) {
      const float t = Seconds(i_);
      float gate = 0.0f;
      for (const Blast& b : blasts_) gate = std::max(gate, Envelope(t - b.start, b.length, 0.02f, 0.05f));
      const float tone = first[k] + 0.2f * second[k];
      out[k] = gate * (tone + 0.15f * breath_(noise_.Next()));
    }
  }

  std::vector<Blast> blasts_;
  Noise noise_;
  LowPass breath_{6000.0f};
  size_t i_ = 0;
  float phase_ = 0.0f;
  float trill_ = 0.0f;
};

// A stand of voices: low-passed noise whose loudness swells and ebbs on three periods that divide the
// loop (the whole loop, 24/5 s and 24/13 s), so that the swells never fall into a pattern within it.
class Crowd final : public ClipGenerator {
  void FillBlock(float* __restrict out, size_t n) override {
    float slow[kBlock];
    float middle[kBlock];
    float fast[kBlock];
    for (size_t k = 0; k < n; ++k) {
      slow[k] = slow_;
      middle[k] = middle_;
      fast[k] = fast_;
      slow_ = Turn(slow_, 1.0f / (kCrowdSeconds * kRate));
      middle_ = Turn(middle_, 5.0f / (kCrowdSeconds * kRate));
      fast_ = Turn(fast_, 13.0f / (kCrowdSeconds * kRate));
    }
    Sines(slow, n);
    Sines(middle, n);
    Sines(fast, n);
    for (size_t k = 0; k < n; ++k) {
      const float swell = 0.7f + 0.12f * slow[k] + 0.1f * middle[k] + 0.06f * fast[k];
      // The darker filter is stepped twice a sample, which opens it up to the crowd's own colour.
      const float noise = noise_.Next();
      const float dark = low_(noise);
      const float bright = band_(noise);
      const float darkAgain = low_(noise);
      out[k] = swell * (dark * 2.0f + 0.5f * (bright - darkAgain));
    }
  }

  Noise noise_{23};
  LowPass low_{500.0f};
  LowPass band_{1800.0f};
  float slow_ = 0.0f;
  float middle_ = 0.0f;
  float fast_ = 0.0f;
};

class GoalRoar final : public ClipGenerator {
 public:
  // The crowd surging up in half a second, held, then dying away; brighter as it swells.
  void FillBlock(float* __restrict out, size_t count) override {
    for (size_t k = 0; k < count; ++k, ++i_) {
      const float t = Seconds(i_);
      if (t > kHold) {
        fall_ = falling_ ? fall_ * kFall : std::exp(-(t - kHold) * kFallRate);
        falling_ = true;
      }
      const float surge = std::min(t / 0.5f, 1.0f) * fall_;
      // As in the crowd, the darker filter is stepped twice a sample.
      const float n = noise_.Next();
      const float dark = low_(n);
      const float bright = bright_(n);
      const float darkAgain = low_(n);
      out[k] =
          surge * (dark * 1.5f + surge * (bright - darkAgain)) * Envelope(t, kGoalRoarSeconds, 0.0f, 0.3f);
    }
  }

 private:
  static constexpr float kHold = 1.2f;      // seconds at full cry before it dies away
  static constexpr float kFallRate = 1.5f;  // per second
  const float kFall = Decay(kFallRate);
  Noise noise_{31};
  LowPass low_{700.0f};
  LowPass bright_{2500.0f};
  size_t i_ = 0;
  float fall_ = 1.0f;
  bool falling_ = false;
};

class Miss final : public ClipGenerator {
  // "Ooh": a falling groan of the stand, voices low-passed ever darker (900 Hz down to 400 Hz).
  void FillBlock(float* __restrict out, size_t n) override {
    float first[kBlock];
    float second[kBlock];
    float third[kBlock];
    for (size_t k = 0; k < n; ++k) {
      const float t = Seconds(i_ + k);
      phase_ = Turn(phase_, (240.0f - 60.0f * t / kMissSeconds) * (1.0f / kRate));
      first[k] = phase_;
      second[k] = Frac(2.0f * phase_);
      third[k] = Frac(3.0f * phase_);
    }
    Sines(first, n);
    Sines(second, n);
    Sines(third, n);
    for (size_t k = 0; k < n; ++k, ++i_) {
      // The filter keeps exp(-2 pi cutoff / rate) of its state; the cutoff falls evenly, so that share
      // grows by the same factor every sample.
      low_.SetGain(static_cast<float>(1.0 - keep_));
      keep_ *= kKeepGrowth;
      const float voice = first[k] + 0.5f * second[k] + 0.25f * third[k];
      out[k] =
          (low_(noise_.Next()) * 2.0f + 0.15f * voice) * Envelope(Seconds(i_), kMissSeconds, 0.15f, 0.6f);
    }
  }

  static constexpr double kCutoffFrom = 900.0;  // Hz
  static constexpr double kCutoffFall = 500.0;  // Hz over the clip
  const double kKeepGrowth = std::exp(2.0 * 3.14159265358979 * kCutoffFall / (kMissSeconds * kRate * kRate));
  Noise noise_{47};
  LowPass low_{900.0f};
  size_t i_ = 0;
  double keep_ = std::exp(-2.0 * 3.14159265358979 * kCutoffFrom / kRate);
  float phase_ = 0.0f;
};

float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

class MenuMusic final : public ClipGenerator {
 public:
  // C, G, A minor, F, one bar each: a bass on every beat, an arpeggio in eighths, a drum on 1 and 3.
  MenuMusic() {
    static constexpr int kRoots[4] = {-21, -14, -24, -16};  // C3, G3, A2, F3 from A4
    static constexpr int kChords[4][3] = {{3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}};
    for (int bar = 0; bar < 4; ++bar) {
      bass_[bar] = Note(kRoots[bar]) / kRate;
      for (int k = 0; k < 3; ++k) lead_[bar][k] = Note(kChords[bar][k] + 12) / kRate;
    }
  }

 private:
  void FillBlock(float* __restrict out, size_t n) override {
    // First each sample's phases and loudness, note by note.
    float bass[kBlock], bassGain[kBlock];
    float lead1[kBlock], lead3[kBlock], lead5[kBlock], leadGain[kBlock];
    float drum[kBlock], drumGain[kBlock];
    for (size_t k = 0; k < n; ++k, ++i_) {
      const size_t beat = i_ / kBeatSamples;
      const size_t step = i_ / kEighthSamples;
      const size_t bar = (beat / 4) % 4;
      if (i_ % kBeatSamples == 0) {  // every note of a beat starts afresh
        bassPhase_ = 0.0f;
        bassFall_ = 1.0f;
        drumFall_ = 1.0f;
        drumSweep_ = 1.0f;
      }
      if (i_ % kEighthSamples == 0) {
        leadPhase_ = 0.0f;
        leadFall_ = 1.0f;
      }
      const float inBeat = Seconds(i_ % kBeatSamples);
      const float inEighth = Seconds(i_ % kEighthSamples);

      bass[k] = bassPhase_;
      bassGain[k] = bassFall_ * Envelope(inBeat, kBeatSeconds, 0.005f, 0.02f);
      // A soft square: odd harmonics to the fifth.
      lead1[k] = leadPhase_;
      lead3[k] = Frac(3.0f * leadPhase_);
      lead5[k] = Frac(5.0f * leadPhase_);
      leadGain[k] = leadFall_ * Envelope(inEighth, kEighthSeconds, 0.005f, 0.02f);
      // The drum's pitch drops from 125 Hz to 45 Hz as its beat goes on.
      drum[k] = Frac((45.0f + 80.0f * drumSweep_) * inBeat);
      drumGain[k] = beat % 2 == 0 ? drumFall_ * Envelope(inBeat, kBeatSeconds, 0.001f, 0.02f) : 0.0f;

      bassPhase_ = Turn(bassPhase_, bass_[bar]);
      leadPhase_ = Turn(leadPhase_, lead_[bar][step % 3]);
      bassFall_ *= kBassFall;
      leadFall_ *= kLeadFall;
      drumFall_ *= kDrumFall;
      drumSweep_ *= kDrumSweep;
    }
    Sines(bass, n);
    Sines(lead1, n);
    Sines(lead3, n);
    Sines(lead5, n);
    Sines(drum, n);
    // Every note ends inside its beat, so the last bar runs straight back into the first.
    for (size_t k = 0; k < n; ++k) {
      const float lead = (lead1[k] + lead3[k] / 3.0f + lead5[k] / 5.0f) * leadGain[k];
      out[k] = 0.5f * bass[k] * bassGain[k] + 0.3f * lead + 0.6f * drum[k] * drumGain[k];
    }
  }

  const float kBassFall = Decay(4.0f);
  const float kLeadFall = Decay(6.0f);
  const float kDrumFall = Decay(18.0f);
  const float kDrumSweep = Decay(40.0f);
  float bass_[4] = {};     // turns per sample of each bar's bass note
  float lead_[4][3] = {};  // and of its arpeggio's three notes
  size_t i_ = 0;
  float bassPhase_ = 0.0f;
  float leadPhase_ = 0.0f;
  float bassFall_ = 1.0f;
  float leadFall_ = 1.0f;
  float drumFall_ = 1.0f;
  float drumSweep_ = 1.0f;
};

template <class G>
std::unique_ptr<ClipGenerator> New() {
  return std::make_unique<G>();
}

std::unique_ptr<ClipGenerator> ShortWhistle() {
  return std::make_unique<Whistle>(std::vector<Whistle::Blast>{{0.0f, kWhistleShortSeconds}}, 5);
}

std::unique_ptr<ClipGenerator> LongWhistle() {
  return std::make_unique<Whistle>(std::vector<Whistle::Blast>{{0.0f, kWhistleLongSeconds}}, 7);
}

std::unique_ptr<ClipGenerator> FinalWhistle() {
  return std::make_unique<Whistle>(std::vector<Whistle::Blast>{{0.0f, 0.25f}, {0.35f, 0.25f}, {0.7f, 0.8f}},
                                   9);
}

// Each sound's loudness in the mix, as its RMS over the clip in dB full scale. The crowd is a bed
// that every sound of play stands well above; a kick cuts through it; the roar at a goal swells
// above everything; a whistle is clear of the crowd without being shrill; the menus' sounds play
// alone.
constexpr float kCrowdLevel = -32.0f;
constexpr float kKickLevel = -21.0f;
constexpr float kGoalRoarLevel = -16.5f;
constexpr float kWhistleLevel = -24.0f;
constexpr float kMissLevel = -22.0f;
constexpr float kClickLevel = -20.0f;
constexpr float kMusicLevel = -18.0f;

struct GameSound {
  const char* name;
  ClipRecipe recipe;  // length, crossfaded loop, made in the background, generator, level
};

const GameSound kGameSounds[] = {
    {"kick", {kKickSeconds, false, false, &New<Kick>, kKickLevel}},
    {"click", {kClickSeconds, false, false, &New<Click>, kClickLevel}},
    {"whistle_short", {kWhistleShortSeconds, false, false, &ShortWhistle, kWhistleLevel}},
    {"whistle_long", {kWhistleLongSeconds, false, false, &LongWhistle, kWhistleLevel}},
    {"whistle_final", {kWhistleFinalSeconds, false, false, &FinalWhistle, kWhistleLevel}},
    {"crowd", {kCrowdSeconds, true, true, &New<Crowd>, kCrowdLevel}},
    {"goal_roar", {kGoalRoarSeconds, false, true, &New<GoalRoar>, kGoalRoarLevel}},
    {"miss", {kMissSeconds, false, false, &New<Miss>, kMissLevel}},
    {"menu_music", {kMusicSeconds, false, true, &New<MenuMusic>, kMusicLevel}},
};

}  // namespace

void RegisterGameSounds() {
  for (const GameSound& sound : kGameSounds) AudioSynth::AddRecipe(sound.name, sound.recipe);
}

const std::vector<std::string>& GameSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const GameSound& sound : kGameSounds) all.emplace_back(sound.name);
    return all;
  }();
  return names;
}

}  // namespace tl
