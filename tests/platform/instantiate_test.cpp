// Copies of objects: fields, children and engine parts come along; the copy's behaviours live a
// life of their own (woken and started afresh, their operations bound to the copy); parts that
// cannot be copied are left out with a warning.
#include "platform/instantiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// A projectile's behaviour: a setting, a count of its own calls and an operation for Invoke.
class Shell : public Behaviour {
 public:
  Shell() {
    RegisterInvocable("Explode", [this] { ++explosions; });
  }
  float power = 1.0f;
  int awakes = 0;
  int starts = 0;
  int explosions = 0;
  bool sawBodyInAwake = false;
  void Awake() override {
    ++awakes;
    sawBodyInAwake = gameObject().GetComponent<Rigidbody>() != nullptr;
  }
  void Start() override { ++starts; }
};

// Holds something that cannot be copied.
class Unique : public Behaviour {
 public:
  std::unique_ptr<int> payload = std::make_unique<int>(1);
};

struct Template {
  GameObject* object = nullptr;
  Shell* shell = nullptr;
};

// A shell with a rigid body and a trigger sphere, a child light and a part that cannot be copied.
Template MakeTemplate(Scene& scene) {
  Template t;
  scene.Build([&] {
    GameObject& o = scene.CreateObject("Shell");
    o.SetTag("Projectile");
    o.transform().SetPosition({1.0f, 2.0f, 3.0f});
    t.shell = &o.AddComponent<Shell>();
    t.shell->power = 7.5f;
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.mass = 3.0f;
    body.useGravity = false;
    SphereCollider& sphere = o.AddComponent<SphereCollider>();
    sphere.radius = 0.25f;
    sphere.isTrigger = true;
    o.AddComponent<Unique>();
    GameObject& light = scene.CreateObject("Light", &o.transform());
    light.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    light.AddComponent<ScreenImage>().pixelInset = Rect{0.0f, 0.0f, 8.0f, 4.0f};
    t.object = &o;
  });
  return t;
}

TEST(Instantiate, TheCopyHasTheOriginalsFieldsPartsAndChildrenWhereItIsAsked) {
  HeadlessRunner runner;
  Template t = MakeTemplate(runner.scene());
  runner.Step();
  const size_t collidersBefore = runner.engine().physics().colliderCount();

  GameObject& copy = Instantiate(*t.object, {10.0f, 0.0f, -4.0f}, Euler(0.0f, 90.0f, 0.0f));

  EXPECT_EQ(copy.name(), "Shell(Clone)");
  EXPECT_EQ(copy.tag(), "Projectile");
  ExpectNear(copy.transform().position(), {10.0f, 0.0f, -4.0f});
  ExpectNear(copy.transform().forward(), vec3::right);
  Shell* shell = copy.GetComponent<Shell>();
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(shell, t.shell);
  EXPECT_EQ(shell->power, 7.5f);
  ASSERT_NE(copy.GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Rigidbody>()->mass, 3.0f);
  ASSERT_NE(copy.GetComponent<SphereCollider>(), nullptr);
  EXPECT_EQ(copy.GetComponent<SphereCollider>()->radius, 0.25f);
  EXPECT_TRUE(copy.GetComponent<SphereCollider>()->isTrigger);
  EXPECT_EQ(runner.engine().physics().colliderCount(), collidersBefore + 1);
  ASSERT_EQ(copy.transform().children().size(), 1u);
  GameObject& light = copy.transform().children()[0]->gameObject();
  EXPECT_EQ(light.name(), "Light");
  ExpectNear(light.transform().position(), {10.0f, 0.5f, -4.0f});
  ASSERT_NE(light.GetComponent<ScreenImage>(), nullptr);
  EXPECT_EQ(light.GetComponent<ScreenImage>()->pixelInset, (Rect{0.0f, 0.0f, 8.0f, 4.0f}));
  // The part that cannot be copied is left out and said so once.
  EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
  EXPECT_TRUE(runner.engine().log().Contains("Unique cannot be copied"));
}

TEST(Instantiate, TheCopysBehavioursLiveTheirOwnLives) {
  HeadlessRunner runner;
  Template t = MakeTemplate(runner.scene());
  runner.Step();
  ASSERT_EQ(t.shell->starts, 1);

  GameObject& copy = Instantiate(*t.object);
  Shell& shell = *copy.GetComponent<Shell>();
  // Woken afresh once the whole copy was built, so Awake sees the body added after the behaviour.
  EXPECT_EQ(shell.awakes, 2);  // the original's count came along, then its own Awake
  EXPECT_TRUE(shell.sawBodyInAwake);
  ExpectNear(copy.transform().position(), {1.0f, 2.0f, 3.0f});
  runner.Step();
  EXPECT_EQ(shell.starts, 2);

  // Its operations are its own, and changing it leaves the original as it was.
  shell.Invoke("Explode", 0.0f);
  shell.power = 1.0f;
  runner.Step();
  EXPECT_EQ(shell.explosions, 1);
  EXPECT_EQ(t.shell->explosions, 0);
  EXPECT_EQ(t.shell->power, 7.5f);

  // A copy can be copied in turn.
  GameObject& copyOfCopy = Instantiate(copy);
  ASSERT_NE(copyOfCopy.GetComponent<Shell>(), nullptr);
  EXPECT_EQ(copyOfCopy.GetComponent<Shell>()->power, 1.0f);
  ASSERT_NE(copyOfCopy.GetComponent<Rigidbody>(), nullptr);

  // The copy outlives its original.
  runner.scene().Destroy(*t.object);
  runner.Step();
  Rigidbody& body = *copy.GetComponent<Rigidbody>();
  body.SetVelocity({0.0f, 0.0f, 5.0f});
  runner.Step(6);
  EXPECT_GT(copy.transform().position().z, 3.0f);
}

TEST(Instantiate, ACopyOfAnInactiveTemplateStaysAsleepUntilActivated) {
  HeadlessRunner runner;
  Template t = MakeTemplate(runner.scene());
  t.object->SetActive(false);
  runner.Step();

  GameObject& copy = Instantiate(*t.object);
  Shell& shell = *copy.GetComponent<Shell>();
  EXPECT_FALSE(copy.activeSelf());
  runner.Step();
  EXPECT_EQ(shell.starts, t.shell->starts);
  copy.SetActive(true);
  runner.Step();
  EXPECT_EQ(shell.starts, t.shell->starts + 1);
}

}  // namespace
}  // namespace tl
