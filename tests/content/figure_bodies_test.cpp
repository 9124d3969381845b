// The players' and the keepers' bodies in the game's own match scene: a ball shot into a body comes
// back off it, the bodies never reach the volumes that only the ball may enter, and a ball that
// somebody owns is his, whoever's body it runs into.
#include "content/figure_bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/figure_pose.h"
#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/transform.h"
#include "setpieces/opponent_golie_kick.h"
#include "setpieces/player_golie_kick.h"

namespace tl {
namespace {

namespace tags = contract::tags;
constexpr const char* kOutfieldTags[] = {tags::kUserPlayer, tags::kStriker, tags::kMidfielder,
                                         tags::kDefender};

class BodiesInMatch : public ::testing::Test {
 protected:
  BodiesInMatch() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->Step();
    runner_->StepSeconds(8.0f);  // the kick-off is over, and a goal in the user's net counts
    GameManager& match = GameManager::SharedObject();
    match.IsGameReady = true;
    match.isTimeActive = true;
    ball_ = scene().FindWithTag(tags::kBall);
  }
  ~BodiesInMatch() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }
  GameManager& match() { return GameManager::SharedObject(); }
  GameObject& ball() { return *ball_; }
  BallScript& ballScript() { return *ball_->GetComponent<BallScript>(); }
  Rigidbody& ballBody() { return *ball_->GetComponent<Rigidbody>(); }
  GameObject& Keeper(bool user) {
    return *scene().FindWithTag(user ? tags::kUserKeeper : tags::kComputerKeeper);
  }

  // Every outfield player on a line across the pitch at `x`, far from what the test does.
  void ClearTheWay(float x = 0.0f) {
    float z = -30.0f;
    for (const char* tag : kOutfieldTags)
      for (GameObject* figure : scene().FindAllWithTag(tag)) {
        figure->transform().SetPosition({x, 0.0f, z});
        z += 5.0f;
      }
  }
  // Puts `figure` at `at` facing `yaw` degrees (0 = +z, 90 = +x).
  static void Stand(GameObject& figure, const Vector3& at, float yaw) {
    figure.transform().SetPosition(at);
    figure.transform().SetEulerAngles({0.0f, yaw, 0.0f});
  }
  // The ball leaves `from` at `velocity`, kicked and just released: for the next second nobody may
  // take it, and no keeper catches it for two.
  void Shoot(const Vector3& from, const Vector3& velocity) {
    ballScript().ownerPlayer = nullptr;
    ballScript().SetFree();
    ballScript().isKicked = true;
    ball().transform().SetPosition(from);
    ballBody().SetVelocity(velocity);
    ballBody().SetAngularVelocity(Vector3(0.0f));
  }
  static void TakeAwayBody(GameObject& figure) {
    for (const FigureBody::Piece& piece : figure.GetComponent<FigureBody>()->pieces())
      piece.transform->gameObject().SetActive(false);
  }

  std::unique_ptr<HeadlessRunner> runner_;
  GameObject* ball_ = nullptr;
};

// ---- a shot into a keeper --------------------------------------------------------------------

struct KeeperShot {
  const char* name;
  bool userKeeper;  // the user's keeper at -x, else the computer's at +x
  float height;     // of the ball as it leaves, 4.5 units out, straight at him
  bool body;        // the keeper has his body (without it, the same shot is a goal)
};

void PrintTo(const KeeperShot& c, std::ostream* os) {
  *os << c.name;
}

class ShotIntoKeeper : public BodiesInMatch, public ::testing::WithParamInterface<KeeperShot> {};

TEST_P(ShotIntoKeeper, IsDeflectedNotScoredAndWithoutHisBodyItIsAGoal) {
  const KeeperShot& c = GetParam();
  const float towards = c.userKeeper ? -1.0f : 1.0f;  // the way the shot goes along x
  ClearTheWay();
  GameObject& keeper = Keeper(c.userKeeper);
  Stand(keeper, {towards * 53.5f, 0.0f, 0.0f}, c.userKeeper ? 90.0f : -90.0f);
  if (!c.body) TakeAwayBody(keeper);
  runner_->Step();  // the keeper's body follows him to his line
  Shoot({towards * 49.0f, c.height, 0.0f}, {towards * 20.0f, 0.0f, 0.0f});

  bool cameBack = false, crossed = false;
  float fastestBack = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    runner_->Step();
    // Only until the ball is over the goal line: a goal's ball comes back off the net.
    crossed |= std::fabs(ball().transform().position().x) >= 55.0f;
    if (crossed) continue;
    const float back = -towards * ballBody().velocity().x;
    cameBack |= back > 0.5f;
    fastestBack = std::max(fastestBack, back);
  }
  const int goals = c.userKeeper ? match().opponentTeamGoals : match().playerTeamGoals;
  if (c.body) {
    EXPECT_EQ(goals, 0);
    EXPECT_TRUE(cameBack) << "the ball never came back off him";
    // A body is soft: the ball comes back far slower than it came (20 units per second), even off
    // a keeper running out at it, yet it does come away from him.
    EXPECT_GT(fastestBack, 2.0f);
    EXPECT_LT(fastestBack, 15.0f);
  } else {
    EXPECT_EQ(goals, 1) << "without his body the shot must go in, or the test shows nothing";
    EXPECT_FALSE(cameBack);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothKeepers, ShotIntoKeeper,
    ::testing::Values(KeeperShot{"computer's keeper, chest high", false, 1.2f, true},
                      KeeperShot{"computer's keeper, along the grass", false, 0.16f, true},
                      KeeperShot{"user's keeper, chest high", true, 1.2f, true},
                      KeeperShot{"user's keeper, along the grass", true, 0.16f, true},
                      KeeperShot{"computer's keeper, no body", false, 1.2f, false},
                      KeeperShot{"user's keeper, no body", true, 0.16f, false}),
    [](const ::testing::TestParamInfo<KeeperShot>& info) { return "Case" + std::to_string(info.index); });

// ---- the volumes only the ball may enter -----------------------------------------------------

// Notes every collider but the match ball's that enters its volume.
class EntryProbe final : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (!other.gameObject().CompareTag(tags::kBall)) entered.push_back(other.gameObject().name());
  }
  std::vector<std::string> entered;
};

struct FigureRun {
  const char* name;
  const char* who;  // his tag
  Vector3 from;
  Vector3 to;
};

void PrintTo(const FigureRun& c, std::ostream* os) {
  *os << c.name;
}

class RunIntoVolume : public BodiesInMatch, public ::testing::WithParamInterface<FigureRun> {};

TEST_P(RunIntoVolume, NoFigureEntersTheVolumesOnlyTheBallMayEnter) {
  const FigureRun& c = GetParam();
  GameObject* runner = scene().FindWithTag(c.who);
  ASSERT_NE(runner, nullptr);
  FigureBody& body = *runner->GetComponent<FigureBody>();
  // He goes where the test takes him: his own behaviours are off.
  for (Behaviour* behaviour : runner->GetComponents<Behaviour>())
    if (behaviour != &body) behaviour->SetEnabled(false);
  // Every trigger volume of the pitch listens: the goals, the lines, the volumes over the bars and
  // the nets.
  std::vector<EntryProbe*> probes;
  for (const auto& object : scene().objects()) {
    const Collider* volume = object->GetComponent<Collider>();
    if (volume != nullptr && volume->isTrigger && volume->attachedRigidbody() == nullptr)
      probes.push_back(&object->AddComponent<EntryProbe>());
  }
  ASSERT_GE(probes.size(), 10u);
  // The ball hangs high over the centre spot, free: the bodies meet it, but nobody can reach it.
  ballScript().ownerPlayer = nullptr;
  ball().transform().SetPosition({0.0f, 20.0f, 0.0f});
  ballBody().SetVelocity(Vector3(0.0f));

  const Behaviour* userKick = Keeper(true).GetComponent<PlayerGolieKick>();
  const Behaviour* computerKick = Keeper(false).GetComponent<OpponentGolieKick>();
  bool restart = false, meets = true;
  constexpr int kFrames = 60;
  for (int frame = 0; frame <= kFrames; ++frame) {
    ballScript().SetFree();
    runner->transform().SetPosition(Lerp(c.from, c.to, static_cast<float>(frame) / kFrames));
    runner_->Step();
    meets = meets && body.meetsBall();
    restart = restart || match().PlayerMadeFoul || match().OpponentMadeFoul || match().PlayerGotCornerKick ||
              match().OpponentGotCornerKick || userKick->enabled() || computerKick->enabled();
  }
  ASSERT_TRUE(meets) << "the body was off for the ball: the run shows nothing";
  const Vector3 end = body.pieces().front().transform->position();
  ASSERT_LT(Distance({end.x, 0.0f, end.z}, c.to), 0.01f) << "the body did not go all the way";
  for (const EntryProbe* probe : probes)
    EXPECT_TRUE(probe->entered.empty())
        << probe->gameObject().name() << " was entered by " << probe->entered[0];
  EXPECT_EQ(match().playerTeamGoals, 0);
  EXPECT_EQ(match().opponentTeamGoals, 0);
  EXPECT_TRUE(match().isTimeActive) << "a goal's sequence stopped the clock";
  EXPECT_FALSE(restart) << "a restart was awarded";
}

INSTANTIATE_TEST_SUITE_P(
    IntoEveryVolume, RunIntoVolume,
    ::testing::Values(
        FigureRun{"the user's player into the computer's net", tags::kUserPlayer, {52, 0, 1}, {57.5f, 0, 1}},
        FigureRun{
            "the computer's striker into the user's net", tags::kStriker, {-52, 0, -1}, {-57.5f, 0, -1}},
        FigureRun{"the computer's keeper back into his net", tags::kComputerKeeper, {53, 0, 0}, {57, 0, 0}},
        FigureRun{"the user's keeper back into his net", tags::kUserKeeper, {-53, 0, 2}, {-57, 0, 2}},
        FigureRun{"a defender over the touch line", tags::kDefender, {10, 0, 36}, {10, 0, 42}},
        FigureRun{"the user's player over the end line", tags::kUserPlayer, {53, 0, 20}, {58, 0, 20}}),
    [](const ::testing::TestParamInfo<FigureRun>& info) { return "Case" + std::to_string(info.index); });

// ---- an owned ball is its owner's ------------------------------------------------------------

// A team-mate runs straight through the ball at his carrier's feet. The carrier keeps it there, as
// still as it was: possession is the ball's own rule, and no body knocks an owned ball. The same run
// through the same ball lying free knocks it away.
TEST_F(BodiesInMatch, ARunThroughTheCarriersBallLeavesItAtHisFeetAndKnocksAFreeBallAway) {
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "owned" : "free");
    ClearTheWay(40.0f);
    const std::vector<GameObject*> team = scene().FindAllWithTag(tags::kUserPlayer);
    GameObject& carrier = *team[0];
    GameObject& mate = *team[1];
    for (GameObject* figure : {&carrier, &mate})
      for (Behaviour* behaviour : figure->GetComponents<Behaviour>())
        behaviour->SetEnabled(dynamic_cast<FigureBody*>(behaviour) != nullptr);
    Stand(carrier, {0.0f, 0.0f, 0.0f}, 90.0f);
    const Vector3 atHisFeet(0.5f, 0.16f, 0.0f);
    Shoot(atHisFeet, Vector3(0.0f));
    ballScript().isKicked = false;
    if (owned) ballScript().ownerPlayer = &carrier.transform();

    float fastest = 0.0f, across = 0.0f, strayed = 0.0f;
    constexpr int kFrames = 40;  // 4 units in 2/3 s: a team-mate's sprint
    for (int frame = 0; frame <= kFrames; ++frame) {
      mate.transform().SetPosition({0.5f, 0.0f, -2.0f + 4.0f * frame / kFrames});
      runner_->Step();
      fastest = std::max(fastest, Magnitude(ballBody().velocity()));
      across = std::max(across, ballBody().velocity().z);
      const Vector3 at = ball().transform().position();
      strayed = std::max(strayed, Distance({at.x, 0.0f, at.z}, {atHisFeet.x, 0.0f, atHisFeet.z}));
    }
    if (owned) {
      EXPECT_EQ(ballScript().ownerPlayer.get(), &carrier.transform());
      EXPECT_LT(fastest, 0.3f) << "the carried ball was set moving";
      EXPECT_LT(strayed, 0.01f);
    } else {
      EXPECT_GT(across, 3.0f) << "the run did not knock the free ball: the test shows nothing";
    }
  }
}

// ---- a diving keeper's gloves ------------------------------------------------------------------

class DivingKeeper : public BodiesInMatch, public ::testing::WithParamInterface<const char*> {
 protected:
  // The computer's keeper on his line, his own behaviours off, held in `clip` at `normalizedTime`
  // until the blend into it is over.
  GameObject& Hold(const char* clip, float normalizedTime) {
    GameObject& keeper = Keeper(false);
    for (Behaviour* behaviour : keeper.GetComponents<Behaviour>())
      behaviour->SetEnabled(dynamic_cast<FigureBody*>(behaviour) != nullptr ||
                            dynamic_cast<PosedFigure*>(behaviour) != nullptr);
    Stand(keeper, {53.5f, 0.0f, 0.0f}, -90.0f);
    Animation& clips = *keeper.GetComponent<Animation>();
    clips.Play(clip);
    clips.state(clip)->SetNormalizedTime(normalizedTime);
    clips.state(clip)->speed = 0.0f;
    runner_->StepSeconds(0.5f);
    return keeper;
  }
  // A ball sent along +x that comes to `point` in 0.15 s; whether it came back off something before
  // it was over the goal line, and then the goals it gave in 3 s.
  bool ShootAt(const Vector3& point) {
    constexpr float kSpeed = 20.0f, kFlight = 0.15f;
    Shoot(point - Vector3(kSpeed * kFlight, 0.0f, 0.0f), {kSpeed, 0.5f * 9.81f * kFlight, 0.0f});
    bool cameBack = false, crossed = false;
    for (int frame = 0; frame < 180; ++frame) {
      runner_->Step();
      crossed |= ball().transform().position().x >= 55.0f;
      cameBack |= !crossed && ballBody().velocity().x < -0.5f;
    }
    return cameBack;
  }
};

TEST_P(DivingKeeper, HisGloveIsWhereTheDivePutsItAndStopsABallThereThatOtherwiseGoesIn) {
  const char* clip = GetParam();
  GameObject& keeper = Hold(clip, 0.45f);  // at full stretch
  const FigureBody& body = *keeper.GetComponent<FigureBody>();
  const PosedFigure& posed = *keeper.GetComponent<PosedFigure>();
  // The glove farther out, where the pose the keeper is drawn in puts his hand.
  int out = 0;
  for (int side = 0; side < 2; ++side)
    if (std::fabs(body.Find(FigureBody::Part::Glove, side)->transform->position().z) >
        std::fabs(body.Find(FigureBody::Part::Glove, out)->transform->position().z))
      out = side;
  const Vector3 glove = body.Find(FigureBody::Part::Glove, out)->transform->position();
  const FigureFrames frames =
      FramesOf(posed.pose(), keeper.transform().position(), YawOf(keeper.transform().forward()));
  const Vector3 hand = FigureFrames::At(frames.forearm[out],
                                        {0.0f, -(figure_build::kForearmLength - 0.5f * kGloveSize.y), 0.0f});
  EXPECT_LT(Distance(glove, hand), 0.01f);
  const bool right = std::string(clip).find("derecho") != std::string::npos;
  EXPECT_GT(right ? glove.z : -glove.z, 2.5f) << "a dive reaches well out to his side";
  ASSERT_LT(std::fabs(glove.z), contract::kGoalHalfWidth - contract::kBallRadius) << "inside the goal mouth";

  // Only his arms and gloves stand in the way: the capsule of his body is taken away.
  body.Find(FigureBody::Part::Body)->transform->gameObject().SetActive(false);
  EXPECT_TRUE(ShootAt(glove)) << "the ball went past the glove";
  EXPECT_EQ(match().playerTeamGoals, 0);

  // Standing on guard, the same ball goes in.
  body.Find(FigureBody::Part::Body)->transform->gameObject().SetActive(true);
  Hold(contract::clips::kGuardStance, 0.0f);
  EXPECT_FALSE(ShootAt(glove));
  EXPECT_EQ(match().playerTeamGoals, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDive, DivingKeeper, ::testing::ValuesIn(contract::clips::kDives),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace tl
