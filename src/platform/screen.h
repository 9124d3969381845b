// The screen: its size in pixels and the retained images and texts on it. An element sits at its
// object's world position read as viewport coordinates (x, y fractions from the bottom left, z the
// drawing order) plus a pixel inset, and takes pointer events from the frame's touches, which the
// screen sends to the enabled behaviours of the element's object (see DispatchPointerEvents).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/rect.h"
#include "platform/texture.h"

namespace tl {

class Behaviour;
class Engine;
struct PointerEventData;

// Where a text sits against its anchor point (the object's viewport position plus pixel offset).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class TextAlignment { Left, Center, Right };  // of the lines of a text among themselves

// The fields of a screen element that decide whether it shows, takes touches and what picture it
// shows. They read as the plain value; every change of one moves the screen's version.
class ScreenFieldChanges {
 public:
  static uint64_t count() { return count_; }

 private:
  friend class ScreenSwitch;
  friend class ScreenPicture;
  static inline uint64_t count_ = 0;  // only grows: a screen adds it into its version
};

class ScreenSwitch {
 public:
  ScreenSwitch(bool on) : on_(on) {}  // reads and writes as a bool
  ScreenSwitch(const ScreenSwitch&) = default;
  ScreenSwitch& operator=(const ScreenSwitch& other) { return *this = other.on_; }
  ScreenSwitch& operator=(bool on) {
    if (on != on_) ++ScreenFieldChanges::count_;
    on_ = on;
    return *this;
  }
  operator bool() const { return on_; }

 private:
  bool on_;
};

class ScreenPicture {
 public:
  ScreenPicture() = default;
  ScreenPicture(TexturePtr texture) : texture_(std::move(texture)) {}
  ScreenPicture(const ScreenPicture&) = default;
  ScreenPicture& operator=(const ScreenPicture& other) { return *this = other.texture_; }
  ScreenPicture& operator=(TexturePtr texture) {
    if (texture != texture_) ++ScreenFieldChanges::count_;
    texture_ = std::move(texture);
    return *this;
  }
  operator const TexturePtr&() const { return texture_; }
  Texture* get() const { return texture_.get(); }
  Texture* operator->() const { return texture_.get(); }
  Texture& operator*() const { return *texture_; }
  explicit operator bool() const { return texture_ != nullptr; }
  friend bool operator==(const ScreenPicture& a, const TexturePtr& b) { return a.texture_ == b; }
  friend bool operator==(const ScreenPicture& a, const ScreenPicture& b) { return a.texture_ == b.texture_; }
  friend bool operator==(const ScreenPicture& a, std::nullptr_t) { return a.texture_ == nullptr; }

 private:
  TexturePtr texture_;
};

// Common part of ScreenImage and ScreenText. Not a behaviour: it has no callbacks of its own.
class ScreenElement : public Component {
 public:
  ScreenSwitch enabled = true;
  // Only elements that take touches hide the ones below them; a decoration sets this false.
  ScreenSwitch raycastTarget = true;

  // Shown: enabled and on an active object.
  bool visible() const;
  // Takes touches: visible and a raycast target.
  bool hitTestable() const { return visible() && raycastTarget; }
  // The viewport position of the object: x, y as fractions of the screen, z the drawing order.
  Vector3 viewportPosition() const;
  float depth() const { return viewportPosition().z; }
  // Where it is on the screen, pixels from the bottom left.
  virtual Rect screenRect() const = 0;
  // The same rectangle in GUI pixels (from the top left), as the virtual user and the GUI see it.
  Rect guiRect() const;
  // Creation order among the screen's elements: breaks ties of depth (the later one is on top).
  uint64_t serial() const { return serial_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class Screen;
  uint64_t serial_ = 0;
};

// A textured rectangle. Drawn colour = texture × 2 × color (0.5 grey is neutral).
class ScreenImage final : public ScreenElement {
 public:
  ScreenPicture texture;
  Color color = colors::neutralImage;
  // Pixels from the anchor point: x, y of the bottom-left corner, and the size.
  Rect pixelInset;
  Rect screenRect() const override;
};

// A line or block of text in the default font of the renderer.
class ScreenText final : public ScreenElement {
 public:
  static constexpr int kDefaultFontSize = 16;  // pixels, used while fontSize is 0

  std::string text;
  int fontSize = 0;  // pixels; 0 uses kDefaultFontSize
  Color color = colors::white;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Vector2 pixelOffset{0.0f};  // pixels added to the anchor point

  int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  // The box the text fills, measured by the screen's text measure.
  Rect screenRect() const override;
};

class Screen {
 public:
  // Width of a character in ems when no real font measures text (headless).
  static constexpr float kApproximateAdvance = 0.55f;     // ems
  static constexpr float kApproximateLineHeight = 1.15f;  // ems
  // Size in pixels of `text` at `fontSize` pixels; the shell installs one that uses the real font.
  using TextMeasure = std::function<Vector2(const std::string& text, int fontSize)>;

  Screen(Engine& engine, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void SetSize(int width, int height);

  // Between the frames of touches (origin bottom left) and of the GUI (origin top left).
  Vector2 ScreenToGui(const Vector2& p) const { return {p.x, static_cast<float>(height_) - p.y}; }
  Vector2 GuiToScreen(const Vector2& p) const { return ScreenToGui(p); }
  Rect ScreenToGui(const Rect& r) const {
    return {r.x, static_cast<float>(height_) - r.yMax(), r.width, r.height};
  }
  Rect GuiToScreen(const Rect& r) const { return ScreenToGui(r); }

  void SetTextMeasure(TextMeasure measure);
  Vector2 MeasureText(const std::string& text, int fontSize) const;

  // Every live element, in creation order (visible or not).
  const std::vector<ScreenElement*>& elements() const { return elements_; }
  // Moves whenever an element could have come into sight or taken another look: an element added
  // or removed, switched on or off (itself or an object above it), made a raycast target or not,
  // given another picture, or its object renamed. Positions and the words of texts do not move it:
  // a reader keeps which elements it found while the version stands and reads those live.
  uint64_t version() const;
  // Visible elements back to front: by depth, ties in creation order. The renderer draws these.
  std::vector<ScreenElement*> DrawOrder() const;
  // The topmost element that takes touches at a point in pixels from the bottom left, or nullptr.
  ScreenElement* HitTest(const Vector2& screenPoint) const;

  // Frame phase, right after input. For each touch of the frame, in order:
  //   began      OnPointerEnter, then OnPointerDown, on the element under it;
  //   moved or stationary  OnPointerExit on the element it left, OnPointerEnter on the one it entered;
  //   ended      OnPointerUp on the element it went down on (wherever it ends), OnPointerUpAsButton
  //              too when it ends over that same element, then OnPointerExit on the one under it;
  //   cancelled  like ended, but never OnPointerUpAsButton.
  // Receivers are the started, enabled behaviours of the element's active object. The callbacks
  // may create, hide or destroy elements; later touches of the frame see the changes.
  void DispatchPointerEvents();

  // Element bookkeeping (ScreenElement::OnAttach / OnDetach).
  void Register(ScreenElement& element);
  void Unregister(ScreenElement& element);

 private:
  struct FingerState {
    Ref<ScreenElement> pressed;  // the element the finger went down on
    Ref<ScreenElement> over;     // the element it is over now
  };
  using PointerCallback = void (*)(Behaviour&, const PointerEventData&);
  void Send(const Ref<ScreenElement>& element, PointerCallback call, int fingerId, const Vector2& position);

  Engine& engine_;
  int width_;
  int height_;
  TextMeasure measure_;
  std::vector<ScreenElement*> elements_;
  uint64_t nextSerial_ = 1;
  uint64_t elementsChanged_ = 0;                   // elements added and removed
  mutable std::vector<ScreenElement*> touchable_;  // those that took touches at touchableVersion_
  mutable uint64_t touchableVersion_ = 0;
  std::map<int, FingerState> fingers_;
  std::vector<Touch> touchesSeen_;  // this frame's touches as the dispatch walks them
};

}  // namespace tl
