// A minute of a match in the game's own match scene, recorded from the engine's mix as the device
// would play it, and measured as sox's stats would (RMS and peak in dB full scale over a stretch):
// no sample clips, the crowd is a bed that each kick stands above, and the roar at a goal is the
// loudest thing heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "platform/audio.h"
#include "platform/audio_mix.h"
#include "platform/audio_synth.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "setpieces/ogt_controller.h"

namespace tl {
namespace {

struct MixLevels {
  double rmsDb = -200.0;
  double peakDb = -200.0;
  size_t samples = 0;
};

// Over the samples from `from` to `to` (sox: trim, then stats' "RMS lev dB" and "Pk lev dB").
MixLevels Measure(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0.0;
  float peak = 0.0f;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    peak = std::max(peak, std::fabs(s[i]));
  }
  if (to <= from) return {};
  return {10.0 * std::log10(sum / static_cast<double>(to - from) + 1e-20), 20.0 * std::log10(peak + 1e-10f),
          to - from};
}

struct Span {
  std::string clip;
  size_t from = 0;
  size_t to = 0;
};

class MatchMix : public ::testing::Test {
 protected:
  void SetUp() override { StaticState::ResetAll(); }
  void TearDown() override { StaticState::ResetAll(); }
};

TEST_F(MatchMix, AMinuteOfPlayNeverClipsTheKicksStandAboveTheCrowdAndTheRoarAboveBoth) {
  HeadlessRunner runner;
  Engine& engine = runner.engine();
  auto owned = std::make_unique<MixingAudioBackend>(48000);  // a device's own rate, not the clips'
  MixingAudioBackend& mix = *owned;
  engine.audio().SetBackend(std::move(owned));
  RegisterGameScenes(engine.sceneManager());
  GameManager::SharedObject().isQuickMatch = true;
  PlayerPosition::PlayerTurn = false;         // the computer kicks off, with a pass: nobody need touch
  engine.sceneManager().LoadNow("MainMenu");  // the sound object is made there, as in the game
  runner.Step();
  engine.sceneManager().LoadNow("MatchScene");
  AudioSynth::FinishPending();  // the crowd is heard from the start, as once the game has run a while

  Scene& scene = engine.scene();
  GameObject* ball = scene.FindWithTag("TheSoccerBall");
  ASSERT_NE(ball, nullptr);
  OGTController* goal = scene.FindObjectOfType<OGTController>();
  ASSERT_NE(goal, nullptr);
  const size_t minute = static_cast<size_t>(60 * mix.rate());
  bool scored = false;
  while (mix.samples().size() < minute) {
    // Half way through, the ball goes into the computer's goal: the user's side scores.
    if (!scored && mix.samples().size() > minute / 2) {
      ball->GetComponent<BallScript>()->SetFree();
      ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
      ball->transform().SetPosition(goal->transform().position());
      scored = true;
    }
    runner.Step();
    mix.RenderUntil(engine.time().unscaledTime);
  }
  const std::vector<float>& s = mix.samples();

  // Nothing reaches full scale: the limiter keeps the sum under its ceiling.
  const auto clipped = std::count_if(s.begin(), s.end(), [](float v) { return std::fabs(v) >= 0.999f; });
  EXPECT_EQ(clipped, 0) << "full-scale samples";
  EXPECT_LE(Measure(s, 0, s.size()).peakDb, Limiter::kCeilingDb + 0.01);

  // Where each sound was heard: from its start for its clip's length at the recording's rate.
  std::vector<Span> spans;
  for (const MixingAudioBackend::Cue& cue : mix.cues()) {
    if (cue.clipName == "crowd") continue;
    const AudioClipPtr clip = engine.audio().Clip(cue.clipName);
    ASSERT_NE(clip, nullptr) << cue.clipName;
    const size_t end = cue.sample + static_cast<size_t>(clip->length() * static_cast<float>(mix.rate()));
    // A source started again while it sounds cuts itself short: heard as one sound.
    auto same =
        std::find_if(spans.rbegin(), spans.rend(), [&](const Span& o) { return o.clip == cue.clipName; });
    if (same != spans.rend() && same->to > cue.sample)
      same->to = end;
    else
      spans.push_back({cue.clipName, cue.sample, end});
  }
  const auto alone = [&](size_t from, size_t to, const Span* self) {
    return std::none_of(spans.begin(), spans.end(),
                        [&](const Span& o) { return &o != self && o.from < to && from < o.to; });
  };

  // The bed: every half second of the crowd with nothing else in it.
  const size_t half = static_cast<size_t>(mix.rate() / 2);
  double bedEnergy = 0.0;
  size_t bedSamples = 0;
  double bedPeakDb = -200.0;
  for (size_t from = 0; from + half <= s.size(); from += half)
    if (alone(from, from + half, nullptr)) {
      const MixLevels l = Measure(s, from, from + half);
      bedEnergy += std::pow(10.0, l.rmsDb / 10.0) * static_cast<double>(l.samples);
      bedSamples += l.samples;
      bedPeakDb = std::max(bedPeakDb, l.peakDb);
    }
  ASSERT_GT(bedSamples, static_cast<size_t>(10 * mix.rate())) << "ten seconds of the crowd alone";
  const double bedDb = 10.0 * std::log10(bedEnergy / static_cast<double>(bedSamples));
  EXPECT_GT(bedDb, -40.0) << "the crowd is heard";

  int kicks = 0;
  double loudestKickDb = -200.0;
  int roars = 0;
  for (const Span& span : spans) {
    if (!alone(span.from, span.to, &span) || span.to > s.size()) continue;
    const MixLevels l = Measure(s, span.from, span.to);
    if (span.clip == "kick") {
      ++kicks;
      loudestKickDb = std::max(loudestKickDb, l.rmsDb);
      EXPECT_GE(l.rmsDb, bedDb + 8.0) << "a kick at " << span.from / mix.rate() << " s, RMS";
      EXPECT_GE(l.peakDb, bedPeakDb + 6.0) << "a kick at " << span.from / mix.rate() << " s, peak";
    }
  }
  for (const Span& span : spans) {
    if (span.clip != "goal_roar") continue;
    ++roars;
    // At full cry: its surge and the hold before it dies away.
    const MixLevels l =
        Measure(s, span.from, span.from + static_cast<size_t>(1.7f * static_cast<float>(mix.rate())));
    EXPECT_GT(l.rmsDb, bedDb + 10.0) << "the roar swells above the crowd";
    EXPECT_GT(l.rmsDb, loudestKickDb) << "and above every kick";
    EXPECT_GT(l.peakDb, bedPeakDb);
  }
  EXPECT_GE(kicks, 3) << "kicks heard on their own over the crowd";
  EXPECT_GE(roars, 1);
}

}  // namespace
}  // namespace tl
