// Sound through an SDL2 audio device: the engine's backend that mixes every playing clip at its
// source's volume and the master listener volume. The engine tells it what starts, stops and
// changes on the main thread; the device's callback mixes on SDL's audio thread under its lock.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace tl {

// The mixing state, shared by the main thread (under the device lock) and the audio callback.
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
  // Adds `frames` mono samples of everything playing into `out` (cleared first), dropping ended voices.
  // A voice whose clip is still being made is silent until its samples arrive, its playhead moving.
  void Mix(float* out, int frames);
};

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; nullptr with `error` when there is none (the game then runs silent).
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
