// Immediate-mode GUI: group and matrix state of the current OnGUI call, the display list of the
// pass and buttons read from the frame's touches.
//
// Geometry: a rectangle given by a behaviour is local to the innermost group; adding the group
// origins gives "unclipped" screen pixels, and the GUI matrix maps those to where it is drawn.
// Group clips stay in unclipped pixels, so a press can be tested exactly even under a rotation by
// taking the touch back through the inverse matrix.
#include "platform/gui.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"

namespace tl {

namespace {

GuiMatrix Translation(const Vector2& by) {
  GuiMatrix m(1.0f);
  m[2][0] = by.x;
  m[2][1] = by.y;
  return m;
}

Vector2 Apply(const GuiMatrix& m, const Vector2& p) {
  const glm::vec3 q = m * glm::vec3(p, 1.0f);
  return {q.x, q.y};
}

// The axis-aligned box around a rectangle mapped by the matrix.
Rect Bounds(const GuiMatrix& m, const Rect& r) {
  const Vector2 corners[4] = {Apply(m, {r.x, r.y}), Apply(m, {r.xMax(), r.y}), Apply(m, {r.x, r.yMax()}),
                              Apply(m, {r.xMax(), r.yMax()})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
         inner.yMax() <= outer.yMax();
}

}  // namespace

Gui::Gui(Engine& engine) : engine_(engine) {}

// ---- state --------------------------------------------------------------------------------------

void Gui::ResetCallState() {
  color = colors::white;
  depth = 0;
  matrix_ = GuiMatrix(1.0f);
  identity_ = true;
  groups_.clear();
}

void Gui::RotateAroundPivot(float degrees, const Vector2& pivot) {
  const Vector2 at = ToScreen(pivot);
  const float radians = degrees * kDegToRad;
  GuiMatrix turn(1.0f);
  // Columns of a turn in a y-down frame: a positive angle turns +x towards +y, clockwise on screen.
  turn[0][0] = std::cos(radians);
  turn[0][1] = std::sin(radians);
  turn[1][0] = -std::sin(radians);
  turn[1][1] = std::cos(radians);
  SetMatrix(Translation(at) * turn * Translation(-at) * matrix_);
}

void Gui::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
  const Vector2 at = ToScreen(pivot);
  GuiMatrix grow(1.0f);
  grow[0][0] = scale.x;
  grow[1][1] = scale.y;
  SetMatrix(Translation(at) * grow * Translation(-at) * matrix_);
}

Vector2 Gui::ToScreen(const Vector2& local) const {
  return groups_.empty() ? local : groups_.back().origin + local;
}

void Gui::AssertInPass() const {
  assert(inPass_ &&
         "GUI drawing outside the GUI pass: draw from OnGUI (a test brackets it with BeginPass/EndPass)");
}

// ---- groups -------------------------------------------------------------------------------------

void Gui::BeginGroup(const Rect& rect) {
  AssertInPass();
  const Rect unclipped = rect.Offset(ToScreen({0.0f, 0.0f}));
  const Rect outer = groups_.empty() ? Rect{0.0f, 0.0f, engine_.screen().size().x, engine_.screen().size().y}
                                     : groups_.back().clip;
  groups_.push_back({unclipped.position(), unclipped.Intersect(outer)});
}

void Gui::EndGroup() {
  assert(!groups_.empty() &&
         "EndGroup without a BeginGroup: every EndGroup closes one BeginGroup of the same OnGUI");
  if (!groups_.empty()) groups_.pop_back();
}

// ---- drawing ------------------------------------------------------------------------------------

bool Gui::Emit(const Rect& local, const Look& look) {
  AssertInPass();
  const Vector2 screen = engine_.screen().size();
  const Rect unclipped = local.Offset(ToScreen({0.0f, 0.0f}));
  Rect rect;
  Rect clip;
  float rotation = 0.0f;
  Rect drawn;
  if (identity_) {
    rect = unclipped;
    clip = groups_.empty() ? Rect{0.0f, 0.0f, screen.x, screen.y} : groups_.back().clip;
    drawn = rect;
  } else {
    // A rectangle under a turn, a move and a scale is still a rectangle: record its centre and size
    // and the angle of its top edge.
    const Vector2 centre = Apply(matrix_, unclipped.center());
    const glm::vec3 across = matrix_ * glm::vec3(unclipped.width, 0.0f, 0.0f);
    const glm::vec3 down = matrix_ * glm::vec3(0.0f, unclipped.height, 0.0f);
    const float width = glm::length(glm::vec2(across));
    const float height = glm::length(glm::vec2(down));
    rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    rotation = width > 0.0f ? std::atan2(across.y, across.x) * kRadToDeg : 0.0f;
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    clip = groups_.empty() ? whole : Bounds(matrix_, groups_.back().clip).Intersect(whole);
    drawn = Bounds(matrix_, unclipped);
  }
  if (clip.empty() || !drawn.Overlaps(clip)) {
    ++clippedBuilding_;
    return false;
  }
  if (buildCount_ == building_.size()) building_.emplace_back();
  GuiCommand& slot = building_[buildCount_++];
  slot.kind = look.kind;
  slot.rect = rect;
  slot.clip = clip;
  // Assigning a texture pointer, even the same one, would count its owners up and down.
  const Texture* texture = look.texture != nullptr ? look.texture->get() : nullptr;
  if (slot.texture.get() != texture) {
    if (texture != nullptr)
      slot.texture = *look.texture;
    else
      slot.texture.reset();
  }
  slot.color = color;
  if (look.text != nullptr)
    slot.text.assign(*look.text);
  else
    slot.text.clear();
  slot.fontSize = look.fontSize;
  slot.textColor = look.textColor;
  slot.alignment = look.alignment;
  slot.rotation = rotation;
  slot.matrix = matrix_;
  slot.depth = depth;
  slot.pressed = look.pressed;
  slot.partlyClipped = !Encloses(clip, drawn);
  if (owner_ != nullptr)
    slot.owner.assign(owner_->gameObject().name());
  else
    slot.owner.clear();
  return true;
}

Gui::Look Gui::LookOf(GuiCommandKind kind, const GuiStyle& style, const TexturePtr* texture,
                      const std::string* text) {
  Look look;
  look.kind = kind;
  look.texture = texture;
  look.text = text;
  look.fontSize = style.fontSize;
  look.textColor = style.textColor;
  look.alignment = style.alignment;
  return look;
}

void Gui::DrawTexture(const Rect& rect, const TexturePtr& texture) {
  if (!texture) return;
  Look look;
  look.texture = &texture;
  Emit(rect, look);
}

void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
  Emit(rect, LookOf(GuiCommandKind::Label, style, nullptr, &text));
}

void Gui::Box(const Rect& rect, const std::string& text, const GuiStyle& style) {
  Emit(rect, LookOf(GuiCommandKind::Box, style, &style.normal, &text));
}

void Gui::Box(const Rect& rect, const TexturePtr& texture) {
  GuiStyle style;
  style.normal = texture;
  Box(rect, {}, style);
}

bool Gui::Hits(const Rect& local, const Vector2& guiPoint) const {
  const Vector2 unclippedPoint = Apply(glm::inverse(matrix_), guiPoint);
  const Rect unclipped = local.Offset(ToScreen({0.0f, 0.0f}));
  return unclipped.Contains(unclippedPoint) &&
         (groups_.empty() || groups_.back().clip.Contains(unclippedPoint));
}

bool Gui::Button(const Rect& rect, const GuiStyle& style, const std::string& text) {
  AssertInPass();
  const Screen& screen = engine_.screen();
  bool held = false;
  bool clicked = false;
  for (const Touch& touch : engine_.input().touches()) {
    // A press belongs to the button the finger went down on; sliding onto a button presses nothing.
    if (!Hits(rect, screen.ScreenToGui(touch.startPosition))) continue;
    const bool over = Hits(rect, screen.ScreenToGui(touch.position));
    switch (touch.phase) {
      case TouchPhase::Began:
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        held = held || over;
        break;
      case TouchPhase::Ended:
        clicked = clicked || over;
        break;
      case TouchPhase::Canceled:
        break;
    }
  }
  Look look =
      LookOf(GuiCommandKind::Button, style, held && style.active ? &style.active : &style.normal, &text);
  look.pressed = held;
  Emit(rect, look);
  return clicked;
}

bool Gui::Button(const Rect& rect, const TexturePtr& texture) {
  GuiStyle style;
  style.normal = texture;
  return Button(rect, style);
}

bool Gui::Button(const Rect& rect, const std::string& text) {
  return Button(rect, GuiStyle{}, text);
}

// ---- the pass -----------------------------------------------------------------------------------

void Gui::BeginPass() {
  inPass_ = true;
  buildCount_ = 0;
  clippedBuilding_ = 0;
  owner_ = nullptr;
  ResetCallState();
}

void Gui::BeginCall(const Behaviour& owner) {
  owner_ = &owner;
  ResetCallState();
}

void Gui::EndCall() {
  if (!groups_.empty() && owner_ != nullptr) {
    // Said once per object: the same OnGUI runs every frame.
    const std::string& name = owner_->gameObject().name();
    if (warnedOpenGroups_.insert(name).second)
      engine_.log().Warning("GUI: the OnGUI of \"" + name + "\" left " + std::to_string(groups_.size()) +
                            " group(s) open; closed them");
  }
  owner_ = nullptr;
  ResetCallState();
}

void Gui::EndPass() {
  building_.resize(buildCount_);
  // Back to front: higher depth first; calls of one depth keep their order. Mostly the calls come
  // in order already; otherwise a stable insertion sort, which needs no buffer.
  const auto backToFront = [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; };
  if (!std::is_sorted(building_.begin(), building_.end(), backToFront))
    for (auto it = building_.begin() + 1; it != building_.end(); ++it)
      std::rotate(std::upper_bound(building_.begin(), it, *it, backToFront), it, it + 1);
  // The list drawn last pass becomes the one filled next pass, its slots reused.
  displayList_.swap(building_);
  clippedCount_ = clippedBuilding_;
  inPass_ = false;
  owner_ = nullptr;
  ResetCallState();
}

}  // namespace tl
