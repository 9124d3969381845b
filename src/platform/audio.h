// Sound: clips of samples, sources on objects, one-shot clips at a point and the master listener
// volume. The engine mixes nothing itself: every start, stop and volume change goes to a backend
// (a recording one in tests and headless, the SDL2 device in the shell). Clips play in real time,
// so pausing the game (time scale 0.1) does not slow them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace tl {

class Log;
class Time;

// Mono float samples in [-1, 1]. Immutable once made; shared by every source that plays it. A clip
// may be handed out while its samples are still being made: its length is known from the start, and
// its samples appear all at once, complete, when it is ready().
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // A silent clip of `seconds` (tests and placeholders).
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int sampleRate = 44100);
  // A clip of `sampleCount` samples that are never made: a run that plays no sound needs only its
  // length. It is ready at once, and its samples() are none.
  static std::shared_ptr<AudioClip> Unheard(std::string name, int sampleRate, size_t sampleCount);
  // A clip of `sampleCount` samples still to be made; Publish hands them over.
  static std::shared_ptr<AudioClip> Pending(std::string name, int sampleRate, size_t sampleCount);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // samples per second
  size_t sampleCount() const { return sampleCount_; }
  float length() const;  // seconds, known before the samples are
  // True once the samples are complete; safe to ask from any thread.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The samples, waiting for them while they are still being made. The mixer, which must never
  // wait, asks ready() first.
  const std::vector<float>& samples() const;
  // Blocks until the samples are complete.
  void Wait() const;
  // Hands over the complete samples of a pending clip, exactly sampleCount() of them, once.
  void Publish(std::vector<float> samples);

 private:
  AudioClip(std::string name, int sampleRate, size_t sampleCount);

  std::string name_;
  int sampleRate_;
  size_t sampleCount_;
  std::vector<float> samples_;  // written once, before ready_ is set
  std::atomic<bool> ready_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
using VoiceId = uint64_t;  // one playing of a clip; 0 is none (and the listener in volume events)

enum class AudioEventKind {
  Started,
  Stopped,        // stopped by the game, by its source going away, or run out (`ended`)
  VolumeChanged,  // a playing source's volume, or the listener's when `voice` is 0
};

// One thing the backend is told. Times are real (unscaled) seconds.
struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Started;
  VoiceId voice = 0;
  AudioClipPtr clip;     // none for the listener's volume
  std::string clipName;  // "" for the listener's volume
  std::string source;    // name of the source's object; "" for a clip played at a point
  float volume = 1.0f;   // the source's own volume (the listener's, for its volume event)
  float listenerVolume = 1.0f;
  float time = 0.0f;
  bool loop = false;
  bool atPoint = false;  // from PlayClipAtPoint
  bool ended = false;    // a Stopped event because the clip ran out
  Vector3 position{0.0f};
};

// Where sound goes. Called on the main thread, in the order things happen.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Started(const AudioEvent& event) = 0;
  virtual void Stopped(const AudioEvent& event) = 0;
  virtual void VolumeChanged(const AudioEvent& event) = 0;
};

// Keeps every event so that tests can read what sounded, when and how loud.
class RecordingAudioBackend final : public AudioBackend {
 public:
  void Started(const AudioEvent& event) override { Record(event); }
  void Stopped(const AudioEvent& event) override { Record(event); }
  void VolumeChanged(const AudioEvent& event) override { Record(event); }

  const std::vector<AudioEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }
  // How many times clip `clipName` was started.
  int StartCount(const std::string& clipName) const;
  // The last start of the clip, or nullptr.
  const AudioEvent* LastStarted(const std::string& clipName) const;
  // Started and not reported stopped since (a clip run out is reported by the frame's Update).
  bool IsSounding(const std::string& clipName) const;
  // The listener volume last reported (1 until a change is).
  float listenerVolume() const { return listenerVolume_; }

 private:
  static constexpr size_t kMaxEvents = 1 << 16;  // a long headless run drops its oldest half
  void Record(const AudioEvent& event);
  std::vector<AudioEvent> events_;
  float listenerVolume_ = 1.0f;
};

// A sound source on an object. Play starts its clip from the beginning (restarting it if playing);
// it stops when disabled, when its object is deactivated or destroyed, or, unless looping, when
// the clip's length has passed in real time.
class AudioSource final : public Behaviour {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1.0f;       // 0..1, before the listener volume
  bool playOnAwake = false;  // every sound of the game is started by its code unless set

  void Play();
  void Stop();
  bool isPlaying() const;
  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDetach() override;

 private:
  friend class AudioSystem;
  VoiceId voice_ = 0;
};

class AudioSystem {
 public:
  AudioSystem(const Time& time, Log& log);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The master volume of everything heard, 0..1 (the game's AudioListener volume). A change is
  // reported to the backend by the frame's Update.
  float listenerVolume = 1.0f;

  // Plays `clip` once at a world position, on no object; nothing stops it early. 0 without a clip.
  VoiceId PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume = 1.0f);
  bool IsVoicePlaying(VoiceId voice) const;
  size_t playingCount() const;

  // The shared clip `name`: one registered, else one the synthesiser makes (once, on first use).
  // An unknown name is logged once and gives none.
  AudioClipPtr Clip(const std::string& name);
  void RegisterClip(AudioClipPtr clip);

  // The backend in use; a RecordingAudioBackend until another is set.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording backend, or nullptr when another is in use.
  RecordingAudioBackend* recording();

  // Frame phase: reports the clips that ran out and volume changes to the backend.
  void Update();

 private:
  friend class AudioSource;
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    AudioSource* source = nullptr;  // none for a clip at a point; cleared before the source goes
    std::string sourceName;
    float startedAt = 0.0f;  // unscaled seconds
    float volume = 1.0f;     // last volume reported
    bool loop = false;
    Vector3 position{0.0f};
  };
  VoiceId Start(AudioSource* source, const AudioClipPtr& clip, float volume, bool loop,
                const Vector3& position);
  void StopVoice(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  bool RunOut(const Voice& voice) const;
  AudioEvent EventFor(AudioEventKind kind, const Voice& voice) const;

  const Time& time_;
  Log& log_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  float reportedListenerVolume_ = 1.0f;
  std::map<std::string, AudioClipPtr> clips_;
  std::set<std::string> unknownLogged_;
};

}  // namespace tl
