// The back key's quit dialog on the main menu and the bracket screen: shown or hidden in turn;
// the sound goes silent while it is up and returns on closing only if music is on.
#pragma once

#include "platform/object.h"

namespace tl {

class Engine;
class GameObject;

void ToggleQuitDialog(const Ref<GameObject>& dialog, Engine& engine);

}  // namespace tl
