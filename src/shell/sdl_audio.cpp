#include "shell/sdl_audio.h"

#include <algorithm>
#include <cmath>

namespace tl {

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
    const float gain = v.volume * master;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= static_cast<double>(samples.size())) {
        if (!v.loop) {
          v.clip.reset();
          break;
        }
        v.position -= static_cast<double>(samples.size());
      }
      out[i] += samples[static_cast<size_t>(v.position)] * gain;
      v.position += step;
    }
  }
  voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.clip; }),
               voices.end());
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (backend->device_ == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  backend->mix_.deviceRate = have.freq;
  backend->channels_ = have.channels;
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int channels = std::max(1, backend->channels_);
  const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  if (static_cast<int>(backend->scratch_.size()) < frames) backend->scratch_.resize(frames);
  backend->mix_.Mix(backend->scratch_.data(), frames);
  auto* out = reinterpret_cast<float*>(stream);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) out[i * channels + c] = backend->scratch_[i];
}

void SdlAudioBackend::Started(const AudioEvent& event) {
  SDL_LockAudioDevice(device_);
  mix_.master = event.listenerVolume;
  mix_.voices.push_back(AudioMix::Voice{event.voice, event.clip, 0.0, event.volume, event.loop});
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Stopped(const AudioEvent& event) {
  SDL_LockAudioDevice(device_);
  auto& voices = mix_.voices;
  voices.erase(std::remove_if(voices.begin(), voices.end(),
                              [&](const AudioMix::Voice& v) { return v.id == event.voice; }),
               voices.end());
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::VolumeChanged(const AudioEvent& event) {
  SDL_LockAudioDevice(device_);
  if (event.voice == 0) {
    mix_.master = event.listenerVolume;
  } else {
    for (AudioMix::Voice& v : mix_.voices)
      if (v.id == event.voice) v.volume = event.volume;
  }
  SDL_UnlockAudioDevice(device_);
}

}  // namespace tl
