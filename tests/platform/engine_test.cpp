// The engine as a whole: quitting and the end of the program keep what the game wrote to the store.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/key_value_store.h"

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

}  // namespace
}  // namespace tl
