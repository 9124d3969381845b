/*
 * Opens the default output and feeds it one mono mix copied to each channel. Started, Stopped and
 * VolumeChanged edit the voice list and master volume in mix_, and Callback reads them to fill
 * each buffer SDL asks for. Both sides share mix_, so each edit is made between a lock and an
 * unlock of the device, which keep the callback from running meanwhile.
 */
#include "shell/sdl_audio.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// The rate the default output runs at, so that nothing between the mix and the speaker resamples it
// again; the clips' own rate where the system does not say.
int DeviceRate() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
  SDL_AudioSpec format{};
  char* name = nullptr;
  if (SDL_GetDefaultAudioInfo(&name, &format, 0) == 0) {
    SDL_free(name);
    if (format.freq >= 8000 && format.freq <= 192000) return format.freq;
  }
#endif
  return 44100;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec want{};
  want.freq = DeviceRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  // The callback gets this raw pointer; it stays good when the unique_ptr is moved, since the
  // object itself does not move.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (backend->device_ == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Only the rate may differ from what was asked; SDL converts format and channels itself. The
  // device opens paused, so the mix learns its rate before the unpausing below lets the first
  // callback in.
  backend->mix_.deviceRate = have.freq;
  backend->mix_.limiter.SetRate(have.freq);
  backend->channels_ = have.channels;
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing ends the callbacks before mix_ and scratch_ are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int channels = std::max(1, backend->channels_);
  // Stereo example: 8192 bytes are 2048 floats, or 1024 frames.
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
  // Voice 0 stands for the listener, so its event changes the master and no single voice.
  if (event.voice == 0) {
    mix_.master = event.listenerVolume;
  } else {
    for (AudioMix::Voice& v : mix_.voices)
      if (v.id == event.voice) v.volume = event.volume;
  }
  SDL_UnlockAudioDevice(device_);
}

}  // namespace tl
