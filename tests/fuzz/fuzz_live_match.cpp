// A live match fed random touches and keys: the shipped match scene (a quick match, the fast clock)
// for 5,000 frames, the fingers and keys drawn from the input (read round and round), with the
// match checker after every frame. The first byte says who kicks off and whether the finger may
// leave the match (the back key, MAIN MENU, REPLAY).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/match_invariants.h"
#include "support/random_toucher.h"

namespace {

constexpr int kFrames = 5000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t how = data[0];
  const uint8_t* stream = data + 1;
  const size_t length = size - 1;
  size_t at = 0;
  tl::StaticState::ResetAll();
  {
    tl::HeadlessRunner runner;
    tl::Engine& engine = runner.engine();
    engine.log().SetCapture(false);
    tl::RegisterGameScenes(engine.sceneManager(), tl::ContentSettings{true});
    tl::GameManager::SharedObject().isQuickMatch = true;
    tl::PlayerPosition::PlayerTurn = (how & 1) != 0;
    engine.sceneManager().LoadNow("MatchScene");
    tl::RandomToucher toucher(
        engine, [&] { return stream[at++ % length]; }, (how & 2) != 0);
    tl::MatchInvariants checker(engine);
    for (int frame = 0; frame < kFrames; ++frame) {
      toucher.BeforeFrame();
      runner.Step();
      checker.AfterFrame();
      if (!checker.ok()) {
        for (const std::string& fault : checker.faults()) std::fprintf(stderr, "match: %s\n", fault.c_str());
        std::abort();
      }
    }
  }
  tl::StaticState::ResetAll();
  return 0;
}
