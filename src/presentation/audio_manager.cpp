/*
 * Plays and stops sounds through class-wide functions that reach the sources of one kept instance.
 * Start loads the two settings from the store and then decides whether this instance is the kept
 * one. Effects check isSFXOn and music checks isMusicOn at the moment of playing, while stopping
 * ignores both. AddTo must have wired the sources for a sound to be heard; an unset source is
 * skipped.
 */
#include "presentation/audio_manager.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/static_state.h"

namespace tl {

namespace {
constexpr float kFullVolume = 1.0f;  // listener volume 0..1

// Store keys of the sound settings.
constexpr const char* kInitialisedKey = "jtsounds";  // 1 once the settings were first written
constexpr const char* kMusicKey = "isMusicOn";
constexpr const char* kSfxKey = "isSFXOn";

// The synthesised clips behind each source; the music and the crowd loop, the rest are short.
constexpr const char* kMusicClip = "menu_music";
constexpr const char* kKickClip = "kick";
constexpr const char* kPauseWhistleClip = "whistle_long";
constexpr const char* kResumeWhistleClip = "whistle_short";
constexpr const char* kRestartWhistleClip = "whistle_short";
constexpr const char* kGoalClip = "goal_roar";
constexpr const char* kMissClip = "miss";
constexpr const char* kClickClip = "click";
constexpr const char* kCrowdClip = "crowd";

// An effect sounds only with effects on; every operation needs the kept instance and its source.
void PlayEffect(Ref<AudioSource> AudioManager::*source) {
  // The member pointer names the source, and it is looked up on the kept instance, so callers in
  // any scene reach the sources that survive scene loads.
  AudioManager* kept = AudioManager::au.get();
  if (kept == nullptr || !AudioManager::isSFXOn) return;
  if (AudioSource* s = (kept->*source).get()) s->Play();
}

// Does not look at isSFXOn, so the looping crowd can still be silenced after effects were switched
// off.
void StopSource(Ref<AudioSource> AudioManager::*source) {
  AudioManager* kept = AudioManager::au.get();
  if (kept == nullptr) return;
  if (AudioSource* s = (kept->*source).get()) s->Stop();
}
}  // namespace

Ref<AudioManager> AudioManager::au;
bool AudioManager::isMusicOn = true;
bool AudioManager::isSFXOn = true;

// The statics belong to no scene object, so the reset has to restore them itself, to the same
// values as their definitions above.
static const StaticReset kReset([] {
  AudioManager::au.reset();
  AudioManager::isMusicOn = true;
  AudioManager::isSFXOn = true;
});

AudioManager::AudioManager() {
  RegisterInvocable("LoadMainMenu", [this] { LoadMainMenu(); });
}

// Runs in full for a later copy too: before it destroys itself it sets game time back to normal
// speed and reads the settings again from the store.
void AudioManager::Start() {
  time().timeScale = 1.0f;

  KeyValueStore& store = engine().store();
  if (store.GetInt(kInitialisedKey) == 1) {
    // An absent setting key under an initialised store reads as off.
    isMusicOn = store.GetInt(kMusicKey) == 1;
    isSFXOn = store.GetInt(kSfxKey) == 1;
  } else {
    // First run: both settings are written as on, together with the marker, so the next start
    // takes the branch above.
    store.SetInt(kInitialisedKey, 1);
    store.SetInt(kMusicKey, 1);
    store.SetInt(kSfxKey, 1);
    store.Save();
    isMusicOn = true;
    isSFXOn = true;
  }

  if (!au) {
    scene().DontDestroyOnLoad(gameObject());
    au = this;
  } else if (au.get() != this) {
    // Destroys the whole object, so the copy's own sources go with it and the kept music plays on.
    scene().Destroy(gameObject());
  }
}

void AudioManager::PlayKickSound() {
  PlayEffect(&AudioManager::footballKicked);
}
void AudioManager::PlayButtonClickSound() {
  PlayEffect(&AudioManager::onButtonClick);
}
void AudioManager::PlayResumeWhistle() {
  PlayEffect(&AudioManager::resumeWhistle);
}
void AudioManager::PlayPauseWhistle() {
  PlayEffect(&AudioManager::pauseWhistle);
}
void AudioManager::PlayRestartWhistle() {
  PlayEffect(&AudioManager::restartWhistle);
}
void AudioManager::PlayOnGoalRoar() {
  PlayEffect(&AudioManager::onGoal);
}
void AudioManager::StopOnGoalRoar() {
  StopSource(&AudioManager::onGoal);
}
void AudioManager::PlayAudienceSound() {
  PlayEffect(&AudioManager::onMatchStart);
}
void AudioManager::StopAudienceSound() {
  StopSource(&AudioManager::onMatchStart);
}
void AudioManager::PlayOnMissRoar() {
  PlayEffect(&AudioManager::onMiss);
}

void AudioManager::PlayBackgroundMusic() {
  AudioManager* kept = au.get();
  if (kept == nullptr || !isMusicOn) return;
  AudioSource* music = kept->backgroundMusic.get();
  // The isPlaying check lets the music run on without a break when it is asked for again.
  if (music != nullptr && !music->isPlaying()) music->Play();
}

void AudioManager::StopBackgroundMusic() {
  StopSource(&AudioManager::backgroundMusic);
}

void AudioManager::Save(KeyValueStore& store) {
  store.SetInt(kMusicKey, isMusicOn ? 1 : 0);
  store.SetInt(kSfxKey, isSFXOn ? 1 : 0);
  store.Save();
}

void AudioManager::ToggleMusic(Engine& engine) {
  // The flip comes first because both Save and PlayBackgroundMusic read the new value; flipped
  // later, the old setting would be stored and the music would stay silent.
  isMusicOn = !isMusicOn;
  Save(engine.store());
  if (!isMusicOn) {
    StopBackgroundMusic();
  } else {
    PlayBackgroundMusic();
    engine.audio().listenerVolume = kFullVolume;
  }
}

void AudioManager::LoadMainMenu() {
  engine().sceneManager().LoadScene("MainMenu");
}

// Each call of add creates a separate source, so sounds can overlap, and stopping one leaves the
// others playing. The resume and restart whistles share a clip but not a source.
AudioManager& AudioManager::AddTo(GameObject& object) {
  AudioSystem& audio = object.engine().audio();
  auto add = [&](const char* clip, bool loop) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = audio.Clip(clip);
    source.loop = loop;
    return Ref<AudioSource>(&source);
  };
  AudioManager& manager = object.AddComponent<AudioManager>();
  manager.backgroundMusic = add(kMusicClip, true);
  manager.footballKicked = add(kKickClip, false);
  manager.pauseWhistle = add(kPauseWhistleClip, false);
  manager.resumeWhistle = add(kResumeWhistleClip, false);
  manager.restartWhistle = add(kRestartWhistleClip, false);
  manager.onGoal = add(kGoalClip, false);
  manager.onMiss = add(kMissClip, false);
  manager.onButtonClick = add(kClickClip, false);
  manager.onMatchStart = add(kCrowdClip, true);
  return manager;
}

}  // namespace tl
