#include "frontend/pause_controller.h"

#include "frontend/options_screen.h"
#include "frontend/other_dialogues_active.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace tl {

namespace {
constexpr float kPausedTimeScale = 0.1f;  // play goes on at a tenth of its speed
constexpr float kPausedVolume = 0.0f;     // listener volume 0..1
constexpr float kPlayingVolume = 1.0f;
// Viewport places of the dialog: x, y fractions of the screen, z the drawing order.
const Vector3 kShownAt{0.5f, 0.48f, 30.0f};
const Vector3 kHiddenAt{3.0f, 3.0f, 5.0f};  // off the screen
constexpr const char* kMainCamera = contract::names::kMainCamera;
}  // namespace

bool PauseController::isPaused = false;

static const StaticReset kReset([] { PauseController::isPaused = false; });

PauseController::PauseController() {
  RegisterInvocable("pause", [this] { pause(); });
}

void PauseController::Start() {
  time().timeScale = 1.0f;
  engine().ads().HideSmallTopLeftBanner();
  engine().ads().HideSmallTopRightBanner();
  isPaused = false;
  if (GameObject* camera = scene().Find(kMainCamera)) oda = camera->GetComponent<OtherDialoguesActive>();
}

void PauseController::Update() {
  const OtherDialoguesActive* watcher = oda.get();
  const bool endOfHalf = watcher != nullptr && watcher->isOtherDialogueActive;
  // Over the options the back key closes them and the match stays paused.
  const bool optionsUp = OptionsScreen::HoldsTheBackKey(time().frameCount);
  if (!endOfHalf && !optionsUp && engine().input().GetKeyDown(KeyCode::Escape)) isPaused = !isPaused;

  // Set on every frame, so that while a match runs nothing earlier screens left holds.
  if (isPaused) {
    engine().audio().listenerVolume = kPausedVolume;
    time().timeScale = kPausedTimeScale;
    transform().SetPosition(kShownAt);
  } else {
    engine().audio().listenerVolume = kPlayingVolume;
    time().timeScale = 1.0f;
    transform().SetPosition(kHiddenAt);
  }
}

void PauseController::pause() {
  isPaused = !isPaused;
}

}  // namespace tl
