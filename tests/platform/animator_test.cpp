// The animation-state controller: parameters and their defaults, transitions taken on the frame a
// parameter makes them hold (any-state ones too), clips shown on the object's Animation, waiting
// for a clip to end, and a controller that is set up wrong.
#include "platform/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"

namespace tl {
namespace {

// idle -> warmup1 while "warmup1" > 0.1; back to idle once it is below 0.1; "wave" from any state
// while "wave" > 0.5, and back to idle when its once clip has played out.
std::shared_ptr<AnimatorController> WarmUpController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("warmup1").AddParameter("wave").AddParameter("pace", 0.25f);
  c->AddState("idle", "idle_clip").AddState("warmup1", "stretch_clip", 2.0f).AddState("wave", "wave_clip");
  c->AddTransition("idle", "warmup1", {{"warmup1", AnimatorConditionMode::Greater, 0.1f}});
  c->AddTransition("warmup1", "idle", {{"warmup1", AnimatorConditionMode::Less, 0.1f}});
  c->AddTransition("", "wave", {{"wave", AnimatorConditionMode::Greater, 0.5f}});
  c->AddTransition("wave", "idle");
  return c;
}

struct Figure {
  HeadlessRunner runner;
  Animator* animator = nullptr;
  Animation* animation = nullptr;
  Figure() {
    runner.scene().Build([&] {
      GameObject& o = runner.scene().CreateObject("Figure");
      animation = &o.AddComponent<Animation>();
      animation->AddClip("idle_clip", 1.0f, WrapMode::Loop);
      animation->AddClip("stretch_clip", 1.0f, WrapMode::Loop);
      animation->AddClip("wave_clip", 0.5f, WrapMode::Once);
      animator = &o.AddComponent<Animator>();
      animator->runtimeAnimatorController = WarmUpController();
    });
    runner.Step();
  }
};

TEST(Animator, StartsInTheFirstStateWithTheParametersDefaults) {
  Figure f;
  EXPECT_EQ(f.animator->currentState(), "idle");
  EXPECT_TRUE(f.animation->IsPlaying("idle_clip"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("pace"), 0.25f);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("warmup1"), 0.0f);
}

TEST(Animator, ARealParameterMovesItBetweenStatesInTheFrameItIsSet) {
  Figure f;
  // Exactly at the threshold "above" does not hold yet.
  ASSERT_TRUE(f.animator->SetFloat("warmup1", 0.1f));
  f.runner.Step();
  EXPECT_EQ(f.animator->currentState(), "idle");
  ASSERT_TRUE(f.animator->SetFloat("warmup1", 0.2f));
  f.runner.Step();
  EXPECT_EQ(f.animator->currentState(), "warmup1");
  EXPECT_TRUE(f.animation->IsPlaying("stretch_clip"));
  EXPECT_FALSE(f.animation->IsPlaying("idle_clip"));
  EXPECT_FLOAT_EQ((*f.animation)["stretch_clip"].speed, 2.0f);
  // Nor "below": it stays.
  f.animator->SetFloat("warmup1", 0.1f);
  f.runner.Step();
  EXPECT_EQ(f.animator->currentState(), "warmup1");
  f.animator->SetFloat("warmup1", 0.0f);
  f.runner.Step();
  EXPECT_EQ(f.animator->currentState(), "idle");
}

TEST(Animator, AnAnyStateTransitionFiresFromEveryStateAndAnUnconditionalOneWaitsForTheClip) {
  Figure f;
  f.animator->SetFloat("warmup1", 0.2f);
  f.runner.Step();
  f.animator->SetFloat("wave", 1.0f);
  f.runner.Step();
  EXPECT_EQ(f.animator->currentState(), "wave");
  // While "wave" still holds, the any-state transition does not start the wave over and over.
  f.runner.Step(6);
  EXPECT_GT((*f.animation)["wave_clip"].time, 0.05f);
  f.animator->SetFloat("wave", 0.0f);
  f.animator->SetFloat("warmup1", 0.0f);
  f.runner.Step(10);  // the half-second wave goes on
  EXPECT_EQ(f.animator->currentState(), "wave");
  f.runner.Step(30);
  EXPECT_EQ(f.animator->currentState(), "idle");
}

TEST(Animator, UnknownNamesAndABrokenControllerAreReportedOnceAndChangeNothing) {
  Figure f;
  EXPECT_FALSE(f.animator->SetFloat("warmup9", 1.0f));
  EXPECT_FALSE(f.animator->SetFloat("warmup9", 1.0f));
  EXPECT_FALSE(f.animator->HasParameter("warmup9"));
  EXPECT_FLOAT_EQ(f.animator->GetFloat("warmup9"), 0.0f);
  EXPECT_FALSE(f.animator->Play("sprint"));
  EXPECT_EQ(f.animator->currentState(), "idle");
  int lines = 0;
  for (const LogLine& line : f.runner.engine().log().lines())
    if (line.text.find("warmup9") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);

  AnimatorController broken;
  broken.AddParameter("a").AddParameter("a").AddState("s", "").AddState("s", "");
  broken.AddTransition("x", "s", {{"b", AnimatorConditionMode::Less, 0.0f}});
  const std::vector<std::string> problems = broken.Problems();
  EXPECT_EQ(problems.size(), 4u);
  EXPECT_TRUE(WarmUpController()->Problems().empty());
  EXPECT_EQ(AnimatorController{}.Problems(), std::vector<std::string>{"the controller has no states"});
}

}  // namespace
}  // namespace tl
