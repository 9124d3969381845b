/*
 * Lets the player drag the touch controls to new places over a match that is built as usual and
 * then held still. Start freezes the match, reads the saved layout and swaps the real controls for
 * pictures of them. Update then turns touches into drags, at most one for each control, which
 * change the layout's places as fractions of the screen, and Show redraws the pictures from that
 * layout. A place reaches the store only when a finger that has moved its control lifts. Leaving
 * loads the scene remembered in returnScene.
 */
#include "content/layout_editor.h"

#include <algorithm>

#include "content/game_art.h"
#include "content/match_scene.h"
#include "content/screen_layout.h"
#include "frontend/pause_controller.h"
#include "frontend/scene_names.h"
#include "match/game_options.h"
#include "match/player_position.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace tl {

namespace {
constexpr float kPictureDepth = 40.0f;  // over the match and its HUD
constexpr float kButtonDepth = 42.0f;   // RESET and DONE over the pictures
constexpr Vector3 kResetAt{0.38f, 0.8f, kButtonDepth};
constexpr Vector3 kDoneAt{0.62f, 0.8f, kButtonDepth};
constexpr Vector3 kHintAt{0.5f, 0.66f, kButtonDepth};
constexpr float kButtonWidth = 300.0f, kButtonHeight = 90.0f;  // reference pixels

// Clears the remembered scene along with the other static state; Done takes an empty name to mean
// the main menu.
const StaticReset kReset([] { LayoutEditor::returnScene.clear(); });

size_t IndexOf(TouchControl control) {
  return static_cast<size_t>(control);
}

// Turns a rectangle measured from the top of the screen into one measured from the bottom: on a
// screen 720 high, y 600 with height 100 becomes y 20.
Rect GuiToTouch(const Rect& r, float screenHeight) {
  return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}
}  // namespace

std::string LayoutEditor::returnScene;

void OpenLayoutEditor(SceneManager& scenes) {
  // The name is taken before the load, while the scene to come back to is still the active one.
  LayoutEditor::returnScene = scenes.activeSceneName();
  scenes.LoadScene(kLayoutEditorScene);
}

// [SECTION] The scene

void BuildLayoutEditor(Scene& scene) {
  // The match as its scene is built, held still by the editor; its own controls give way to the
  // editor's pictures of them.
  BuildMatchScene(scene, MatchSceneSettings{});
  const GameArt& art = GameArt::Get();
  GameObject& editorObject = scene.CreateObject("LayoutEditor");
  LayoutEditor& editor = editorObject.AddComponent<LayoutEditor>();

  // Only the depth is set here; Show gives each picture its place and size. A greater depth lies
  // on top, so the ring is under the stick and the stick under the buttons, which is the order
  // ControlAt goes by.
  auto picture = [&](const std::string& name, const TexturePtr& texture, float depth) -> ScreenImage& {
    GameObject& object = scene.CreateObject(name, &editorObject.transform());
    object.transform().SetPosition(Vector3(0.0f, 0.0f, depth));
    ScreenImage& image = object.AddComponent<ScreenImage>();
    image.texture = texture;
    return image;
  };
  editor.ring = &picture("LayoutRing", art.joystick[1], kPictureDepth);
  editor.pictures[IndexOf(TouchControl::Stick)] =
      &picture("LayoutStick", art.joystick[0], kPictureDepth + 0.5f);
  editor.pictures[IndexOf(TouchControl::Sprint)] =
      &picture("LayoutSprint", art.sprint.normal, kPictureDepth + 1.0f);
  editor.pictures[IndexOf(TouchControl::Pass)] =
      &picture("LayoutPass", art.pass.normal, kPictureDepth + 1.0f);
  editor.pictures[IndexOf(TouchControl::Shoot)] =
      &picture("LayoutShoot", art.shoot.normal, kPictureDepth + 1.0f);

  const ButtonArt& reset = art.Button("RESET");
  const ButtonArt& done = art.Button("DONE");
  editor.resetButton = AddImage(scene, "LayoutReset", kResetAt, kButtonWidth, kButtonHeight, reset.normal)
                           .GetComponent<ScreenImage>();
  editor.doneButton = AddImage(scene, "LayoutDone", kDoneAt, kButtonWidth, kButtonHeight, done.normal)
                          .GetComponent<ScreenImage>();
  AddText(scene, "LayoutHint", kHintAt, "DRAG THE CONTROLS WHERE YOU WANT THEM", 40);
}

// [SECTION] The editor

void LayoutEditor::Start() {
  Freeze();
  // Every corner is the player's to put a control in: no banner covers one. (The match's pause
  // controller takes the small top ones down as it starts.)
  AdService& ads = engine().ads();
  ads.HideLargeBottomLeftBanner();
  ads.HideLargeBottomRightBanner();
  layout_ = TouchLayout::Read(GameOptions::current(), engine().store(), &log());
  // The stick's bottom is taken from the match's own controls, so that its picture rests where the
  // match puts it. Without them the value from Read stands.
  if (GameObject* stick = scene().Find(contract::names::kJoystick))
    if (const TouchControlsLayout* controls = stick->GetComponent<TouchControlsLayout>())
      layout_.stickBottom = controls->stickBottom;
  // The match's own stick and buttons give way to the pictures.
  for (const char* name : {contract::names::kJoystick, "Joystick Background", contract::names::kGameGui})
    if (GameObject* object = scene().Find(name)) object->SetActive(false);
  Show();
}

void LayoutEditor::Freeze() {
  // Nobody moves and nothing counts down: no kick-off, no clock, no pause dialog. (The players
  // read no buttons: the stick they steer by is put away below.)
  for (PlayerPosition* taker : scene().FindObjectsOfType<PlayerPosition>()) taker->SetEnabled(false);
  for (PauseController* pause : scene().FindObjectsOfType<PauseController>()) pause->SetEnabled(false);
  time().timeScale = 0.0f;
}

void LayoutEditor::OnDestroy() {
  // The time scale belongs to the engine and outlives this scene, so the next one would start
  // frozen if it stayed at zero.
  time().timeScale = 1.0f;
}

void LayoutEditor::Show() {
  const Vector2 screen = engine().screen().size();
  for (TouchControl control : kTouchControls) {
    ScreenImage* image = pictures[IndexOf(control)].get();
    if (image == nullptr) continue;
    // StickRect already measures from the bottom, as pixelInset does, while ControlRect measures
    // from the top and has to be flipped.
    image->pixelInset = control == TouchControl::Stick
                            ? layout_.StickRect(screen)
                            : GuiToTouch(layout_.ControlRect(control, screen), screen.y);
    image->color.a = colors::neutralImage.a * layout_.opacity;
  }
  const ScreenImage* stick = pictures[IndexOf(TouchControl::Stick)].get();
  if (ScreenImage* around = ring.get(); around != nullptr && stick != nullptr) {
    const Rect rest = stick->pixelInset;
    // The ring is twice the stick's size about the same centre: a stick at (100, 100), 80 square,
    // has its centre at (140, 140) and gets a ring at (60, 60), 160 square.
    around->pixelInset = Rect{rest.center().x - rest.width, rest.center().y - rest.height, 2.0f * rest.width,
                              2.0f * rest.height};
    around->color.a = colors::neutralImage.a * layout_.opacity;
  }
}

std::optional<TouchControl> LayoutEditor::ControlAt(const Vector2& point) const {
  // The buttons lie over the stick.
  for (TouchControl control :
       {TouchControl::Shoot, TouchControl::Pass, TouchControl::Sprint, TouchControl::Stick})
    if (const ScreenImage* image = pictures[IndexOf(control)].get();
        image != nullptr && image->screenRect().Contains(point))
      return control;
  return std::nullopt;
}

void LayoutEditor::Update() {
  const Input& input = engine().input();
  const Vector2 screen = engine().screen().size();
  for (const Touch& touch : input.touches()) {
    Drag* held = nullptr;
    TouchControl heldControl = TouchControl::Stick;
    for (TouchControl control : kTouchControls)
      if (drags_[IndexOf(control)].fingerId == touch.fingerId) {
        held = &drags_[IndexOf(control)];
        heldControl = control;
      }
    if (touch.phase == TouchPhase::Began) {
      // RESET and DONE are tried first, as they lie over the pictures; a finger that lands on one
      // never also takes hold of a control beneath it.
      for (const Ref<ScreenImage>& button : {resetButton, doneButton})
        if (button.get() != nullptr && button->screenRect().Contains(touch.position)) {
          buttonFinger_ = touch.fingerId;
          buttonUnderFinger_ = button;
        }
      if (buttonFinger_ == touch.fingerId) continue;
      const std::optional<TouchControl> control = ControlAt(touch.position);
      // A control that another finger holds stays with that finger, and the newcomer drags nothing
      // until it lifts and touches again.
      if (!control || drags_[IndexOf(*control)].fingerId >= 0) continue;
      Drag& drag = drags_[IndexOf(*control)];
      drag.fingerId = touch.fingerId;
      drag.moved = false;
      // The grip is the step from finger to centre, so that the control does not jump under the
      // finger. With the centre at (200, 150) and the finger at (210, 140) it is (-10, 10), and
      // moving the finger to (310, 240) puts the centre at (300, 250).
      drag.grip = layout_.Centre(*control, screen) * screen - touch.position;
      // This may be empty, for a control that has not been moved from its usual place; a cancelled
      // drag puts back just that.
      drag.before = layout_.placed[IndexOf(*control)];
      continue;
    }
    if (touch.fingerId == buttonFinger_ &&
        (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
      // A button acts when the finger that went down on it lifts over it.
      const ScreenImage* button = buttonUnderFinger_.get();
      const bool over = touch.phase == TouchPhase::Ended && button != nullptr &&
                        button->screenRect().Contains(touch.position);
      buttonFinger_ = -1;
      buttonUnderFinger_ = nullptr;
      if (over && button == resetButton.get()) Reset();
      if (over && button == doneButton.get()) {
        Done();
        // The scene is on its way out, so the remaining touches and the redraw are skipped.
        return;
      }
      continue;
    }
    if (held == nullptr) continue;
    if (touch.phase == TouchPhase::Canceled) {
      Drop(heldControl, false);
      continue;
    }
    if (touch.phase == TouchPhase::Moved) held->moved = true;
    // A tap that never moves lets go without Drop, so it neither changes the place nor stores one.
    if (!held->moved) {
      if (touch.phase == TouchPhase::Ended) held->fingerId = -1;
      continue;
    }
    // The control follows the finger, its centre kept on the screen.
    const Vector2 centre = glm::clamp(touch.position + held->grip, Vector2(0.0f), screen);
    // Places are kept as fractions so that they hold on other screen sizes: (960, 180) on a 1280
    // by 720 screen is (0.75, 0.25).
    layout_.placed[IndexOf(heldControl)] = centre / screen;
    // This comes after the place is updated, so the position at which the finger lifted is the one
    // stored.
    if (touch.phase == TouchPhase::Ended) Drop(heldControl, true);
  }
  if (input.GetKeyDown(KeyCode::Escape)) {
    Done();
    return;
  }
  Show();
}

void LayoutEditor::Drop(TouchControl control, bool keep) {
  Drag& drag = drags_[IndexOf(control)];
  drag.fingerId = -1;
  if (!keep) {
    layout_.placed[IndexOf(control)] = drag.before;
    return;
  }
  if (const std::optional<Vector2>& centre = layout_.placed[IndexOf(control)])
    TouchLayout::StorePlace(engine().store(), control, *centre);
}

void LayoutEditor::Reset() {
  TouchLayout::ForgetPlaces(engine().store());
  for (TouchControl control : kTouchControls) {
    layout_.placed[IndexOf(control)].reset();
    // Any finger still down loses its hold as well; otherwise its next move would place the
    // control again straight after the reset.
    drags_[IndexOf(control)].fingerId = -1;
  }
  Show();
}

void LayoutEditor::Done() {
  const std::string back = returnScene.empty() ? scenes::kMainMenu : returnScene;
  engine().sceneManager().LoadScene(back);
}

}  // namespace tl
