// Touches, the back key and named keys as the game sees them in one frame. The shell, the virtual
// user and the tests inject raw events; BeginFrame (the input phase of the frame) turns what was
// injected since the last frame into this frame's touches and key states, which then hold all frame.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maths.h"

namespace tl {

class Time;

enum class TouchPhase {
  Began,       // the finger went down this frame
  Moved,       // it moved since the last frame
  Stationary,  // it is held and did not move
  Ended,       // it was lifted this frame; the touch is gone next frame
  Canceled,    // the system took it away (a call, the app losing focus); gone next frame
};

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};       // pixels from the bottom left
  Vector2 deltaPosition{0.0f};  // pixels moved since the last frame; zero when it began
  Vector2 startPosition{0.0f};  // where it began, pixels from the bottom left
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;  // 2 for the second of two quick taps at the same place, and so on
};

// The keys the game and the developer aids name. Escape is also the Android back key.
// clang-format off
enum class KeyCode {
  None,
  Escape, Return, Space, Backspace, Tab,
  LeftShift, RightShift, LeftControl, RightControl,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count,  // not a key: the number of key codes
};
// clang-format on

class Input {
 public:
  // Two taps count as a double tap when the second begins this soon after the first ended and
  // this close to it.
  static constexpr float kMultiTapSeconds = 0.3f;    // seconds of real time
  static constexpr float kMultiTapDistance = 40.0f;  // pixels

  // `time` gives the real time of each frame for tap counting; it must outlive the input.
  explicit Input(const Time& time);

  // ---- the frame's input (read by behaviours) ----

  // Touches of this frame in the order their fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th touch of this frame; i must be below touchCount().
  const Touch& GetTouch(int index) const;
  // The touch of that finger this frame, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  // Held this frame / went down this frame / came up this frame.
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  // By name: "escape", "back" (the same key), "space", "return", "a" .. "z", "0" .. "9", "up",
  // "left shift", "f1" ... (case does not matter). An unknown name reads as never pressed.
  bool GetKey(std::string_view name) const { return GetKey(KeyFromName(name)); }
  bool GetKeyDown(std::string_view name) const { return GetKeyDown(KeyFromName(name)); }
  bool GetKeyUp(std::string_view name) const { return GetKeyUp(KeyFromName(name)); }
  bool anyKeyDown() const;

  static KeyCode KeyFromName(std::string_view name);
  // The first name KeyFromName accepts for the key; "" for None.
  static std::string KeyName(KeyCode key);

  // ---- injection (shell, virtual user, tests) ----
  // Events queue up and become the input of the next BeginFrame, in the order they were injected.
  // A finger that goes down and up before one frame is seen as Began in that frame and Ended in the
  // next, so no tap is lost; several moves between frames merge into one Moved. Events that make no
  // sense (a move of a finger that is not down) are dropped.

  void InjectTouch(int fingerId, TouchPhase phase, const Vector2& position);
  void TouchDown(int fingerId, const Vector2& position) {
    InjectTouch(fingerId, TouchPhase::Began, position);
  }
  void TouchMove(int fingerId, const Vector2& position) {
    InjectTouch(fingerId, TouchPhase::Moved, position);
  }
  void TouchUp(int fingerId, const Vector2& position) { InjectTouch(fingerId, TouchPhase::Ended, position); }
  // Lifts the finger where it last was.
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Press and release: down in the next frame, up in the one after.
  void TapKey(KeyCode key);
  // Cancels every finger and releases every key (the window lost focus).
  void ReleaseAll();
  // Whether the finger is down once the queued events are applied (the injector's view).
  bool IsFingerDown(int fingerId) const;

  // Frame phase: drops last frame's ended touches and applies the queued events.
  void BeginFrame();

 private:
  struct Event {
    enum class Kind { Touch, KeyDown, KeyUp } kind = Kind::Touch;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
  };
  struct LastTap {
    Vector2 position{0.0f};
    float endedAt = -1.0f;  // real seconds; negative before the first tap
    int count = 0;
  };
  struct Finger {
    int fingerId = 0;
    bool down = false;
    Vector2 position{0.0f};
  };

  // Applies one touch event to this frame; false when it has to wait for the next frame.
  bool ApplyTouch(const Event& e, float now);
  // Applies one key event; false when it has to wait for the next frame.
  bool ApplyKey(const Event& e);
  Touch* FindMutable(int fingerId);

  static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

  const Time& time_;
  std::vector<Event> queue_;
  std::vector<Event> waiting_;       // scratch of BeginFrame: events that wait for the next frame
  std::vector<int> waitingFingers_;  // scratch of BeginFrame: fingers whose events wait
  std::vector<Touch> touches_;
  std::vector<Finger> injected_;  // fingers down as the injector sees them
  LastTap lastTap_;
  bool held_[kKeyCount] = {};
  bool down_[kKeyCount] = {};
  bool up_[kKeyCount] = {};
  bool injectedHeld_[kKeyCount] = {};
};

}  // namespace tl
