// The cost of one physics step as a match has it: the ball in flight among 30 solid colliders
// (posts, crossbars, boards) and 12 trigger volumes (lines, goals, crossbars), all static.
#include <benchmark/benchmark.h>

#include "platform/headless_runner.h"
#include "platform/physics.h"

namespace {

constexpr int kSolidColliders = 30;
constexpr int kTriggerVolumes = 12;
constexpr float kStep = 0.02f;             // seconds
constexpr float kBallRadius = 0.16f;       // units
constexpr float kPitchHalfLength = 55.0f;  // units
constexpr float kPitchHalfWidth = 37.5f;   // units

void BM_PhysicsStepBallAmong30CollidersAnd12Triggers(benchmark::State& state) {
  tl::HeadlessRunner runner({}, kStep);
  tl::Scene& scene = runner.scene();
  // Solid colliders in a ring around the centre spot, alternating boxes and capsules, so the ball
  // meets them as it flies out and is put back.
  for (int i = 0; i < kSolidColliders; ++i) {
    tl::GameObject& object = scene.CreateObject("solid");
    const float angle = 360.0f * static_cast<float>(i) / kSolidColliders;
    object.transform().SetPosition(tl::Euler(0.0f, angle, 0.0f) * tl::Vector3(0.0f, 1.0f, 12.0f));
    object.transform().SetEulerAngles({0.0f, angle, 0.0f});
    if (i % 2 == 0)
      object.AddComponent<tl::BoxCollider>().size = {1.5f, 2.0f, 0.2f};
    else
      object.AddComponent<tl::CapsuleCollider>().radius = 0.06f;
  }
  // Trigger volumes along the lines and in the goals, as the match scene lays them out.
  for (int i = 0; i < kTriggerVolumes; ++i) {
    tl::GameObject& object = scene.CreateObject("volume");
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    if (i < 4)
      object.transform().SetPosition({side * (kPitchHalfLength + 1.0f), 1.0f, i < 2 ? 0.0f : 20.0f});
    else
      object.transform().SetPosition(
          {static_cast<float>(i - 8) * 12.0f, 1.0f, side * (kPitchHalfWidth + 1.0f)});
    auto& box = object.AddComponent<tl::BoxCollider>();
    box.isTrigger = true;
    box.size = {2.0f, 2.0f, 20.0f};
  }
  tl::GameObject& ball = scene.CreateObject("ball");
  auto& sphere = ball.AddComponent<tl::SphereCollider>();
  sphere.radius = kBallRadius;
  sphere.bounciness = 0.5f;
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
  for (auto _ : state) {
    world.Step(kStep);
    if (++steps % 100 == 0) kick();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepBallAmong30CollidersAnd12Triggers);

}  // namespace
