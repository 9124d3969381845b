// The window's parts that need no window: the sound mix, the key map, the pause when the game
// loses focus, and the figures' poses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/figure_pose.h"
#include "content/game_scenes.h"
#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/match_clock.h"
#include "match/player_position.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "platform/texture.h"
#include "shell/focus_pause.h"
#include "shell/sdl_app.h"
#include "shell/sdl_audio.h"

namespace tl {
namespace {

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = 44100) {
  return std::make_shared<AudioClip>("c", rate, std::move(samples));
}

TEST(AudioMix, AddsVoicesAtTheirVolumeAndTheMasterVolume) {
  AudioMix mix;
  mix.master = 0.5f;
  mix.voices.push_back({1, Clip({0.4f, 0.4f, 0.4f, 0.4f}), 0.0, 1.0f, false});
  mix.voices.push_back({2, Clip({0.2f, 0.2f, 0.2f, 0.2f}), 0.0, 0.5f, false});
  float out[4];
  mix.Mix(out, 4);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.5f * (0.4f + 0.5f * 0.2f));
}

TEST(AudioMix, AOnceClipEndsAndIsDroppedWhileALoopWrapsAround) {
  AudioMix mix;
  mix.voices.push_back({1, Clip({0.1f, 0.2f}), 0.0, 1.0f, false});
  mix.voices.push_back({2, Clip({0.5f, -0.5f}), 0.0, 1.0f, true});
  float out[5];
  mix.Mix(out, 5);
  EXPECT_FLOAT_EQ(out[0], 0.6f);
  EXPECT_FLOAT_EQ(out[1], -0.3f);
  EXPECT_FLOAT_EQ(out[2], 0.5f);  // the once clip is over; the loop starts again
  EXPECT_FLOAT_EQ(out[4], 0.5f);
  ASSERT_EQ(mix.voices.size(), 1u);
  EXPECT_EQ(mix.voices[0].id, 2u);
}

TEST(AudioMix, AClipOfAnotherRateIsReadBetweenItsSamplesAndTheSumIsHeldAtTheCeiling) {
  AudioMix mix;
  mix.deviceRate = 44100;
  mix.voices.push_back({1, Clip({0.2f, 0.4f, -0.4f, -0.2f}, 22050), 0.0, 1.0f, false});
  float out[8];
  mix.Mix(out, 8);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.3f);   // halfway between its first two samples
  EXPECT_FLOAT_EQ(out[4], -0.4f);  // the half-rate clip reached its third sample after four
  EXPECT_FLOAT_EQ(out[7], -0.1f);  // fading to the silence past its end
  // Two loud voices together go no higher than the limiter's ceiling, and keep their sign.
  mix.voices.push_back({2, Clip({0.9f, -0.9f, 0.9f, -0.9f}), 0.0, 1.0f, false});
  mix.voices.push_back({3, Clip({0.9f, -0.9f, 0.9f, -0.9f}), 0.0, 1.0f, false});
  mix.Mix(out, 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(out[i], i % 2 == 0 ? Limiter::ceiling() : -Limiter::ceiling(), 1e-6f);
}

// The crowd started at kick-off while it is still being made: silent, but its playhead runs, so it
// comes in where it would have been; a clip that runs out before it is made is simply over.
TEST(AudioMix, AVoiceWhoseClipIsStillBeingMadeRunsSilentAndSoundsWhereItWouldBeOnceMade) {
  const auto crowd = AudioClip::Pending("crowd", 44100, 6);
  const auto kick = AudioClip::Pending("kick", 44100, 3);
  AudioMix mix;
  mix.voices.push_back({1, crowd, 0.0, 1.0f, true});
  mix.voices.push_back({2, kick, 0.0, 1.0f, false});
  float out[4] = {9.0f, 9.0f, 9.0f, 9.0f};
  mix.Mix(out, 4);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  ASSERT_EQ(mix.voices.size(), 1u) << "the kick ran out unheard";
  EXPECT_EQ(mix.voices[0].id, 1u);

  mix.Mix(out, 4);  // the loop wraps round while it is still silent
  crowd->Publish({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
  mix.Mix(out, 4);
  EXPECT_FLOAT_EQ(out[0], 0.3f);  // eight samples played unheard: the third one is next
  EXPECT_FLOAT_EQ(out[1], 0.4f);
  EXPECT_FLOAT_EQ(out[3], 0.6f);
}

// The game's own sounds come out of the mixer loud enough to hear, and follow the master volume.
TEST(AudioMix, TheSynthesisedWhistleAndCrowdAreAudibleAndFollowTheMasterVolume) {
  HeadlessRunner runner;
  for (const char* name : {"whistle_short", "crowd", "kick"}) {
    const AudioClipPtr clip = runner.engine().audio().Clip(name);
    ASSERT_TRUE(clip) << name;
    clip->Wait();  // the crowd is made in the background
    const auto rms = [&](float master) {
      AudioMix mix;
      mix.master = master;
      mix.voices.push_back({1, clip, 0.0, 1.0f, true});
      std::vector<float> out(4096);
      mix.Mix(out.data(), static_cast<int>(out.size()));
      double sum = 0.0;
      for (float v : out) sum += static_cast<double>(v) * v;
      return std::sqrt(sum / static_cast<double>(out.size()));
    };
    EXPECT_GT(rms(1.0f), 0.02) << name << " is too quiet to hear";
    EXPECT_NEAR(rms(0.5f), rms(1.0f) * 0.5, rms(1.0f) * 0.02) << name;
    EXPECT_EQ(rms(0.0f), 0.0) << name << " with the master volume at 0";
  }
}

// The window's engine writes its log to a file in the data folder, started afresh each run, and to
// the terminal only with --verbose.
TEST(WindowLog, GoesToItsFileInTheDataFolderAndToTheTerminalOnlyWhenVerbose) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "touchline_window_log_test";
  std::filesystem::remove_all(dir);
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    WindowOptions options;
    options.dataDir = (dir / "data").string();  // not there yet: made for the store and the log
    options.verbose = verbose;
    const EngineConfig config = WindowEngineConfig(options, 640, 360);
    EXPECT_EQ(std::filesystem::path(config.logFile), dir / "data" / kLogFileName);
    testing::internal::CaptureStderr();
    {
      Engine engine(config);
      engine.log().Info("kick-off");
      engine.log().Warning("no sound device");
    }
    const std::string terminal = testing::internal::GetCapturedStderr();
    std::ifstream in(config.logFile);
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(file.find("kick-off\nwarning: no sound device\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("kick-off"), file.rfind("kick-off")) << "each run starts the file afresh";
    if (verbose)
      EXPECT_NE(terminal.find("kick-off\nwarning: no sound device\n"), std::string::npos) << terminal;
    else
      EXPECT_EQ(terminal, "");
  }
  std::filesystem::remove_all(dir);
}

TEST(KeyMap, LettersDigitsAndTheBackKeysReachTheGame) {
  const struct {
    int sdl;
    KeyCode key;
  } cases[] = {{SDLK_k, KeyCode::K},
               {SDLK_a, KeyCode::A},
               {SDLK_z, KeyCode::Z},
               {SDLK_0, KeyCode::Alpha0},
               {SDLK_9, KeyCode::Alpha9},
               {SDLK_ESCAPE, KeyCode::Escape},
               {SDLK_AC_BACK, KeyCode::Escape},
               {SDLK_F3, KeyCode::F3},
               {SDLK_SPACE, KeyCode::Space},
               {SDLK_LEFT, KeyCode::LeftArrow},
               {SDLK_CAPSLOCK, KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), static_cast<int>(c.key)) << SDL_GetKeyName(c.sdl);
}

class FocusPause : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticState::ResetAll();
    runner_.engine().sceneManager().Register("MainMenu", [](Scene&) {});
    runner_.engine().sceneManager().Register("MatchScene", [](Scene&) {});
  }
  void TearDown() override { StaticState::ResetAll(); }
  void Load(const char* scene) { runner_.engine().sceneManager().LoadNow(scene); }
  HeadlessRunner runner_;
};

TEST_F(FocusPause, OnlyAMatchInLivePlayPausesWhenTheWindowLosesFocus) {
  GameManager& match = GameManager::SharedObject();
  // The end-of-half flags stay set after their half: the half-time one through the whole second
  // half, and into the next match when the player left at half time for the menu.
  const struct {
    const char* scene;
    bool live, firstHalf;
    int clock;
    bool halfTime, fullTime;
    bool pauses;
  } cases[] = {
      {"MatchScene", true, true, 100, false, false, true},    // the first half in play
      {"MatchScene", false, true, 100, false, false, false},  // a set piece or kick-off in preparation
      {"MatchScene", false, true, 2701, true, false, false},  // half time, the dialog up
      {"MatchScene", true, true, 2701, true, false, false},   // the half over, whatever play says
      {"MatchScene", true, false, 100, true, false, true},    // the second half in play
      {"MatchScene", true, true, 100, true, false, true},     // a new match after leaving at half time
      {"MatchScene", false, false, 2701, true, true, false},  // full time, the dialog up
      {"MainMenu", true, true, 100, false, false, false},
  };
  for (const auto& c : cases) {
    Load(c.scene);
    PauseController::isPaused = false;
    match.IsGameReady = c.live;
    match.IsFirstHalf = c.firstHalf;
    match.GameTime = c.clock;
    match.ShowHalfTimeDialog = c.halfTime;
    match.ShowMatchEndDialog = c.fullTime;
    EXPECT_EQ(PauseForFocusLoss(runner_.engine()), c.pauses)
        << c.scene << " live " << c.live << " first half " << c.firstHalf << " clock " << c.clock;
    EXPECT_EQ(PauseController::isPaused, c.pauses);
  }
  // Already paused: it stays paused (a second focus loss does not unpause).
  Load("MatchScene");
  match.IsGameReady = true;
  match.ShowHalfTimeDialog = match.ShowMatchEndDialog = false;
  PauseController::isPaused = true;
  EXPECT_FALSE(PauseForFocusLoss(runner_.engine()));
  EXPECT_TRUE(PauseController::isPaused);
}

// The shipped quick match, its second half begun from the half-time dialog's button: a window losing
// focus pauses it as it does the first (the half-time flag is still set then).
TEST(FocusPauseOnTheShippedMatch, TheSecondHalfPausesWhenTheWindowLosesFocus) {
  StaticState::ResetAll();
  {
    HeadlessRunner runner;
    Engine& engine = runner.engine();
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    GameManager& match = GameManager::SharedObject();
    match.isQuickMatch = true;
    PlayerPosition::PlayerTurn = false;  // the computer kicks off: play goes live by itself
    engine.sceneManager().LoadNow("MatchScene");
    ASSERT_TRUE(runner.StepUntil([&] { return match.IsGameReady; }, 600));
    match.GameTime = kHalfOverAt - 1;
    ASSERT_TRUE(runner.StepUntil([&] { return match.ShowHalfTimeDialog; }, 60));
    const int loads = engine.sceneManager().loadsDone();
    // The dialog slides in; its button is tapped once a finger there lands on it.
    const auto tapSecondHalf = [&] {
      const Screen& screen = engine.screen();
      for (ScreenElement* element : screen.elements()) {
        auto* image = dynamic_cast<ScreenImage*>(element);
        if (image == nullptr || !image->hitTestable() || !image->texture ||
            image->texture->name() != "button SECOND HALF")
          continue;
        const Vector2 at = image->screenRect().center();
        if (screen.HitTest(at) != image) return false;
        engine.input().TouchDown(5, at);
        runner.Step();
        engine.input().TouchUp(5, at);
        return true;
      }
      return false;
    };
    ASSERT_TRUE(runner.StepUntil(tapSecondHalf, 600)) << "no SECOND HALF button to tap";
    ASSERT_TRUE(runner.StepUntil(
        [&] { return engine.sceneManager().loadsDone() > loads && !match.IsFirstHalf && match.IsGameReady; },
        600))
        << "the second half did not start";
    EXPECT_TRUE(PauseForFocusLoss(engine));
    EXPECT_TRUE(PauseController::isPaused);
  }
  StaticState::ResetAll();
}

TEST(FigurePoses, ARunSwingsTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
  const FigurePose quarter = PoseFor("corriendo", 0.25f);
  EXPECT_GT(quarter.hipLeft, 20.0f);
  EXPECT_LT(quarter.hipRight, -20.0f);
  EXPECT_LT(quarter.shoulderLeft, 0.0f) << "the left arm swings back as the left leg goes forward";
  const FigurePose later = PoseFor("corriendo", 2.25f);  // a looping clip's time keeps growing
  EXPECT_FLOAT_EQ(later.hipLeft, quarter.hipLeft);
  EXPECT_GT(PoseFor("saque_banda", 0.2f).shoulderLeft, 150.0f) << "both hands over the head for a throw-in";
  EXPECT_GT(PoseFor("portero_despeje_lateral_derecho_alto", 0.6f).roll, 45.0f);
  EXPECT_LT(PoseFor("portero_despeje_lateral_izquierdo_raso", 0.6f).roll, -45.0f);
}

TEST(FigurePoses, AChangeOfClipBlendsInsteadOfPopping) {
  PoseBlender blender;
  FigurePose p = blender.Next("corriendo", 0.25f, 1.0f / 60.0f);
  for (int i = 0; i < 30; ++i) p = blender.Next("corriendo", 0.25f, 1.0f / 60.0f);
  const float running = p.hipLeft;
  const FigurePose first = blender.Next("reposo", 0.0f, 1.0f / 60.0f);
  EXPECT_GT(first.hipLeft, running * 0.8f)
      << "one frame after the change the figure is still mostly in its stride";
  FigurePose settled = first;
  for (int i = 0; i < 30; ++i) settled = blender.Next("reposo", 0.0f, 1.0f / 60.0f);
  EXPECT_NEAR(settled.hipLeft, PoseFor("reposo", 0.0f).hipLeft, 1e-3f);
}

}  // namespace
}  // namespace tl
