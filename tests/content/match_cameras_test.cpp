// The match scene's cameras in the open: at every kind of restart and at a goal, in both halves,
// whichever camera the renderer draws (the follow camera, the set-piece camera, a goal camera, the
// celebration camera) stands inside the stadium's open space, shows the ball on the screen, and sees
// it with no stand in between (a ray from the lens to the ball against every block of the stands);
// a ball in a goal it sees from the pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "content/looks.h"
#include "content/stadium_shape.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/player_foul_handler.h"

namespace tl {
namespace {

enum class Start { BallOverALine, BallInAGoal, KickOff };

struct CameraCase {
  const char* name;
  Start start;
  Vector3 from;      // the ball is put here
  Vector3 velocity;  // and sent this way
  const char* lastOwnerTag;
  float watch;  // seconds watched from the moment the restart is awarded
};

struct HalfCameraCase {
  CameraCase restart;
  bool firstHalf;
};

void PrintTo(const HalfCameraCase& c, std::ostream* os) {
  *os << c.restart.name << (c.firstHalf ? " first half" : " second half");
}

class MatchCameras : public ::testing::TestWithParam<HalfCameraCase> {
 protected:
  MatchCameras() {
    StaticState::ResetAll();
    GameManager::SharedObject().IsFirstHalf = GetParam().firstHalf;
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->Step();
    const GameObject* pitch = scene().Find("Pitch");
    sizes_ = pitch->GetComponent<StadiumLook>()->sizes;
  }
  ~MatchCameras() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }

  // The view of this frame: failures name the camera, the frame and what went wrong.
  void ExpectTheBallInTheOpen(int frame) {
    const Camera* camera = Camera::Current(scene());
    ASSERT_NE(camera, nullptr) << "frame " << frame << ": nothing is drawn";
    const std::string who = camera->gameObject().name() + " at frame " + std::to_string(frame);
    const Vector3 eye = camera->transform().position();
    const Vector3 ball = scene().FindWithTag(contract::tags::kBall)->transform().position();
    EXPECT_TRUE(StadiumOpenSpace(sizes_).Contains(eye)) << who << " stands outside the stadium's open space";
    for (const StandBlock& block : StandBlocks(sizes_)) {
      if (SegmentEntryFraction(block.box, eye, ball - eye) <= 1.0f) {
        ADD_FAILURE() << who << ": a stand" << (block.roof ? "'s roof wall" : "'s step") << " of row "
                      << block.row << " stands between the camera at (" << eye.x << ", " << eye.y << ", "
                      << eye.z << ") and the ball at (" << ball.x << ", " << ball.y << ", " << ball.z << ")";
        break;
      }
    }
    // A ball in a goal is seen from the pitch, through the goal's mouth, not from behind the net.
    if (std::abs(ball.x) > contract::kHalfLength && std::abs(ball.z) < contract::kGoalHalfWidth) {
      EXPECT_LT(std::abs(eye.x), contract::kHalfLength) << who << " looks at the goal from behind it";
    }
    const Vector2 size = runner_->engine().screen().size();
    const Vector3 seen = camera->WorldToScreenPoint(ball, size.x, size.y);
    EXPECT_TRUE(seen.z > 0.0f && seen.x >= 0.0f && seen.x <= size.x && seen.y >= 0.0f && seen.y <= size.y)
        << who << " does not show the ball";
  }

  // Presses and lifts the user's set-piece pass button when one of his players has one up.
  void TakeTheUsersRestart() {
    for (GameObject* p : scene().FindAllWithTag(contract::tags::kUserPlayer)) {
      Rect button;
      if (auto* h = p->GetComponent<PCornerKickHandler>(); h != nullptr && h->enabled())
        button = h->passButtonRect;
      if (auto* h = p->GetComponent<PlayerFoulHandler>(); h != nullptr && h->enabled())
        button = h->passButtonRect;
      if (button.empty()) continue;
      Input& input = runner_->engine().input();
      input.TouchDown(1, runner_->engine().screen().GuiToScreen(button.center()));
      runner_->Step();
      input.TouchUp(1);
      return;
    }
  }

  std::unique_ptr<HeadlessRunner> runner_;
  StadiumSizes sizes_;
};

TEST_P(MatchCameras, EveryCameraOfTheMatchSeesTheBallWithNoStandInBetween) {
  const CameraCase& c = GetParam().restart;
  GameManager& match = GameManager::SharedObject();
  int frame = 0;
  if (c.start != Start::KickOff) {
    runner_->StepSeconds(8.0f);  // the kick-off is over and play is live
    match.IsGameReady = true;
    GameObject* ball = scene().FindWithTag(contract::tags::kBall);
    BallScript& script = *ball->GetComponent<BallScript>();
    script.ownerPlayer = nullptr;
    script.lastOwnerTag = c.lastOwnerTag;
    ball->transform().SetPosition(c.from);
    ball->GetComponent<Rigidbody>()->SetVelocity(c.velocity);
    const auto awarded = [&] {
      return !match.IsGameReady || match.OpponentMadeFoul || match.PlayerMadeFoul ||
             match.PlayerGotCornerKick || match.OpponentGotCornerKick || match.PlayerMissedGoal ||
             match.OpponentMissedGoal;
    };
    for (; frame < 60 && !awarded(); ++frame) {
      runner_->Step();
      ExpectTheBallInTheOpen(frame);
    }
    ASSERT_TRUE(awarded()) << "the restart was awarded";
  }
  const int frames = static_cast<int>(c.watch * 60.0f);
  for (int watched = 0; watched < frames; ++watched, ++frame) {
    // The user takes his throw-ins and corners once his players stand.
    if (watched == 45) TakeTheUsersRestart();
    runner_->Step();
    ExpectTheBallInTheOpen(frame);
    if (HasFailure()) return;  // one frame's story is enough
  }
}

// Balls over the lines just inside each corner of the pitch, near (z < 0, the camera's side in the
// first half) and far; goals in both goals; and the kick-off that starts the half.
constexpr CameraCase kRestarts[] = {
    {"KickOff", Start::KickOff, {}, {}, "", 8.0f},
    {"UsersThrowInNear", Start::BallOverALine, {20.0f, 0.16f, -36.5f}, {0, 0, -8}, "AIStriker", 6.0f},
    {"UsersThrowInFar", Start::BallOverALine, {-30.0f, 0.16f, 36.5f}, {0, 0, 8}, "AIStriker", 6.0f},
    {"ComputersThrowInNear", Start::BallOverALine, {-45.0f, 0.16f, -36.5f}, {0, 0, -8}, "Player", 6.0f},
    {"ComputersThrowInFar", Start::BallOverALine, {45.0f, 0.16f, 36.5f}, {0, 0, 8}, "Player", 6.0f},
    {"UsersCornerNear", Start::BallOverALine, {54.0f, 0.16f, -30.0f}, {8, 0, 0}, "AIDefender", 5.0f},
    {"UsersCornerFar", Start::BallOverALine, {54.0f, 0.16f, 30.0f}, {8, 0, 0}, "AIDefender", 5.0f},
    {"ComputersCornerNear", Start::BallOverALine, {-54.0f, 0.16f, -30.0f}, {-8, 0, 0}, "Player", 5.0f},
    {"ComputersCornerFar", Start::BallOverALine, {-54.0f, 0.16f, 30.0f}, {-8, 0, 0}, "Player", 5.0f},
    {"UsersGoalKick", Start::BallOverALine, {-54.0f, 0.16f, -20.0f}, {-8, 0, 0}, "AIStriker", 6.0f},
    {"ComputersGoalKick", Start::BallOverALine, {54.0f, 0.16f, 20.0f}, {8, 0, 0}, "Player", 6.0f},
    // A goal: the goal camera, the celebration camera, then the kick-off.
    {"GoalInTheUsersGoal", Start::BallInAGoal, {-55.5f, 0.5f, 1.0f}, {-3, 0, 0}, "AIStriker", 10.0f},
    {"GoalInTheComputersGoal", Start::BallInAGoal, {55.5f, 0.5f, -1.0f}, {3, 0, 0}, "Player", 10.0f},
};

std::vector<HalfCameraCase> BothHalves() {
  std::vector<HalfCameraCase> cases;
  for (const bool first : {true, false})
    for (const CameraCase& c : kRestarts) cases.push_back({c, first});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Restarts, MatchCameras, ::testing::ValuesIn(BothHalves()), [](const auto& info) {
  return std::string(info.param.restart.name) + (info.param.firstHalf ? "FirstHalf" : "SecondHalf");
});

// The ball reads on a phone: seen from as far as the match camera goes (30 behind a ball in flight),
// it is drawn at least a dozen pixels across on a screen 1080 pixels high.
// The stadium's room passes whole stands by at once. Wherever the ball and the eye are (on the
// pitch, up in the stands, behind a roof wall, out of the room), the point it gives must be the one
// found by testing the line of sight against every step and wall, to the last bit.
TEST(StadiumCameraRoom, PassingStandsByAtOnceGivesTheSamePointAsTestingEveryBlock) {
  const StadiumSizes sizes;
  const CameraRoom room = StadiumCameraRoom(sizes);
  ASSERT_EQ(room.solids.size(), StandBlocks(sizes).size());
  ASSERT_FALSE(room.runs.empty());
  const auto everyBlock = [&](const Vector3& target, const Vector3& eye) {
    const Vector3 d = eye - target;
    const Vector3 margin(room.clearance);
    // The room's own walls, as the room alone gives them; then every block, one by one: the
    // nearest point met is the answer.
    CameraRoom walls = room;
    walls.solids.clear();
    walls.runs.clear();
    Vector3 best = ClearViewPoint(walls, target, eye);
    for (const StandBlock& block : StandBlocks(sizes)) {
      const float enter =
          SegmentEntryFraction(Bounds{block.box.min - margin, block.box.max + margin}, target, d);
      if (enter > 0.0f && enter < 1.0f) {
        const Vector3 at = target + d * enter;
        if (Distance(at, target) < Distance(best, target)) best = at;
      }
    }
    return best;
  };
  const Bounds open = StadiumOpenSpace(sizes);
  int pulledIn = 0;
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 8; ++j)
      for (int k = 0; k < 24; ++k) {
        const Vector3 target(-60.0f + 10.0f * static_cast<float>(i), 0.16f + static_cast<float>(k % 3) * 4.0f,
                             -40.0f + 10.0f * static_cast<float>(j));
        const float yaw = static_cast<float>(k) * 0.2618f;
        const float reachOut = 8.0f + static_cast<float>(k % 5) * 12.0f;
        const Vector3 eye =
            target + Vector3(std::sin(yaw) * reachOut, 3.0f + static_cast<float>(k % 4) * 9.0f,
                             std::cos(yaw) * reachOut);
        const Vector3 got = ClearViewPoint(room, target, eye);
        const Vector3 want = everyBlock(target, eye);
        SCOPED_TRACE(testing::Message() << "ball (" << target.x << ", " << target.y << ", " << target.z
                                        << "), eye (" << eye.x << ", " << eye.y << ", " << eye.z << ")");
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, want.z);
        if (open.Contains(target) && Distance(got, eye) > 0.5f) ++pulledIn;
      }
  EXPECT_GT(pulledIn, 100) << "the cases should put stands between the ball and the eye";
  // Eyes that only graze a block: a quarter of a unit off each face of each step and wall, inside
  // the room's clearance round it, seen from a few places on the pitch.
  for (const StandBlock& block : StandBlocks(sizes))
    for (int axis = 0; axis < 3; ++axis)
      for (const float side : {-1.0f, 1.0f})
        for (const Vector3& target :
             {Vector3(0.0f, 0.16f, 0.0f), Vector3(40.0f, 0.16f, -20.0f), Vector3(-45.0f, 2.0f, 25.0f)}) {
          Vector3 eye = block.box.center();
          eye[axis] = (side < 0.0f ? block.box.min[axis] : block.box.max[axis]) + side * 0.25f;
          const Vector3 got = ClearViewPoint(room, target, eye);
          const Vector3 want = everyBlock(target, eye);
          SCOPED_TRACE(testing::Message()
                       << "grazing row " << block.row << ", axis " << axis << ", side " << side);
          EXPECT_EQ(got.x, want.x);
          EXPECT_EQ(got.y, want.y);
          EXPECT_EQ(got.z, want.z);
        }
}

TEST(MatchBall, FromTheFarthestFollowDistanceTheDrawnBallIsADozenPixelsAcross) {
  StaticState::ResetAll();
  {
    HeadlessRunner runner;
    RegisterGameScenes(runner.engine().sceneManager());
    runner.engine().sceneManager().LoadNow("MatchScene");
    runner.Step();
    Scene& scene = runner.engine().scene();
    GameObject* ball = scene.FindWithTag(contract::tags::kBall);
    FollowCamera& follow = *scene.Find(contract::names::kMainCamera)->GetComponent<FollowCamera>();
    const Camera& camera = *follow.gameObject().GetComponent<Camera>();
    follow.distance = 30.0f;
    follow.SnapToTarget();
    const BallLook& look = *ball->GetComponent<BallLook>();
    const float drawnRadius = look.radius * look.drawnScale;
    const Vector3 middle = ball->transform().position();
    const Vector3 right = camera.transform().right();
    const Vector3 a = camera.WorldToScreenPoint(middle - right * drawnRadius, 1920.0f, 1080.0f);
    const Vector3 b = camera.WorldToScreenPoint(middle + right * drawnRadius, 1920.0f, 1080.0f);
    EXPECT_GT(b.x - a.x, 12.0f);
  }
  StaticState::ResetAll();
}

}  // namespace
}  // namespace tl
