// What the virtual user sees on the screen (the menu buttons under a finger, the GUI's buttons, the
// screen's title and texts) and the fingers it puts on the glass: taps, the stick, sprint.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "autoplay/virtual_user.h"
#include "autoplay/virtual_user_tuning.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/texture.h"
#include "platform/time.h"

namespace tl {

using namespace autoplay;

namespace {

constexpr std::string_view kStickTexture = "joystick stick";

constexpr std::string_view kButton = "button ";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A button's picture is named "button LABEL", and "button LABEL pressed" while a finger is on it.
bool ShowsButton(std::string_view name, std::string_view label) {
  constexpr std::string_view kPressed = " pressed";
  if (!StartsWith(name, kButton)) return false;
  name.remove_prefix(kButton.size());
  if (!StartsWith(name, label)) return false;
  name.remove_prefix(label.size());
  return name.empty() || name == kPressed;
}
bool ShowsButton(const TexturePtr& texture, std::string_view label) {
  return texture && ShowsButton(texture->name(), label);
}

}  // namespace

// [SECTION] What the screen shows

const VirtualUser::Sightings& VirtualUser::Look() const {
  // The screen's elements are many (texts, plates, flags, whole panels waiting hidden) and a frame
  // asks for several buttons and texts: they are sorted out only when the screen has changed.
  const Screen& screen = engine_.screen();
  const uint64_t version = screen.version();
  // An element destroyed on its own leaves the version as it is until it is freed at the end of
  // the frame, but it is out of sight at once.
  const auto destroyed = [](const Seen& seen) { return seen.element->destroyRequested(); };
  if (seen_.version == version &&
      !(engine_.scene().destroysPending() && std::any_of(seen_.all.begin(), seen_.all.end(), destroyed)))
    return seen_;
  seen_.version = version;
  seen_.all.clear();
  seen_.buttons.clear();
  seen_.stick = nullptr;
  for (const ScreenElement* element : screen.elements()) {
    if (!element->visible()) continue;
    Seen seen{element, nullptr, nullptr, element->gameObject().name(), {}, element->raycastTarget};
    // Both kinds are final: the exact type says which one it is.
    if (*element->exactType() == typeid(ScreenImage)) {
      seen.image = static_cast<const ScreenImage*>(element);
      if (seen.image->texture) seen.picture = seen.image->texture->name();
    } else if (*element->exactType() == typeid(ScreenText)) {
      seen.text = static_cast<const ScreenText*>(element);
    }
    seen_.all.push_back(seen);
  }
  for (const Seen& seen : seen_.all) {
    if (StartsWith(seen.picture, kButton)) seen_.buttons.push_back(&seen);
    if (StartsWith(seen.picture, kStickTexture)) seen_.stick = &seen;
  }
  return seen_;
}

std::optional<Vector2> VirtualUser::MenuButton(std::string_view label) const {
  const Screen& screen = engine_.screen();
  const ScreenImage* found = nullptr;
  Vector2 at(0.0f);
  for (const Seen* button : Look().buttons) {
    if (!button->touchable || !ShowsButton(button->picture, label)) continue;
    // Dialogs wait off the screen until they are wanted: only buttons on the screen count.
    const Vector2 centre = button->image->screenRect().center();
    if (centre.x >= 0.0f && centre.y >= 0.0f && centre.x < screen.size().x && centre.y < screen.size().y) {
      found = button->image;
      at = centre;
    }
  }
  if (found == nullptr) return std::nullopt;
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

std::string_view VirtualUser::Title() const {
  // The background drawn first: the lowest depth, the oldest among equals.
  constexpr std::string_view kBackground = "background ";
  const Seen* first = nullptr;
  float firstDepth = 0.0f;
  for (const Seen& seen : Look().all) {
    if (!StartsWith(seen.picture, kBackground)) continue;
    const float depth = seen.element->depth();
    if (first == nullptr || depth < firstDepth) {
      first = &seen;
      firstDepth = depth;
    }
  }
  return first != nullptr ? first->picture.substr(kBackground.size()) : std::string_view();
}

const std::string& VirtualUser::TextOf(std::string_view objectName) const {
  for (const Seen& seen : Look().all)
    if (seen.text != nullptr && seen.object == objectName) return seen.text->text;
  static const std::string kNone;
  return kNone;
}

std::string_view VirtualUser::TeamNameOf(std::string_view objectName, std::string_view prefix) const {
  for (const Seen& seen : Look().all)
    if (seen.object == objectName && StartsWith(seen.picture, prefix))
      return seen.picture.substr(prefix.size());
  return {};
}

// [SECTION] Fingers

void VirtualUser::Tap(const Vector2& at) {
  engine_.input().TouchDown(kTapFinger, at);
  tapUpPending_ = true;
  tapAt_ = at;
}

void VirtualUser::StickTowards(const Vector2& direction) {
  const Screen& screen = engine_.screen();
  const Seen* seen = Look().stick;
  if (seen == nullptr) return;
  const ScreenImage* stick = seen->image;
  const Rect shown = stick->screenRect();
  const Vector2 centre = shown.center();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.size().x || centre.y >= screen.size().y)
    return;  // put away while the game is paused or a half is over
  // The stick's rest is where it sits in its resting look; while dragged, and for a frame after the
  // finger lifts, it is elsewhere.
  if (seen->picture == kStickTexture && !stickDown_) {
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
