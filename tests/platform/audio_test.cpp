// Sound as the game's audio manager and match director use it: sources started and stopped with
// their volume and the listener's, one-shot clips at a point, clips that run out in real time, and
// the synthesiser that makes clips from a game's recipes. The game's own sounds ("kick", "crowd",
// "menu_music", ...) are registered for every test (tests/support/game_sounds_environment.cpp); their
// recipes are tested in tests/content/game_sounds_test.cpp.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_synth.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"

namespace tl {
namespace {

constexpr float kAudioFrame = 0.1f;  // seconds per test frame

struct AudioFixture : ::testing::Test {
  HeadlessRunner runner{{}, kAudioFrame};
  AudioSystem& audio = runner.engine().audio();
  RecordingAudioBackend& recording = *runner.engine().audio().recording();
  GameObject* manager = nullptr;
  AudioSource* kick = nullptr;
  AudioSource* crowd = nullptr;

  void SetUp() override {
    runner.scene().Build([&] {
      manager = &runner.scene().CreateObject("AudioManager");
      kick = &manager->AddComponent<AudioSource>();
      kick->clip = AudioClip::Silent("kick", 0.5f);
      kick->volume = 0.6f;
      crowd = &manager->AddComponent<AudioSource>();
      crowd->clip = AudioClip::Silent("crowd", 1.0f);
      crowd->loop = true;
    });
    runner.Step(1);
  }
};

TEST_F(AudioFixture, SourcePlayAndStopReachTheBackendWithSourceAndListenerVolume) {
  audio.listenerVolume = 0.5f;
  kick->Play();
  const AudioEvent* started = recording.LastStarted("kick");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->source, "AudioManager");
  EXPECT_FLOAT_EQ(started->volume, 0.6f);
  EXPECT_FLOAT_EQ(started->listenerVolume, 0.5f);
  EXPECT_FLOAT_EQ(started->time, runner.engine().time().unscaledTime);
  EXPECT_FALSE(started->loop);
  EXPECT_FALSE(started->atPoint);
  EXPECT_TRUE(kick->isPlaying());
  EXPECT_TRUE(recording.IsSounding("kick"));

  kick->Stop();
  EXPECT_FALSE(kick->isPlaying());
  EXPECT_FALSE(recording.IsSounding("kick"));
  const AudioEvent& stopped = recording.events().back();
  EXPECT_EQ(stopped.kind, AudioEventKind::Stopped);
  EXPECT_EQ(stopped.clipName, "kick");
  EXPECT_FALSE(stopped.ended);

  // Playing a playing source starts it again from the beginning.
  crowd->Play();
  crowd->Play();
  EXPECT_EQ(recording.StartCount("crowd"), 2);
  EXPECT_TRUE(recording.LastStarted("crowd")->loop);
  EXPECT_TRUE(recording.IsSounding("crowd"));
  EXPECT_EQ(audio.playingCount(), 1u);
}

TEST_F(AudioFixture, VolumeChangesAreReportedOnceEach) {
  crowd->Play();
  recording.Clear();
  // The pause dialog sets the listener volume every frame; only the change is news.
  for (int frame = 0; frame < 3; ++frame) {
    audio.listenerVolume = 0.0f;
    crowd->volume = 0.3f;
    runner.Step(1);
  }
  ASSERT_EQ(recording.events().size(), 2u);
  const AudioEvent& source = recording.events()[0];
  EXPECT_EQ(source.kind, AudioEventKind::VolumeChanged);
  EXPECT_EQ(source.clipName, "crowd");
  EXPECT_FLOAT_EQ(source.volume, 0.3f);
  const AudioEvent& listener = recording.events()[1];
  EXPECT_EQ(listener.kind, AudioEventKind::VolumeChanged);
  EXPECT_EQ(listener.voice, 0u);
  EXPECT_FLOAT_EQ(listener.volume, 0.0f);
  EXPECT_FLOAT_EQ(recording.listenerVolume(), 0.0f);
}

TEST_F(AudioFixture, OneShotClipPlaysAtItsPointAndEndsByItself) {
  const Vector3 where{3.0f, 0.0f, -2.0f};
  const VoiceId voice = audio.PlayClipAtPoint(AudioClip::Silent("time_over", 0.35f), where, 0.7f);
  ASSERT_NE(voice, 0u);
  const AudioEvent* started = recording.LastStarted("time_over");
  ASSERT_NE(started, nullptr);
  EXPECT_TRUE(started->atPoint);
  EXPECT_EQ(started->source, "");
  EXPECT_FLOAT_EQ(started->volume, 0.7f);
  EXPECT_EQ(started->position, where);

  runner.Step(3);  // 0.3 s
  EXPECT_TRUE(audio.IsVoicePlaying(voice));
  runner.Step(1);
  EXPECT_FALSE(audio.IsVoicePlaying(voice));
  const AudioEvent& stopped = recording.events().back();
  EXPECT_EQ(stopped.kind, AudioEventKind::Stopped);
  EXPECT_EQ(stopped.voice, voice);
  EXPECT_TRUE(stopped.ended);

  EXPECT_EQ(audio.PlayClipAtPoint(nullptr, where), 0u);
}

TEST_F(AudioFixture, ClipStopsPlayingAfterItsLengthInRealTimeEvenWhilePaused) {
  runner.engine().time().timeScale = 0.1f;  // paused: play crawls, sound does not
  kick->Play();                             // 0.5 s
  crowd->Play();                            // 1 s, looping
  runner.Step(4);
  EXPECT_TRUE(kick->isPlaying());
  runner.Step(2);
  EXPECT_FALSE(kick->isPlaying());
  EXPECT_FALSE(recording.IsSounding("kick"));
  runner.Step(30);
  EXPECT_TRUE(crowd->isPlaying());
  EXPECT_TRUE(recording.IsSounding("crowd"));
}

TEST_F(AudioFixture, SourceFallsSilentWithItsObject) {
  crowd->Play();
  manager->SetActive(false);
  EXPECT_FALSE(crowd->isPlaying());
  EXPECT_FALSE(recording.IsSounding("crowd"));

  crowd->Play();  // a source on a hidden object stays silent
  EXPECT_FALSE(crowd->isPlaying());

  manager->SetActive(true);
  crowd->Play();
  runner.scene().Destroy(*manager);
  runner.Step(1);
  EXPECT_FALSE(recording.IsSounding("crowd"));
  EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioFixture, PlayOnAwakeSourceStartsWhenItsObjectWakes) {
  runner.scene().Build([&] {
    auto& music = runner.scene().CreateObject("Music").AddComponent<AudioSource>();
    music.clip = AudioClip::Silent("menu_music", 2.0f);
    music.loop = true;
    music.playOnAwake = true;
  });
  EXPECT_EQ(recording.StartCount("menu_music"), 1);
  EXPECT_FALSE(recording.IsSounding("kick"));  // an ordinary source waits for its Play
}

TEST_F(AudioFixture, ClipsAreSharedByNameAndAnUnknownNameIsLoggedOnce) {
  const AudioClipPtr first = audio.Clip("whistle_short");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(audio.Clip("whistle_short"), first);

  audio.RegisterClip(AudioClip::Silent("whistle_short", 0.1f));
  EXPECT_NE(audio.Clip("whistle_short"), first);

  const size_t linesBefore = runner.engine().log().lines().size();
  EXPECT_EQ(audio.Clip("vuvuzela"), nullptr);
  EXPECT_EQ(audio.Clip("vuvuzela"), nullptr);
  EXPECT_EQ(runner.engine().log().lines().size(), linesBefore + 1);
}

// ---- the synthesiser -------------------------------------------------------------

TEST(AudioSynth, EveryEngineOfTheProcessSharesOneMadeCopyOfEachClip) {
  HeadlessRunner first;
  HeadlessRunner second;
  const AudioClipPtr music = first.engine().audio().Clip("menu_music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(second.engine().audio().Clip("menu_music"), music) << "made once, not once per engine";
  EXPECT_EQ(music->samples(), AudioSynth::Make("menu_music")->samples());
  EXPECT_EQ(AudioSynth::Shared("vuvuzela"), nullptr);
}

// A run that plays no sound asks for the clips all the same: it gets their lengths, at once, and no
// samples; once sound is wanted again the clips are made in full.
TEST(AudioSynth, ARunThatMakesNoSamplesGetsEveryClipsLengthAndNoneOfItsSound) {
  const AudioClipPtr made = AudioSynth::Make("menu_music");
  ASSERT_NE(made, nullptr);
  AudioSynth::ForgetSharedClips();
  AudioSynth::SetMakingSamples(false);
  const AudioClipPtr unheard = AudioSynth::Shared("menu_music");
  AudioSynth::SetMakingSamples(true);
  ASSERT_NE(unheard, nullptr);
  EXPECT_TRUE(unheard->ready());
  EXPECT_EQ(unheard->sampleCount(), made->sampleCount());
  EXPECT_FLOAT_EQ(unheard->length(), made->length());
  EXPECT_TRUE(unheard->samples().empty());
  EXPECT_EQ(AudioSynth::Shared("vuvuzela"), nullptr);
  AudioSynth::ForgetSharedClips();
  const AudioClipPtr heard = AudioSynth::Shared("menu_music");
  heard->Wait();
  EXPECT_EQ(heard->samples(), made->samples());
}

// A generator that counts its samples: 0, 1, 2, ... so that each sample says where it came from.
class Ramp final : public ClipGenerator {
  void FillBlock(float* __restrict out, size_t n) override {
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<float>(next_++);
  }
  size_t next_ = 0;
};

std::unique_ptr<ClipGenerator> NewRamp() {
  return std::make_unique<Ramp>();
}

// The engine knows no sound of its own: a game adds its recipes, and the engine makes each clip by
// name, levels it to the same peak and joins a loop's end to its start.
TEST(AudioSynth, ARecipeAddedByTheGameIsMadeByNameLevelledAndJoinedAtItsSeam) {
  constexpr float kSeconds = 0.5f;
  constexpr size_t kLength = 22050;  // samples in half a second
  constexpr size_t kSeam = 11025;    // samples in the quarter of a second a loop's start is faded over
  constexpr float kPeak = 0.9f;
  EXPECT_FALSE(AudioSynth::Knows("test_ramp"));
  EXPECT_EQ(AudioSynth::Make("test_ramp"), nullptr);
  AudioSynth::AddRecipe("test_ramp", {kSeconds, false, false, &NewRamp, std::nullopt});
  AudioSynth::AddRecipe("test_ramp_loop", {kSeconds, true, false, &NewRamp, std::nullopt});
  AudioSynth::AddRecipe("test_ramp",
                        {kSeconds, false, false, &NewRamp, std::nullopt});  // again: changes nothing
  EXPECT_TRUE(AudioSynth::Knows("test_ramp"));
  const std::vector<std::string> names = AudioSynth::ClipNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "test_ramp"), 1);

  const auto ramp = AudioSynth::Make("test_ramp");
  ASSERT_NE(ramp, nullptr);
  EXPECT_EQ(ramp->name(), "test_ramp");
  const std::vector<float>& r = ramp->samples();
  ASSERT_EQ(r.size(), kLength);
  EXPECT_EQ(r.front(), 0.0f);
  EXPECT_FLOAT_EQ(r.back(), kPeak) << "the loudest sample is levelled to the same peak in every clip";
  EXPECT_NEAR(r[kLength / 2], kPeak * (kLength / 2) / (kLength - 1), 1e-6f) << "levelling keeps the shape";

  // The loop is made on past its end for the seam, and its start fades in over that continuation:
  // its first sample is the one the generator would have written after its last.
  const auto loop = AudioSynth::Make("test_ramp_loop");
  ASSERT_NE(loop, nullptr);
  const std::vector<float>& l = loop->samples();
  ASSERT_EQ(l.size(), kLength);
  // The loudest sample lies within the seam, where both are heard; one step of the levelled ramp
  // is read off past it.
  EXPECT_FLOAT_EQ(*std::max_element(l.begin(), l.end()), kPeak);
  const float step = l.back() / static_cast<float>(kLength - 1);
  EXPECT_NEAR(l[kLength - 1] - l[kLength - 2], step, step * 1e-2f) << "past the seam the ramp itself";
  EXPECT_NEAR(l.front(), step * kLength, step * 1e-2f) << "the seam's first sample is the ramp's " << kLength;
  EXPECT_NEAR(l.front() - l.back(), step, step * 1e-2f) << "the end runs into the start by one step";
  EXPECT_NEAR(l[kSeam], step * kSeam, step * 1e-2f) << "past the seam the clip is the ramp itself";
  // Within the seam the two are faded at equal power: halfway, each at cos(pi / 4), sample S / 2 is
  // (S / 2 + L + S / 2) * 0.7071 ramp steps.
  EXPECT_NEAR(l[kSeam / 2], step * (kLength + kSeam) * 0.70710678f, step * 2.0f);
}

// A recipe that gives a level is made at that loudness, its RMS in dB full scale, unless that would
// lift its loudest sample over the ceiling the mix leaves room for.
TEST(AudioSynth, ARecipesLevelIsTheClipsRmsWithItsPeakKeptUnderTheCeiling) {
  const struct {
    const char* name;
    float levelDb;
    float rmsDb;  // what the clip comes out at
  } cases[] = {
      {"test_ramp_at_-20", -20.0f, -20.0f},
      {"test_ramp_at_-30", -30.0f, -30.0f},
      // A ramp's peak stands 4.8 dB over its RMS: at -2 dB it would pass 0.9, so it stops at 0.9.
      {"test_ramp_at_-2", -2.0f, 20.0f * std::log10(0.9f / std::sqrt(3.0f))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSynth::AddRecipe(c.name, {0.5f, false, false, &NewRamp, c.levelDb});
    const AudioClipPtr clip = AudioSynth::Make(c.name);  // kept: its samples are read below
    const std::vector<float>& r = clip->samples();
    double sum = 0.0;
    float peak = 0.0f;
    for (float v : r) {
      sum += static_cast<double>(v) * v;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(10.0 * std::log10(sum / static_cast<double>(r.size())), c.rmsDb, 0.05);
    EXPECT_LE(peak, 0.9f + 1e-6f);
  }
}

// The clips made from a recipe are shared by the whole process, so a name cannot change its recipe:
// a second, different one under the same name is a mistake, told at once.
TEST(AudioSynth, ANameGivenToASecondDifferentRecipeStopsTheProgramWithTheFix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the clip maker's worker may be running
  AudioSynth::AddRecipe("test_ramp_once", {0.5f, false, false, &NewRamp, std::nullopt});
  EXPECT_DEBUG_DEATH(AudioSynth::AddRecipe("test_ramp_once", {0.25f, false, false, &NewRamp, std::nullopt}),
                     "choose another name");
  EXPECT_DEBUG_DEATH(AudioSynth::AddRecipe("test_ramp_once", {0.5f, true, false, &NewRamp, std::nullopt}),
                     "choose another name");
}

// ---- the long clips, made off the first frame -------------------------------------

TEST(ClipSynthesis, AClipMadeInSlicesIsTheOneMadeInOneGoAndNoSliceMakesMoreThanAsked) {
  const struct {
    const char* name;
    size_t slice;  // samples
  } cases[] = {{"kick", 1}, {"crowd", 997}, {"menu_music", AudioSynth::kSamplesPerFrame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto whole = AudioSynth::Make(c.name);
    const auto synthesis = ClipSynthesis::Begin(c.name);
    ASSERT_NE(synthesis, nullptr);
    const AudioClip& clip = *synthesis->clip();
    EXPECT_EQ(clip.sampleCount(), whole->sampleCount()) << "the length is known before the samples";
    EXPECT_FLOAT_EQ(clip.length(), whole->length());
    size_t slices = 0;
    while (synthesis->remaining() > c.slice) {
      const size_t before = synthesis->remaining();
      EXPECT_FALSE(synthesis->Advance(c.slice));
      ASSERT_EQ(synthesis->remaining(), before - c.slice);
      ASSERT_FALSE(clip.ready()) << "handed over half made after " << slices << " slices";
      ++slices;
    }
    EXPECT_TRUE(synthesis->Advance(c.slice));
    EXPECT_TRUE(clip.ready());
    EXPECT_GE(slices, whole->sampleCount() / c.slice);
    EXPECT_EQ(clip.samples(), whole->samples()) << "slicing must not shift the noise or the oscillators";
  }
  EXPECT_EQ(ClipSynthesis::Begin("vuvuzela"), nullptr);
}

// Where there is no worker thread (the browser), the engine's frame gives the pending clips a slice.
TEST(ClipMaker, WithoutAWorkerTheLongClipsComeBackAtOnceAndAreMadeASliceAFrame) {
  ClipMaker maker(/*worker=*/false);
  const AudioClipPtr music = maker.Get("menu_music");
  const AudioClipPtr crowd = maker.Get("crowd");
  const AudioClipPtr kick = maker.Get("kick");
  ASSERT_TRUE(music && crowd && kick);
  EXPECT_TRUE(kick->ready()) << "a short clip is made where it is asked for";
  EXPECT_FALSE(music->ready());
  EXPECT_FALSE(crowd->ready());
  EXPECT_EQ(crowd->sampleCount(), AudioSynth::Make("crowd")->sampleCount());
  EXPECT_EQ(maker.Get("crowd"), crowd);
  EXPECT_EQ(maker.Get("vuvuzela"), nullptr);

  int frames = 0;
  while (!crowd->ready()) {
    ASSERT_LT(frames, 1000);
    maker.Advance(AudioSynth::kSamplesPerFrame);
    ++frames;
    if (!music->ready()) {
      EXPECT_FALSE(crowd->ready()) << "made in the order they were asked for";
    }
  }
  // Each clip is made, crossfaded, measured and levelled: about three samples' worth a sample.
  const size_t samples = music->sampleCount() + crowd->sampleCount();
  EXPECT_GE(static_cast<size_t>(frames), 3 * samples / AudioSynth::kSamplesPerFrame);
  EXPECT_EQ(music->samples(), AudioSynth::Make("menu_music")->samples());
  EXPECT_EQ(crowd->samples(), AudioSynth::Make("crowd")->samples());
}

TEST(ClipMaker, TheWorkerHandsTheLongClipsOverCompleteAndStopsCleanlyWhenTheMakerGoes) {
  {
    ClipMaker maker(/*worker=*/true);
    const AudioClipPtr music = maker.Get("menu_music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sampleCount(), AudioSynth::Make("menu_music")->sampleCount());
    music->Wait();
    EXPECT_TRUE(music->ready());
    EXPECT_EQ(music->samples(), AudioSynth::Make("menu_music")->samples());

    // Forgetting (the start-up benchmark's cold start) finishes what is being made, then remakes.
    const AudioClipPtr crowd = maker.Get("crowd");
    maker.Forget();
    EXPECT_TRUE(crowd->ready());
    const AudioClipPtr again = maker.Get("crowd");
    EXPECT_NE(again, crowd);
    EXPECT_EQ(again->samples(), crowd->samples());
  }
  // A maker that goes while its worker is still at the music leaves nothing running behind it.
  ClipMaker leaving(/*worker=*/true);
  leaving.Get("menu_music");
  leaving.Get("goal_roar");
}

}  // namespace
}  // namespace tl
