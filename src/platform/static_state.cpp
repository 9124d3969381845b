#include "platform/static_state.h"

#include <vector>

namespace tl {

namespace {
// A function-local list so that registrations from other files' static initialisers find it built.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void StaticState::ResetAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace tl
