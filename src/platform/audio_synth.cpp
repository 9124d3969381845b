// The game's sounds from code. Each clip is a few oscillators and filtered noise under an envelope,
// seeded noise so every run hears the same, peak-limited to stay inside [-1, 1]. The two loops
// (crowd, menu music) join their end to their start so they repeat without a click. The oscillators
// are phase accumulators read through a polynomial sine and the decays are a factor per sample, so a
// sample costs a few multiplications; the long clips are still made off the first frame.
#include "platform/audio_synth.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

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
constexpr float kEighthSeconds = kBeatSeconds / 2.0f;
constexpr size_t kBeatSamples = 22050;  // samples in a beat at 44.1 kHz
constexpr size_t kEighthSamples = kBeatSamples / 2;

// The worker makes a clip in slices this long, so that the game's exit need not wait for a clip.
constexpr size_t kWorkerSlice = 16384;  // samples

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

size_t Count(float seconds) {
  return static_cast<size_t>(seconds * kRate + 0.5f);
}

// The time of a sample (clips are far shorter than the 13 hours a 32-bit count would hold).
float Seconds(size_t sample) {
  return static_cast<float>(static_cast<int32_t>(sample)) * (1.0f / kRate);
}

// The factor that makes exp(-rate * t) fall by one sample's worth.
float Decay(float rate) {
  return std::exp(-rate / kRate);
}

// The fractional part of a phase in turns (at least 0).
float Frac(float turns) {
  return turns - static_cast<float>(static_cast<int32_t>(turns));
}

// Advances a phase in turns by `step` (less than a turn), keeping it within [0, 1).
float Turn(float phase, float step) {
  phase += step;
  return phase >= 1.0f ? phase - 1.0f : phase;
}

// sin(2 pi x) for a phase x in [0, 1) turns, within 1e-6, without a branch to mispredict: the
// sine is the cosine a quarter turn back, folded onto a quarter turn either side of its peak, and
// summed there as the sine's series to the eleventh power.
float Sine(float turns) {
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

// Attack and release ramps (seconds) at the ends of a span of `length` seconds. Called with
// constants, so the divisions become multiplications.
inline float Envelope(float t, float length, float attack, float release) {
  if (t < 0.0f || t > length) return 0.0f;
  float e = 1.0f;
  if (attack > 0.0f && t < attack) e = t * (1.0f / attack);
  if (release > 0.0f && t > length - release) e = std::min(e, (length - t) * (1.0f / release));
  return e;
}

// Samples worked on together: a block's phases are found one after another, then its sines all at
// once, which the processor can run side by side instead of waiting on each in turn.
constexpr size_t kBlock = 64;

// Turns each of `n` phases into its sine.
void Sines(float* __restrict turns, size_t n) {
  for (size_t j = 0; j < n; ++j) turns[j] = Sine(turns[j]);
}

using Generator = ClipSynthesis::Generator;

}  // namespace

// A clip's sound, sample after sample; everything it needs to go on is kept in the object.
class ClipSynthesis::Generator {
 public:
  virtual ~Generator() = default;
  // Writes the clip's next `count` samples.
  void Fill(float* out, size_t count) {
    for (size_t from = 0; from < count; from += kBlock) FillBlock(out + from, std::min(kBlock, count - from));
  }

 protected:
  // Writes the next `n` samples, at most kBlock of them.
  virtual void FillBlock(float* __restrict out, size_t n) = 0;
};

namespace {

class Kick final : public Generator {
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

class Click final : public Generator {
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
class Whistle final : public Generator {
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

// A stand of voices: low-passed noise whose loudness swells slowly, periods that divide the loop.
class Crowd final : public Generator {
  void FillBlock(float* __restrict out, size_t n) override {
    float slow[kBlock];
    float fast[kBlock];
    for (size_t k = 0; k < n; ++k) {
      slow[k] = slow_;
      fast[k] = fast_;
      slow_ = Turn(slow_, 1.0f / (4.0f * kRate));
      fast_ = Turn(fast_, 1.0f / kRate);
    }
    Sines(slow, n);
    Sines(fast, n);
    for (size_t k = 0; k < n; ++k) {
      const float swell = 0.7f + 0.2f * slow[k] + 0.1f * fast[k];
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
  float fast_ = 0.0f;
};

class GoalRoar final : public Generator {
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

class Miss final : public Generator {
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

class MenuMusic final : public Generator {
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

struct Recipe {
  float seconds;
  bool crossfade;   // a loop whose end is faded into its start (the music's bars join by themselves)
  bool background;  // too long to make where it is asked for
  std::unique_ptr<Generator> (*make)();
};

template <class G>
std::unique_ptr<Generator> New() {
  return std::make_unique<G>();
}

std::unique_ptr<Generator> ShortWhistle() {
  return std::make_unique<Whistle>(std::vector<Whistle::Blast>{{0.0f, kWhistleShortSeconds}}, 5);
}

std::unique_ptr<Generator> LongWhistle() {
  return std::make_unique<Whistle>(std::vector<Whistle::Blast>{{0.0f, kWhistleLongSeconds}}, 7);
}

std::unique_ptr<Generator> FinalWhistle() {
  return std::make_unique<Whistle>(std::vector<Whistle::Blast>{{0.0f, 0.25f}, {0.35f, 0.25f}, {0.7f, 0.8f}},
                                   9);
}

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"kick", {kKickSeconds, false, false, &New<Kick>}},
      {"click", {kClickSeconds, false, false, &New<Click>}},
      {"whistle_short", {kWhistleShortSeconds, false, false, &ShortWhistle}},
      {"whistle_long", {kWhistleLongSeconds, false, false, &LongWhistle}},
      {"whistle_final", {kWhistleFinalSeconds, false, false, &FinalWhistle}},
      {"crowd", {kCrowdSeconds, true, true, &New<Crowd>}},
      {"goal_roar", {kGoalRoarSeconds, false, true, &New<GoalRoar>}},
      {"miss", {kMissSeconds, false, false, &New<Miss>}},
      {"menu_music", {kMusicSeconds, false, true, &New<MenuMusic>}},
  };
  return recipes;
}

}  // namespace

// ---- ClipSynthesis ----------------------------------------------------------------

std::unique_ptr<ClipSynthesis> ClipSynthesis::Begin(const std::string& name) {
  auto it = Recipes().find(name);
  if (it == Recipes().end()) return nullptr;
  const Recipe& recipe = it->second;
  std::unique_ptr<ClipSynthesis> s(new ClipSynthesis());
  s->length_ = Count(recipe.seconds);
  s->seam_ = recipe.crossfade ? Count(kLoopSeamSeconds) : 0;
  s->background_ = recipe.background;
  s->generator_ = recipe.make();
  s->work_ = (s->length_ + s->seam_) + s->seam_ + 2 * s->length_;  // made, crossfaded, measured, levelled
  s->clip_ = AudioClip::Pending(name, AudioSynth::kSampleRate, s->length_);
  return s;
}

ClipSynthesis::~ClipSynthesis() = default;

size_t ClipSynthesis::StageLength() const {
  switch (stage_) {
    case Stage::Generate:
      return length_ + seam_;  // a loop is made on for the length of its seam
    case Stage::Seam:
      return seam_;
    case Stage::Peak:
    case Stage::Level:
      return length_;
    case Stage::Done:
      break;
  }
  return 0;
}

bool ClipSynthesis::Advance(size_t samples) {
  // The buffer is taken by the first slice, so that a clip asked for on the first frame costs that
  // frame nothing but its bookkeeping.
  if (stage_ == Stage::Generate && out_.empty()) out_.resize(length_ + seam_);
  while (stage_ != Stage::Done) {
    const size_t stageLength = StageLength();
    if (cursor_ == stageLength) {
      cursor_ = 0;
      switch (stage_) {
        case Stage::Generate:
          stage_ = Stage::Seam;
          break;
        case Stage::Seam:
          out_.resize(length_);  // the tail is in the start now
          stage_ = Stage::Peak;
          break;
        case Stage::Peak:
          stage_ = Stage::Level;
          break;
        case Stage::Level:
        case Stage::Done:
          stage_ = Stage::Done;
          clip_->Publish(std::move(out_));
          break;
      }
      continue;
    }
    if (samples == 0) break;
    const size_t from = cursor_;
    const size_t to = from + std::min(samples, stageLength - from);
    switch (stage_) {
      case Stage::Generate:
        generator_->Fill(out_.data() + from, to - from);
        break;
      case Stage::Seam:
        // The loop's start fades in over its own continuation past the end.
        for (size_t i = from; i < to; ++i) {
          const float fade = static_cast<float>(i) / static_cast<float>(seam_);
          out_[i] = out_[i] * fade + out_[length_ + i] * (1.0f - fade);
        }
        break;
      case Stage::Peak: {
        float peak = peak_;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(out_[i]));
        peak_ = peak;
        break;
      }
      case Stage::Level:
        // The loudest sample becomes kPeak (silence stays silent).
        if (peak_ > 0.0f) {
          const float gain = kPeak / peak_;
          for (size_t i = from; i < to; ++i) out_[i] *= gain;
        }
        break;
      case Stage::Done:
        break;
    }
    samples -= to - from;
    done_ += to - from;
    cursor_ = to;
  }
  return stage_ == Stage::Done;
}

// ---- ClipMaker ----------------------------------------------------------------------

// The worker thread touches nothing but this state and the clip it has in hand.
struct ClipMaker::State {
  explicit State(bool withWorker) : worker(withWorker) {}
  const bool worker;
  std::mutex guard;
  std::condition_variable wake;  // a clip was queued, or the worker is to stop
  std::condition_variable idle;  // nothing queued and nothing in hand
  std::map<std::string, AudioClipPtr> made;
  std::deque<std::unique_ptr<ClipSynthesis>> pending;
  size_t inHand = 0;  // clips taken from the queue and being advanced
  bool stopping = false;
  std::atomic<bool> abandon{false};  // the maker is going: drop the clip in hand
  std::thread thread;
};

ClipMaker::ClipMaker(bool worker) : state_(std::make_unique<State>(worker)) {}

ClipMaker::~ClipMaker() {
  StopWorker(/*abandon=*/true);
}

AudioClipPtr ClipMaker::Get(const std::string& name) {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.guard);
  if (auto it = s.made.find(name); it != s.made.end()) return it->second;
  std::unique_ptr<ClipSynthesis> synthesis = ClipSynthesis::Begin(name);
  if (!synthesis) return nullptr;
  AudioClipPtr clip = synthesis->clip();
  s.made.emplace(name, clip);
  if (!synthesis->background()) {
    synthesis->Advance(std::numeric_limits<size_t>::max());
    return clip;
  }
  s.pending.push_back(std::move(synthesis));
  if (s.worker) {
    if (!s.thread.joinable()) s.thread = std::thread([this] { Work(); });
    s.wake.notify_one();
  }
  return clip;
}

void ClipMaker::Advance(size_t samples) {
  while (samples > 0) {
    std::unique_ptr<ClipSynthesis> job = Take();
    if (!job) return;
    const size_t slice = std::min(samples, job->remaining());
    job->Advance(slice);
    samples -= slice;
    Return(std::move(job));
  }
}

void ClipMaker::Finish() {
  State& s = *state_;
  if (!s.worker) {
    Advance(std::numeric_limits<size_t>::max());
    return;
  }
  std::unique_lock<std::mutex> lock(s.guard);
  s.idle.wait(lock, [&s] { return s.pending.empty() && s.inHand == 0; });
}

void ClipMaker::Forget() {
  Finish();
  StopWorker(/*abandon=*/false);
  std::lock_guard<std::mutex> lock(state_->guard);
  state_->made.clear();
}

std::unique_ptr<ClipSynthesis> ClipMaker::Take() {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.guard);
  if (s.pending.empty()) return nullptr;
  std::unique_ptr<ClipSynthesis> job = std::move(s.pending.front());
  s.pending.pop_front();
  ++s.inHand;
  return job;
}

// An unfinished clip goes back to the front of the queue; the last one done wakes the waiters.
void ClipMaker::Return(std::unique_ptr<ClipSynthesis> job) {
  State& s = *state_;
  std::lock_guard<std::mutex> lock(s.guard);
  --s.inHand;
  if (!job->done()) s.pending.push_front(std::move(job));
  if (s.pending.empty() && s.inHand == 0) s.idle.notify_all();
}

void ClipMaker::Work() {
  State& s = *state_;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // A lower priority than the game's frames, which come first where the game has a single core;
  // not the idle class, which a busy machine could starve of time altogether.
  constexpr int kWorkerNice = 10;  // about a tenth of a busy core
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
#endif
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(s.guard);
      s.wake.wait(lock, [&s] { return s.stopping || !s.pending.empty(); });
      if (s.stopping) return;
    }
    std::unique_ptr<ClipSynthesis> job = Take();
    if (!job) continue;
    while (!job->Advance(kWorkerSlice))
      if (s.abandon.load(std::memory_order_relaxed)) break;
    Return(std::move(job));
  }
}

void ClipMaker::StopWorker(bool abandon) {
  State& s = *state_;
  s.abandon.store(abandon, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(s.guard);
    s.stopping = true;
  }
  s.wake.notify_all();
  if (s.thread.joinable()) s.thread.join();
  std::lock_guard<std::mutex> lock(s.guard);
  s.stopping = false;
  s.abandon.store(false, std::memory_order_relaxed);
}

namespace {

// One for the process. Clips never change once made, so one copy serves every engine: a test suite
// or a restarted app pays for the synthesis once. Destroyed at exit, which joins its worker.
ClipMaker& Clips() {
  static ClipMaker clips(AudioSynth::kHasWorker);
  return clips;
}

}  // namespace

// ---- AudioSynth ------------------------------------------------------------------

const std::vector<std::string>& AudioSynth::ClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, recipe] : Recipes()) all.push_back(name);
    return all;
  }();
  return names;
}

bool AudioSynth::Knows(const std::string& name) {
  return Recipes().count(name) != 0;
}

std::shared_ptr<AudioClip> AudioSynth::Make(const std::string& name) {
  std::unique_ptr<ClipSynthesis> synthesis = ClipSynthesis::Begin(name);
  if (!synthesis) return nullptr;
  synthesis->Advance(std::numeric_limits<size_t>::max());
  return synthesis->clip();
}

AudioClipPtr AudioSynth::Shared(const std::string& name) {
  return Clips().Get(name);
}

void AudioSynth::AdvancePending(size_t samples) {
  Clips().Advance(samples);
}

void AudioSynth::FinishPending() {
  Clips().Finish();
}

void AudioSynth::ForgetSharedClips() {
  Clips().Forget();
}

}  // namespace tl
