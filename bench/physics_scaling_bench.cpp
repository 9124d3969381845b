// How the physics step grows with the static colliders of a pitch: N colliders (boards, posts and
// trigger volumes spread over the pitch), the ball in flight and 14 kinematic player capsules that
// move every step. PhysicsStep/colliders:200 must cost at most three times colliders:10.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"

namespace {

constexpr float kStep = 0.02f;             // seconds
constexpr float kPitchHalfLength = 55.0f;  // units
constexpr float kPitchHalfWidth = 37.5f;   // units
constexpr int kPlayers = 14;               // both teams' outfield players
constexpr float kRunSpeed = 5.0f;          // units per second

void BM_PhysicsStep(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  tl::HeadlessRunner runner({}, kStep);
  tl::Scene& scene = runner.scene();
  // Colliders on a grid over the pitch and its surroundings: every third a trigger volume, the rest
  // boards (boxes) and posts (capsules).
  const int columns = 20;
  for (int i = 0; i < count; ++i) {
    tl::GameObject& object = scene.CreateObject("collider");
    const float x = -kPitchHalfLength - 5.0f +
                    (2.0f * kPitchHalfLength + 10.0f) * static_cast<float>(i % columns) / columns;
    const float z = -kPitchHalfWidth - 5.0f + 7.0f * static_cast<float>(i / columns);
    object.transform().SetPosition({x, 1.0f, z});
    if (i % 3 == 0) {
      auto& box = object.AddComponent<tl::BoxCollider>();
      box.isTrigger = true;
      box.size = {2.0f, 2.0f, 2.0f};
    } else if (i % 3 == 1) {
      object.AddComponent<tl::BoxCollider>().size = {3.0f, 1.0f, 0.2f};
    } else {
      object.AddComponent<tl::CapsuleCollider>().radius = 0.06f;
    }
  }
  std::vector<tl::Transform*> players;
  for (int i = 0; i < kPlayers; ++i) {
    tl::GameObject& player = scene.CreateObject("player");
    player.transform().SetPosition({-40.0f + 6.0f * i, 0.0f, static_cast<float>(i % 5) * 6.0f - 12.0f});
    player.AddComponent<tl::CapsuleCollider>().radius = 0.4f;
    player.AddComponent<tl::Rigidbody>().isKinematic = true;
    players.push_back(&player.transform());
  }
  tl::GameObject& ball = scene.CreateObject("ball");
  ball.AddComponent<tl::SphereCollider>().radius = 0.16f;
  auto& body = ball.AddComponent<tl::Rigidbody>();
  body.mass = 10.0f;
  body.drag = 0.3f;

  tl::PhysicsWorld& world = runner.engine().physics();
  float heading = 0.0f;
  auto kick = [&] {
    heading += 37.0f;  // degrees: each kick goes another way
    ball.transform().SetPosition({0.0f, 0.5f, 0.0f});
    body.SetVelocity(tl::Euler(-10.0f, heading, 0.0f) * tl::Vector3(0.0f, 0.0f, 20.0f));
  };
  kick();
  int steps = 0;
  auto step = [&] {
    // The players run back and forth along x, as their behaviours would move them.
    const float dx = ((steps / 200) % 2 == 0 ? 1.0f : -1.0f) * kRunSpeed * kStep;
    for (tl::Transform* p : players) p->SetPosition(p->position() + tl::Vector3(dx, 0.0f, 0.0f));
    world.Step(kStep);
    if (++steps % 100 == 0) kick();
  };
  for (int i = 0; i < 200; ++i) step();
  const uint64_t before = tl::bench::AllocationCount();
  for (auto _ : state) step();
  tl::bench::ReportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStep)
    ->Name("PhysicsStep")
    ->ArgName("colliders")
    ->Arg(10)
    ->Arg(40)
    ->Arg(200)
    ->ReportAggregatesOnly(true);

}  // namespace
