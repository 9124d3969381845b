// Sound through an SDL2 audio device at the device's own rate: the engine's backend that mixes every
// playing clip at its source's volume, the master listener volume and the master's limiter
// (platform/audio_mix.h). The engine tells it what starts, stops and changes on the main thread; the
// device's callback mixes on SDL's audio thread under its lock.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mix.h"

namespace tl {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device at the rate it runs at; nullptr with `error` when there is none (the game then
  // runs silent).
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;

  void Started(const AudioEvent& event) override;
  void Stopped(const AudioEvent& event) override;
  void VolumeChanged(const AudioEvent& event) override;

 private:
  SdlAudioBackend() = default;
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  AudioMix mix_;
  std::vector<float> scratch_;  // mono mix before it is spread to the device's channels
  int channels_ = 2;
};

}  // namespace tl
