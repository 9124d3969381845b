// The mix of everything playing, as the player hears it: each voice at its source's volume, read
// at the output's rate (a clip of another rate is interpolated), summed, turned by the master
// volume and held under full scale by a limiter on the master. The SDL device mixes with it on its
// audio thread; MixingAudioBackend mixes with it into memory, to record or measure what a run sounds
// like.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"

namespace tl {

// A peak limiter: below its ceiling the sound passes untouched; a louder sample pulls the gain down
// at once, just enough for that sample to sit on the ceiling, and the gain then holds a moment and
// recovers smoothly, so that overlapping sounds duck together instead of clipping.
class Limiter {
 public:
  static constexpr float kCeilingDb = -1.0f;    // dB full scale: no sample of the mix goes above it
  static constexpr float kHoldSeconds = 0.02f;  // a full period of the kick's thump
  static constexpr float kReleaseSeconds = 0.15f;

  explicit Limiter(int rate = 44100);
  void SetRate(int rate);
  static float ceiling();  // kCeilingDb as a sample value
  // Limits `n` samples in place, carrying the gain on from the call before.
  void Process(float* samples, int n);
  float gain() const { return gain_; }

 private:
  float gain_ = 1.0f;
  int hold_ = 0;  // samples the gain still holds before it recovers
  int holdSamples_ = 0;
  float release_ = 0.0f;  // the share of the way back to 1 the gain makes each sample
};

struct AudioMix {
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    double position = 0.0;  // samples into the clip, fractional when the rates differ
    float volume = 1.0f;
    bool loop = false;
  };
  std::vector<Voice> voices;
  float master = 1.0f;
  int deviceRate = 44100;
  Limiter limiter;
  // Writes `frames` mono samples of everything playing into `out`, dropping ended voices. A voice
  // whose clip is still being made is silent until its samples arrive, its playhead moving.
  void Mix(float* out, int frames);
};

// A backend that mixes into memory in step with the game's real time: the sound of a run exactly as
// the device would play it, from the first event on. RenderUntil fills it up to a time; every event
// first fills it up to the event's own time.
class MixingAudioBackend final : public AudioBackend {
 public:
  struct Cue {
    std::string clipName;
    size_t sample = 0;  // where in samples() it started
  };

  explicit MixingAudioBackend(int rate = 44100);

  void Started(const AudioEvent& event) override;
  void Stopped(const AudioEvent& event) override;
  void VolumeChanged(const AudioEvent& event) override;

  // Mixes on up to `seconds` of real time (the time of the first event is the recording's start).
  void RenderUntil(float seconds);
  int rate() const { return mix_.deviceRate; }
  const std::vector<float>& samples() const { return samples_; }
  // Every clip started, in order, with the sample it started on.
  const std::vector<Cue>& cues() const { return cues_; }
  // Forgets what was recorded; the voices play on into the next samples.
  void ClearRecording();
  // The recording as a 16-bit mono WAV file; false when it cannot be written.
  bool WriteWav(const std::string& path) const;

 private:
  std::vector<float> samples_;
  std::vector<Cue> cues_;
  AudioMix mix_;
  double start_ = -1.0;   // real seconds at the first sample; below 0 until the first event
  size_t discarded_ = 0;  // samples cleared away, for the time of the next ones
};

}  // namespace tl
