// Behaviours get their callbacks in the order behaviour.h lists, and only while enabled on active objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/headless_runner.h"

namespace tl {
namespace {

// Records every callback it gets as "<label>.<callback>".
class LifecycleSpy : public Behaviour {
 public:
  LifecycleSpy(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* callback) { journal_.push_back(label_ + "." + callback); }
  std::vector<std::string>& journal_;
  std::string label_;
};

std::vector<std::string> Strip(const std::vector<std::string>& journal, const std::string& drop) {
  std::vector<std::string> kept;
  for (const auto& line : journal)
    if (line.find(drop) == std::string::npos) kept.push_back(line);
  return kept;
}

TEST(Lifecycle, CallbacksRunInFrameOrderAcrossTwoFrames) {
  std::vector<std::string> journal;  // outlives the engine: spies write to it as it shuts down
  HeadlessRunner runner({}, 0.02f);  // one fixed step per frame
  runner.scene().Build([&] {
    runner.scene().CreateObject("a").AddComponent<LifecycleSpy>(journal, "a");
    runner.scene().CreateObject("b").AddComponent<LifecycleSpy>(journal, "b");
  });
  runner.Step(2);
  const std::vector<std::string> expected = {
      "a.Awake",       "a.OnEnable",    "b.Awake",       "b.OnEnable",                     // creation
      "a.Start",       "b.Start",       "a.FixedUpdate", "b.FixedUpdate", "a.Update",      // frame 1
      "b.Update",      "a.LateUpdate",  "b.LateUpdate",  "a.OnGUI",       "b.OnGUI",       //
      "a.FixedUpdate", "b.FixedUpdate", "a.Update",      "b.Update",      "a.LateUpdate",  // frame 2
      "b.LateUpdate",  "a.OnGUI",       "b.OnGUI"};
  EXPECT_EQ(journal, expected);
}

// A behaviour with only some frame callbacks leaves the other phases for good; those that remain
// keep their creation order, and a behaviour added later comes after them.
TEST(Lifecycle, PhasesKeepCreationOrderAsBehavioursWithoutTheirCallbackDropOut) {
  struct OnlyUpdate : Behaviour {
    explicit OnlyUpdate(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override { journal_.push_back("u.Update"); }
    std::vector<std::string>& journal_;
  };
  std::vector<std::string> journal;
  HeadlessRunner runner({}, 0.02f);
  runner.scene().Build([&] {
    runner.scene().CreateObject("a").AddComponent<LifecycleSpy>(journal, "a");
    runner.scene().CreateObject("u").AddComponent<OnlyUpdate>(journal);
    runner.scene().CreateObject("b").AddComponent<LifecycleSpy>(journal, "b");
  });
  runner.Step(2);
  runner.scene().Build([&] { runner.scene().CreateObject("c").AddComponent<LifecycleSpy>(journal, "c"); });
  journal.clear();
  runner.Step(2);
  const std::vector<std::string> expected = {
      "c.Start",       "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "u.Update", "b.Update",
      "c.Update",      "a.LateUpdate",  "b.LateUpdate",  "c.LateUpdate",  "a.OnGUI",  "b.OnGUI",  "c.OnGUI",
      "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update",      "u.Update", "b.Update", "c.Update",
      "a.LateUpdate",  "b.LateUpdate",  "c.LateUpdate",  "a.OnGUI",       "b.OnGUI",  "c.OnGUI"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(runner.scene().callers(Scene::Phase::OnGUI).size(), 3u) << "the update-only behaviour left";
}

// The base versions of the frame callbacks are what tells the engine that a behaviour lacks one,
// so an override must not call them: from inside a behaviour, `Behaviour::Update()` and the others
// do not compile. The probe asks from a class derived from `Base`; asked of a base whose callbacks
// are open to it, it says yes, so a no means the call is refused, not that the probe is wrong.
template <class Base>
struct CallsTheBase : Base {
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
  void OnGUI() override {}
  static constexpr bool kCanCall[4] = {requires(CallsTheBase & b){b.Base::FixedUpdate();
}, requires(CallsTheBase& b) {
  b.Base::Update();
}
, requires(CallsTheBase& b) {
  b.Base::LateUpdate();
}
, requires(CallsTheBase& b) {
  b.Base::OnGUI();
}
,
};  // namespace
};  // namespace tl
struct OpenCallbacks : Behaviour {
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
  void OnGUI() override {}
};
static_assert(!CallsTheBase<Behaviour>::kCanCall[0], "an override can call Behaviour::FixedUpdate");
static_assert(!CallsTheBase<Behaviour>::kCanCall[1], "an override can call Behaviour::Update");
static_assert(!CallsTheBase<Behaviour>::kCanCall[2], "an override can call Behaviour::LateUpdate");
static_assert(!CallsTheBase<Behaviour>::kCanCall[3], "an override can call Behaviour::OnGUI");
static_assert(CallsTheBase<OpenCallbacks>::kCanCall[0] && CallsTheBase<OpenCallbacks>::kCanCall[1] &&
                  CallsTheBase<OpenCallbacks>::kCanCall[2] && CallsTheBase<OpenCallbacks>::kCanCall[3],
              "the probe cannot see a callback it may call");

TEST(Lifecycle, BuildWakesBehavioursOnlyOnceTheirFieldsAreSet) {
  HeadlessRunner runner;
  struct Reader : Behaviour {
    int field = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = field; }
  };
  Reader* reader = nullptr;
  runner.scene().Build([&] {
    reader = &runner.scene().CreateObject("r").AddComponent<Reader>();
    reader->field = 7;
  });
  EXPECT_EQ(reader->seenInAwake, 7);
}

TEST(Lifecycle, BehaviourCreatedDisabledStartsWhenFirstEnabled) {
  std::vector<std::string> journal;  // outlives the engine: spies write to it as it shuts down
  HeadlessRunner runner;
  LifecycleSpy* spy = nullptr;
  runner.scene().Build([&] {
    spy = &runner.scene().CreateObject("a").AddComponent<LifecycleSpy>(journal, "a");
    spy->SetEnabled(false);
  });
  runner.Step(3);
  EXPECT_EQ(Strip(journal, "Fixed"), (std::vector<std::string>{"a.Awake"}));
  journal.clear();
  spy->SetEnabled(true);
  runner.Step(1);
  EXPECT_EQ(Strip(journal, "Fixed"),
            (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnGUI"}));
}

TEST(Lifecycle, DisabledBehavioursAndInactiveObjectsGetNoFrameCallbacks) {
  std::vector<std::string> journal;  // outlives the engine: spies write to it as it shuts down
  HeadlessRunner runner;
  LifecycleSpy* disabled = nullptr;
  GameObject* parent = nullptr;
  runner.scene().Build([&] {
    disabled = &runner.scene().CreateObject("d").AddComponent<LifecycleSpy>(journal, "d");
    parent = &runner.scene().CreateObject("parent");
    runner.scene().CreateObject("child", &parent->transform()).AddComponent<LifecycleSpy>(journal, "c");
  });
  runner.Step(1);
  disabled->SetEnabled(false);
  parent->SetActive(false);  // the child goes with it
  journal.clear();
  runner.Step(3);
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_EQ(runner.scene().Find("child"), nullptr);
  EXPECT_NE(runner.scene().FindIncludingInactive("child"), nullptr);
}

TEST(Lifecycle, ObjectCreatedInactiveWakesWhenActivated) {
  std::vector<std::string> journal;  // outlives the engine: spies write to it as it shuts down
  HeadlessRunner runner;
  GameObject* object = nullptr;
  runner.scene().Build([&] {
    object = &runner.scene().CreateObject("dialog");
    object->SetActive(false);
    object->AddComponent<LifecycleSpy>(journal, "d");
  });
  runner.Step(1);
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"d.Awake", "d.OnEnable"}));
  object->SetActive(false);
  EXPECT_EQ(journal.back(), "d.OnDisable");
}

// A callback that switches another object off while an object is being switched off: both objects'
// behaviours all go, each once, the other's within the first's.
TEST(Lifecycle, AnObjectSwitchedOffByTheOnDisableOfAnotherGoesWithinIt) {
  struct SwitchesOff : LifecycleSpy {
    using LifecycleSpy::LifecycleSpy;
    void OnDisable() override {
      LifecycleSpy::OnDisable();
      if (other != nullptr) other->SetActive(false);
    }
    GameObject* other = nullptr;
  };
  std::vector<std::string> journal;  // outlives the engine: spies write to it as it shuts down
  HeadlessRunner runner;
  GameObject* first = nullptr;
  runner.scene().Build([&] {
    first = &runner.scene().CreateObject("first");
    GameObject& second = runner.scene().CreateObject("second");
    first->AddComponent<SwitchesOff>(journal, "first.a").other = &second;
    first->AddComponent<LifecycleSpy>(journal, "first.b");
    second.AddComponent<LifecycleSpy>(journal, "second.a");
    second.AddComponent<LifecycleSpy>(journal, "second.b");
  });
  runner.Step(1);
  journal.clear();
  first->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.a.OnDisable", "second.a.OnDisable",
                                               "second.b.OnDisable", "first.b.OnDisable"}));
  journal.clear();
  runner.Step(2);
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST(Lifecycle, DestroyDisablesThenDestroysAtTheEndOfTheFrame) {
  std::vector<std::string> journal;  // outlives the engine: spies write to it as it shuts down
  HeadlessRunner runner;
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim != nullptr) scene().Destroy(*victim);
      victim = nullptr;
    }
  };
  GameObject* victim = nullptr;
  runner.scene().Build([&] {
    runner.scene().CreateObject("killer").AddComponent<Killer>();
    victim = &runner.scene().CreateObject("victim");
    victim->AddComponent<LifecycleSpy>(journal, "v");
  });
  runner.scene().objects()[0]->GetComponent<Killer>()->victim = victim;
  Ref<GameObject> handle(victim);
  journal.clear();
  runner.Step(1);
  // Marked during Update, the victim gets no more frame callbacks and goes at the end of the frame.
  EXPECT_EQ(Strip(journal, "Fixed"), (std::vector<std::string>{"v.Start", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(runner.scene().Find("victim"), nullptr);
}

}  // namespace
}  // namespace tl
