#include "support/random_toucher.h"

#include <array>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

namespace {

// The keys the game reads, and a few it does not.
constexpr std::array<KeyCode, 14> kKeys = {
    KeyCode::K,          KeyCode::F,      KeyCode::A,       KeyCode::B,         KeyCode::C,
    KeyCode::Space,      KeyCode::Return, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
    KeyCode::RightArrow, KeyCode::W,      KeyCode::S,       KeyCode::Escape};

bool LeavesTheMatch(const std::string& texture) {
  return texture.rfind("button MAIN MENU", 0) == 0 || texture.rfind("button REPLAY", 0) == 0;
}

}  // namespace

RandomToucher::RandomToucher(Engine& engine, Bytes next, bool staysInMatch)
    : engine_(engine), next_(std::move(next)), staysInMatch_(staysInMatch) {}

Vector2 RandomToucher::AnyPoint() {
  const Vector2 size = engine_.screen().size();
  const float x = static_cast<float>((next_() << 8) | next_()) / 65535.0f;
  const float y = static_cast<float>((next_() << 8) | next_()) / 65535.0f;
  const Vector2 at{x * (size.x - 1.0f), y * (size.y - 1.0f)};
  // A finger that keeps to the match lands anywhere but on a button that leaves it: there it lands
  // in the screen's middle, on the pitch or on a dialog's first button.
  return OnALeavingButton(at) ? size * 0.5f : at;
}

bool RandomToucher::OnALeavingButton(const Vector2& at) const {
  if (!staysInMatch_) return false;
  auto* image = dynamic_cast<ScreenImage*>(engine_.screen().HitTest(at));
  return image != nullptr && image->texture && LeavesTheMatch(image->texture->name());
}

void RandomToucher::Down(int finger, const Vector2& at) {
  engine_.input().TouchDown(finger, at);
  down_[finger] = true;
  at_[finger] = at;
}

void RandomToucher::Lift(int finger) {
  // A dialog may have slid in under a finger held on the pitch: such a finger is taken away, not
  // lifted on its button.
  if (OnALeavingButton(at_[finger]))
    engine_.input().TouchCancel(finger);
  else
    engine_.input().TouchUp(finger);
  down_[finger] = false;
}

std::vector<Vector2> RandomToucher::Buttons() const {
  std::vector<Vector2> found;
  const Screen& screen = engine_.screen();
  const Vector2 size = screen.size();
  for (ScreenElement* element : screen.elements()) {
    if (!element->hitTestable()) continue;
    auto* image = dynamic_cast<ScreenImage*>(element);
    if (image == nullptr || !image->texture || image->texture->name().rfind("button ", 0) != 0) continue;
    if (staysInMatch_ && LeavesTheMatch(image->texture->name())) continue;
    const Vector2 at = image->screenRect().center();
    if (at.x < 0.0f || at.y < 0.0f || at.x >= size.x || at.y >= size.y || screen.HitTest(at) != image)
      continue;
    found.push_back(at);
  }
  for (const GuiCommand& command : engine_.gui().displayList())
    if (command.kind == GuiCommandKind::Button) found.push_back(screen.GuiToScreen(command.rect.center()));
  return found;
}

void RandomToucher::BeforeFrame() {
  Input& input = engine_.input();
  if (tapUp_ >= 0) {
    Lift(tapUp_);
    tapUp_ = -1;
  }
  const uint8_t what = next_();
  if (what < 96) return;  // most frames nothing new: play goes on under the fingers held
  const int finger = next_() % kFingers;
  switch (what % 8) {
    case 0:
      if (!down_[finger]) Down(finger, AnyPoint());
      break;
    case 1:
    case 2:
      if (down_[finger]) {
        at_[finger] = AnyPoint();
        input.TouchMove(finger, at_[finger]);
      }
      break;
    case 3:
      if (down_[finger]) Lift(finger);
      break;
    case 4: {
      const std::vector<Vector2> buttons = Buttons();
      if (buttons.empty() || down_[finger]) break;
      Down(finger, buttons[next_() % buttons.size()]);
      tapUp_ = finger;
      ++buttonsTapped_;
      break;
    }
    case 5: {
      const KeyCode key = kKeys[next_() % kKeys.size()];
      if (!(staysInMatch_ && key == KeyCode::Escape)) input.TapKey(key);
      break;
    }
    case 6: {
      const KeyCode key = kKeys[next_() % (kKeys.size() - 1)];
      if (next_() & 1)
        input.PressKey(key);
      else
        input.ReleaseKey(key);
      break;
    }
    default:
      if (down_[finger]) {
        input.TouchCancel(finger);
        down_[finger] = false;
      }
      break;
  }
}

}  // namespace tl
