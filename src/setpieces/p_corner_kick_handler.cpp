#include "setpieces/p_corner_kick_handler.h"

#include "match/game_manager.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "userteam/player.h"

namespace tl {

void PCornerKickHandler::Start() {
  playerScript = gameObject().GetComponent<Player>();
}

void PCornerKickHandler::Update() {
  // Frozen at the end of a half: the corner neither goes on nor ends.
  if (Player::noControls) {
    if (Animation* clips = gameObject().GetComponent<Animation>();
        clips != nullptr && !clips->IsPlaying("reposo"))
      clips->Play("reposo");
    return;
  }
  const GameManager& match = GameManager::SharedObject();
  if (!match.OpponentGotCornerKick && !match.PlayerGotCornerKick) {
    SetEnabled(false);
    if (Player* normal = playerScript.get()) normal->SetEnabled(true);
  }
}

void PCornerKickHandler::OnGUI() {}

Routine PCornerKickHandler::PassTheBall() {
  co_return;
}

}  // namespace tl
