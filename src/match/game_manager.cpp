#include "match/game_manager.h"

#include "platform/static_state.h"

namespace tl {

std::shared_ptr<GameManager> GameManager::sharedObject;

// A fresh run of the app starts without a record; the next SharedObject() makes a new one.
struct GameManagerReset {
  static void Drop() { GameManager::sharedObject.reset(); }
};
static const StaticReset kReset([] { GameManagerReset::Drop(); });

GameManager& GameManager::SharedObject() {
  if (!sharedObject) sharedObject = std::make_shared<GameManager>();
  return *sharedObject;
}

}  // namespace tl
