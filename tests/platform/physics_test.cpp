// The physics step as the match uses it: the ball falls, rolls, bounces off posts and boards, and
// fires the trigger volumes of the pitch without tunnelling, with callbacks on both objects.
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/headless_runner.h"

namespace tl {
namespace {

constexpr float kStep = 0.02f;             // seconds: one frame is one fixed step in these fixtures
constexpr float kMatchBallRadius = 0.16f;  // units
constexpr float kThinBallRadius = 0.05f;   // units: small enough that a 20 units/s step jumps a 0.2 volume
constexpr float kShotSpeed = 20.0f;        // units per second, the ball's speed cap

// Writes every physics callback it hears as "<own object>: <callback> <other object>".
class Spy : public Behaviour {
 public:
  explicit Spy(std::vector<std::string>& journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override { Note("Enter", other.gameObject()); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other.gameObject()); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other.gameObject()); }
  void OnCollisionEnter(Collision& collision) override {
    Note("Collision", *collision.gameObject);
    last = collision;
  }
  Collision last;

 private:
  void Note(const char* what, const GameObject& other) {
    journal_.push_back(gameObject().name() + ": " + what + " " + other.name());
  }
  std::vector<std::string>& journal_;
};

// Runs `action` on the first OnTriggerEnter it hears.
class OnEnter : public Behaviour {
 public:
  explicit OnEnter(std::function<void(Collider&)> action) : action_(std::move(action)) {}
  void OnTriggerEnter(Collider& other) override { action_(other); }

 private:
  std::function<void(Collider&)> action_;
};

struct Ball {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  SphereCollider* collider = nullptr;
};

// A small pitch: a runner stepping one fixed step per frame and a journal of what was heard.
class Pitch {
 public:
  Scene& scene() { return runner.scene(); }
  PhysicsWorld& world() { return runner.engine().physics(); }

  Ball MakeBall(const Vector3& position, float radius = kMatchBallRadius,
                const Vector3& velocity = vec3::zero, bool gravity = true) {
    Ball ball;
    ball.object = &scene().CreateObject("ball");
    ball.object->transform().SetPosition(position);
    ball.collider = &ball.object->AddComponent<SphereCollider>();
    ball.collider->radius = radius;
    ball.body = &ball.object->AddComponent<Rigidbody>();
    ball.body->useGravity = gravity;
    ball.body->SetVelocity(velocity);
    ball.object->AddComponent<Spy>(journal);
    return ball;
  }
  template <class C>
  C& Make(const std::string& name, const Vector3& position, bool trigger) {
    GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(position);
    C& collider = object.AddComponent<C>();
    collider.isTrigger = trigger;
    object.AddComponent<Spy>(journal);
    return collider;
  }
  BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
    BoxCollider& box = Make<BoxCollider>(name, position, trigger);
    box.size = size;
    return box;
  }
  std::vector<std::string> Heard(const std::string& fragment) const {
    std::vector<std::string> lines;
    for (const std::string& line : journal)
      if (line.find(fragment) != std::string::npos) lines.push_back(line);
    return lines;
  }

  HeadlessRunner runner{{}, kStep};
  std::vector<std::string> journal;
};

class PhysicsTest : public ::testing::Test, public Pitch {};

// ---- bodies -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ShotImpulseOf2500GivesTheTenMassBall250UnitsPerSecond) {
  Ball ball = MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
  ball.body->mass = 10.0f;
  ball.body->AddForce(vec3::forward * 2500.0f);
  EXPECT_FLOAT_EQ(ball.body->velocity().z, 250.0f);
  runner.Step(1);
  EXPECT_NEAR(ball.body->position().z, 250.0f * kStep, 1e-4f);  // no drag, no gravity: a straight line

  ball.body->isKinematic = true;
  ball.body->AddForce(vec3::forward * 2500.0f);
  EXPECT_FLOAT_EQ(ball.body->velocity().z, 250.0f);
}

TEST_F(PhysicsTest, DroppedBallBouncesThenComesToRestOnTheGround) {
  Ball ball = MakeBall({0.0f, 2.0f, 0.0f});
  ball.body->mass = 10.0f;
  ball.body->drag = 0.3f;
  ball.collider->bounciness = 0.6f;
  bool bounced = false;
  float lowest = 2.0f;
  for (int frame = 0; frame < 250; ++frame) {
    runner.Step(1);
    bounced = bounced || ball.body->velocity().y > 0.5f;
    lowest = std::min(lowest, ball.body->position().y);
  }
  EXPECT_TRUE(bounced);
  EXPECT_GE(lowest, kMatchBallRadius - 1e-4f);  // never sinks into the ground
  EXPECT_NEAR(ball.body->position().y, kMatchBallRadius, 1e-4f);
  EXPECT_LT(Magnitude(ball.body->velocity()), 1e-3f);
}

// The bounce of a contact is the average of both sides' bounciness: the height of the first bounce
// and the time until the ball lies still follow from it, on the ground and on a solid floor alike.
TEST(PhysicsBounce, DroppedBallBouncesAndSettlesByTheAverageBouncinessOfBothSides) {
  struct Case {
    float ball;
    float floor;
    bool solidFloor;  // a box collider, else the ground plane
  };
  const Case cases[] = {{0.6f, 0.0f, false}, {1.0f, 0.2f, false}, {0.8f, 0.8f, false},
                        {0.0f, 0.0f, false}, {0.2f, 1.0f, true},  {0.9f, 0.5f, true}};
  constexpr float kDropHeight = 2.0f;  // units, the ball's centre
  const float g = -PhysicsWorld::kDefaultGravity;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "ball " << c.ball << ", " << (c.solidFloor ? "box " : "ground ") << c.floor);
    Pitch t;
    if (c.solidFloor) {
      t.world().groundEnabled = false;
      t.Box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, false).bounciness = c.floor;
    } else {
      t.world().groundBounciness = c.floor;
    }
    Ball ball = t.MakeBall({0.0f, kDropHeight, 0.0f});
    ball.collider->bounciness = c.ball;
    const float e = 0.5f * (c.ball + c.floor);

    // What a ball of that restitution does: the first bounce's top and the moment it lies still.
    const float fall = kDropHeight - kMatchBallRadius;
    float speed = std::sqrt(2.0f * g * fall);
    const float expectedTop = kMatchBallRadius + e * e * fall;
    float expectedRest = std::sqrt(2.0f * fall / g);
    while (e * speed >= t.world().bounceThreshold) {
      speed *= e;
      expectedRest += 2.0f * speed / g;
    }

    float top = kMatchBallRadius;  // the highest the ball gets after its first landing
    bool landed = false;
    float restedAt = -1.0f;
    for (int step = 1; step <= 400 && restedAt < 0.0f; ++step) {
      t.runner.Step(1);
      const float y = ball.body->position().y;
      const float vy = ball.body->velocity().y;
      landed = landed || vy >= 0.0f;
      if (landed) top = std::max(top, y);
      if (landed && std::abs(vy) < 1e-3f && y < kMatchBallRadius + 1e-3f)
        restedAt = static_cast<float>(step) * kStep;
    }
    EXPECT_NEAR(top, expectedTop, 0.06f * (expectedTop - kMatchBallRadius) + 0.02f);
    ASSERT_GT(restedAt, 0.0f) << "the ball comes to rest";
    // The fixed step lands each bounce up to a step late and the last hops are below the threshold.
    EXPECT_NEAR(restedAt, expectedRest, 0.2f * expectedRest);
  }
}

TEST(PhysicsBounce, ALandingBallSlidesOnByTheAverageFrictionOfBothSides) {
  struct Case {
    float ball;
    float ground;
  };
  for (const Case& c : {Case{0.6f, 0.0f}, Case{0.2f, 0.2f}, Case{0.0f, 0.4f}}) {
    SCOPED_TRACE(::testing::Message() << "friction " << c.ball << " on " << c.ground);
    Pitch t;
    t.world().groundFriction = c.ground;
    Ball ball = t.MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, {10.0f, 0.0f, 0.0f});
    ball.collider->friction = c.ball;
    float approach = 0.0f;
    while (ball.body->position().y > kMatchBallRadius + 1e-4f || ball.body->velocity().y < 0.0f) {
      approach = -ball.body->velocity().y;
      t.runner.Step(1);
    }
    // No bounce (bounciness 0): the friction impulse takes average friction x the approach speed
    // off the slide, well short of what would set it rolling.
    const float friction = 0.5f * (c.ball + c.ground);
    EXPECT_NEAR(ball.body->velocity().x, 10.0f - friction * (approach + 9.81f * kStep), 0.25f);
  }
}

TEST_F(PhysicsTest, BallRollsWithMatchingSpinAndRollingFrictionStopsIt) {
  Ball ball = MakeBall({0.0f, kMatchBallRadius, 0.0f}, kMatchBallRadius, {0.0f, 0.0f, 5.0f});
  runner.Step(25);
  const Vector3 v = ball.body->velocity();
  ASSERT_GT(v.z, 1.0f);
  // Rolling without slipping on the ground: spin = up × velocity / radius.
  const Vector3 rolling = Cross(vec3::up, v) / kMatchBallRadius;
  EXPECT_NEAR(ball.body->angularVelocity().x, rolling.x, 0.05f * rolling.x);
  EXPECT_NEAR(ball.body->position().y, kMatchBallRadius, 1e-4f);

  runner.Step(1500);
  EXPECT_LT(Magnitude(ball.body->velocity()), 1e-4f);
  EXPECT_GT(ball.body->position().z, 5.0f);
}

TEST_F(PhysicsTest, KinematicBodiesAndStaticCollidersStayWhereTheirTransformPutsThem) {
  Ball kinematic = MakeBall({0.0f, 3.0f, 0.0f});
  kinematic.body->isKinematic = true;
  kinematic.body->SetVelocity({5.0f, 0.0f, 0.0f});
  BoxCollider& wall = Box("wall", {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 4.0f}, false);
  Ball ball = MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, {20.0f, 0.0f, 0.0f}, false);
  runner.Step(50);
  EXPECT_EQ(kinematic.body->position(), Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(wall.transform().position(), Vector3(2.0f, 1.0f, 0.0f));
  EXPECT_LT(ball.body->position().x, 1.5f - kMatchBallRadius + 1e-3f);  // the wall held
}

// ---- solid contacts -----------------------------------------------------------------------------

TEST_F(PhysicsTest, FastBallBouncesOffAThinPostOfEveryShape) {
  struct Case {
    const char* name;
    std::function<Collider&(Pitch&)> post;
  };
  const Vector3 at{0.0f, 1.0f, 0.0f};
  const std::vector<Case> cases = {
      {"capsule",
       [&](Pitch& t) -> Collider& {
         CapsuleCollider& c = t.Make<CapsuleCollider>("post", at, false);
         c.radius = 0.05f;
         c.height = 3.0f;
         return c;
       }},
      {"box",
       [&](Pitch& t) -> Collider& {
         return t.Box("post", at, {0.1f, 3.0f, 0.1f}, false);
       }},
      {"sphere",
       [&](Pitch& t) -> Collider& {
         SphereCollider& c = t.Make<SphereCollider>("post", at, false);
         c.radius = 0.05f;
         return c;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    Collider& post = c.post(t);
    post.bounciness = 1.0f;
    // Steps of 0.4 units put the ball at x = -0.2 and then +0.2: never overlapping the post.
    Ball ball = t.MakeBall({-2.2f, 1.0f, 0.0f}, kThinBallRadius, {kShotSpeed, 0.0f, 0.0f}, false);
    ball.collider->bounciness = 1.0f;
    t.runner.Step(20);
    EXPECT_LT(ball.body->position().x, -1.0f);
    EXPECT_NEAR(ball.body->velocity().x, -kShotSpeed, 1e-3f);
    EXPECT_EQ(t.journal, (std::vector<std::string>{"post: Collision ball", "ball: Collision post"}));
    auto* spy = ball.object->GetComponent<Spy>();
    ASSERT_EQ(spy->last.contacts.size(), 1u);
    EXPECT_NEAR(spy->last.contacts[0].point.x, -0.05f, 1e-3f);
    EXPECT_NEAR(spy->last.contacts[0].normal.x, -1.0f, 1e-3f);  // from the post towards the ball
  }
}

// The sweep finds the touch within the step it happens in: not a step early (a touch beyond the
// step's end is no touch yet) and not a step late, for every shape and at twice the top speed.
TEST(PhysicsSweep, AFastBallMeetsEachShapeInTheStepItReachesIt) {
  struct Case {
    const char* name;
    std::function<Collider&(Pitch&)> make;  // its face towards the ball at x = -0.1
  };
  const std::vector<Case> cases = {
      {"sphere",
       [](Pitch& t) -> Collider& {
         SphereCollider& c = t.Make<SphereCollider>("post", {0.0f, 1.0f, 0.0f}, false);
         c.radius = 0.1f;
         return c;
       }},
      {"box",
       [](Pitch& t) -> Collider& {
         return t.Box("post", {0.0f, 1.0f, 0.0f}, {0.2f, 3.0f, 0.2f}, false);
       }},
      {"upright capsule",
       [](Pitch& t) -> Collider& {
         CapsuleCollider& c = t.Make<CapsuleCollider>("post", {0.0f, 1.0f, 0.0f}, false);
         c.radius = 0.1f;
         c.height = 3.0f;
         return c;
       }},
      {"crossbar capsule",
       [](Pitch& t) -> Collider& {
         CapsuleCollider& c = t.Make<CapsuleCollider>("post", {0.0f, 1.0f, 0.0f}, false);
         c.radius = 0.1f;
         c.height = 7.32f;
         c.direction = Axis::Z;
         return c;
       }},
  };
  for (float speed : {kShotSpeed, 2.0f * kShotSpeed}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << speed);
      Pitch t;
      c.make(t).bounciness = 1.0f;
      const float stride = speed * kStep;
      // The ball's surface starts 5.25 strides from the post's face.
      const float start = -0.1f - kThinBallRadius - 5.25f * stride;
      Ball ball = t.MakeBall({start, 1.0f, 0.0f}, kThinBallRadius, {speed, 0.0f, 0.0f}, false);
      ball.collider->bounciness = 1.0f;
      t.runner.Step(5);
      EXPECT_TRUE(t.Heard("Collision").empty()) << "not yet";
      EXPECT_NEAR(ball.body->position().x, start + 5.0f * stride, 1e-3f);
      EXPECT_NEAR(ball.body->velocity().x, speed, 1e-3f);
      t.runner.Step(1);
      EXPECT_EQ(t.Heard("Collision").size(), 2u) << "met in the sixth step";
      EXPECT_NEAR(ball.body->velocity().x, -speed, 1e-2f);
      // A quarter of the step to the touch, the other three quarters back.
      EXPECT_NEAR(ball.body->position().x, -0.1f - kThinBallRadius - 0.75f * stride, 1e-3f);
    }
  }
}

// A glancing line past a post: the step's box already reaches the post while the touch itself lies
// just beyond the step's end, so it belongs to the next step.
TEST(PhysicsSweep, ATouchJustBeyondTheStepsEndWaitsForTheNextStep) {
  struct Case {
    const char* name;
    std::function<Collider&(Pitch&)> make;
    float across;    // the ball's line, to the side of the post's centre (z)
    float contactX;  // where the ball's centre is when it touches
  };
  const float r = kThinBallRadius;
  const std::vector<Case> cases = {
      {"sphere",
       [](Pitch& t) -> Collider& {
         SphereCollider& c = t.Make<SphereCollider>("post", {0.0f, 1.0f, 0.0f}, false);
         c.radius = 0.1f;
         return c;
       },
       0.05f, -std::sqrt(0.15f * 0.15f - 0.05f * 0.05f)},
      {"capsule",
       [](Pitch& t) -> Collider& {
         CapsuleCollider& c = t.Make<CapsuleCollider>("post", {0.0f, 1.0f, 0.0f}, false);
         c.radius = 0.1f;
         c.height = 3.0f;
         return c;
       },
       0.05f, -std::sqrt(0.15f * 0.15f - 0.05f * 0.05f)},
      {"box edge",
       [](Pitch& t) -> Collider& {
         return t.Box("post", {0.0f, 1.0f, 0.0f}, {0.2f, 3.0f, 0.2f}, false);
       },
       0.13f, -0.1f - std::sqrt(r * r - 0.03f * 0.03f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    c.make(t);
    const float stride = kShotSpeed * kStep;
    const float start = c.contactX - 1.02f * stride;
    Ball ball = t.MakeBall({start, 1.0f, c.across}, r, {kShotSpeed, 0.0f, 0.0f}, false);
    t.runner.Step(1);
    EXPECT_TRUE(t.Heard("Collision").empty()) << "the touch is not in this step";
    EXPECT_NEAR(ball.body->position().x, start + stride, 1e-4f);
    t.runner.Step(1);
    EXPECT_EQ(t.Heard("Collision").size(), 2u) << "but in the next";
  }
}

TEST_F(PhysicsTest, CollisionsArriveInTheOrderTheyHappenedWithBothSidesDescribed) {
  // A ball running diagonally into a corner meets wall A, then wall B, within one step. B is made
  // first, so the order is the order of the impacts, not of creation.
  BoxCollider& b = Box("B", {0.0f, 1.0f, 2.5f}, {10.0f, 4.0f, 1.0f}, false);
  BoxCollider& a = Box("A", {1.5f, 1.0f, 0.0f}, {1.0f, 4.0f, 10.0f}, false);
  Ball ball = MakeBall({0.6f, 1.0f, 1.55f}, 0.1f, {kShotSpeed, 0.0f, kShotSpeed}, false);
  runner.Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A: Collision ball", "ball: Collision A", "B: Collision ball",
                                               "ball: Collision B"}));

  const Collision& seenByA = a.gameObject().GetComponent<Spy>()->last;
  EXPECT_EQ(seenByA.collider, ball.collider);
  EXPECT_EQ(seenByA.rigidbody, ball.body);
  EXPECT_NEAR(seenByA.relativeVelocity.x, kShotSpeed, 1e-3f);
  ASSERT_EQ(seenByA.contacts.size(), 1u);
  EXPECT_EQ(seenByA.contacts[0].thisCollider, &a);
  EXPECT_EQ(seenByA.contacts[0].otherCollider, ball.collider);
  EXPECT_NEAR(seenByA.contacts[0].normal.x, 1.0f, 1e-4f);  // from the ball towards the wall
  EXPECT_NEAR(seenByA.contacts[0].point.x, 1.0f, 1e-3f);

  const Collision& seenByBall = ball.object->GetComponent<Spy>()->last;
  EXPECT_EQ(seenByBall.collider, &b);
  EXPECT_EQ(seenByBall.rigidbody, nullptr);  // a static wall has no body
  EXPECT_EQ(seenByBall.contacts[0].thisCollider, ball.collider);
  EXPECT_NEAR(seenByBall.contacts[0].normal.z, -1.0f, 1e-4f);
}

// A ball bouncing between two boards: every collision, the first or a later one, describes its own
// single contact on its own board, seen from both sides.
TEST_F(PhysicsTest, EachCollisionOfABallBouncingBetweenBoardsDescribesOnlyItsOwnContact) {
  BoxCollider& left = Box("left", {-2.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f}, false);
  BoxCollider& right = Box("right", {2.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f}, false);
  left.bounciness = right.bounciness = 1.0f;
  Ball ball = MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, {kShotSpeed, 0.0f, 0.0f}, false);
  ball.collider->bounciness = 1.0f;
  const Spy& seenByBall = *ball.object->GetComponent<Spy>();
  int collisions = 0;
  for (int step = 0; step < 60; ++step) {
    const size_t before = journal.size();
    runner.Step(1);
    if (journal.size() == before) continue;
    ++collisions;
    BoxCollider& board = journal.back() == "ball: Collision left" ? left : right;
    const Spy& seenByBoard = *board.gameObject().GetComponent<Spy>();
    ASSERT_EQ(seenByBall.last.contacts.size(), 1u) << "collision " << collisions;
    ASSERT_EQ(seenByBoard.last.contacts.size(), 1u) << "collision " << collisions;
    EXPECT_EQ(seenByBall.last.contacts[0].otherCollider, &board);
    EXPECT_EQ(seenByBoard.last.contacts[0].thisCollider, &board);
    EXPECT_NEAR(std::abs(seenByBall.last.contacts[0].point.x), 1.9f, 1e-3f);
  }
  EXPECT_GE(collisions, 4);
}

TEST_F(PhysicsTest, BallRestingOnABoxReportsOneCollisionNotOnePerStep) {
  Box("box", {0.0f, 0.5f, 0.0f}, vec3::one, false);
  Ball ball = MakeBall({0.0f, 1.5f, 0.0f});
  runner.Step(100);
  EXPECT_NEAR(ball.body->position().y, 1.0f + kMatchBallRadius, 1e-3f);
  EXPECT_EQ(journal, (std::vector<std::string>{"box: Collision ball", "ball: Collision box"}));
}

// A box switched off under a resting ball for a step, and on again before the ball has fallen clear,
// is met anew: the contact ended while the box took no part.
TEST_F(PhysicsTest, BoxSwitchedOffUnderARestingBallAndOnAgainIsANewCollision) {
  BoxCollider& box = Box("box", {0.0f, 0.5f, 0.0f}, vec3::one, false);
  Ball ball = MakeBall({0.0f, 1.0f + kMatchBallRadius, 0.0f});
  runner.Step(10);
  ASSERT_EQ(Heard("box: Collision").size(), 1u);
  box.enabled = false;
  runner.Step(1);
  EXPECT_GT(ball.body->position().y, 1.0f) << "not fallen clear";
  box.enabled = true;
  runner.Step(5);
  EXPECT_EQ(Heard("box: Collision").size(), 2u);
  EXPECT_NEAR(ball.body->position().y, 1.0f + kMatchBallRadius, 1e-3f);
}

TEST_F(PhysicsTest, BoardThatStopsTheBallInItsCollisionCallbackKeepsItStopped) {
  struct StopTheBall : Behaviour {
    void OnCollisionEnter(Collision& collision) override {
      for (const ContactPoint& contact : collision.contacts)
        if (Rigidbody* body = contact.otherCollider->attachedRigidbody()) {
          body->SetVelocity(vec3::zero);
          body->SetAngularVelocity(vec3::zero);
          return;
        }
    }
  };
  BoxCollider& board = Box("board", {5.0f, 0.5f, 0.0f}, {0.2f, 1.0f, 10.0f}, false);
  board.gameObject().AddComponent<StopTheBall>();
  board.bounciness = 1.0f;  // without the stop the ball would fly back
  Ball ball = MakeBall({0.0f, kMatchBallRadius, 0.0f}, kMatchBallRadius, {10.0f, 0.0f, 0.0f});
  ball.collider->bounciness = 1.0f;
  runner.Step(60);
  EXPECT_LT(Magnitude(ball.body->velocity()), 1e-3f);
  EXPECT_GT(ball.body->position().x, 4.5f);  // one step's rebound at most, not flying back
  EXPECT_EQ(Heard("Collision").size(), 2u);
}

// ---- triggers -----------------------------------------------------------------------------------

TEST_F(PhysicsTest, FastBallCrossingAThinVolumeEntersAndExitsExactlyOnce) {
  struct Case {
    const char* name;
    std::function<void(Pitch&)> volume;
    Vector3 ballStart;
    bool crosses;
  };
  const Vector3 at{0.0f, 1.0f, 0.0f};
  // Steps of 0.4 units put the ball centre at x = -0.2 and then +0.2: it never sits in the volume.
  const Vector3 onAxis{-2.2f, 1.0f, 0.0f};
  const std::vector<Case> cases = {
      {"box 0.2 thick",
       [&](Pitch& t) {
         t.Box("goal", at, {0.2f, 2.0f, 2.0f}, true);
       },
       onAxis, true},
      {"box turned 30 degrees",
       [&](Pitch& t) {
         t.Box("goal", at, {0.2f, 2.0f, 2.0f}, true).transform().SetEulerAngles({0, 30, 0});
       },
       onAxis, true},
      {"sphere", [&](Pitch& t) { t.Make<SphereCollider>("goal", at, true).radius = 0.1f; }, onAxis, true},
      {"capsule", [&](Pitch& t) { t.Make<CapsuleCollider>("goal", at, true).radius = 0.1f; }, onAxis, true},
      // Past the box's top edge (y 1.5, z 0.5) at 0.042 units: inside the ball's reach of 0.05 ...
      {"box edge, grazed",
       [&](Pitch& t) { t.Box("goal", at, vec3::one, true); },
       {-2.2f, 1.53f, 0.53f},
       true},
      // ... and at 0.057 units: outside it, though the ball's box overlaps the volume's.
      {"box edge, missed",
       [&](Pitch& t) { t.Box("goal", at, vec3::one, true); },
       {-2.2f, 1.54f, 0.54f},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    c.volume(t);
    t.MakeBall(c.ballStart, kThinBallRadius, {kShotSpeed, 0.0f, 0.0f}, false);
    t.runner.Step(20);
    const std::vector<std::string> expected =
        c.crosses ? std::vector<std::string>{"goal: Enter ball", "ball: Enter goal", "goal: Exit ball",
                                             "ball: Exit goal"}
                  : std::vector<std::string>{};
    std::vector<std::string> heard;
    for (const std::string& line : t.journal)
      if (line.find("Stay") == std::string::npos) heard.push_back(line);
    EXPECT_EQ(heard, expected);
  }
}

// A ball that strikes a board and comes back within one step crossed a thin volume just in front of
// the board (the goal line before the net, say) and is clear of it at both ends of the step: the
// volume is met along the path the bounce took, not along the straight line from start to end.
// The same holds when the ball's sphere sits off its body's centre.
TEST_F(PhysicsTest, ABallThatBouncesBackWithinAStepMeetsTheVolumeItCrossedOnTheWay) {
  struct Case {
    const char* name;
    float sphereAbove;  // units from the body's centre up to its sphere's
  };
  const std::vector<Case> cases = {{"sphere on the body's centre", 0.0f},
                                   {"sphere above the body's centre", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    t.Box("board", {0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, false).bounciness = 1.0f;  // face at x = 0
    t.Box("line", {-0.035f, 1.0f, 0.0f}, {0.03f, 0.5f, 2.0f}, true);                  // x from -0.05 to -0.02
    // The sphere's front is 0.1 from the board: the 0.4 step of the shot takes it there and 0.3 back.
    Ball ball =
        t.MakeBall({-0.26f, 1.0f - c.sphereAbove, 0.0f}, kMatchBallRadius, {kShotSpeed, 0.0f, 0.0f}, false);
    ball.collider->center = {0.0f, c.sphereAbove, 0.0f};
    ball.collider->bounciness = 1.0f;
    t.runner.Step(1);
    EXPECT_NEAR(ball.body->position().x, -0.46f, 1e-3f);
    EXPECT_EQ(t.Heard("Enter"), (std::vector<std::string>{"line: Enter ball", "ball: Enter line"}));
    t.runner.Step(1);
    EXPECT_EQ(t.Heard("Exit"), (std::vector<std::string>{"line: Exit ball", "ball: Exit line"}));
  }
}

TEST_F(PhysicsTest, TriggerHearsStayOnEveryStepWhileTheBallIsInside) {
  Box("net", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
  runner.Step(10);
  const std::vector<std::string> net = Heard("net:");
  ASSERT_EQ(net.size(), 11u);
  EXPECT_EQ(net.front(), "net: Enter ball");
  for (size_t i = 1; i < net.size(); ++i) EXPECT_EQ(net[i], "net: Stay ball");
}

// Volumes anywhere, near or far off the pitch and whether or not they moved since the last step,
// are found: the broad phase only narrows the search.
TEST_F(PhysicsTest, VolumesFarOffThePitchOrMovedOntoTheBallAreFoundAllTheSame) {
  Box("far", {500.0f, 1.0f, -300.0f}, {2.0f, 2.0f, 2.0f}, true);
  BoxCollider& moved = Box("moved", {40.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  Ball far = MakeBall({496.0f, 1.0f, -300.0f}, kMatchBallRadius, {kShotSpeed, 0.0f, 0.0f}, false);
  Ball still = MakeBall({0.0f, 1.0f, 30.0f}, kMatchBallRadius, vec3::zero, false);
  runner.Step(20);
  EXPECT_EQ(Heard("far: Enter").size(), 1u);
  EXPECT_EQ(Heard("far: Exit").size(), 1u);
  EXPECT_TRUE(Heard("moved:").empty());
  moved.transform().SetPosition({0.0f, 1.0f, 30.0f});  // over the ball lying still
  runner.Step(1);
  EXPECT_EQ(Heard("moved: Enter").size(), 1u);
  (void)far;
  (void)still;
}

TEST_F(PhysicsTest, BodyPutIntoAVolumeByItsTransformEntersOnTheNextStepButATeleportPastItDoesNot) {
  for (const bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    Pitch t;
    t.Box("line", {0.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, true);
    Ball ball = t.MakeBall({-5.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
    ball.body->isKinematic = kinematic;
    t.runner.Step(2);
    ball.object->transform().SetPosition({5.0f, 1.0f, 0.0f});  // jumps over the line: not swept
    t.runner.Step(2);
    EXPECT_TRUE(t.journal.empty());
    ball.object->transform().SetPosition({0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(t.journal.empty());
    t.runner.Step(1);
    EXPECT_EQ(t.Heard("Enter"), (std::vector<std::string>{"line: Enter ball", "ball: Enter line"}));
    ball.object->transform().SetPosition({-5.0f, 1.0f, 0.0f});
    t.runner.Step(1);
    EXPECT_EQ(t.Heard("Exit"), (std::vector<std::string>{"line: Exit ball", "ball: Exit line"}));
  }
}

TEST_F(PhysicsTest, OnlyCollidersWithABodyFireTriggers) {
  struct Case {
    const char* name;
    bool trigger;  // the visitor is itself a trigger
    bool body;     // the visitor has a rigid body
    bool kinematic;
    bool fires;
  };
  const std::vector<Case> cases = {
      {"static solid", false, false, false, false}, {"static trigger", true, false, false, false},
      {"kinematic solid", false, true, true, true}, {"dynamic solid", false, true, false, true},
      {"dynamic trigger", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    t.Box("volume", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    SphereCollider& visitor = t.Make<SphereCollider>("visitor", {0.0f, 1.0f, 0.0f}, c.trigger);
    if (c.body) {
      Rigidbody& body = visitor.gameObject().AddComponent<Rigidbody>();
      body.useGravity = false;
      body.isKinematic = c.kinematic;
    }
    t.runner.Step(3);
    EXPECT_EQ(!t.Heard("volume: Enter visitor").empty(), c.fires);
    EXPECT_EQ(!t.Heard("visitor: Enter volume").empty(), c.fires);
  }
}

// A body's own volume (the marker riding with the ball) meets solid colliders too: a static net and
// other bodies' solid capsules, made before it and after it, each heard on both sides.
TEST_F(PhysicsTest, ABodysVolumeMeetsStaticSolidsAndOtherBodiesSolids) {
  Box("net", {0.0f, 1.0f, 0.5f}, {2.0f, 2.0f, 0.2f}, false);
  auto player = [&](const std::string& name, const Vector3& at) {
    CapsuleCollider& capsule = Make<CapsuleCollider>(name, at, false);
    capsule.radius = 0.3f;
    capsule.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  };
  player("keeper", {0.0f, 1.0f, -0.5f});
  SphereCollider& marker = Make<SphereCollider>("marker", {0.0f, 1.0f, 0.0f}, true);
  marker.radius = 0.4f;
  marker.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  player("defender", {0.5f, 1.0f, 0.0f});
  runner.Step(1);
  // Of two bodies' colliders, the one made first finds the pair and is its first side.
  EXPECT_EQ(Heard("Enter"), (std::vector<std::string>{"marker: Enter keeper", "keeper: Enter marker",
                                                      "net: Enter marker", "marker: Enter net",
                                                      "defender: Enter marker", "marker: Enter defender"}));
}

// A volume moved in a single move onto a body standing still, with nothing else moving between the
// steps, is entered on the next step.
TEST_F(PhysicsTest, AVolumeMovedOntoABodyStandingStillIsEnteredOnTheNextStep) {
  BoxCollider& volume = Box("volume", {10.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  SphereCollider& visitor = Make<SphereCollider>("visitor", {0.0f, 1.0f, 0.0f}, false);
  visitor.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  runner.Step(2);
  ASSERT_TRUE(journal.empty());
  volume.transform().SetPosition({0.0f, 1.0f, 0.0f});
  runner.Step(1);
  EXPECT_EQ(Heard("Enter"), (std::vector<std::string>{"volume: Enter visitor", "visitor: Enter volume"}));
}

TEST_F(PhysicsTest, TouchingShapesEnterAVolumeAndNearMissesDoNot) {
  // A kinematic visitor of each shape beside a unit box volume at the origin; the near misses
  // overlap the volume's bounding box, so only the shapes' own geometry can tell them apart.
  struct Case {
    const char* name;
    std::function<void(Pitch&, GameObject&)> shape;
    Vector3 position;
    bool touches;
  };
  auto turnedBox = [](Pitch&, GameObject& o) {
    o.AddComponent<BoxCollider>();
    o.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  };
  auto capsuleAlongZ = [](Pitch&, GameObject& o) {
    CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
    c.radius = 0.2f;
    c.height = 3.0f;
    c.direction = Axis::Z;
  };
  auto capsuleAlongX = [](Pitch&, GameObject& o) {
    CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
    c.radius = 0.2f;
    c.height = 1.0f;
    c.direction = Axis::X;
  };
  auto sphere = [](Pitch&, GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.3f; };
  const std::vector<Case> cases = {
      {"turned box, face to corner", turnedBox, {0.8f, 0.0f, 0.8f}, true},
      {"turned box, clear of the corner", turnedBox, {0.95f, 0.0f, 0.95f}, false},
      {"capsule across the top edge", capsuleAlongZ, {0.6f, 0.6f, 0.0f}, true},
      {"capsule above the top edge", capsuleAlongZ, {0.7f, 0.7f, 0.0f}, false},
      {"capsule end by the corner", capsuleAlongX, {0.9f, 0.6f, 0.6f}, true},
      {"capsule end beyond the corner", capsuleAlongX, {0.95f, 0.65f, 0.65f}, false},
      {"sphere by the corner", sphere, {0.65f, 0.65f, 0.65f}, true},
      {"sphere beyond the corner", sphere, {0.7f, 0.7f, 0.7f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    t.Box("volume", vec3::zero, vec3::one, true);
    GameObject& visitor = t.scene().CreateObject("visitor");
    visitor.transform().SetPosition(c.position);
    c.shape(t, visitor);
    visitor.AddComponent<Rigidbody>().isKinematic = true;
    t.runner.Step(1);
    EXPECT_EQ(t.Heard("volume: Enter visitor").size(), c.touches ? 1u : 0u);
  }
}

TEST_F(PhysicsTest, DeactivatedOrDisabledColliderLeavesItsVolumes) {
  for (const bool deactivate : {true, false}) {
    SCOPED_TRACE(deactivate ? "object deactivated" : "collider disabled");
    Pitch t;
    t.Box("volume", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    Ball ball = t.MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
    t.runner.Step(2);
    t.journal.clear();
    if (deactivate)
      ball.object->SetActive(false);
    else
      ball.collider->enabled = false;
    t.runner.Step(2);
    // A deactivated ball's own behaviours are asleep; the disabled collider's object still hears.
    std::vector<std::string> expected = {"volume: Exit ball"};
    if (!deactivate) expected.push_back("ball: Exit volume");
    EXPECT_EQ(t.journal, expected);
  }
}

TEST_F(PhysicsTest, OnlyEnabledBehavioursHearTriggers) {
  BoxCollider& volume = Box("volume", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  volume.gameObject().GetComponent<Spy>()->SetEnabled(false);
  MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
  runner.Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"ball: Enter volume", "ball: Stay volume"}));
}

TEST_F(PhysicsTest, ColliderOnAChildOfTheBodyReportsToBothObjects) {
  Box("volume", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  GameObject& parent = scene().CreateObject("ball");
  parent.transform().SetPosition({0.0f, 1.0f, 0.0f});
  parent.AddComponent<Spy>(journal);
  parent.AddComponent<Rigidbody>().useGravity = false;
  GameObject& child = scene().CreateObject("skin", &parent.transform());
  child.AddComponent<SphereCollider>();
  child.AddComponent<Spy>(journal);
  runner.Step(1);
  EXPECT_EQ(Heard("Enter"),
            (std::vector<std::string>{"volume: Enter skin", "skin: Enter volume", "ball: Enter volume"}));
}

// ---- layers -------------------------------------------------------------------------------------

// A ball rolled through a volume at a post, each on the layers of the case: where the layers do not
// meet it neither enters the volume nor stops at the post.
TEST(PhysicsLayers, CollidersOnLayersThatDoNotMeetPassThroughEachOtherUnheard) {
  struct Case {
    const char* name;
    int ballLayer;
    int otherLayer;  // the volume's and the post's
    std::vector<std::pair<int, int>> ignored;
    std::vector<std::pair<int, int>> metAgain;
    bool meet;
  };
  const std::vector<Case> cases = {
      {"every layer meets at first", 1, 2, {}, {}, true},
      {"an ignored pair", 1, 2, {{1, 2}}, {}, false},
      {"named the other way round", 1, 2, {{2, 1}}, {}, false},
      {"another pair ignored", 1, 2, {{1, 3}, {3, 2}}, {}, true},
      {"a layer ignoring itself", 4, 4, {{4, 4}}, {}, false},
      {"met again", 1, 2, {{1, 2}}, {{2, 1}}, true},
      {"numbers wrap round at 32", 33, -30, {{1, 2}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    for (const auto& [a, b] : c.ignored) t.world().IgnoreLayerCollision(a, b);
    for (const auto& [a, b] : c.metAgain) t.world().IgnoreLayerCollision(a, b, false);
    EXPECT_EQ(t.world().LayersMeet(c.ballLayer, c.otherLayer), c.meet);
    EXPECT_EQ(t.world().LayersMeet(c.otherLayer, c.ballLayer), c.meet);
    t.Box("volume", {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, true).layer = c.otherLayer;
    t.Box("post", {6.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, false).layer = c.otherLayer;
    Ball ball = t.MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, {10.0f, 0.0f, 0.0f}, false);
    ball.collider->layer = c.ballLayer;
    t.runner.Step(50);
    EXPECT_EQ(t.Heard("volume: Enter ball").size(), c.meet ? 1u : 0u);
    EXPECT_EQ(t.Heard("ball: Enter volume").size(), c.meet ? 1u : 0u);
    EXPECT_EQ(t.Heard("post: Collision ball").size(), c.meet ? 1u : 0u);
    EXPECT_EQ(ball.object->transform().position().x < 6.0f, c.meet) << ball.object->transform().position().x;
  }
}

// Two volumes riding on bodies (the ball and the marker on it) are kept apart the same way, and a
// pair told not to meet while inside parts on the next step.
TEST_F(PhysicsTest, APairToldNotToMeetWhileInsideLeavesOnTheNextStepAndMeetsAgainWhenAllowed) {
  Box("volume", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true).layer = 3;
  SphereCollider& marker = Make<SphereCollider>("marker", {0.0f, 1.0f, 0.0f}, true);
  marker.layer = 5;
  marker.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  SphereCollider& other = Make<SphereCollider>("rider", {0.2f, 1.0f, 0.0f}, true);
  other.layer = 6;
  other.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  world().IgnoreLayerCollision(5, 6);
  runner.Step(1);
  EXPECT_EQ(Heard("Enter"), (std::vector<std::string>{"volume: Enter marker", "marker: Enter volume",
                                                      "volume: Enter rider", "rider: Enter volume"}));
  journal.clear();
  world().IgnoreLayerCollision(3, 5);
  runner.Step(1);
  EXPECT_EQ(Heard("Exit"), (std::vector<std::string>{"volume: Exit marker", "marker: Exit volume"}));
  EXPECT_TRUE(Heard("Enter").empty());
  journal.clear();
  world().IgnoreLayerCollision(5, 3, false);
  runner.Step(1);
  EXPECT_EQ(Heard("Enter"), (std::vector<std::string>{"volume: Enter marker", "marker: Enter volume"}));
}

// Two dynamic balls on layers that do not meet roll through each other.
TEST_F(PhysicsTest, DynamicBallsOnLayersThatDoNotMeetRollThroughEachOther) {
  for (const bool meet : {true, false}) {
    SCOPED_TRACE(meet ? "meet" : "apart");
    Pitch t;
    Ball left = t.MakeBall({-1.0f, 1.0f, 0.0f}, kMatchBallRadius, {5.0f, 0.0f, 0.0f}, false);
    Ball right = t.MakeBall({1.0f, 1.0f, 0.0f}, kMatchBallRadius, {-5.0f, 0.0f, 0.0f}, false);
    left.collider->layer = 1;
    right.collider->layer = 2;
    t.world().IgnoreLayerCollision(1, 2, !meet);
    t.runner.Step(25);
    EXPECT_EQ(left.object->transform().position().x < right.object->transform().position().x, meet);
  }
}

TEST_F(PhysicsTest, DestroyingAndCreatingObjectsInTriggerCallbacksIsSafe) {
  // The goal volume destroys the ball that entered it and spawns a replacement; a second volume
  // destroys itself when the ball enters. Nothing goes until the end of the frame.
  BoxCollider& goal = Box("goal", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  int spawned = 0;
  goal.gameObject().AddComponent<OnEnter>([&](Collider& other) {
    if (other.gameObject().name() != "ball") return;
    scene().Destroy(other.gameObject());
    GameObject& replacement = scene().CreateObject("replacement");
    replacement.transform().SetPosition({0.0f, 1.0f, 0.0f});
    replacement.AddComponent<SphereCollider>();
    replacement.AddComponent<Rigidbody>().useGravity = false;
    ++spawned;
  });
  BoxCollider& selfish = Box("selfish", {0.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 3.0f}, true);
  selfish.gameObject().AddComponent<OnEnter>([&](Collider&) { scene().Destroy(selfish.gameObject()); });
  MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);

  runner.Step(1);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(scene().Find("ball"), nullptr);
  EXPECT_EQ(scene().Find("selfish"), nullptr);
  EXPECT_EQ(world().colliderCount(), 2u);  // the goal and the replacement
  journal.clear();
  runner.Step(3);
  // The replacement is seen from the next step; the destroyed ball never exits anything.
  EXPECT_EQ(Heard("Exit"), std::vector<std::string>{});
  EXPECT_EQ(Heard("goal: Enter"), (std::vector<std::string>{"goal: Enter replacement"}));
}

// ---- near and far: what the step looks at ---------------------------------------------------------
// The step only looks at the colliders near a body's path; these are the cases where "near" is easy
// to get wrong: a path much longer than the pitch's cells, a collider far larger than they are, a
// static collider changed between steps, and several volumes met in one step.

// A shot far faster than any kick crosses several cells in one step and still meets a thin post
// standing on a cell's edge in the middle of its path, whichever way it flies.
TEST(PhysicsNearAndFar, AShotCrossingSeveralCellsInOneStepMeetsAThinPostOnACellsEdge) {
  struct Case {
    const char* name;
    ColliderShape shape;
    bool kinematic;  // the post is a body's, moved by its transform
    Vector3 post;
    Vector3 start;
    Vector3 velocity;
  };
  constexpr float kVeryFast = 1000.0f;  // units per second: 20 units, two and a half cells, a step
  const float diagonal = kVeryFast / std::sqrt(2.0f);
  const std::vector<Case> cases = {
      {"capsule, along x",
       ColliderShape::Capsule,
       false,
       {12.0f, 1.0f, 0.0f},
       {1.0f, 1.0f, 0.0f},
       {kVeryFast, 0.0f, 0.0f}},
      {"box on four cells' corner",
       ColliderShape::Box,
       false,
       {16.0f, 1.0f, -8.0f},
       {5.0f, 1.0f, -8.0f},
       {kVeryFast, 0.0f, 0.0f}},
      {"sphere, along -x",
       ColliderShape::Sphere,
       false,
       {-20.0f, 1.0f, 0.0f},
       {-9.0f, 1.0f, 0.0f},
       {-kVeryFast, 0.0f, 0.0f}},
      {"box, along z",
       ColliderShape::Box,
       false,
       {0.0f, 1.0f, 24.0f},
       {0.0f, 1.0f, 13.0f},
       {0.0f, 0.0f, kVeryFast}},
      {"capsule, diagonally",
       ColliderShape::Capsule,
       false,
       {8.0f, 1.0f, 8.0f},
       {1.0f, 1.0f, 1.0f},
       {diagonal, 0.0f, diagonal}},
      {"a body's capsule",
       ColliderShape::Capsule,
       true,
       {12.0f, 1.0f, 0.0f},
       {1.0f, 1.0f, 0.0f},
       {kVeryFast, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    Collider* post = nullptr;
    switch (c.shape) {
      case ColliderShape::Capsule: {
        CapsuleCollider& capsule = t.Make<CapsuleCollider>("post", c.post, false);
        capsule.radius = 0.05f;
        capsule.height = 3.0f;
        post = &capsule;
        break;
      }
      case ColliderShape::Box:
        post = &t.Box("post", c.post, {0.1f, 3.0f, 0.1f}, false);
        break;
      case ColliderShape::Sphere:
        post = &t.Make<SphereCollider>("post", c.post, false);
        static_cast<SphereCollider*>(post)->radius = 0.05f;
        break;
    }
    post->bounciness = 1.0f;
    if (c.kinematic) post->gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Ball ball = t.MakeBall(c.start, kThinBallRadius, c.velocity, false);
    ball.collider->bounciness = 1.0f;
    t.runner.Step(1);
    EXPECT_EQ(t.journal, (std::vector<std::string>{"post: Collision ball", "ball: Collision post"}));
    const Vector3 heading = Normalize(c.velocity);
    EXPECT_NEAR(Dot(ball.body->velocity(), heading), -kVeryFast, 1e-2f * kVeryFast) << "straight back";
    EXPECT_LT(Dot(ball.body->position() - c.post, heading), 0.0f) << "on the near side of the post";
  }
}

// A board along the whole touch line, a floor and a volume the size of the pitch each span many
// cells, and are met at either end as in the middle.
TEST(PhysicsNearAndFar, AColliderSpanningManyCellsIsMetAtEitherEndAndInTheMiddle) {
  struct Case {
    const char* name;
    Vector3 at;
  };
  const std::vector<Case> alongTheBoard = {
      {"left end", {-74.0f, 1.0f, 35.0f}}, {"left", {-40.0f, 1.0f, 35.0f}},
      {"middle", {0.0f, 1.0f, 35.0f}},     {"right", {37.0f, 1.0f, 35.0f}},
      {"right end", {74.0f, 1.0f, 35.0f}},
  };
  for (const Case& c : alongTheBoard) {
    SCOPED_TRACE(::testing::Message() << "board, " << c.name);
    Pitch t;
    t.Box("board", {0.0f, 1.0f, 40.0f}, {150.0f, 2.0f, 0.3f}, false).bounciness = 1.0f;
    Ball ball = t.MakeBall(c.at, kMatchBallRadius, {0.0f, 0.0f, kShotSpeed}, false);
    ball.collider->bounciness = 1.0f;
    t.runner.Step(20);
    EXPECT_EQ(t.journal, (std::vector<std::string>{"board: Collision ball", "ball: Collision board"}));
    EXPECT_LT(ball.body->velocity().z, 0.0f);
  }
  const std::vector<Case> corners = {{"near left", {-54.0f, 2.0f, -37.0f}},
                                     {"far left", {-54.0f, 2.0f, 37.0f}},
                                     {"centre spot", {0.0f, 2.0f, 0.0f}},
                                     {"near right", {54.0f, 2.0f, -37.0f}},
                                     {"far right", {54.0f, 2.0f, 37.0f}}};
  for (const Case& c : corners) {
    SCOPED_TRACE(::testing::Message() << "floor, " << c.name);
    Pitch t;
    t.world().groundEnabled = false;
    t.Box("floor", {0.0f, -0.5f, 0.0f}, {110.0f, 1.0f, 75.0f}, false);
    Ball ball = t.MakeBall(c.at);
    t.runner.Step(60);
    EXPECT_NEAR(ball.body->position().y, kMatchBallRadius, 1e-3f) << "resting on the floor";
    EXPECT_EQ(t.Heard("floor: Collision").size(), 1u);
  }
  for (const Case& c : corners) {
    SCOPED_TRACE(::testing::Message() << "volume, " << c.name);
    Pitch t;
    t.Box("pitch", {0.0f, 0.5f, 0.0f}, {110.0f, 1.0f, 75.0f}, true);
    t.MakeBall(c.at);
    t.runner.Step(60);
    EXPECT_EQ(t.Heard("Enter"), (std::vector<std::string>{"pitch: Enter ball", "ball: Enter pitch"}));
  }
}

// A shot across the whole pitch-sized volume, a few cells a step, is inside it once: one enter, one
// stay a step and one exit however many cells it shares with the volume.
TEST(PhysicsNearAndFar, AShotAcrossAVolumeOfManyCellsEntersStaysAndExitsOnce) {
  Pitch t;
  t.Box("pitch", {0.0f, 0.5f, 0.0f}, {110.0f, 1.0f, 75.0f}, true);
  // 16 units a step, from beyond one end line to beyond the other, down the middle of a row of cells.
  t.MakeBall({-70.0f, 0.5f, 4.0f}, kMatchBallRadius, {800.0f, 0.0f, 0.0f}, false);
  int insideSteps = 0;
  for (int step = 0; step < 10; ++step) {
    const size_t before = t.journal.size();
    t.runner.Step(1);
    for (size_t k = before; k < t.journal.size(); ++k)
      if (t.journal[k] == "pitch: Stay ball") ++insideSteps;
  }
  EXPECT_EQ(t.Heard("pitch: Enter"), std::vector<std::string>{"pitch: Enter ball"});
  EXPECT_EQ(t.Heard("pitch: Exit"), std::vector<std::string>{"pitch: Exit ball"});
  EXPECT_EQ(insideSteps, 8);  // the eight steps that end at x = -54 ... 58
}

// A static collider keeps its shape from step to step; anything done to it after the first step is
// seen on the next: a wall moved into the ball's way or out of it (by its own transform or its
// parent's), made larger, turned, disabled, deactivated, or turned into a volume.
TEST(PhysicsNearAndFar, AStaticColliderChangedAfterTheFirstStepIsMetAsItNowIs) {
  struct Case {
    const char* name;
    std::function<Collider&(Pitch&)> make;  // before the first step
    std::function<void(Collider&)> change;  // after it
    const char* heard;                      // the wall's line once the ball has gone by, or none
  };
  const Vector3 inTheWay{5.0f, 1.0f, 0.0f};
  const Vector3 aside{5.0f, 1.0f, 3.0f};  // clear of the ball's line along z = 0
  auto box = [](Vector3 at) {
    return [at](Pitch& t) -> Collider& { return t.Box("wall", at, {0.2f, 2.0f, 2.0f}, false); };
  };
  const std::vector<Case> cases = {
      {"left alone", box(inTheWay), [](Collider&) {}, "wall: Collision ball"},
      {"moved away", box(inTheWay),
       [](Collider& w) {
         w.transform().SetPosition({5.0f, 1.0f, 30.0f});
       },
       nullptr},
      {"moved into the way from afar", box({5.0f, 1.0f, 30.0f}),
       [](Collider& w) {
         w.transform().SetPosition({5.0f, 1.0f, 0.0f});
       },
       "wall: Collision ball"},
      {"its parent moved",
       [&](Pitch& t) -> Collider& {
         GameObject& goal = t.scene().CreateObject("goal");
         GameObject& wall = t.scene().CreateObject("wall", &goal.transform());
         wall.transform().SetPosition(aside);
         wall.AddComponent<Spy>(t.journal);
         BoxCollider& box = wall.AddComponent<BoxCollider>();
         box.size = {0.2f, 2.0f, 2.0f};
         return box;
       },
       [](Collider& w) {
         w.transform().parent()->SetPosition({0.0f, 0.0f, -3.0f});
       },
       "wall: Collision ball"},
      {"made wider", box(aside), [](Collider& w) { static_cast<BoxCollider&>(w).size.z = 8.0f; },
       "wall: Collision ball"},
      {"scaled wider", box(aside),
       [](Collider& w) {
         w.transform().SetLocalScale({1.0f, 1.0f, 4.0f});
       },
       "wall: Collision ball"},
      {"centre moved", box(aside),
       [](Collider& w) {
         w.center = {0.0f, 0.0f, -3.0f};
       },
       "wall: Collision ball"},
      {"turned across the way",
       [](Pitch& t) -> Collider& {
         return t.Box("wall", {5.0f, 1.0f, 1.5f}, {4.0f, 2.0f, 0.2f}, false);
       },
       [](Collider& w) {
         w.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
       },
       "wall: Collision ball"},
      {"sphere grew larger",
       [&](Pitch& t) -> Collider& {
         SphereCollider& s = t.Make<SphereCollider>("wall", aside, false);
         s.radius = 0.5f;
         return s;
       },
       [](Collider& w) { static_cast<SphereCollider&>(w).radius = 3.5f; }, "wall: Collision ball"},
      {"capsule grew longer",
       [&](Pitch& t) -> Collider& {
         CapsuleCollider& c = t.Make<CapsuleCollider>("wall", {5.0f, 1.0f, 4.0f}, false);
         c.direction = Axis::Z;
         return c;
       },
       [](Collider& w) { static_cast<CapsuleCollider&>(w).height = 9.0f; }, "wall: Collision ball"},
      {"capsule grew fatter",
       [&](Pitch& t) -> Collider& {
         return t.Make<CapsuleCollider>("wall", {5.0f, 1.0f, 2.0f}, false);
       },
       [](Collider& w) { static_cast<CapsuleCollider&>(w).radius = 2.5f; }, "wall: Collision ball"},
      {"capsule laid along the way",
       [&](Pitch& t) -> Collider& {
         CapsuleCollider& c = t.Make<CapsuleCollider>("wall", {5.0f, 1.0f, 2.0f}, false);
         c.height = 6.0f;
         return c;
       },
       [](Collider& w) { static_cast<CapsuleCollider&>(w).direction = Axis::Z; }, "wall: Collision ball"},
      {"disabled", box(inTheWay), [](Collider& w) { w.enabled = false; }, nullptr},
      {"deactivated", box(inTheWay), [](Collider& w) { w.gameObject().SetActive(false); }, nullptr},
      {"turned into a volume", box(inTheWay), [](Collider& w) { w.isTrigger = true; }, "wall: Enter ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pitch t;
    Collider& wall = c.make(t);
    Ball ball = t.MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
    t.runner.Step(2);
    ASSERT_TRUE(t.journal.empty());
    c.change(wall);
    ball.body->SetVelocity({kShotSpeed, 0.0f, 0.0f});
    t.runner.Step(30);
    const std::vector<std::string> heard = t.Heard("wall:");
    if (c.heard == nullptr) {
      EXPECT_EQ(heard, std::vector<std::string>{});
      EXPECT_GT(ball.body->position().x, 6.0f) << "went by";
    } else {
      ASSERT_FALSE(heard.empty());
      EXPECT_EQ(heard.front(), c.heard);
    }
  }
}

// A wall switched off and on again between steps is met again; a volume switched into a wall stops
// the ball it was letting through.
TEST(PhysicsNearAndFar, AWallSwitchedOffAndOnAgainOrAVolumeMadeSolidIsMet) {
  for (const bool fromVolume : {false, true}) {
    SCOPED_TRACE(fromVolume ? "volume made solid" : "wall switched off and on");
    Pitch t;
    BoxCollider& wall = t.Box("wall", {5.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, fromVolume);
    Ball ball = t.MakeBall({0.0f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
    t.runner.Step(1);
    if (!fromVolume) {
      wall.enabled = false;
      t.runner.Step(1);
      wall.enabled = true;
    } else {
      wall.isTrigger = false;
    }
    ball.body->SetVelocity({kShotSpeed, 0.0f, 0.0f});
    t.runner.Step(30);
    EXPECT_EQ(t.Heard("wall:"), std::vector<std::string>{"wall: Collision ball"});
    EXPECT_LT(ball.body->position().x, 5.0f);
  }
}

// A ball put inside a post is pushed out, and where that puts it into the net beside the post, out of
// the net too, in the same step.
TEST_F(PhysicsTest, ABallPushedOutOfOnePostIntoTheNetIsPushedOutOfTheNetInTheSameStep) {
  Box("post", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, false);  // x -0.5 ... 0.5
  Box("net", {1.15f, 1.0f, 0.2f}, {1.0f, 2.0f, 0.2f}, false);  // x 0.65 ... 1.65, z 0.1 ... 0.3
  Ball ball = MakeBall({0.45f, 1.0f, 0.0f}, kMatchBallRadius, vec3::zero, false);
  runner.Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"post: Collision ball", "ball: Collision post",
                                               "net: Collision ball", "ball: Collision net"}));
  EXPECT_NEAR(ball.body->position().x, 0.5f + kMatchBallRadius, 1e-4f);  // out of the post's +x face
  EXPECT_NEAR(ball.body->position().z, 0.1f - kMatchBallRadius, 1e-4f);  // and off the net's -z face
}

// Several volumes met in one step call back in the order they were made, not in the order of where
// they lie: three in one cell, two in cells further along, made in a jumbled order.
TEST_F(PhysicsTest, VolumesMetInOneStepCallBackInTheOrderTheyWereMade) {
  const std::vector<std::pair<std::string, float>> volumes = {
      {"v30", 30.0f}, {"v11", 11.0f}, {"v20", 20.0f}, {"v10", 10.0f}, {"v12", 12.0f}};
  for (const auto& [name, x] : volumes) Box(name, {x, 1.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, true);
  // 30 units a step: from x = 5 through every volume to 35, and on past them all in the next step.
  Ball ball = MakeBall({5.0f, 1.0f, 0.0f}, kMatchBallRadius, {1500.0f, 0.0f, 0.0f}, false);
  runner.Step(1);
  std::vector<std::string> expected;
  for (const char* name : {"v30", "v11", "v20", "v10", "v12"})
    for (const char* what : {"Enter", "Stay"}) {
      expected.push_back(std::string(name) + ": " + what + " ball");
      expected.push_back(std::string("ball: ") + what + " " + name);
    }
  EXPECT_EQ(journal, expected);
  journal.clear();
  runner.Step(1);
  EXPECT_EQ(Heard("Exit"),
            (std::vector<std::string>{"v30: Exit ball", "ball: Exit v30", "v11: Exit ball", "ball: Exit v11",
                                      "v20: Exit ball", "ball: Exit v20", "v10: Exit ball", "ball: Exit v10",
                                      "v12: Exit ball", "ball: Exit v12"}));
  (void)ball;
}

// A collider that gains a body after the first step takes part as the body's: it fires the volume
// it lies in; once the body is gone again it is static and leaves the volume.
TEST_F(PhysicsTest, AColliderThatGainsABodyAfterTheFirstStepFiresTheVolumeItLiesIn) {
  Box("volume", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
  SphereCollider& visitor = Make<SphereCollider>("visitor", {0.0f, 1.0f, 0.0f}, false);
  runner.Step(2);
  EXPECT_TRUE(journal.empty()) << "static with static: nothing";
  Rigidbody& body = visitor.gameObject().AddComponent<Rigidbody>();
  body.isKinematic = true;
  runner.Step(1);
  EXPECT_EQ(Heard("Enter"), (std::vector<std::string>{"volume: Enter visitor", "visitor: Enter volume"}));
  scene().Destroy(body);
  runner.Step(2);
  EXPECT_EQ(Heard("Exit"), (std::vector<std::string>{"volume: Exit visitor", "visitor: Exit volume"}));
}

TEST_F(PhysicsTest, ClosestPointAndBoundsFollowTheTransform) {
  BoxCollider& box = Box("box", {1.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, false);
  box.center = {0.0f, 1.0f, 0.0f};
  box.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
  EXPECT_EQ(box.worldCenter(), Vector3(1.0f, 3.0f, 3.0f));
  const Bounds bounds = box.bounds();
  EXPECT_NEAR(bounds.min.x, -1.0f, 1e-5f);
  EXPECT_NEAR(bounds.max.x, 3.0f, 1e-5f);
  EXPECT_NEAR(bounds.max.y, 4.0f, 1e-5f);
  const Vector3 nearest = box.ClosestPoint({10.0f, 3.0f, 3.5f});
  EXPECT_NEAR(nearest.x, 3.0f, 1e-5f);
  EXPECT_NEAR(nearest.z, 3.5f, 1e-5f);
  EXPECT_EQ(box.ClosestPoint({1.5f, 3.0f, 3.0f}), Vector3(1.5f, 3.0f, 3.0f));  // inside: itself
}

}  // namespace
}  // namespace tl
