#include "setpieces/player_foul_handler.h"

#include "match/game_manager.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "userteam/player.h"

namespace tl {

void PlayerFoulHandler::Start() {
  playerScript = gameObject().GetComponent<Player>();
}

void PlayerFoulHandler::Update() {
  // Frozen at the end of a half: the throw-in neither goes on nor ends.
  if (Player::noControls) {
    if (Animation* clips = gameObject().GetComponent<Animation>();
        clips != nullptr && !clips->IsPlaying("reposo"))
      clips->Play("reposo");
    return;
  }
  const GameManager& match = GameManager::SharedObject();
  Player* normal = playerScript.get();
  if (!match.OpponentMadeFoul && !match.PlayerMadeFoul && (normal == nullptr || !normal->enabled())) {
    SetEnabled(false);
    if (normal != nullptr) normal->SetEnabled(true);
  }
}

void PlayerFoulHandler::OnGUI() {}

Routine PlayerFoulHandler::PassTheBall() {
  co_return;
}

}  // namespace tl
