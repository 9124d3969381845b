// Objects in a scene: finding them, transforms, weak handles, destruction, scene loads, time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/headless_runner.h"
#include "platform/instantiate.h"
#include "platform/random.h"
#include "platform/standing_memo.h"
#include "platform/static_state.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// The scene's lifecycle hooks are the engine's, the scene manager's and the objects' own: a
// behaviour or any other code cannot call them. `S` is the scene type asked about; the open copy
// below shows that the probe does see hooks that may be called.
template <class S>
constexpr bool kHookOpen[] = {requires(S& s){s.StartDue();
}  // namespace
, requires(S& s) {
  s.ApplyDestroys();
}
, requires(S& s) {
  s.PruneCallers(Scene::Phase::Update);
}
, requires(S& s) {
  s.Unload(std::string());
}
, requires(S& s) {
  s.Clear();
}
, requires(S& s, Behaviour& b) {
  s.OnBehaviourAdded(b);
}
, requires(S& s, Behaviour& b) {
  s.OnEnabledChanged(b);
}
, requires(S& s, GameObject& o) {
  s.OnActiveChanged(o, true);
}
, requires(S& s) {
  s.OnSearchableChanged();
}
,
};  // namespace tl
struct OpenHooks {
  void StartDue() {}
  void ApplyDestroys() {}
  void PruneCallers(Scene::Phase) {}
  void Unload(const std::string&) {}
  void Clear() {}
  void OnBehaviourAdded(Behaviour&) {}
  void OnEnabledChanged(Behaviour&) {}
  void OnActiveChanged(GameObject&, bool) {}
  void OnSearchableChanged() {}
};
static_assert(std::ranges::none_of(kHookOpen<Scene>, std::identity()), "a lifecycle hook of Scene is public");
static_assert(std::ranges::all_of(kHookOpen<OpenHooks>, std::identity()),
              "the probe cannot see an open hook");

TEST(Scene, FindSeesActiveObjectsOnlyInCreationOrder) {
  HeadlessRunner runner;
  Scene& scene = runner.scene();
  GameObject& first = scene.CreateObject("p1");
  GameObject& hidden = scene.CreateObject("p2");
  GameObject& third = scene.CreateObject("p3");
  for (GameObject* o : {&first, &hidden, &third}) o->SetTag("Player");
  hidden.SetActive(false);
  EXPECT_EQ(scene.FindAllWithTag("Player"), (std::vector<GameObject*>{&first, &third}));
  EXPECT_EQ(scene.FindWithTag("Player"), &first);
  EXPECT_EQ(scene.Find("p2"), nullptr);
  EXPECT_EQ(scene.Find("p3"), &third);
  EXPECT_EQ(scene.FindWithTag("Nobody"), nullptr);
}

// A search by tag is asked again after each kind of change that can alter its answer: every row
// asks first, makes one change, and must see it at once.
TEST(Scene, SearchesByTagSeeEveryChangeMadeSinceTheLastSearch) {
  struct Case {
    const char* change;
    std::function<void(Scene&, GameObject& a, GameObject& b, GameObject& box)> make;
    std::vector<const char*> expected;  // names of the "Ball" objects after the change
  };
  const Case cases[] = {
      {"a new object",
       [](Scene& s, GameObject&, GameObject&, GameObject&) { s.CreateObject("c").SetTag("Ball"); },
       {"a", "b", "c"}},
      {"a tag given",
       [](Scene&, GameObject&, GameObject&, GameObject& box) { box.SetTag("Ball"); },
       {"a", "b", "box"}},
      {"a tag taken away",
       [](Scene&, GameObject& a, GameObject&, GameObject&) { a.SetTag("Untagged"); },
       {"b"}},
      {"switched off", [](Scene&, GameObject&, GameObject& b, GameObject&) { b.SetActive(false); }, {"a"}},
      {"a parent switched off",
       [](Scene&, GameObject& a, GameObject&, GameObject& box) {
         a.transform().SetParent(&box.transform());
         box.SetActive(false);
       },
       {"b"}},
      {"moved under a hidden parent",
       [](Scene&, GameObject& a, GameObject&, GameObject& box) {
         box.SetActive(false);
         a.transform().SetParent(&box.transform());
       },
       {"b"}},
      {"marked for destruction",
       [](Scene& s, GameObject& a, GameObject&, GameObject&) { s.Destroy(a); },
       {"b"}},
  };
  for (const Case& c : cases) {
    HeadlessRunner runner;
    Scene& scene = runner.scene();
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& box = scene.CreateObject("box");
    a.SetTag("Ball");
    b.SetTag("Ball");
    ASSERT_EQ(scene.FindAllWithTag("Ball").size(), 2u);
    ASSERT_EQ(scene.FindWithTag("Ball"), &a);
    c.make(scene, a, b, box);
    std::vector<std::string> names;
    for (GameObject* o : scene.FindAllWithTag("Ball")) names.push_back(o->name());
    EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.end())) << c.change;
    EXPECT_EQ(scene.FindWithTag("Ball") == nullptr ? "" : scene.FindWithTag("Ball")->name(),
              c.expected.front())
        << c.change;
    runner.Step(1);  // the marked go
    names.clear();
    for (GameObject* o : scene.FindAllWithTag("Ball")) names.push_back(o->name());
    EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.end()))
        << c.change << ", a frame on";
  }
}

// A search by name is asked again after each kind of change that can alter its answer. Two objects
// share the name "keeper"; every row asks first, makes one change, and must see it at once and a
// frame on: who Find("keeper"), FindIncludingInactive("keeper"), Find("box") and Find("late") give
// ('x' the first keeper, 'y' the second, 'b' the box, 'n' an object made by the change, '-' none).
TEST(Scene, SearchesByNameSeeEveryChangeMadeSinceTheLastSearch) {
  struct Case {
    const char* change;
    std::function<void(Scene&, GameObject& x, GameObject& y, GameObject& box)> make;
    const char* expected;  // the four answers, in the order above
  };
  const Case cases[] = {
      {"nothing", [](Scene&, GameObject&, GameObject&, GameObject&) {}, "xxb-"},
      {"renamed", [](Scene&, GameObject& x, GameObject&, GameObject&) { x.SetName("goalie"); }, "yyb-"},
      {"renamed to a name searched before",
       [](Scene&, GameObject&, GameObject&, GameObject& box) { box.SetName("late"); }, "xx-b"},
      {"a new object", [](Scene& s, GameObject&, GameObject&, GameObject&) { s.CreateObject("late"); },
       "xxbn"},
      {"switched off", [](Scene&, GameObject& x, GameObject&, GameObject&) { x.SetActive(false); }, "yxb-"},
      {"a parent switched off",
       [](Scene&, GameObject& x, GameObject&, GameObject& box) {
         x.transform().SetParent(&box.transform());
         box.SetActive(false);
       },
       "yx--"},
      {"moved under a hidden parent",
       [](Scene&, GameObject& x, GameObject&, GameObject& box) {
         box.SetActive(false);
         x.transform().SetParent(&box.transform());
       },
       "yx--"},
      {"marked for destruction", [](Scene& s, GameObject& x, GameObject&, GameObject&) { s.Destroy(x); },
       "yyb-"},
      {"both keepers gone, a new one made",
       [](Scene& s, GameObject& x, GameObject& y, GameObject&) {
         s.Destroy(x);
         s.Destroy(y);
         s.CreateObject("keeper");
       },
       "nnb-"},
  };
  for (const Case& c : cases) {
    HeadlessRunner runner;
    Scene& scene = runner.scene();
    GameObject& x = scene.CreateObject("keeper");
    GameObject& y = scene.CreateObject("keeper");
    GameObject& box = scene.CreateObject("box");
    ASSERT_EQ(scene.Find("keeper"), &x);
    ASSERT_EQ(scene.FindIncludingInactive("keeper"), &x);
    ASSERT_EQ(scene.Find("box"), &box);
    ASSERT_EQ(scene.Find("late"), nullptr);
    c.make(scene, x, y, box);
    const auto who = [&](const GameObject* o) {
      if (o == nullptr) return '-';
      if (o == &x) return 'x';
      if (o == &y) return 'y';
      if (o == &box) return 'b';
      return 'n';
    };
    const auto answers = [&] {
      return std::string{who(scene.Find("keeper")), who(scene.FindIncludingInactive("keeper")),
                         who(scene.Find("box")), who(scene.Find("late"))};
    };
    EXPECT_EQ(answers(), c.expected) << c.change;
    runner.Step(1);  // the marked go
    EXPECT_EQ(answers(), c.expected) << c.change << ", a frame on";
  }
}

// More names than the searches kept, each asked in turn: every one is still answered right, and
// a name that comes back after being pushed out is looked for again.
TEST(Scene, ManyNamesSearchedInTurnAreEachAnsweredRight) {
  HeadlessRunner runner;
  Scene& scene = runner.scene();
  std::vector<GameObject*> made;
  for (int i = 0; i < 80; ++i) made.push_back(&scene.CreateObject("o" + std::to_string(i % 40)));
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(scene.Find("o" + std::to_string(i)), made[i]) << i << ", round " << round;
      EXPECT_EQ(scene.FindIncludingInactive("o" + std::to_string(i)), made[i]) << i << ", round " << round;
    }
    made[round]->SetActive(false);
    EXPECT_EQ(scene.Find("o" + std::to_string(round)), made[round + 40]) << "round " << round;
    EXPECT_EQ(scene.FindIncludingInactive("o" + std::to_string(round)), made[round]) << "round " << round;
    made[round]->SetActive(true);
  }
}

// A new object is found at once under the tag it is made with.
TEST(Scene, ANewObjectIsFoundUnderItsFirstTagAtOnce) {
  HeadlessRunner runner;
  Scene& scene = runner.scene();
  GameObject& first = scene.CreateObject("first");
  ASSERT_EQ(scene.FindAllWithTag("Untagged"), std::vector<GameObject*>{&first});
  GameObject& second = scene.CreateObject("second");
  EXPECT_EQ(scene.FindAllWithTag("Untagged"), (std::vector<GameObject*>{&first, &second}));
}

// More tags than the searches kept: every one is still answered right.
TEST(Scene, ManyTagsSearchedInTurnAreEachAnsweredRight) {
  HeadlessRunner runner;
  Scene& scene = runner.scene();
  std::vector<GameObject*> made;
  for (int i = 0; i < 40; ++i) {
    made.push_back(&scene.CreateObject("o" + std::to_string(i)));
    made.back()->SetTag("t" + std::to_string(i % 20));
  }
  for (int round = 0; round < 3; ++round)
    for (int t = 0; t < 20; ++t)
      EXPECT_EQ(scene.FindAllWithTag("t" + std::to_string(t)),
                (std::vector<GameObject*>{made[t], made[t + 20]}))
          << t;
}

TEST(Scene, ActiveInHierarchyFollowsEveryAncestorThroughActivationAndReparenting) {
  HeadlessRunner runner;
  Scene& scene = runner.scene();
  GameObject& dialog = scene.CreateObject("dialog");
  GameObject& panel = scene.CreateObject("panel", &dialog.transform());
  GameObject& button = scene.CreateObject("button", &panel.transform());
  GameObject& loose = scene.CreateObject("loose");
  dialog.SetActive(false);
  EXPECT_FALSE(button.activeInHierarchy()) << "a grandparent switched off";
  EXPECT_EQ(scene.Find("button"), nullptr);
  button.transform().SetParent(nullptr);
  EXPECT_TRUE(button.activeInHierarchy()) << "out from under it";
  EXPECT_EQ(scene.Find("button"), &button);
  loose.transform().SetParent(&panel.transform());
  EXPECT_FALSE(loose.activeInHierarchy()) << "moved under it";
  panel.SetActive(false);
  dialog.SetActive(true);
  EXPECT_FALSE(loose.activeInHierarchy()) << "its own parent is still off";
  panel.SetActive(true);
  EXPECT_TRUE(loose.activeInHierarchy());
  EXPECT_TRUE(panel.activeInHierarchy());
}

TEST(Scene, HandlesReadAsNoneOnceTheObjectOrComponentIsDestroyed) {
  HeadlessRunner runner;
  struct Marker : Behaviour {};
  GameObject& ball = runner.scene().CreateObject("ball");
  Ref<GameObject> object(&ball);
  Ref<Marker> marker(&ball.AddComponent<Marker>());
  Ref<Transform> transform(&ball.transform());
  runner.scene().Destroy(*marker);
  EXPECT_TRUE(marker);  // still there until the end of the frame
  runner.Step(1);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(object);
  EXPECT_EQ(ball.GetComponent<Marker>(), nullptr);
  runner.scene().Destroy(ball);
  runner.Step(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_TRUE(object == nullptr);
}

// An answer worked out from where things stand is kept only while nothing moves and the frame
// lasts: a team-mate freed at the end of a frame in which nobody moved must not be answered again.
TEST(Scene, AnAnswerKeptWhileNothingMovesIsWorkedOutAgainOnceAnythingMovesOrTheFrameEnds) {
  HeadlessRunner runner;
  GameObject& mate = runner.scene().CreateObject("mate");
  GameObject& other = runner.scene().CreateObject("other");
  runner.Step(1);
  StandingMemo<Transform*> memo;
  const int64_t frame = runner.engine().time().frameCount;
  memo.Keep(frame, 2, &mate.transform());
  EXPECT_TRUE(memo.Holds(frame, 2));
  EXPECT_EQ(memo.value(), &mate.transform());
  EXPECT_FALSE(memo.Holds(frame, 3)) << "what else it depends on changed";
  other.transform().SetPosition({1.0f, 0.0f, 0.0f});
  EXPECT_FALSE(memo.Holds(frame, 2)) << "anything moved";
  memo.Keep(frame, 2, &mate.transform());
  runner.scene().Destroy(mate);
  const uint64_t stamp = Transform::latestStamp();
  runner.Step(1);
  ASSERT_EQ(Transform::latestStamp(), stamp) << "nothing moved in the frame";
  EXPECT_FALSE(memo.Holds(runner.engine().time().frameCount, 2)) << "a new frame: the mate is gone";
}

// Lookups by a final type compare the attached type only; others also find derived types. Both
// skip a component marked for destruction, and both answer the same on a copy of the object.
struct Kit : Behaviour {};
struct HomeKit final : Kit {};
struct Badge final : Behaviour {};
struct Whistle final : Behaviour {};

TEST(Scene, GetComponentFindsTheFirstLiveComponentOfTheTypeOrDerivedFromIt) {
  HeadlessRunner runner;
  GameObject& player = runner.scene().CreateObject("player");
  HomeKit& kit = player.AddComponent<HomeKit>();
  Badge& firstBadge = player.AddComponent<Badge>();
  Badge& secondBadge = player.AddComponent<Badge>();
  EXPECT_EQ(player.GetComponent<Transform>(), &player.transform());
  EXPECT_EQ(player.GetComponent<Kit>(), &kit) << "a derived type answers for its base";
  EXPECT_EQ(player.GetComponent<HomeKit>(), &kit);
  EXPECT_EQ(player.GetComponent<Badge>(), &firstBadge);
  EXPECT_EQ(player.GetComponent<Whistle>(), nullptr);
  EXPECT_EQ(player.GetComponent<Behaviour>(), &kit);

  GameObject& copy = Instantiate(player);
  EXPECT_NE(copy.GetComponent<Badge>(), nullptr);
  EXPECT_NE(copy.GetComponent<Badge>(), &firstBadge);
  EXPECT_EQ(copy.GetComponent<Badge>()->gameObject().name(), copy.name());
  EXPECT_EQ(&copy.GetComponent<HomeKit>()->gameObject(), &copy);

  runner.scene().Destroy(firstBadge);
  runner.scene().Destroy(kit);
  EXPECT_EQ(player.GetComponent<Badge>(), &secondBadge) << "marked for destruction: passed over";
  EXPECT_EQ(player.GetComponent<Kit>(), nullptr);
  EXPECT_EQ(player.GetComponent<Behaviour>(), &secondBadge);
}

TEST(Scene, DestroyingAParentTakesItsChildren) {
  HeadlessRunner runner;
  GameObject& parent = runner.scene().CreateObject("parent");
  Ref<GameObject> child(&runner.scene().CreateObject("hand", &parent.transform()));
  runner.scene().Destroy(parent, 0.5f);
  runner.StepSeconds(0.4f);
  EXPECT_TRUE(child);
  runner.StepSeconds(0.2f);
  EXPECT_FALSE(child);
}

TEST(Scene, TransformsComposeThroughParents) {
  HeadlessRunner runner;
  GameObject& player = runner.scene().CreateObject("player");
  GameObject& hand = runner.scene().CreateObject("hand", &player.transform());
  player.transform().SetPosition({10, 0, 5});
  player.transform().SetEulerAngles({0, 90, 0});
  hand.transform().SetLocalPosition({0, 1, 2});
  ExpectNear(hand.transform().position(), {12, 1, 5});  // 2 ahead of a player facing +x
  ExpectNear(hand.transform().forward(), {1, 0, 0});
  hand.transform().SetPosition({0, 0, 0});
  ExpectNear(hand.transform().localPosition(), {5, 0, -10}, 1e-3f);

  // Translate moves along the object's own axes; Rotate turns about them.
  player.transform().Translate({0, 0, 3});
  ExpectNear(player.transform().position(), {13, 0, 5});
  player.transform().Rotate({0, 90, 0});
  ExpectNear(player.transform().forward(), {0, 0, -1});
  // RotateAround a point moves and turns.
  GameObject& ball = runner.scene().CreateObject("ball");
  ball.transform().SetPosition({1, 0, 0});
  ball.transform().RotateAround({0, 0, 0}, vec3::up, 90.0f);
  ExpectNear(ball.transform().position(), {0, 0, -1});
  ExpectNear(ball.transform().forward(), {1, 0, 0});
}

TEST(SceneManager, LoadHappensNextFrameAndKeepsOnlyKeptObjects) {
  HeadlessRunner runner;
  SceneManager& scenes = runner.engine().sceneManager();
  scenes.Register("Menu", [](Scene& s) { s.CreateObject("MenuCamera"); });
  scenes.Register("Match", [](Scene& s) { s.CreateObject("Ball"); });
  ASSERT_TRUE(scenes.LoadNow("Menu"));
  GameObject& sound = runner.scene().CreateObject("AudioManager");
  runner.scene().DontDestroyOnLoad(sound);
  Ref<GameObject> kept(&sound);
  Ref<GameObject> menuCamera(runner.scene().Find("MenuCamera"));

  scenes.LoadScene("Match");
  EXPECT_EQ(scenes.activeSceneName(), "Menu");  // not before the next frame
  EXPECT_TRUE(menuCamera);
  runner.Step(1);
  EXPECT_EQ(scenes.activeSceneName(), "Match");
  EXPECT_EQ(runner.scene().name(), "Match");
  EXPECT_FALSE(menuCamera);
  EXPECT_TRUE(kept);
  EXPECT_NE(runner.scene().Find("Ball"), nullptr);

  scenes.LoadScene(0);
  runner.Step(1);
  EXPECT_EQ(scenes.activeSceneName(), "Menu");
  EXPECT_EQ(scenes.activeSceneIndex(), 0);
}

TEST(SceneManager, UnknownSceneIsReportedAndIgnored) {
  HeadlessRunner runner;
  SceneManager& scenes = runner.engine().sceneManager();
  scenes.Register("Menu", [](Scene&) {});
  scenes.LoadScene("Nowhere");
  scenes.LoadScene(5);
  EXPECT_FALSE(scenes.loadPending());
  EXPECT_TRUE(runner.engine().log().Contains("Nowhere"));
  EXPECT_TRUE(runner.engine().log().Contains("index 5"));
}

TEST(Time, FrameTimeIsCappedAndScaledAndFixedStepsKeepPace) {
  HeadlessRunner runner({}, 0.05f);
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  Counter& counter = runner.scene().CreateObject("c").AddComponent<Counter>();
  runner.Step(1);  // Start comes first; steps of this frame count too
  runner.Step(19);
  EXPECT_NEAR(runner.engine().time().time, 1.0f, 1e-4f);
  EXPECT_NEAR(counter.steps, 50, 1);
  EXPECT_EQ(runner.engine().time().frameCount, 20);

  runner.engine().time().timeScale = 0.1f;
  runner.SetFrameSeconds(2.0f);  // a stalled frame counts as 1/3 s at most
  runner.Step(1);
  EXPECT_NEAR(runner.engine().time().deltaTime, 1.0f / 30.0f, 1e-5f);
  EXPECT_NEAR(runner.engine().time().unscaledDeltaTime, 2.0f, 1e-5f);
}

TEST(Random, IntegerRangeExcludesMaxAndRealRangeIncludesIt) {
  Random random(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    const float f = random.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
  // The same seed gives the same run.
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

struct Counted {
  static int value;
};
int Counted::value = 3;
const StaticReset kCountedReset([] { Counted::value = 3; });

TEST(StaticState, ResetPutsClassWideFieldsBackToTheirFirstValue) {
  Counted::value = 99;
  StaticState::ResetAll();
  EXPECT_EQ(Counted::value, 3);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Two runs from the same seed make the same draws in the same frames.
TEST(HeadlessRunner, RunsFromTheSameSeedAreTheSame) {
  struct Drawer : Behaviour {
    std::vector<int> draws;
    void Update() override { draws.push_back(random().Range(0, 1000)); }
  };
  auto run = [](uint32_t seed) {
    EngineConfig config;
    config.seed = seed;
    HeadlessRunner runner(config);
    Drawer& drawer = runner.scene().CreateObject("d").AddComponent<Drawer>();
    runner.Step(50);
    return drawer.draws;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace tl
