// The options screen as the main menu and the paused match show it: a shade over the screen, the
// panel with its title, a page of option rows (label, value between its arrows), the layout
// editor's row, and BACK and MORE (the next page) under them. Made closed; its behaviour's "Open"
// opens it, which the main menu's gear and the pause dialog's OPTIONS are bound to.
#pragma once

namespace tl {

class OptionsScreen;
class Scene;

// The panel, closed, drawn at `depth` (over every dialog of the scene under it).
OptionsScreen& AddOptionsScreen(Scene& scene, float depth);

}  // namespace tl
