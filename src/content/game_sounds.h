// The game's sounds: the kick, a button's click, the referee's three whistles, the crowd with its
// roar and its groan at a miss, and the menu music, as recipes for the engine's synthesiser.
#pragma once

#include <string>
#include <vector>

namespace tl {

// Adds the recipe of every sound of the game to the engine's synthesiser, for every engine of the
// process. RegisterGameScenes does this, since the scenes' sound object asks for them; doing it again
// changes nothing.
void RegisterGameSounds();
// "kick", "click", "whistle_short", "whistle_long", "whistle_final", "crowd" (loops), "goal_roar",
// "miss", "menu_music" (loops).
const std::vector<std::string>& GameSoundNames();

}  // namespace tl
