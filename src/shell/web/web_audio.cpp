/*
 * Passes the engine's voice events on to the page's audio functions. A started voice plays at once
 * if its clip is ready, or else waits in a list that Pump empties as clips come ready; both ways
 * number the clip through ClipNumber. Master volume and mute are kept here because the page takes
 * them together.
 */
#include "shell/web/web_audio.h"

#ifdef __EMSCRIPTEN__
#include <algorithm>

extern "C" {
int tl_audio_open();
void tl_audio_unlock();
void tl_audio_clip(int clip, const float* samples, int count, int rate);
void tl_audio_play(double voice, int clip, float volume, int loop, double offset);
void tl_audio_stop(double voice);
void tl_audio_voice_volume(double voice, float volume);
void tl_audio_master(float volume, int muted);
}

namespace tl {

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open() {
  if (tl_audio_open() == 0) return nullptr;
  return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

void WebAudioBackend::Unlock() {
  tl_audio_unlock();
}

int WebAudioBackend::ClipNumber(const AudioClipPtr& clip) {
  const auto known = clips_.find(clip.get());
  if (known != clips_.end()) return known->second;
  // Numbers count up from 0 in upload order; holding the clip in kept_ also stops its address, the
  // map's key, from being reused by another clip.
  const int number = static_cast<int>(kept_.size());
  const std::vector<float>& samples = clip->samples();
  tl_audio_clip(number, samples.data(), static_cast<int>(samples.size()), clip->sampleRate());
  clips_[clip.get()] = number;
  kept_.push_back(clip);
  return number;
}

// Voice ids go to the page as doubles: exact up to 2^53, far beyond any run's count of playings.
void WebAudioBackend::Started(const AudioEvent& event) {
  master_ = event.listenerVolume;
  tl_audio_master(master_, muted_);
  if (!event.clip) return;
  if (!event.clip->ready()) {
    // now_ is the time of the last Pump: a voice queued at 10.0 and ready at Pump(10.3) starts 0.3
    // s in.
    waiting_.push_back(Waiting{event.voice, event.clip, event.volume, event.loop, now_});
    return;
  }
  tl_audio_play(static_cast<double>(event.voice), ClipNumber(event.clip), event.volume, event.loop, 0.0);
}

void WebAudioBackend::Stopped(const AudioEvent& event) {
  // Without this, Pump would later start a voice already stopped.
  std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == event.voice; });
  tl_audio_stop(static_cast<double>(event.voice));
}

void WebAudioBackend::VolumeChanged(const AudioEvent& event) {
  // Voice 0 stands for the listener's volume.
  if (event.voice == 0) {
    master_ = event.listenerVolume;
    tl_audio_master(master_, muted_);
    return;
  }
  for (Waiting& w : waiting_)
    if (w.voice == event.voice) w.volume = event.volume;
  tl_audio_voice_volume(static_cast<double>(event.voice), event.volume);
}

void WebAudioBackend::Pump(double now) {
  now_ = now;
  // The test itself starts the voice, and returning true drops it, so it starts only once.
  std::erase_if(waiting_, [&](const Waiting& w) {
    if (!w.clip->ready()) return false;
    tl_audio_play(static_cast<double>(w.voice), ClipNumber(w.clip), w.volume, w.loop, now - w.since);
    return true;
  });
}

void WebAudioBackend::Mute(bool muted) {
  muted_ = muted;
  tl_audio_master(master_, muted_);
}

}  // namespace tl
#endif
