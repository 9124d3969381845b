// The animation player as the players, keepers and celebration figures use it: once clips end,
// loops wrap, poses can be held, Play leaves a running clip alone, queued clips follow each other.
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/instantiate.h"

namespace tl {
namespace {

constexpr float kFrame = 0.1f;  // seconds per test frame

struct AnimationFixture : ::testing::Test {
  HeadlessRunner runner{{}, kFrame};
  GameObject* player = nullptr;
  Animation* anim = nullptr;
  void SetUp() override {
    player = &runner.scene().CreateObject("Player");
    anim = &player->AddComponent<Animation>();
    anim->AddClip("reposo", 2.0f, WrapMode::Loop);
    anim->AddClip("corriendo", 0.8f, WrapMode::Loop);
    anim->AddClip("pase", 0.5f, WrapMode::Once);
    anim->AddClip("saque_banda", 1.0f, WrapMode::Once);
    anim->AddClip("portero_guardia_reposo", 1.0f, WrapMode::ClampForever);
  }
};

TEST_F(AnimationFixture, OnceClipStopsAtItsLengthAndRewinds) {
  anim->Play("pase");
  runner.Step(4);  // 0.4 s of 0.5
  EXPECT_TRUE(anim->IsPlaying("pase"));
  EXPECT_NEAR((*anim)["pase"].normalizedTime(), 0.8f, 1e-3f);
  runner.Step(2);
  EXPECT_FALSE(anim->IsPlaying("pase"));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ((*anim)["pase"].time, 0.0f);
  // Played again, it starts from the beginning.
  anim->Play("pase");
  runner.Step(1);
  EXPECT_NEAR((*anim)["pase"].time, 0.1f, 1e-4f);
}

TEST_F(AnimationFixture, ThrowerHoldsTheBallRaisedAtNormalisedTimeZero) {
  anim->Play("saque_banda");
  AnimationState& throwIn = (*anim)["saque_banda"];
  throwIn.speed = 0.0f;
  throwIn.SetNormalizedTime(0.0f);
  runner.Step(30);  // three times the clip's length
  EXPECT_TRUE(anim->IsPlaying("saque_banda"));
  EXPECT_FLOAT_EQ(throwIn.normalizedTime(), 0.0f);
  auto pose = AnimationSystem::PoseOf(*player);
  ASSERT_TRUE(pose.has_value());
  EXPECT_EQ(pose->clip, "saque_banda");
  EXPECT_FLOAT_EQ(pose->normalizedTime, 0.0f);

  // The throw: the clip runs on from the held pose and ends.
  throwIn.speed = 1.0f;
  runner.Step(5);
  EXPECT_NEAR(throwIn.normalizedTime(), 0.5f, 1e-3f);
  runner.Step(6);
  EXPECT_FALSE(anim->IsPlaying("saque_banda"));
  EXPECT_FALSE(AnimationSystem::PoseOf(*player).has_value());
}

TEST_F(AnimationFixture, PlayStopsTheOthersButLeavesARunningClipGoingOn) {
  anim->Play("corriendo");
  runner.Step(5);
  const float runTime = (*anim)["corriendo"].time;
  EXPECT_NEAR(runTime, 0.5f, 1e-4f);

  // Asked every frame by a player who keeps running: the clip is not restarted.
  anim->Play("corriendo");
  EXPECT_FLOAT_EQ((*anim)["corriendo"].time, runTime);
  runner.Step(1);
  EXPECT_NEAR((*anim)["corriendo"].time, 0.6f, 1e-4f);

  anim->Play("pase");
  EXPECT_TRUE(anim->IsPlaying("pase"));
  EXPECT_FALSE(anim->IsPlaying("corriendo"));
  EXPECT_FLOAT_EQ((*anim)["corriendo"].time, 0.0f);
  EXPECT_EQ(anim->CurrentPose()->clip, "pase");
}

TEST_F(AnimationFixture, QueuedClipsStartOneAfterAnotherAsTheClipsBeforeThemEnd) {
  anim->Play("pase");               // 0.5 s
  anim->PlayQueued("saque_banda");  // 1.0 s
  anim->PlayQueued("corriendo");    // loops
  EXPECT_FALSE(anim->IsPlaying("saque_banda"));
  EXPECT_EQ(anim->queuedCount(), 2u);

  runner.Step(6);  // 0.6 s: pase is over
  EXPECT_FALSE(anim->IsPlaying("pase"));
  EXPECT_TRUE(anim->IsPlaying("saque_banda"));
  EXPECT_FALSE(anim->IsPlaying("corriendo"));

  runner.Step(11);  // saque_banda is over too
  EXPECT_FALSE(anim->IsPlaying("saque_banda"));
  EXPECT_TRUE(anim->IsPlaying("corriendo"));
  EXPECT_EQ(anim->queuedCount(), 0u);

  // A clip stopped by the game hands over to the queue just as one that ended does.
  anim->Play("corriendo");
  anim->PlayQueued("pase");
  anim->Stop("corriendo");
  runner.Step(1);
  EXPECT_TRUE(anim->IsPlaying("pase"));

  // With nothing playing a queued clip starts at once; Stop drops what waits.
  anim->Stop();
  anim->PlayQueued("pase");
  EXPECT_TRUE(anim->IsPlaying("pase"));
  anim->PlayQueued("reposo");
  anim->Stop();
  runner.Step(10);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationFixture, PlayDropsTheQueue) {
  anim->Play("pase");
  anim->PlayQueued("saque_banda");
  anim->Play("reposo");
  runner.Step(20);
  EXPECT_TRUE(anim->IsPlaying("reposo"));
  EXPECT_FALSE(anim->IsPlaying("saque_banda"));
}

struct WrapCase {
  const char* clip;
  float speed;
  int frames;
  bool playing;
  float normalizedTime;
  float pose;  // the normalised time the figure is posed at
};

TEST_F(AnimationFixture, EachWrapModeEndsItsOwnWay) {
  const WrapCase cases[] = {
      // A loop's normalised time keeps counting the loops; only the pose wraps.
      {"corriendo", 1.0f, 10, true, 1.25f, 0.25f},             // 1.0 s of a 0.8 s loop
      {"corriendo", 1.5f, 10, true, 1.875f, 0.875f},           // a sprint's faster run: 1.5 s
      {"reposo", 1.0f, 50, true, 2.5f, 0.5f},                  // two and a half loops
      {"portero_guardia_reposo", 1.0f, 25, true, 1.0f, 1.0f},  // clamped: holds its last pose
      {"pase", 1.0f, 10, false, 0.0f, 0.0f},                   // once: stopped and rewound
      {"pase", 0.5f, 8, true, 0.8f, 0.8f},                     // half speed: 0.4 s into 0.5 s
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " at speed " + std::to_string(c.speed));
    anim->Stop();
    anim->Play(c.clip);
    (*anim)[c.clip].speed = c.speed;
    runner.Step(c.frames);
    EXPECT_EQ(anim->IsPlaying(c.clip), c.playing);
    EXPECT_NEAR((*anim)[c.clip].normalizedTime(), c.normalizedTime, 1e-3f);
    if (c.playing) {
      ASSERT_TRUE(anim->CurrentPose().has_value());
      EXPECT_NEAR(anim->CurrentPose()->normalizedTime, c.pose, 1e-3f);
    }
    (*anim)[c.clip].speed = 1.0f;
  }
}

TEST_F(AnimationFixture, ClipsFollowScaledGameTimeAndWaitOnHiddenFigures) {
  anim->Play("reposo");
  runner.engine().time().timeScale = 0.1f;  // the pause dialog slows play to a tenth
  runner.Step(10);
  EXPECT_NEAR((*anim)["reposo"].time, 0.1f, 1e-4f);

  runner.engine().time().timeScale = 1.0f;
  player->SetActive(false);
  runner.Step(10);
  EXPECT_NEAR((*anim)["reposo"].time, 0.1f, 1e-4f);
  player->SetActive(true);
  runner.Step(1);
  EXPECT_NEAR((*anim)["reposo"].time, 0.2f, 1e-4f);
}

TEST_F(AnimationFixture, UnknownClipIsLoggedOnceAndIgnored) {
  anim->Play("reposo");
  const size_t linesBefore = runner.engine().log().lines().size();
  EXPECT_FALSE(anim->Play("celebracion"));
  EXPECT_FALSE(anim->Play("celebracion"));
  EXPECT_FALSE(anim->PlayQueued("celebracion"));
  (*anim)["celebracion"].speed = 3.0f;
  EXPECT_FALSE(anim->IsPlaying("celebracion"));
  EXPECT_EQ(anim->state("celebracion"), nullptr);
  EXPECT_EQ(runner.engine().log().lines().size(), linesBefore + 1);
  EXPECT_TRUE(runner.engine().log().Contains("celebracion"));
  // The clip that played goes on untouched.
  EXPECT_TRUE(anim->IsPlaying("reposo"));
  EXPECT_EQ(anim->queuedCount(), 0u);
}

// A clip added after the first lookups is found, and a copied figure's clips are its own: playing
// on the copy leaves the original as it was.
TEST_F(AnimationFixture, ClipsAddedLaterAndClipsOfACopiedFigureAreTheirOwn) {
  EXPECT_FALSE(anim->HasClip("tiro")) << "asked for before it is added";
  anim->AddClip("tiro", 0.6f, WrapMode::Once);
  EXPECT_TRUE(anim->HasClip("tiro"));
  EXPECT_TRUE(anim->Play("tiro"));
  EXPECT_TRUE(anim->IsPlaying("tiro"));

  GameObject& copy = Instantiate(*player);
  Animation* copied = copy.GetComponent<Animation>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, anim);
  EXPECT_TRUE(copied->IsPlaying("tiro"));
  copied->Play("corriendo");
  EXPECT_TRUE(copied->IsPlaying("corriendo"));
  EXPECT_FALSE(copied->IsPlaying("tiro"));
  EXPECT_TRUE(anim->IsPlaying("tiro")) << "the original plays on";
  EXPECT_FALSE(anim->IsPlaying("corriendo"));
  EXPECT_NE(copied->state("corriendo"), anim->state("corriendo"));
}

// Names asked for one after another from the same buffer, written over each time, are each looked
// up by what they say: the clip found last for that place is not taken for another name.
TEST_F(AnimationFixture, ANameIsLookedUpByWhatItSaysNotWhereItLies) {
  struct Case {
    const char* name;
    bool known;
  };
  const Case cases[] = {{"reposo", true}, {"pase", true},       {"nada", false},  {"pase", true},
                        {"pose", false},  {"corriendo", true},  {"reposo", true}, {"reposa", false},
                        {"", false},      {"saque_banda", true}};
  char buffer[32];
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      std::snprintf(buffer, sizeof buffer, "%s", c.name);
      const AnimationState* found = std::as_const(*anim).state(buffer);
      if (!c.known) {
        EXPECT_EQ(found, nullptr) << c.name;
        EXPECT_FALSE(anim->HasClip(buffer)) << c.name;
        continue;
      }
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->name(), c.name);
      EXPECT_EQ(anim->state(std::string(c.name)), found) << c.name << " asked for from elsewhere";
    }
}

TEST_F(AnimationFixture, DestroyedPlayerLeavesTheAnimationSystem) {
  GameObject& other = runner.scene().CreateObject("Other");
  other.AddComponent<Animation>().AddClip("idle", 1.0f, WrapMode::Loop);
  EXPECT_EQ(runner.engine().animation().players().size(), 2u);
  runner.scene().Destroy(*player);
  runner.Step(2);
  EXPECT_EQ(runner.engine().animation().players().size(), 1u);
  EXPECT_FALSE(AnimationSystem::PoseOf(other).has_value());
}

}  // namespace
}  // namespace tl
