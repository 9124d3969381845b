// A live frame of the match: the match fixture (ball, camera rig, director), six user players with
// the stick held, eight other figures with their clips and 43 pitch colliders (boards, posts,
// crossbars, nets and the trigger volumes of the lines and goals). Also the load of that scene and
// the start of a fresh engine up to its first frame with the sound object in it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>

#include "alloc_counter.h"
#include "platform/audio_synth.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene_manager.h"
#include "presentation/audio_manager.h"
#include "support/match_fixture.h"
#include "userteam/user_team_fixture.h"

namespace {

constexpr float kPitchHalfLength = 55.0f;  // units
constexpr float kPitchHalfWidth = 37.5f;   // units
constexpr float kGoalHalfWidth = 3.66f;    // units
constexpr int kBoardsPerSide = 6;          // along each touch line; 3 behind each end line

// 43 static colliders as the match scene lays them out.
void AddPitch(tl::Scene& scene) {
  int made = 0;
  auto box = [&](const tl::Vector3& at, const tl::Vector3& size, bool trigger) {
    tl::GameObject& object = scene.CreateObject("pitch");
    object.transform().SetPosition(at);
    auto& collider = object.AddComponent<tl::BoxCollider>();
    collider.size = size;
    collider.isTrigger = trigger;
    ++made;
  };
  auto post = [&](const tl::Vector3& at, tl::Axis axis, float height) {
    tl::GameObject& object = scene.CreateObject("post");
    object.transform().SetPosition(at);
    auto& capsule = object.AddComponent<tl::CapsuleCollider>();
    capsule.radius = 0.06f;
    capsule.height = height;
    capsule.direction = axis;
    ++made;
  };
  // Boards: six along each touch line, three behind each end line on either side of the goal.
  for (int side : {-1, 1}) {
    for (int i = 0; i < kBoardsPerSide; ++i)
      box({-kPitchHalfLength + 10.0f + 18.0f * i, 0.5f, side * (kPitchHalfWidth + 3.0f)}, {18.0f, 1.0f, 0.2f},
          false);
    for (int i = 0; i < 3; ++i)
      box({side * (kPitchHalfLength + 4.0f), 0.5f, -30.0f + 30.0f * i}, {0.2f, 1.0f, 20.0f}, false);
  }
  // Each goal: two posts, a crossbar and three nets.
  for (int side : {-1, 1}) {
    const float x = side * kPitchHalfLength;
    post({x, 1.22f, -kGoalHalfWidth}, tl::Axis::Y, 2.44f);
    post({x, 1.22f, kGoalHalfWidth}, tl::Axis::Y, 2.44f);
    post({x, 2.44f, 0.0f}, tl::Axis::Z, 7.32f);
    box({x + side * 2.0f, 1.22f, 0.0f}, {0.1f, 2.44f, 7.32f}, false);
    box({x + side * 1.0f, 1.22f, -kGoalHalfWidth}, {2.0f, 2.44f, 0.1f}, false);
    box({x + side * 1.0f, 1.22f, kGoalHalfWidth}, {2.0f, 2.44f, 0.1f}, false);
  }
  // Trigger volumes: beyond each touch line (two halves), each end line (either side of the goal),
  // inside each goal and over each crossbar.
  for (int side : {-1, 1}) {
    box({-27.5f, 1.0f, side * (kPitchHalfWidth + 1.0f)}, {55.0f, 2.0f, 2.0f}, true);
    box({27.5f, 1.0f, side * (kPitchHalfWidth + 1.0f)}, {55.0f, 2.0f, 2.0f}, true);
    box({side * (kPitchHalfLength + 1.0f), 1.0f, -20.0f}, {2.0f, 2.0f, 33.0f}, true);
    box({side * (kPitchHalfLength + 1.0f), 1.0f, 20.0f}, {2.0f, 2.0f, 33.0f}, true);
    box({side * (kPitchHalfLength + 1.0f), 1.2f, 0.0f}, {2.0f, 2.4f, 7.3f}, true);
    box({side * (kPitchHalfLength + 1.0f), 3.0f, 0.0f}, {2.0f, 1.0f, 7.3f}, true);
  }
  // One more: the centre circle's kick-off volume, to make 43.
  box({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
  (void)made;
}

void BM_MatchFrame(benchmark::State& state) {
  tl::UserTeamFixture team;
  const tl::PlayerType roles[6] = {tl::PlayerType::AttackerLeft,   tl::PlayerType::AttackerRight,
                                   tl::PlayerType::DefenderLeft,   tl::PlayerType::DefenderRight,
                                   tl::PlayerType::MidFielderLeft, tl::PlayerType::MidFielderRight};
  const tl::Vector3 homes[6] = {{-8, 0, 10},   {-8, 0, -10}, {-35, 0, 12},
                                {-35, 0, -12}, {-20, 0, 8},  {-20, 0, -8}};
  for (int i = 0; i < 6; ++i) team.Add("player", homes[i], roles[i], 90.0f);
  for (int i = 0; i < 8; ++i)
    team.AddOpponent("opponent", {10.0f + 5.0f * i, 0.0f, (i % 3) * 8.0f - 8.0f}, 270.0f);
  AddPitch(team.scene());
  team.record().IsGameReady = true;
  team.Step();
  team.PushStick({1.0f, 0.3f});
  team.Step(600);  // warm-up: the players are on their runs, the ball with its owner
  int frame = 0;
  const uint64_t before = tl::bench::AllocationCount();
  tl::bench::StartTracing();
  for (auto _ : state) {
    team.Step();
    // The thumb turns the stick round slowly, a move every second.
    if (++frame % 60 == 0) {
      const float a = 0.1f * static_cast<float>(frame / 60);
      team.PushStick({std::cos(a), std::sin(a)});
    }
  }
  tl::bench::StopTracing();
  tl::bench::ReportAllocations(state, before);
}
BENCHMARK(BM_MatchFrame)->Name("MatchFrame/fixture")->Iterations(10000)->ReportAggregatesOnly(true);

void BM_SceneLoad(benchmark::State& state) {
  tl::MatchFixture fixture;
  for (auto _ : state) fixture.engine().sceneManager().LoadNow(tl::MatchFixture::kMatchScene);
}
BENCHMARK(BM_SceneLoad)->Name("SceneLoad/MatchFixture")->ReportAggregatesOnly(true);

// A cold start each iteration: between iterations, untimed, the clips the last one left in the
// background are finished, the worker stopped and every made clip forgotten, as in a new process.
void BM_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto runner = std::make_unique<tl::HeadlessRunner>();
    runner->scene().Build([&] { tl::AudioManager::AddTo(runner->scene().CreateObject("AudioManager")); });
    runner->Step(1);
    state.PauseTiming();
    runner.reset();
    tl::AudioSynth::ForgetSharedClips();
    malloc_trim(0);  // the freed memory goes back, so the next start takes fresh pages as a new process does
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrame)
    ->Name("Startup/FirstFrame")
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

}  // namespace
