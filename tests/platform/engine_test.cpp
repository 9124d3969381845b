// The engine as a whole: quitting and the end of the program keep what the game wrote to the store.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace tl {
namespace {

// One run of the app on a store whose saved entries outlive it, as a file on disk would.
std::unique_ptr<Engine> StartRun(const MemoryStoreBackend::Shared& disk) {
  auto engine = std::make_unique<Engine>();
  engine->SetStore(std::make_unique<KeyValueStore>(std::make_unique<MemoryStoreBackend>(disk)));
  return engine;
}

TEST(EngineQuit, WritesSinceTheLastSaveSurviveQuittingAndTheEndOfTheProgram) {
  enum class Ending { QuitFromTheMenu, ProgramEnds };
  for (Ending ending : {Ending::QuitFromTheMenu, Ending::ProgramEnds}) {
    SCOPED_TRACE(ending == Ending::QuitFromTheMenu ? "quit from the menu" : "program ends");
    auto disk = std::make_shared<StoreBackend::Entries>();
    auto engine = StartRun(disk);
    engine->Frame(1.0f / 60.0f);
    engine->store().SetInt("match1TeamIndex", 12);  // a new cup draw, never saved by the game
    if (ending == Ending::QuitFromTheMenu) {
      engine->application().Quit();
      engine->Frame(1.0f / 60.0f);
      EXPECT_EQ(KeyValueStore(std::make_unique<MemoryStoreBackend>(disk)).GetInt("match1TeamIndex"), 12)
          << "saved as the frame that quits ends, before the loop stops";
    }
    engine.reset();
    auto next = StartRun(disk);
    EXPECT_EQ(next->store().GetInt("match1TeamIndex"), 12) << "still there next run";
  }
}

// Counts its frame callbacks; a holder that never releases by itself.
class Counter final : public Behaviour {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

TEST(EngineHold, AHoldStopsGameTimeAndEveryBehaviourButTheHoldersUntilReleasedOrASceneLoads) {
  Engine engine;
  Counter* holder = nullptr;
  Counter* other = nullptr;
  engine.sceneManager().Register("Held", [&](Scene& scene) {
    holder = &scene.CreateObject("holder").AddComponent<Counter>();
    other = &scene.CreateObject("other").AddComponent<Counter>();
  });
  engine.sceneManager().LoadNow("Held");
  engine.Frame(1.0f / 60.0f);
  for (const bool byLoad : {false, true}) {
    SCOPED_TRACE(byLoad ? "ended by a scene load" : "released");
    engine.Hold(*holder);
    const double gameTime = engine.time().timeAsDouble;
    const int holderFrames = holder->frames, otherFrames = other->frames;
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.held());
    EXPECT_EQ(engine.time().timeAsDouble, gameTime);
    EXPECT_EQ(holder->frames, holderFrames + 10);
    EXPECT_EQ(other->frames, otherFrames);
    engine.Release(*other);
    EXPECT_TRUE(engine.held()) << "only the holder releases its hold";
    if (byLoad) {
      engine.sceneManager().LoadScene("Held");
    } else {
      engine.Release(*holder);
    }
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(engine.held());
    EXPECT_GT(engine.time().timeAsDouble, gameTime);
    engine.Frame(1.0f / 60.0f);
    EXPECT_GT(other->frames, 0);
  }
}

}  // namespace
}  // namespace tl
