// The screen: element bookkeeping, layout in pixels, hit testing and the pointer events sent from
// the frame's touches to the behaviours of the elements' objects.
#include "platform/screen.h"

#include <algorithm>
#include <utility>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace tl {

// ---- elements ---------------------------------------------------------------------------------

bool ScreenElement::visible() const {
  return enabled && !destroyRequested() && gameObject().activeInHierarchy();
}

Vector3 ScreenElement::viewportPosition() const {
  return transform().position();
}

Rect ScreenElement::guiRect() const {
  return engine().screen().ScreenToGui(screenRect());
}

void ScreenElement::OnAttach() {
  engine().screen().Register(*this);
}

void ScreenElement::OnDetach() {
  engine().screen().Unregister(*this);
}

Rect ScreenImage::screenRect() const {
  const Vector3 at = viewportPosition();
  const Vector2 size = engine().screen().size();
  return pixelInset.Offset({at.x * size.x, at.y * size.y});
}

Rect ScreenText::screenRect() const {
  const Screen& screen = engine().screen();
  const Vector3 at = viewportPosition();
  const Vector2 point = Vector2(at.x, at.y) * screen.size() + pixelOffset;
  const Vector2 box = screen.MeasureText(text, effectiveFontSize());
  const int a = static_cast<int>(anchor);
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  const float left = point.x - box.x * 0.5f * static_cast<float>(column);
  const float bottom = point.y - box.y * (1.0f - 0.5f * static_cast<float>(row));
  return {left, bottom, box.x, box.y};
}

// ---- the screen -------------------------------------------------------------------------------

Screen::Screen(Engine& engine, int width, int height) : engine_(engine), width_(width), height_(height) {}

void Screen::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void Screen::SetTextMeasure(TextMeasure measure) {
  measure_ = std::move(measure);
}

Vector2 Screen::MeasureText(const std::string& text, int fontSize) const {
  if (measure_) return measure_(text, fontSize);
  // Headless: every character a fixed part of an em wide; UTF-8 continuation bytes do not count.
  int lines = 1, column = 0, widest = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++lines;
      column = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      widest = std::max(widest, ++column);
    }
  }
  const float em = static_cast<float>(fontSize);
  return {static_cast<float>(widest) * em * kApproximateAdvance,
          static_cast<float>(lines) * em * kApproximateLineHeight};
}

std::vector<ScreenElement*> Screen::DrawOrder() const {
  std::vector<ScreenElement*> order;
  order.reserve(elements_.size());
  for (ScreenElement* e : elements_)
    if (e->visible()) order.push_back(e);
  // elements_ is in creation order, so a stable sort leaves ties of depth back to front by age.
  std::stable_sort(order.begin(), order.end(),
                   [](const ScreenElement* a, const ScreenElement* b) { return a->depth() < b->depth(); });
  return order;
}

ScreenElement* Screen::HitTest(const Vector2& screenPoint) const {
  // Most elements wait hidden. Those that take touches are picked out again only when the version
  // moves (nothing starts taking touches without moving it); each is still asked on every hit.
  if (const uint64_t now = version(); touchableVersion_ != now) {
    touchableVersion_ = now;
    touchable_.clear();
    for (ScreenElement* e : elements_)
      if (e->hitTestable()) touchable_.push_back(e);
  }
  ScreenElement* top = nullptr;
  float topDepth = 0.0f;
  for (ScreenElement* e : touchable_) {
    if (!e->hitTestable() || !e->screenRect().Contains(screenPoint)) continue;
    const float d = e->depth();
    // Later elements win ties: they are drawn over the earlier ones.
    if (top == nullptr || d >= topDepth) {
      top = e;
      topDepth = d;
    }
  }
  return top;
}

uint64_t Screen::version() const {
  // Each part only grows, so the sum moves when any of them does. The scene's part covers objects
  // switched on or off and renamed, and everything it frees.
  return elementsChanged_ + ScreenFieldChanges::count() + engine_.scene().searchableVersion();
}

void Screen::Register(ScreenElement& element) {
  element.serial_ = nextSerial_++;
  elements_.push_back(&element);
  ++elementsChanged_;  // perhaps on an object already there, which the scene's version misses
}

void Screen::Unregister(ScreenElement& element) {
  std::erase(elements_, &element);
  // The scene's version moves too, but only once its round of freeing is over: a hit test made
  // from a callback in between must not walk a freed element.
  ++elementsChanged_;
}

void Screen::Send(const Ref<ScreenElement>& element, PointerCallback call, int fingerId,
                  const Vector2& position) {
  const std::shared_ptr<ScreenElement> target = element.lock();
  if (!target || target->destroyRequested()) return;
  const PointerEventData data{fingerId, position};
  // Taken first: a callback may add behaviours to the object. Each is checked just before its
  // call, since an earlier callback may have disabled it.
  for (Behaviour* b : target->gameObject().GetComponents<Behaviour>())
    if (b->started() && b->isActiveAndEnabled()) call(*b, data);
}

void Screen::DispatchPointerEvents() {
  const auto enter = [](Behaviour& b, const PointerEventData& d) { b.OnPointerEnter(d); };
  const auto exit = [](Behaviour& b, const PointerEventData& d) { b.OnPointerExit(d); };
  const auto down = [](Behaviour& b, const PointerEventData& d) { b.OnPointerDown(d); };
  const auto up = [](Behaviour& b, const PointerEventData& d) { b.OnPointerUp(d); };
  const auto upAsButton = [](Behaviour& b, const PointerEventData& d) { b.OnPointerUpAsButton(d); };

  // A copy: the callbacks may inject input, and the list must not change under the loop. It is
  // kept as a member so that a frame reuses its memory.
  touchesSeen_.assign(engine_.input().touches().begin(), engine_.input().touches().end());
  for (const Touch& touch : touchesSeen_) {
    const int id = touch.fingerId;
    const Ref<ScreenElement> under(HitTest(touch.position));
    switch (touch.phase) {
      case TouchPhase::Began: {
        FingerState& finger = fingers_[id];
        finger.pressed = under;
        finger.over = under;
        Send(under, enter, id, touch.position);
        Send(under, down, id, touch.position);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary: {
        // Stationary too: an element may have moved under a finger that did not.
        FingerState& finger = fingers_[id];
        if (finger.over == under) break;
        const Ref<ScreenElement> left = finger.over;
        finger.over = under;
        Send(left, exit, id, touch.position);
        Send(under, enter, id, touch.position);
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        const FingerState finger = fingers_[id];
        fingers_.erase(id);
        Send(finger.pressed, up, id, touch.position);
        if (touch.phase == TouchPhase::Ended && under && finger.pressed == under)
          Send(finger.pressed, upAsButton, id, touch.position);
        Send(finger.over, exit, id, touch.position);
        break;
      }
    }
  }
  // Fingers the input no longer lists (it was reset) hold nothing.
  std::erase_if(fingers_, [this](const auto& entry) {
    return std::none_of(touchesSeen_.begin(), touchesSeen_.end(),
                        [&entry](const Touch& t) { return t.fingerId == entry.first; });
  });
}

}  // namespace tl
