/*
 * Swaps the view between the match camera and this object's own camera around one figure's
 * celebration. The static entry point forwards to the registered instance, which shows the figure,
 * starts its clips, switches cameras and schedules the return by name. The index kept in between
 * tells the return which figure to put away.
 */
#include "setpieces/goal_celeberation_manager.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/static_state.h"
#include "setpieces/c_player_script.h"

namespace tl {

namespace {
constexpr float kCelebrationSeconds = 2.5f;  // seconds the celebration camera shows the figure
constexpr const char* kReset = "Reset";

const StaticReset kStaticReset([] { GoalCeleberationManager::manager.reset(); });
}  // namespace

Ref<GoalCeleberationManager> GoalCeleberationManager::manager;

GoalCeleberationManager::GoalCeleberationManager() {
  RegisterInvocable(kReset, [this] { Reset(); });
}

Camera* GoalCeleberationManager::OwnCamera() const {
  return gameObject().GetComponent<Camera>();
}

void GoalCeleberationManager::Awake() {
  for (const Ref<GameObject>& figure : players)
    if (GameObject* f = figure.get()) f->SetActive(false);
  if (Camera* own = OwnCamera()) own->SetEnabled(false);
}

void GoalCeleberationManager::Start() {
  manager = this;
}

void GoalCeleberationManager::PlayCeleberation(int PlayerIndex) {
  if (GoalCeleberationManager* instance = manager.get()) instance->PlayCAnimations(PlayerIndex);
}

void GoalCeleberationManager::PlayCAnimations(int PlayerIndex) {
  // With two figures, -1 or 2 returns here before either camera is touched, so the match view
  // stays on.
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(players.size())) return;
  GameObject* figure = players[static_cast<size_t>(PlayerIndex)].get();
  if (figure == nullptr) return;
  figure->SetActive(true);
  if (CPlayerScript* script = figure->GetComponent<CPlayerScript>()) script->AnimatePlayer();
  if (Camera* match = mCamera.get()) match->SetEnabled(false);
  if (Camera* own = OwnCamera()) own->SetEnabled(true);
  // The delayed call carries no argument, so Reset reads the figure from this field.
  globlePlayerIndex = PlayerIndex;
  Invoke(kReset, kCelebrationSeconds);
}

void GoalCeleberationManager::Reset() {
  // Guards only the figure: with an index out of range the cameras below are still switched back.
  if (globlePlayerIndex >= 0 && globlePlayerIndex < static_cast<int>(players.size())) {
    if (GameObject* figure = players[static_cast<size_t>(globlePlayerIndex)].get()) {
      // Puts the figure back at its start position before hiding it; otherwise its next run would
      // begin where this one ended.
      if (CPlayerScript* script = figure->GetComponent<CPlayerScript>()) script->Reset();
      figure->SetActive(false);
    }
  }
  if (Camera* match = mCamera.get()) match->SetEnabled(true);
  if (Camera* own = OwnCamera()) own->SetEnabled(false);
}

}  // namespace tl
