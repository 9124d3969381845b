// Sound in the browser: the engine's backend over Web Audio (shell.js). Each clip is handed to the
// page once, the first time it plays; a clip still being made when it starts comes in, when its
// samples are ready, where it would have been had it been there from the start, as on the desktop.
// Browsers let a page make sound only after a touch: until the first one everything plays silent.
// Mute() is for a hidden page: a phone call or another app in front.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace tl {

class WebAudioBackend final : public AudioBackend {
 public:
  // Nullptr when the browser has no Web Audio.
  static std::unique_ptr<WebAudioBackend> Open();

  void Started(const AudioEvent& event) override;
  void Stopped(const AudioEvent& event) override;
  void VolumeChanged(const AudioEvent& event) override;

  // Once a drawn frame, with the page's clock in seconds: starts the voices whose clips came ready.
  void Pump(double now);
  void Mute(bool muted);
  // From a touch, a click or a key: lets the page's sound start.
  static void Unlock();

 private:
  WebAudioBackend() = default;
  int ClipNumber(const AudioClipPtr& clip);
  struct Waiting {
    VoiceId voice = 0;
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    double since = 0.0;  // page seconds when it was asked to start
  };
  std::map<const AudioClip*, int> clips_;  // uploaded clips and their numbers in the page
  std::vector<AudioClipPtr> kept_;         // the uploaded clips, kept alive for their numbers
  std::vector<Waiting> waiting_;
  double now_ = 0.0;
  float master_ = 1.0f;
  bool muted_ = false;
};

}  // namespace tl
