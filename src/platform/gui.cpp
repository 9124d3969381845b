// Immediate-mode GUI: group and matrix state, the display list and buttons.
#include "platform/gui.h"

#include "platform/engine.h"

namespace tl {

Gui::Gui(Engine& engine) : engine_(engine) {}
void Gui::RotateAroundPivot(float, const Vector2&) {}
void Gui::ScaleAroundPivot(const Vector2&, const Vector2&) {}
void Gui::DrawTexture(const Rect&, const TexturePtr&) {}
void Gui::Label(const Rect&, const std::string&, const GuiStyle&) {}
void Gui::Box(const Rect&, const std::string&, const GuiStyle&) {}
void Gui::Box(const Rect&, const TexturePtr&) {}
bool Gui::Button(const Rect&, const GuiStyle&, const std::string&) {
  return false;
}
bool Gui::Button(const Rect&, const TexturePtr&) {
  return false;
}
bool Gui::Button(const Rect&, const std::string&) {
  return false;
}
void Gui::BeginGroup(const Rect&) {}
void Gui::EndGroup() {}
void Gui::BeginPass() {
  (void)engine_;
}
void Gui::BeginCall(const Behaviour& owner) {
  owner_ = &owner;
}
void Gui::EndCall() {
  owner_ = nullptr;
}
void Gui::EndPass() {}

}  // namespace tl
