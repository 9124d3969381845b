#include "frontend/watch_goals_button.h"

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "presentation/audio_manager.h"
#include "presentation/goal_replay.h"

namespace tl {

namespace {
// Viewport fractions: far to the right of the screen, as the pause dialog waits.
constexpr Vector3 kAway{10.0f, 0.0f, 0.0f};
}  // namespace

void WatchGoalsButton::OnPointerUpAsButton(const PointerEventData&) {
  GoalReplay* replay = GoalReplay::InScene(scene());
  if (replay == nullptr || replay->showing()) return;
  AudioManager::PlayButtonClickSound();
  if (!replay->WatchHighlights()) return;
  if (Transform* dialog = transform().parent(); dialog != nullptr && !dialogAway_) {
    dialogAt_ = dialog->localPosition();
    dialog->SetLocalPosition(dialogAt_ + kAway);
    dialogAway_ = true;
  }
}

void WatchGoalsButton::Update() {
  // The game runs again only once the highlights are over.
  if (!dialogAway_) return;
  const GoalReplay* replay = GoalReplay::InScene(scene());
  if (replay != nullptr && replay->showing()) return;
  if (Transform* dialog = transform().parent()) dialog->SetLocalPosition(dialogAt_);
  dialogAway_ = false;
}

}  // namespace tl
