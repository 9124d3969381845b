// The screen: element bookkeeping, layout, hit testing and pointer events.
#include "platform/screen.h"

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace tl {

bool ScreenElement::visible() const {
  return enabled;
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
  return pixelInset;
}
Rect ScreenText::screenRect() const {
  return {};
}

Screen::Screen(Engine& engine, int width, int height) : engine_(engine), width_(width), height_(height) {}
void Screen::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}
void Screen::SetTextMeasure(TextMeasure measure) {
  measure_ = std::move(measure);
}
Vector2 Screen::MeasureText(const std::string&, int) const {
  return {};
}
std::vector<ScreenElement*> Screen::DrawOrder() const {
  return elements_;
}
ScreenElement* Screen::HitTest(const Vector2&) const {
  return nullptr;
}
void Screen::DispatchPointerEvents() {
  (void)engine_;
}
void Screen::Register(ScreenElement& element) {
  elements_.push_back(&element);
}
void Screen::Unregister(ScreenElement& element) {
  std::erase(elements_, &element);
}
void Screen::Send(const Ref<ScreenElement>&, PointerCallback, int, const Vector2&) {}

}  // namespace tl
