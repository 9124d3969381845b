// What a phone does when a call comes in: a match in live play pauses as if the pause button were
// pressed when the window loses focus or is minimised. Menus, set pieces in preparation and the
// end-of-half dialogs are left as they are.
#pragma once

namespace tl {

class Engine;

// Pauses the match if one is in live play; true when it did.
bool PauseForFocusLoss(Engine& engine);

}  // namespace tl
