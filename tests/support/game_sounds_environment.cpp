// Every test runs with the game's sounds known to the engine's synthesiser, as the program has them
// from its start-up: the fixtures that build a part of a scene (a sound object, a match director)
// ask for the game's clips by name without registering the game's scenes first.
#include <gtest/gtest.h>

#include "content/game_sounds.h"

namespace {

class GameSoundsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { tl::RegisterGameSounds(); }
};

[[maybe_unused]] ::testing::Environment* const kGameSounds =
    ::testing::AddGlobalTestEnvironment(new GameSoundsEnvironment);

}  // namespace
