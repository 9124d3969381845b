// The master mix: voices summed at their volumes, interpolated to the output's rate, and a limiter
// that keeps the sum under full scale. Recorded into memory by the mixing backend.
#include "platform/audio_mix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tl {

// ---- Limiter ----------------------------------------------------------------------

Limiter::Limiter(int rate) {
  SetRate(rate);
}

void Limiter::SetRate(int rate) {
  const float r = static_cast<float>(std::max(rate, 1));
  holdSamples_ = static_cast<int>(kHoldSeconds * r + 0.5f);
  release_ = 1.0f - std::exp(-1.0f / (kReleaseSeconds * r));
}

float Limiter::ceiling() {
  static const float value = std::pow(10.0f, kCeilingDb / 20.0f);
  return value;
}

void Limiter::Process(float* samples, int n) {
  const float top = ceiling();
  for (int i = 0; i < n; ++i) {
    const float level = std::fabs(samples[i]);
    const float needed = level > top ? top / level : 1.0f;
    if (needed <= gain_ && needed < 1.0f) {  // at the ceiling: the hold starts again
      gain_ = needed;
      hold_ = holdSamples_;
    } else if (hold_ > 0) {
      --hold_;
    } else {
      gain_ = std::min(needed, gain_ + (1.0f - gain_) * release_);
    }
    samples[i] *= gain_;
  }
}

// ---- AudioMix ---------------------------------------------------------------------

namespace {

// The sample at a fractional position, read between its two neighbours; past a once clip's end
// there is silence, past a loop's end its start.
float Read(const std::vector<float>& samples, double position, bool loop) {
  const auto at = static_cast<size_t>(position);
  const auto frac = static_cast<float>(position - static_cast<double>(at));
  size_t next = at + 1;
  float after = 0.0f;
  if (next < samples.size())
    after = samples[next];
  else if (loop)
    after = samples[0];
  return samples[at] + (after - samples[at]) * frac;
}

}  // namespace

void AudioMix::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices) {
    if (!v.clip) continue;
    const double step = static_cast<double>(v.clip->sampleRate()) / deviceRate;
    if (!v.clip->ready()) {
      // Still being made: silent for now, but the playhead runs on, so that the clip comes in where
      // it would have been had it been there from the start.
      const auto count = static_cast<double>(v.clip->sampleCount());
      v.position += step * frames;
      if (v.position >= count) {
        if (!v.loop || count == 0.0) {
          v.clip.reset();
          continue;
        }
        v.position = std::fmod(v.position, count);
      }
      continue;
    }
    const std::vector<float>& samples = v.clip->samples();
    if (samples.empty()) {
      v.clip.reset();
      continue;
    }
    const auto length = static_cast<double>(samples.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop) {
          v.clip.reset();
          break;
        }
        v.position -= length;
      }
      out[i] += Read(samples, v.position, v.loop) * v.volume;
      v.position += step;
    }
  }
  voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.clip; }),
               voices.end());
  for (int i = 0; i < frames; ++i) out[i] *= master;
  limiter.Process(out, frames);
}

// ---- MixingAudioBackend -------------------------------------------------------------

MixingAudioBackend::MixingAudioBackend(int rate) {
  mix_.deviceRate = rate;
  mix_.limiter.SetRate(rate);
}

void MixingAudioBackend::RenderUntil(float seconds) {
  if (start_ < 0.0) return;  // nothing has sounded yet
  const double target = (static_cast<double>(seconds) - start_) * mix_.deviceRate;
  const auto upTo = static_cast<size_t>(std::llround(std::max(target, 0.0)));
  const size_t have = discarded_ + samples_.size();
  if (upTo <= have) return;
  const size_t from = samples_.size();
  samples_.resize(from + (upTo - have));
  mix_.Mix(samples_.data() + from, static_cast<int>(upTo - have));
}

void MixingAudioBackend::Started(const AudioEvent& event) {
  if (start_ < 0.0) start_ = event.time;
  RenderUntil(event.time);
  mix_.master = event.listenerVolume;
  mix_.voices.push_back(AudioMix::Voice{event.voice, event.clip, 0.0, event.volume, event.loop});
  cues_.push_back({event.clipName, samples_.size()});
}

void MixingAudioBackend::Stopped(const AudioEvent& event) {
  RenderUntil(event.time);
  std::erase_if(mix_.voices, [&](const AudioMix::Voice& v) { return v.id == event.voice; });
}

void MixingAudioBackend::VolumeChanged(const AudioEvent& event) {
  RenderUntil(event.time);
  if (event.voice == 0) {
    mix_.master = event.listenerVolume;
    return;
  }
  for (AudioMix::Voice& v : mix_.voices)
    if (v.id == event.voice) v.volume = event.volume;
}

void MixingAudioBackend::ClearRecording() {
  discarded_ += samples_.size();
  samples_.clear();
  cues_.clear();
}

bool MixingAudioBackend::WriteWav(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const auto put = [file](uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) std::fputc(static_cast<int>((value >> (8 * b)) & 0xffu), file);
  };
  const auto rate = static_cast<uint32_t>(mix_.deviceRate);
  const auto dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::fputs("RIFF", file);
  put(36 + dataBytes, 4);
  std::fputs("WAVEfmt ", file);
  put(16, 4);  // the format chunk's size
  put(1, 2);   // PCM
  put(1, 2);   // mono
  put(rate, 4);
  put(rate * 2, 4);  // bytes a second
  put(2, 2);         // bytes a frame
  put(16, 2);        // bits a sample
  std::fputs("data", file);
  put(dataBytes, 4);
  for (float s : samples_) {
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put(static_cast<uint16_t>(v), 2);
  }
  return std::fclose(file) == 0;
}

}  // namespace tl
