// Sound sources and the audio system: voices started and stopped by the game, run out in real
// time, and every change handed to the backend in the order it happened.
#include "platform/audio.h"

#include <algorithm>
#include <cassert>

#include "platform/audio_synth.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace tl {

// ---- AudioClip -----------------------------------------------------------------

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && "an AudioClip needs a sample rate above 0 (44100 for the game's clips)");
  // The samples are in place by now. The release store makes them visible to a thread that sees
  // the flag through an acquire load.
  ready_.store(true, std::memory_order_release);
}

// Takes only the count and does not set ready_; Unheard and Pending differ in what they do about
// that.
AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(sampleCount) {
  assert(sampleRate_ > 0 && "an AudioClip needs a sample rate above 0 (44100 for the game's clips)");
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int sampleRate) {
  // Adding 0.5 before the cut rounds to the nearest sample: 0.5 s at 11025 is 5512.5, which
  // becomes 5513. Negative seconds give an empty clip.
  const auto count = static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate) + 0.5f);
  return std::make_shared<AudioClip>(std::move(name), sampleRate, std::vector<float>(count, 0.0f));
}

// Ready from the start though no samples were handed over: length() follows the count, while
// samples() returns an empty list without waiting.
std::shared_ptr<AudioClip> AudioClip::Unheard(std::string name, int sampleRate, size_t sampleCount) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, sampleCount));
  clip->ready_.store(true, std::memory_order_release);
  return clip;
}

// Stays unready until Publish is called; until then samples() waits.
std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, int sampleRate, size_t sampleCount) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, sampleCount));
}

float AudioClip::length() const {
  // Needs only the count, so a pending clip can already be started and timed: 22050 samples at
  // 44100 last 0.5 s.
  return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_);
}

const std::vector<float>& AudioClip::samples() const {
  Wait();
  return samples_;
}

void AudioClip::Wait() const {
  if (ready()) return;
  if constexpr (AudioSynth::kHasWorker) {
    while (!ready()) ready_.wait(false, std::memory_order_acquire);
  } else {
    // Nothing else can make it: the pending clips are made here and now.
    AudioSynth::FinishPending();
    assert(ready() && "Wait on a clip that nothing is making");
  }
}

void AudioClip::Publish(std::vector<float> samples) {
  assert(!ready() && "a clip's samples are handed over once");
  // length() has been answering from this count since the clip was made, so another size would
  // contradict it.
  assert(samples.size() == sampleCount_ && "a clip's samples are as many as it said it would have");
  // The samples must be in place before the flag is set: a reader that sees the flag reads them
  // without a lock.
  samples_ = std::move(samples);
  ready_.store(true, std::memory_order_release);
  ready_.notify_all();
}

// ---- RecordingAudioBackend -------------------------------------------------------

void RecordingAudioBackend::Record(const AudioEvent& event) {
  // Dropping the older half at once keeps the log bounded without moving it on every event. Counts
  // and searches cover only what is left.
  if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
  events_.push_back(event);
  // Voice 0 stands for no voice, so this is the listener's volume and not a source's.
  if (event.kind == AudioEventKind::VolumeChanged && event.voice == 0) listenerVolume_ = event.volume;
}

int RecordingAudioBackend::StartCount(const std::string& clipName) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEventKind::Started && e.clipName == clipName;
  }));
}

// The pointer leads into the log and may dangle after the next Record.
const AudioEvent* RecordingAudioBackend::LastStarted(const std::string& clipName) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->kind == AudioEventKind::Started && it->clipName == clipName) return &*it;
  return nullptr;
}

bool RecordingAudioBackend::IsSounding(const std::string& clipName) const {
  // Replays the log: with voices 3 and 4 started and 3 stopped, 4 is left and the clip still
  // sounds.
  std::vector<VoiceId> sounding;
  for (const AudioEvent& e : events_) {
    if (e.clipName != clipName) continue;
    if (e.kind == AudioEventKind::Started) sounding.push_back(e.voice);
    if (e.kind == AudioEventKind::Stopped) std::erase(sounding, e.voice);
  }
  return !sounding.empty();
}

// ---- AudioSource -----------------------------------------------------------------

void AudioSource::Play() {
  AudioSystem& audio = engine().audio();
  if (voice_ != 0) audio.StopVoice(voice_);
  // Cleared before the checks below, so a source that may not play does not keep the id of a
  // stopped voice.
  voice_ = 0;
  // A source on a hidden object or a disabled source stays silent, as it would once disabled.
  if (!clip || !enabled() || !gameObject().activeInHierarchy()) return;
  voice_ = audio.Start(this, clip, volume, loop, transform().position());
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  engine().audio().StopVoice(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  // voice_ stays set until the next Update, so the time is asked as well: this turns false as soon
  // as the clip has run out.
  return voice_ != 0 && engine().audio().IsVoicePlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDetach() {
  // The voice holds a plain pointer to this source, which Update follows; removing the voice here
  // keeps that pointer from outliving the source.
  Stop();
}

// ---- AudioSystem -----------------------------------------------------------------

AudioSystem::AudioSystem(const Time& time, Log& log)
    : time_(time), log_(log), backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  assert(backend && "SetBackend needs a backend; use a RecordingAudioBackend for silence");
  // Voices already running are not announced to the new backend, though their later stops go to
  // it. A pointer from recording() ends with the old one.
  backend_ = std::move(backend);
}

RecordingAudioBackend* AudioSystem::recording() {
  // nullptr when the backend is of another kind.
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

AudioEvent AudioSystem::EventFor(AudioEventKind kind, const Voice& voice) const {
  AudioEvent e;
  e.kind = kind;
  e.voice = voice.id;
  e.clip = voice.clip;
  e.clipName = voice.clip ? voice.clip->name() : std::string();
  e.source = voice.sourceName;
  e.volume = voice.volume;
  e.listenerVolume = Clamp01(listenerVolume);
  e.time = time_.unscaledTime;
  e.loop = voice.loop;
  e.atPoint = voice.source == nullptr;
  e.position = voice.position;
  return e;
}

// `clip` must not be null, since RunOut reads its length; AudioSource::Play and PlayClipAtPoint
// test it first.
VoiceId AudioSystem::Start(AudioSource* source, const AudioClipPtr& clip, float volume, bool loop,
                           const Vector3& position) {
  Voice voice;
  voice.id = nextVoice_++;
  voice.clip = clip;
  voice.source = source;
  voice.sourceName = source != nullptr ? source->gameObject().name() : std::string();
  voice.startedAt = time_.unscaledTime;
  voice.volume = Clamp01(volume);
  voice.loop = loop;
  voice.position = position;
  voices_.push_back(voice);
  backend_->Started(EventFor(AudioEventKind::Started, voice));
  return voice.id;
}

void AudioSystem::StopVoice(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // Quite normal: Update may have removed the voice already.
  if (it == voices_.end()) return;
  // Copied because the erase destroys the entry the event is built from.
  const Voice voice = *it;
  voices_.erase(it);
  AudioEvent e = EventFor(AudioEventKind::Stopped, voice);
  // A clip that ran out since the last Update still counts as ended, not as cut off.
  e.ended = RunOut(voice);
  backend_->Stopped(e);
}

VoiceId AudioSystem::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume) {
  if (!clip) return 0;
  // Without a source nothing can change the volume later; Update skips such voices.
  return Start(nullptr, clip, volume, false, position);
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

bool AudioSystem::RunOut(const Voice& voice) const {
  // Unscaled time, so slowing or pausing game time does not stretch a sound. Started at 10.0 with
  // a length of 1.5, it has run out at 11.5; an empty clip has at once.
  return !voice.loop && time_.unscaledTime - voice.startedAt >= voice.clip->length();
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && !RunOut(*voice);
}

size_t AudioSystem::playingCount() const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return !RunOut(v); }));
}

AudioClipPtr AudioSystem::Clip(const std::string& name) {
  // Looked up first, so a registered clip wins over a synthesised one of the same name.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (AudioClipPtr made = AudioSynth::Shared(name)) {
    clips_[name] = made;
    return made;
  }
  if (unknownLogged_.insert(name).second) log_.Warning("No sound clip named '" + name + "'");
  return nullptr;
}

void AudioSystem::RegisterClip(AudioClipPtr clip) {
  assert(clip && "RegisterClip needs a clip");
  // std::move is only a cast here; the pointer is taken in the assignment, after name() has given
  // the key.
  clips_[clip->name()] = std::move(clip);
}

void AudioSystem::Update() {
  // Without a worker thread the long clips are made here, a slice a frame.
  if constexpr (!AudioSynth::kHasWorker) AudioSynth::AdvancePending(AudioSynth::kSamplesPerFrame);

  // Clips that ran out go first, in the order they were started.
  std::vector<Voice> ended;
  for (const Voice& v : voices_)
    if (RunOut(v)) ended.push_back(v);
  // Time stands still during Update, so this removes just the voices copied above. They are gone
  // from voices_ before the backend hears of it.
  std::erase_if(voices_, [this](const Voice& v) { return RunOut(v); });
  for (const Voice& v : ended) {
    // The id is compared so that a source which has moved on to another voice keeps it.
    if (v.source != nullptr && v.source->voice_ == v.id) v.source->voice_ = 0;
    AudioEvent e = EventFor(AudioEventKind::Stopped, v);
    e.ended = true;
    backend_->Stopped(e);
  }

  // A source's volume is a plain field the game sets at will; changes are noticed here.
  for (Voice& v : voices_) {
    if (v.source == nullptr) continue;
    const float volume = Clamp01(v.source->volume);
    // Clamped values are compared: a change from 1.2 to 1.5 is 1 both times and sends nothing.
    if (volume != v.volume) {
      // Stored before the event is built, because EventFor reads the volume from the voice.
      v.volume = volume;
      backend_->VolumeChanged(EventFor(AudioEventKind::VolumeChanged, v));
    }
  }

  const float listener = Clamp01(listenerVolume);
  if (listener != reportedListenerVolume_) {
    reportedListenerVolume_ = listener;
    // Built by hand rather than by EventFor, as no voice, clip or source belongs to it.
    AudioEvent e;
    e.kind = AudioEventKind::VolumeChanged;
    e.volume = listener;
    e.listenerVolume = listener;
    e.time = time_.unscaledTime;
    backend_->VolumeChanged(e);
  }
}

}  // namespace tl
