#include "userteam/joy_stick_text_controler.h"

#include "frontend/pause_controller.h"
#include "match/init_game.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/joystick.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {

namespace {
// Viewport positions (x, y fractions of the screen, z drawing order). A y of 20 is far above the
// screen, so the stick and its drag area are out of reach there.
constexpr Vector3 kStickShown{0.0f, 0.0f, 3.0f};
constexpr Vector3 kStickHidden{0.0f, 20.0f, 3.0f};
constexpr Vector3 kBackgroundShown{0.05f, 0.06f, 2.870852f};
constexpr Vector3 kBackgroundHidden{0.05f, 20.0f, 2.870852f};
constexpr size_t kImageCount = 4;  // rest and dragged, stick and background
constexpr const char* kJoystickName = contract::names::kJoystick;

const StaticReset kReset([] { joyStickTextControler::joyStickPosition = 0.0f; });

void Show(GameObject* object, const TexturePtr& texture) {
  if (object == nullptr) return;
  if (ScreenImage* image = object->GetComponent<ScreenImage>()) image->texture = texture;
}
}  // namespace

float joyStickTextControler::joyStickPosition = 0.0f;

void joyStickTextControler::Update() {
  const Joystick* stick = gameObject().GetComponent<Joystick>();
  if (stick == nullptr)
    if (GameObject* named = scene().Find(kJoystickName)) stick = named->GetComponent<Joystick>();
  if (stick == nullptr) return;
  GameObject* background = backgroundTexture.get();

  // A stick away from its resting place is being dragged.
  joyStickPosition = stick->restingRect().x;
  if (joystickTexture.size() >= kImageCount) {
    const bool dragged = stick->stickRect().x != joyStickPosition;
    Show(&gameObject(), joystickTexture[dragged ? 2 : 0]);
    Show(background, joystickTexture[dragged ? 3 : 1]);
  }

  const bool stopped = PauseController::isPaused || InitGame::halfComplete || InitGame::matchcomplete;
  const float y = transform().position().y;
  if (stopped && y == kStickShown.y) {
    transform().SetPosition(kStickHidden);
    if (background != nullptr) background->transform().SetPosition(kBackgroundHidden);
  } else if (!stopped && y == kStickHidden.y) {
    transform().SetPosition(kStickShown);
    if (background != nullptr) background->transform().SetPosition(kBackgroundShown);
  }
}

}  // namespace tl
