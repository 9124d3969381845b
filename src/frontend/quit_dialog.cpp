/*
 * Flips the dialog's active state and derives the listener volume from the new state; a missing
 * dialog leaves the sound untouched.
 */
#include "frontend/quit_dialog.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
constexpr float kSilent = 0.0f;      // listener volume 0..1
constexpr float kFullVolume = 1.0f;  // listener volume 0..1
}  // namespace

void ToggleQuitDialog(const Ref<GameObject>& dialog, Engine& engine) {
  GameObject* d = dialog.get();
  if (d == nullptr) return;
  d->SetActive(!d->activeSelf());
  // Tests the state after the flip. Closing with music off leaves the volume at zero.
  if (d->activeSelf())
    engine.audio().listenerVolume = kSilent;
  else if (AudioManager::isMusicOn)
    engine.audio().listenerVolume = kFullVolume;
}

}  // namespace tl
