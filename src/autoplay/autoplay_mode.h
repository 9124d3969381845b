// What the built-in virtual user plays: one quick match, or a whole International Cup.
#pragma once

namespace tl {

enum class AutoplayMode { Quick, Cup };

// How the virtual user plays a match: `Expert` reads the pitch every frame and places its shots;
// `Casual` plays as a person with a thumb does, a quarter of a second behind the play, with a stick
// that wanders, shooting from the box at the goal and passing whenever pressed.
enum class VirtualPlayer { Expert, Casual };

}  // namespace tl
