// Every sound of the game but the match director's time-over sound, and the two sound settings
// (music, effects) kept in the store. The first AudioManager that starts keeps itself across scene
// loads (`au`); later copies destroy themselves. Callback: Start. All play and stop operations are
// class-wide and do nothing until a kept instance exists. No match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class AudioSource;
class Engine;
class GameObject;
class KeyValueStore;

class AudioManager : public Behaviour {
 public:
  AudioManager();

  Ref<AudioSource> backgroundMusic;  // menu and bracket music
  Ref<AudioSource> footballKicked;
  Ref<AudioSource> pauseWhistle;    // end of a half
  Ref<AudioSource> resumeWhistle;   // kick-off
  Ref<AudioSource> restartWhistle;  // nothing in the game plays it
  Ref<AudioSource> onGoal;          // the crowd's roar for a goal
  Ref<AudioSource> onMiss;          // nothing in the game plays it
  Ref<AudioSource> onButtonClick;
  Ref<AudioSource> onMatchStart;  // crowd atmosphere during a match

  // The one kept instance; none before any AudioManager started (or after a fresh run of the app).
  static Ref<AudioManager> au;
  static bool isMusicOn;
  static bool isSFXOn;

  static void PlayKickSound();
  static void PlayButtonClickSound();
  static void PlayResumeWhistle();
  static void PlayPauseWhistle();
  static void PlayRestartWhistle();
  static void PlayOnGoalRoar();
  static void StopOnGoalRoar();
  static void PlayAudienceSound();
  static void StopAudienceSound();
  static void PlayOnMissRoar();
  // Starts the music unless it is off or already playing (a second call does not restart it).
  static void PlayBackgroundMusic();
  static void StopBackgroundMusic();
  // Stores both settings as 0/1 and flushes. The store is the caller's (the toggles' own scene), so
  // a setting changed before any kept instance exists is saved all the same.
  static void Save(KeyValueStore& store);
  // The music toggle, on screen or in the main menu: flips isMusicOn and saves it, then stops the
  // music, or starts it and puts the listener volume back to full. Through the toggle's own engine
  // (its store and its listener), so it works before any kept instance exists.
  static void ToggleMusic(Engine& engine);

  // Loads "MainMenu"; also registered as the invocable "LoadMainMenu" for controls.
  void LoadMainMenu();

  void Start() override;

  // Scene builders: puts the nine sources, each with its synthesised clip, and the manager wired
  // to them on `object`.
  static AudioManager& AddTo(GameObject& object);
};

}  // namespace tl
