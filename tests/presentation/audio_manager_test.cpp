/*
 * Checks the stored music and effects settings, the toggles that change them, and what the static
 * play and stop calls do in each state. The fixture starts without an AudioManager, so a test can
 * first prepare the store, the class-wide flags or the time scale and then bring the manager up
 * with StartAudioManager. AddButton builds a toggle and Press drives it through the engine's touch
 * input. Results are read from the static flags, the saved integers and the fixture's log of sound
 * events.
 */
#include "presentation/audio_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/texture.h"
#include "presentation/music_button.h"
#include "presentation/sfx_button.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

// Clip names as the sound log reports them. The checks for silence depend on them: a name no clip
// carries would let those checks pass without testing anything.
constexpr const char* kMusic = "menu_music";
constexpr const char* kCrowd = "crowd";
constexpr const char* kRoar = "goal_roar";

MatchFixtureOptions NoMatch() {
  return {.withAudioManager = false};
}

const TexturePtr kOnPicture = Texture::Make("on", 64, 64);
const TexturePtr kOffPicture = Texture::Make("off", 64, 64);

// A toggle on a 100-pixel screen image; `at` is its viewport position.
template <class Button>
Button& AddButton(MatchFixture& fixture, const Vector2& at = Vector2(0.5f, 0.5f)) {
  Button* button = nullptr;
  fixture.scene().Build([&] {
    GameObject& object = fixture.scene().CreateObject("Toggle");
    object.transform().SetPosition(Vector3(at, 1.0f));
    // The inset runs from -50 to 50 on both axes, so the image is centred on its viewport
    // position.
    object.AddComponent<ScreenImage>().pixelInset = Rect{-50.0f, -50.0f, 100.0f, 100.0f};
    button = &object.AddComponent<Button>();
    button->onTexture = kOnPicture;
    button->offTexture = kOffPicture;
  });
  return *button;
}

// A finger goes down on the button (it acts in that frame) and is lifted in the next.
template <class Button>
void Press(MatchFixture& fixture, Button& button) {
  // The touch point comes from the image's own rectangle, so Press works wherever AddButton put
  // the toggle.
  const Rect r = button.gameObject().template GetComponent<ScreenImage>()->screenRect();
  fixture.engine().input().TouchDown(0, r.center());
  fixture.Step();
  fixture.engine().input().TouchUp(0);
  // The lift gets a frame of its own, so finger 0 is up again before a later Press uses it.
  fixture.Step();
}

template <class Button>
const TexturePtr& Shown(Button& button) {
  return button.gameObject().template GetComponent<ScreenImage>()->texture;
}

TEST(AudioManager, FirstStartOnANewDeviceTurnsBothSettingsOnAndStoresThem) {
  MatchFixture fixture(NoMatch());
  // Both flags are put to false first, so the true values below can only come from the manager's
  // start.
  AudioManager::isMusicOn = false;
  AudioManager::isSFXOn = false;
  fixture.StartAudioManager();
  EXPECT_TRUE(AudioManager::isMusicOn);
  EXPECT_TRUE(AudioManager::isSFXOn);
  EXPECT_EQ(fixture.SavedInt("jtsounds"), 1);
  EXPECT_EQ(fixture.SavedInt("isMusicOn"), 1);
  EXPECT_EQ(fixture.SavedInt("isSFXOn"), 1);
}

struct StoredCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores, as googletest demands.
  const char* name;
  int initialised;           // stored "jtsounds"
  std::optional<int> music;  // stored "isMusicOn"; none = absent
  std::optional<int> sfx;
  bool expectedMusic;
  bool expectedSfx;
};

class AudioManagerStoredSettings : public ::testing::TestWithParam<StoredCase> {};

// Only a "jtsounds" of 1 marks the settings as written before; any other value is a first start,
// which turns both on and stores them again.
TEST_P(AudioManagerStoredSettings, TheStoredSettingsAreReadOnlyWhenTheStoreIsMarkedAsWritten) {
  const StoredCase c = GetParam();
  MatchFixture fixture(NoMatch());
  fixture.store().SetInt("jtsounds", c.initialised);
  // An absent value is left unwritten rather than stored as 0, so the manager meets a key that
  // does not exist.
  if (c.music) fixture.store().SetInt("isMusicOn", *c.music);
  if (c.sfx) fixture.store().SetInt("isSFXOn", *c.sfx);
  fixture.store().Save();
  fixture.StartAudioManager();
  EXPECT_EQ(AudioManager::isMusicOn, c.expectedMusic);
  EXPECT_EQ(AudioManager::isSFXOn, c.expectedSfx);
  // The store agrees with the settings and is marked as written.
  EXPECT_EQ(fixture.SavedInt("jtsounds"), 1);
  // For a mark of 2 with both settings at 0, the start must overwrite all three entries, which end
  // as 1, 1 and 1.
  EXPECT_EQ(fixture.SavedInt("isMusicOn"), c.expectedMusic ? 1 : 0);
  EXPECT_EQ(fixture.SavedInt("isSFXOn"), c.expectedSfx ? 1 : 0);
}

// The two first-start cases store 0 for both settings, so reading them by mistake would give false
// where true is expected. The absent case has the mark at 1 and must give false, which tells it
// apart from a first start.
INSTANTIATE_TEST_SUITE_P(Stores, AudioManagerStoredSettings,
                         ::testing::Values(StoredCase{"MusicOffEffectsOn", 1, 0, 1, false, true},
                                           StoredCase{"MusicOnEffectsOff", 1, 1, 0, true, false},
                                           StoredCase{"AbsentSettingsReadAsOff", 1, std::nullopt,
                                                      std::nullopt, false, false},
                                           StoredCase{"NotYetWrittenIsAFirstStart", 0, 0, 0, true, true},
                                           StoredCase{"AnyOtherMarkIsAFirstStart", 2, 0, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManager, MusicToggledOffStaysOffAfterTheAppIsRestarted) {
  MatchFixture fixture(NoMatch());
  fixture.StartAudioManager();
  AudioManager::PlayBackgroundMusic();
  MusicButton& button = AddButton<MusicButton>(fixture);
  fixture.Step();
  EXPECT_EQ(Shown(button), kOnPicture);
  Press(fixture, button);
  EXPECT_FALSE(AudioManager::isMusicOn);
  EXPECT_EQ(Shown(button), kOffPicture);
  EXPECT_FALSE(fixture.sounds().IsSounding(kMusic));

  fixture.RestartApp(false);
  // The new manager has to take the setting from the store, where the press in the first run left
  // it.
  fixture.StartAudioManager();
  EXPECT_FALSE(AudioManager::isMusicOn);
  EXPECT_TRUE(AudioManager::isSFXOn);
  AudioManager::PlayBackgroundMusic();
  fixture.Step();
  // A count of 0 says more than silence: the request did not begin the clip even for a moment.
  EXPECT_EQ(fixture.sounds().StartCount(kMusic), 0);

  MusicButton& again = AddButton<MusicButton>(fixture);
  // The volume is put to 0 so that the 1 expected below shows that switching music on restores it.
  fixture.engine().audio().listenerVolume = 0.0f;
  Press(fixture, again);
  EXPECT_TRUE(AudioManager::isMusicOn);
  EXPECT_TRUE(fixture.sounds().IsSounding(kMusic));
  EXPECT_FLOAT_EQ(fixture.engine().audio().listenerVolume, 1.0f);
  EXPECT_EQ(fixture.SavedInt("isMusicOn"), 1);
}

TEST(AudioManager, TheTogglesActAsTheFingerGoesDown) {
  MatchFixture fixture(NoMatch());
  fixture.StartAudioManager();
  // The toggles stand 0.6 of the screen's width apart, so their 100-pixel images could overlap
  // only on a screen narrower than 167 pixels. Each finger therefore reaches one toggle.
  MusicButton& music = AddButton<MusicButton>(fixture, Vector2(0.2f, 0.2f));
  SFXButton& effects = AddButton<SFXButton>(fixture, Vector2(0.8f, 0.2f));
  fixture.Step();
  Input& input = fixture.engine().input();
  input.TouchDown(0, music.gameObject().GetComponent<ScreenImage>()->screenRect().center());
  input.TouchDown(1, effects.gameObject().GetComponent<ScreenImage>()->screenRect().center());
  fixture.Step();
  EXPECT_FALSE(AudioManager::isMusicOn) << "switched while the finger is still down";
  EXPECT_FALSE(AudioManager::isSFXOn);
  EXPECT_EQ(Shown(music), kOffPicture);
  EXPECT_EQ(Shown(effects), kOffPicture);
  // A toggle that also acted on the lift would switch back here, and both flags would read true
  // again.
  input.TouchUp(0);
  input.TouchUp(1);
  fixture.Step();
  EXPECT_FALSE(AudioManager::isMusicOn) << "lifting the finger does not switch back";
  EXPECT_FALSE(AudioManager::isSFXOn);
}

TEST(AudioManager, EffectsOffSilencesEveryEffectButStopsStillStopAndMusicPlays) {
  MatchFixture fixture(NoMatch());
  fixture.StartAudioManager();
  // The crowd and the roar are started while effects are still on, so there is something left to
  // sound, and later to stop, once they are off.
  AudioManager::PlayAudienceSound();
  AudioManager::PlayOnGoalRoar();
  SFXButton& button = AddButton<SFXButton>(fixture);
  MusicButton& music = AddButton<MusicButton>(fixture, Vector2(0.2f, 0.2f));
  Press(fixture, button);
  EXPECT_FALSE(AudioManager::isSFXOn);
  EXPECT_EQ(fixture.SavedInt("isSFXOn"), 0);
  EXPECT_EQ(Shown(button), kOffPicture);
  EXPECT_EQ(Shown(music), kOnPicture);
  EXPECT_TRUE(fixture.sounds().IsSounding(kCrowd)) << "sounds already playing go on";
  // Drops the events so far; otherwise the crowd and roar started above would be counted as
  // effects started after the switch.
  fixture.sounds().Clear();

  AudioManager::PlayKickSound();
  AudioManager::PlayButtonClickSound();
  AudioManager::PlayResumeWhistle();
  AudioManager::PlayPauseWhistle();
  AudioManager::PlayRestartWhistle();
  AudioManager::PlayOnGoalRoar();
  AudioManager::PlayOnMissRoar();
  AudioManager::PlayAudienceSound();
  // The stops come after the refused plays, so they act on the sounds begun before the switch.
  AudioManager::StopAudienceSound();
  AudioManager::StopOnGoalRoar();
  AudioManager::PlayBackgroundMusic();
  fixture.Step();
  int effectStarts = 0;
  int stops = 0;
  for (const AudioEvent& e : fixture.sounds().events()) {
    // Any started clip other than the music counts, so an effect is caught without its clip name
    // being listed here.
    if (e.kind == AudioEventKind::Started && e.clipName != kMusic) ++effectStarts;
    if (e.kind == AudioEventKind::Stopped && (e.clipName == kCrowd || e.clipName == kRoar)) ++stops;
  }
  EXPECT_EQ(effectStarts, 0);
  // One stop event for the crowd and one for the roar.
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(fixture.sounds().IsSounding(kMusic));
}

TEST(AudioManager, MusicAskedForTwiceDoesNotRestart) {
  MatchFixture fixture(NoMatch());
  fixture.StartAudioManager();
  AudioManager::PlayBackgroundMusic();
  fixture.Step();
  // The second request comes a frame later, when the clip is already under way; a restart would
  // make the count 2.
  AudioManager::PlayBackgroundMusic();
  fixture.Step();
  EXPECT_EQ(fixture.sounds().StartCount(kMusic), 1);
}

TEST(AudioManager, ACopyInALaterSceneDestroysItselfAndTheKeptMusicGoesOn) {
  MatchFixture fixture(NoMatch());
  // Before any manager exists these are ignored: nothing sounds, then or once a manager is up.
  AudioManager::PlayKickSound();
  AudioManager::PlayBackgroundMusic();
  AudioManager::PlayAudienceSound();
  AudioManager::StopAudienceSound();
  fixture.Step();
  EXPECT_TRUE(fixture.sounds().events().empty());
  AudioManager& kept = fixture.StartAudioManager();
  EXPECT_EQ(fixture.sounds().StartCount("kick"), 0);
  EXPECT_FALSE(fixture.sounds().IsSounding(kMusic));
  EXPECT_FALSE(fixture.sounds().IsSounding(kCrowd));
  AudioManager::PlayBackgroundMusic();
  fixture.engine().sceneManager().LoadScene("MainMenu");
  fixture.Step();
  // A Ref tests false once its object is destroyed, which a plain pointer could not tell.
  Ref<GameObject> copyObject;
  fixture.scene().Build(
      [&] { copyObject = &AudioManager::AddTo(fixture.scene().CreateObject("Copy")).gameObject(); });
  fixture.Step(2);
  EXPECT_FALSE(copyObject);
  // The shared instance must still be the first manager, after both the scene change and the
  // copy's arrival.
  EXPECT_EQ(AudioManager::au.get(), &kept);
  EXPECT_TRUE(fixture.sounds().IsSounding(kMusic));
  // One start in all: the music went on through the scene change and was not begun again by the
  // copy.
  EXPECT_EQ(fixture.sounds().StartCount(kMusic), 1);
}

TEST(AudioManager, StartPutsTheTimeScaleBackToOne) {
  MatchFixture fixture(NoMatch());
  // Any value other than 1 would do; it makes the reset visible.
  fixture.engine().time().timeScale = 0.1f;
  fixture.StartAudioManager();
  EXPECT_FLOAT_EQ(fixture.engine().time().timeScale, 1.0f);
}

TEST(AudioManager, LoadMainMenuIsOfferedToControlsByName) {
  MatchFixture fixture(NoMatch());
  AudioManager& manager = fixture.StartAudioManager();
  EXPECT_TRUE(manager.CallInvocable("LoadMainMenu"));
  // The scene name is read after a further frame, which gives the requested load time to take
  // effect.
  fixture.Step();
  EXPECT_EQ(fixture.engine().sceneManager().activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tl
