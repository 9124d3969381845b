// What the built-in virtual user plays: one quick match, or a whole International Cup.
#pragma once

namespace tl {

enum class AutoplayMode { Quick, Cup };

}  // namespace tl
