// Team indices and names shared by the selection screens and the cup. There are 32 teams, 0 to
// 31, in every per-team list; four consecutive indices form a cup group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/texture.h"

namespace tl {

inline constexpr int32_t kTeamCount = 32;

// An index stepped one past either end comes back at the other: 32 and more give 0, below 0 gives 31.
int32_t WrapTeamIndex(int32_t index);
bool IsTeamIndex(int32_t index);

// The first three text units (16-bit, as phones count them) of `name`, in upper case: "Brazil"
// gives "BRA", "Côte d'Ivoire" "CÔT". A shorter name gives what it has.
std::string ShortTeamName(const std::string& name);

// Entry `index` of a per-team list, or none when the list is shorter (scene content missing).
TexturePtr TeamEntry(const std::vector<TexturePtr>& list, int32_t index);
std::string TeamEntry(const std::vector<std::string>& list, int32_t index);

}  // namespace tl
