// What the virtual user sees on the screen (the menu buttons under a finger, the GUI's buttons, the
// screen's title and texts) and the fingers it puts on the glass: taps, the stick, sprint.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "autoplay/virtual_user.h"
#include "autoplay/virtual_user_tuning.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/texture.h"
#include "platform/time.h"

namespace tl {

using namespace autoplay;

namespace {

const char* const kStickTexture = "joystick stick";

// A button's picture is named "button LABEL", and "button LABEL pressed" while a finger is on it.
// Read without building a string: the user looks for buttons on every frame.
bool ShowsButton(const TexturePtr& texture, std::string_view label) {
  if (!texture) return false;
  constexpr std::string_view kButton = "button ", kPressed = " pressed";
  std::string_view name = texture->name();
  if (name.substr(0, kButton.size()) != kButton) return false;
  name.remove_prefix(kButton.size());
  if (name.substr(0, label.size()) != label) return false;
  name.remove_prefix(label.size());
  return name.empty() || name == kPressed;
}

}  // namespace

// [SECTION] What the screen shows

const std::vector<const ScreenImage*>& VirtualUser::ButtonsOnScreen() const {
  // The screen's elements are many (texts, plates, flags) and a frame asks for several buttons:
  // the buttons among them are picked out once a frame.
  const int64_t frame = engine_.time().frameCount;
  if (buttonsFrame_ == frame && buttonsLoad_ == lastLoad_) return buttons_;
  buttonsFrame_ = frame;
  buttonsLoad_ = lastLoad_;
  buttons_.clear();
  for (ScreenElement* element : engine_.screen().elements()) {
    if (!element->hitTestable()) continue;
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image != nullptr && image->texture && image->texture->name().rfind("button ", 0) == 0)
      buttons_.push_back(image);
  }
  return buttons_;
}

std::optional<Vector2> VirtualUser::MenuButton(std::string_view label) const {
  const Screen& screen = engine_.screen();
  const ScreenImage* found = nullptr;
  for (const ScreenImage* image : ButtonsOnScreen()) {
    if (!ShowsButton(image->texture, label)) continue;
    const Vector2 centre = image->screenRect().center();
    if (centre.x >= 0.0f && centre.y >= 0.0f && centre.x < screen.size().x && centre.y < screen.size().y)
      found = image;
  }
  if (found == nullptr) return std::nullopt;
  // Dialogs wait off the screen until they are wanted: only buttons on the screen count.
  const Vector2 at = found->screenRect().center();
  // A finger there must land on the button, not on something drawn over it.
  if (screen.HitTest(at) != found) return std::nullopt;
  return at;
}

std::optional<Rect> VirtualUser::GuiButton(std::string_view label) const {
  for (const GuiCommand& command : engine_.gui().displayList())
    if (ShowsButton(command.texture, label)) return command.rect;
  return std::nullopt;
}

bool VirtualUser::ReplayShowing() const {
  for (const GuiCommand& command : engine_.gui().displayList())
    if (command.kind == GuiCommandKind::Label && command.text == "REPLAY") return true;
  return false;
}

std::string VirtualUser::Title() const {
  for (ScreenElement* element : engine_.screen().DrawOrder()) {
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image == nullptr || !image->texture) continue;
    const std::string& name = image->texture->name();
    static const std::string kBackground = "background ";
    if (name.rfind(kBackground, 0) == 0) return name.substr(kBackground.size());
  }
  return "";
}

std::string VirtualUser::TextOf(std::string_view objectName) const {
  for (ScreenElement* element : engine_.screen().elements()) {
    if (!element->visible() || element->gameObject().name() != objectName) continue;
    if (auto* text = dynamic_cast<ScreenText*>(element)) return text->text;
  }
  return "";
}

std::string VirtualUser::TeamNameOf(std::string_view objectName, std::string_view prefix) const {
  for (ScreenElement* element : engine_.screen().elements()) {
    if (!element->visible() || element->gameObject().name() != objectName) continue;
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image == nullptr || !image->texture) continue;
    const std::string& name = image->texture->name();
    if (std::string_view(name).substr(0, prefix.size()) == prefix) return name.substr(prefix.size());
  }
  return "";
}

// [SECTION] Fingers

void VirtualUser::Tap(const Vector2& at) {
  engine_.input().TouchDown(kTapFinger, at);
  tapUpPending_ = true;
  tapAt_ = at;
}

void VirtualUser::StickTowards(const Vector2& direction) {
  const Screen& screen = engine_.screen();
  const ScreenImage* stick = nullptr;
  for (ScreenElement* element : screen.elements()) {
    if (!element->visible()) continue;  // most of the screen's elements wait hidden
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image != nullptr && image->texture && image->texture->name().rfind(kStickTexture, 0) == 0)
      stick = image;
  }
  if (stick == nullptr) return;
  const Rect shown = stick->screenRect();
  const Vector2 centre = shown.center();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.size().x || centre.y >= screen.size().y)
    return;  // put away while the game is paused or a half is over
  // The stick's rest is where it sits in its resting look; while dragged, and for a frame after the
  // finger lifts, it is elsewhere.
  if (stick->texture->name() == kStickTexture && !stickDown_) {
    stickRest_ = centre;
    stickRestKnown_ = true;
  }
  if (!stickRestKnown_) return;
  const float reach = shown.width * 0.5f * kStickReach;
  const float length = glm::length(direction);
  Vector2 unit = length > kShortLength ? direction / length : Vector2(0.0f);
  if (casual()) {
    // The thumb is a few degrees off the way it means.
    const float c = std::cos(wander_), s = std::sin(wander_);
    unit = Vector2(c * unit.x - s * unit.y, s * unit.x + c * unit.y);
  }
  Input& input = engine_.input();
  if (!stickDown_) {
    thumbLanded_ = stickRest_;
    if (floatingStick_) {
      // Up and in towards the middle of the screen, by most of the stick's width: still in its
      // third, clear of the buttons on the other side.
      const float inwards = stickRest_.x < screen.size().x * 0.5f ? 1.0f : -1.0f;
      thumbLanded_ += Vector2(inwards, 1.0f) * (shown.width * kFloatingLanding);
    }
    input.TouchDown(kStickFinger, thumbLanded_);
    stickDown_ = true;
  }
  input.TouchMove(kStickFinger, thumbLanded_ + unit * reach);
}

void VirtualUser::ReleaseStick() {
  if (!stickDown_) return;
  engine_.input().TouchUp(kStickFinger);
  stickDown_ = false;
}

void VirtualUser::SetSprint(bool held) {
  if (held == sprintDown_) return;
  Input& input = engine_.input();
  if (held) {
    const std::optional<Rect> button = GuiButton("SPRINT");
    if (!button) return;
    input.TouchDown(kSprintFinger, engine_.screen().GuiToScreen(button->center()));
  } else {
    input.TouchUp(kSprintFinger);
  }
  sprintDown_ = held;
}

void VirtualUser::LiftEverything() {
  ReleaseStick();
  SetSprint(false);
  if (buttonDown_) {
    engine_.input().TouchUp(kButtonFinger);
    buttonDown_ = false;
  }
  action_ = Action::None;
}

}  // namespace tl
