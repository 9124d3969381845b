// Routines wait in game time, survive disabling and end with their object; delayed calls fire
// once (or repeatedly) and are dropped with their object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/behaviour.h"
#include "platform/headless_runner.h"
#include "platform/log.h"
#include "platform/time.h"

namespace tl {
namespace {

// Drives routines and delayed calls one frame at a time through a headless runner and checks in
// which frame each one fires. Waiter supplies the work: routines that note the clock or bump a
// counter when they resume, and a named call that counts its runs. The fixture puts one Waiter in
// a scene and steps a first frame, so each test counts frames from there. The uptime test builds
// its own runner, with a shorter frame.
class Waiter : public Behaviour {
 public:
  std::vector<float> resumedAt;
  int ticks = 0;
  Waiter() {
    // Invoke, IsInvoking and CancelInvoke find the call by this string, so the tests must spell it
    // the same way.
    RegisterInvocable("Tick", [this] { ++ticks; });
  }
  Routine WaitTwice(float seconds) {
    co_await Wait(seconds);
    resumedAt.push_back(time().time);
    co_await Wait(seconds);
    resumedAt.push_back(time().time);
  }
  // The counter is written through the pointer on every resume, so it must outlive the routine.
  Routine EveryFrame(int* counter) {
    for (;;) {
      ++*counter;
      co_await NextFrame();
    }
  }
};

struct RoutineFixture : ::testing::Test {
  // Each step is 0.1 s of unscaled time, which the frame counts in the tests rest on.
  HeadlessRunner runner{{}, 0.1f};
  Waiter* waiter = nullptr;
  GameObject* object = nullptr;
  void SetUp() override {
    runner.scene().Build([&] {
      object = &runner.scene().CreateObject("w");
      waiter = &object->AddComponent<Waiter>();
    });
    runner.Step(1);
  }
};

TEST_F(RoutineFixture, RoutineResumesOnceItsWaitIsOverInScaledTime) {
  const float started = runner.engine().time().time;
  waiter->StartCoroutine(waiter->WaitTwice(0.3f));
  runner.Step(2);
  EXPECT_TRUE(waiter->resumedAt.empty());
  runner.Step(1);
  ASSERT_EQ(waiter->resumedAt.size(), 1u);
  EXPECT_NEAR(waiter->resumedAt[0] - started, 0.3f, 1e-4f);

  // At a tenth of the speed the second wait takes ten times the frames.
  runner.engine().time().timeScale = 0.1f;
  // A frame now adds 0.01 s, so 29 frames make 0.29 s of the 0.3 s wait. The two after them pass
  // 0.3 s with a frame to spare for rounding.
  runner.Step(29);
  EXPECT_EQ(waiter->resumedAt.size(), 1u);
  runner.Step(2);
  EXPECT_EQ(waiter->resumedAt.size(), 2u);
}

TEST_F(RoutineFixture, RoutineGoesOnWhileItsBehaviourIsDisabled) {
  waiter->StartCoroutine(waiter->WaitTwice(0.1f));
  waiter->SetEnabled(false);
  runner.Step(3);
  EXPECT_EQ(waiter->resumedAt.size(), 2u);
}

TEST_F(RoutineFixture, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
  int frames = 0;
  waiter->StartCoroutine(waiter->EveryFrame(&frames));
  runner.Step(2);
  EXPECT_EQ(frames, 3);  // the first run happens at once
  object->SetActive(false);
  runner.Step(2);
  object->SetActive(true);
  runner.Step(2);
  EXPECT_EQ(frames, 3);

  // The count goes on from 3: one run at the start and one in the destroy frame make 5.
  waiter->StartCoroutine(waiter->EveryFrame(&frames));
  runner.scene().Destroy(*object);
  runner.Step(3);
  // It runs at once and in the frame of the destroy, which takes effect at the end of that frame.
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(runner.engine().scheduler().runningCount(), 0u);
}

TEST_F(RoutineFixture, RoutineStartedOnAnInactiveObjectIsRefusedWithALogLine) {
  int frames = 0;
  object->SetActive(false);
  // The routine object is made before StartCoroutine can refuse it, so making it must not run its
  // body. Id 0 means nothing was started, and switching the object on later does not revive it.
  EXPECT_EQ(waiter->StartCoroutine(waiter->EveryFrame(&frames)), 0u);
  EXPECT_EQ(frames, 0) << "not even its first part runs";
  EXPECT_TRUE(runner.engine().log().Contains("inactive"));
  object->SetActive(true);
  runner.Step(3);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(runner.engine().scheduler().runningCount(), 0u);
}

TEST(RoutineUptime, WaitsAndTheClockKeepTimeAfterHoursOfPlay) {
  HeadlessRunner runner{{}, 1.0f / 60.0f};
  Waiter* waiter = nullptr;
  runner.scene().Build([&] { waiter = &runner.scene().CreateObject("w").AddComponent<Waiter>(); });
  runner.Step(1);
  // Four and a half hours of uptime, as if the app had been left running.
  Time& time = runner.engine().time();
  // Near 16200 s a float moves in steps of about 0.001 s. Adding 1/60 s in float would give
  // 17/1024 s a frame, about 9.96 s after 600 frames, which the checks below would catch.
  time.timeAsDouble = time.unscaledTimeAsDouble = 4.5 * 3600.0;
  runner.Step(1);
  const double started = time.timeAsDouble;
  waiter->StartCoroutine(waiter->WaitTwice(0.3f));
  runner.Step(17);
  EXPECT_TRUE(waiter->resumedAt.empty()) << "a 0.3 s wait takes 18 frames of 1/60 s, not fewer";
  runner.Step(1);
  EXPECT_EQ(waiter->resumedAt.size(), 1u);
  // 18 frames have run since started was read, so this brings the total to 600.
  runner.Step(600 - 18);
  EXPECT_NEAR(time.timeAsDouble - started, 10.0, 1e-4) << "600 frames are 10 s of game time";
  EXPECT_NEAR(time.unscaledTime - static_cast<float>(started), 10.0f, 4e-3f);
  EXPECT_NEAR(time.time - static_cast<float>(started), 10.0f, 4e-3f);
}

TEST_F(RoutineFixture, StoppedRoutineNeverResumes) {
  const RoutineId id = waiter->StartCoroutine(waiter->WaitTwice(0.1f));
  waiter->StopCoroutine(id);
  // Five frames outlast both 0.1 s waits.
  runner.Step(5);
  EXPECT_TRUE(waiter->resumedAt.empty());
}

TEST_F(RoutineFixture, DelayedCallFiresOnceAfterItsDelay) {
  waiter->Invoke("Tick", 0.25f);
  EXPECT_TRUE(waiter->IsInvoking("Tick"));
  // Frames end at 0.1, 0.2 and 0.3 s, so a 0.25 s delay is first over in the third.
  runner.Step(2);
  EXPECT_EQ(waiter->ticks, 0);
  runner.Step(1);
  EXPECT_EQ(waiter->ticks, 1);
  runner.Step(10);
  EXPECT_EQ(waiter->ticks, 1);
  EXPECT_FALSE(waiter->IsInvoking("Tick"));
}

TEST_F(RoutineFixture, RepeatingCallFiresAtItsRateUntilCancelled) {
  waiter->InvokeRepeating("Tick", 0.1f, 0.2f);
  runner.Step(5);  // due at 0.1, 0.3, 0.5 after the start
  EXPECT_EQ(waiter->ticks, 3);
  waiter->CancelInvoke("Tick");
  // Left running, it would fire again at 0.7 and 0.9 s, within these five frames.
  runner.Step(5);
  EXPECT_EQ(waiter->ticks, 3);
}

TEST_F(RoutineFixture, DelayedCallIsDroppedWithItsObject) {
  // Due in the second frame, while the object already goes at the end of the first.
  waiter->Invoke("Tick", 0.2f);
  runner.scene().Destroy(*object);
  runner.Step(5);
  EXPECT_EQ(runner.scene().Find("w"), nullptr);
}

}  // namespace
}  // namespace tl
