// The two singletons: found or made once, kept across scene loads, a second behaviour removing
// itself, and a fresh run of the app starting without them.
#include <gtest/gtest.h>

#include "platform/headless_runner.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "util/mono_singleton.h"
#include "util/simple_singleton.h"

namespace tl {

// Outside the unnamed namespace so that the made object's name is plain.
class ScoreBoard : public MonoSingleton<ScoreBoard> {
 public:
  int shown = 0;
};

class Tally : public SimpleSingleton<Tally> {
 public:
  int count = 0;

 private:
  // The constructor is private, so the base needs this friendship to make the one object; other
  // code cannot make a second.
  friend class SimpleSingleton<Tally>;
  Tally() = default;
};

namespace {

// Gives each test a fresh run of the app with scene A loaded. The runner is a member, so it is
// already built when the constructor body resets the static state. Both scenes are empty, so
// objects found later come from the test or the singleton.
struct AppRun {
  AppRun() {
    StaticState::ResetAll();
    runner.engine().sceneManager().Register("A", [](Scene&) {});
    runner.engine().sceneManager().Register("B", [](Scene&) {});
    runner.engine().sceneManager().LoadNow("A");
  }
  void LoadB() {
    runner.engine().sceneManager().LoadScene("B");
    // LoadScene is followed by a frame for the load to happen in, unlike LoadNow above.
    runner.Step();
  }
  HeadlessRunner runner;
};

TEST(MonoSingleton, InstanceMakesAKeptObjectNamedAfterTheTypeOnce) {
  AppRun run;
  ScoreBoard& board = ScoreBoard::Instance(run.runner.scene());
  EXPECT_EQ(board.gameObject().name(), "ScoreBoard");
  EXPECT_EQ(&ScoreBoard::Instance(run.runner.scene()), &board);
  board.shown = 4;
  run.LoadB();
  // A board made anew after the load would show 0, so the 4 proves that the first one survived.
  EXPECT_EQ(ScoreBoard::Instance(run.runner.scene()).shown, 4);
  EXPECT_EQ(run.runner.scene().FindObjectsOfType<ScoreBoard>().size(), 1u);
}

TEST(MonoSingleton, InstanceTakesOneAlreadyInTheSceneAndALaterOneRemovesItself) {
  AppRun run;
  ScoreBoard* placed = nullptr;
  // Placed before the first call of Instance, which must then find this one instead of making its
  // own.
  run.runner.scene().Build(
      [&] { placed = &run.runner.scene().CreateObject("Board").AddComponent<ScoreBoard>(); });
  EXPECT_EQ(&ScoreBoard::Instance(run.runner.scene()), placed);
  GameObject& second = run.runner.scene().CreateObject("Second");
  second.AddComponent<ScoreBoard>();
  run.runner.Step();
  EXPECT_EQ(run.runner.scene().Find("Second"), nullptr);
  run.LoadB();
  // A board that was placed by hand is kept across loads too, with its whole object.
  EXPECT_EQ(run.runner.scene().Find("Board"), &placed->gameObject());
}

TEST(SimpleSingleton, OneObjectForTheWholeRunOfTheApp) {
  StaticState::ResetAll();
  Tally& tally = Tally::Instance();
  tally.count = 3;
  EXPECT_EQ(&Tally::Instance(), &tally);
  EXPECT_EQ(Tally::Instance().count, 3);
  StaticState::ResetAll();
  // The count of 3 is gone after the reset. The old reference is not used again, as it belongs to
  // the earlier run.
  EXPECT_EQ(Tally::Instance().count, 0);
}

}  // namespace
}  // namespace tl
