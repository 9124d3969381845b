// Input: the queue of injected events and the frame's touches and keys built from it. Each frame
// applies the queue in order; an event that would hide an earlier one of the same finger or key
// in the same frame (an up right after a down) waits for the next frame, with everything of that
// finger or key queued after it, so that every phase is seen for at least one frame.
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <set>
#include <string>

#include "platform/time.h"

namespace tl {

namespace {

struct KeyNameEntry {
  KeyCode key;
  const char* name;
};

// Keys known by a word; letters, digits and F1 to F12 are named by themselves ("k", "7", "f3").
// The first name of a key is the one KeyName gives back.
constexpr KeyNameEntry kKeyNames[] = {
    {KeyCode::Escape, "escape"},
    {KeyCode::Escape, "back"},
    {KeyCode::Escape, "esc"},
    {KeyCode::Return, "return"},
    {KeyCode::Return, "enter"},
    {KeyCode::Space, "space"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
};
constexpr int kFunctionKeys = 12;

KeyCode Offset(KeyCode first, int by) {
  return static_cast<KeyCode>(static_cast<int>(first) + by);
}

bool IsKey(KeyCode key) {
  return key != KeyCode::None && key != KeyCode::Count;
}

bool HasEnded(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace

Input::Input(const Time& time) : time_(time) {}

// ---- reading ----------------------------------------------------------------------------------

const Touch& Input::GetTouch(int index) const {
  assert(index >= 0 && index < touchCount() && "GetTouch index out of range: test it against touchCount()");
  return touches_[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::FindMutable(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::GetKey(KeyCode key) const {
  return IsKey(key) && held_[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) const {
  return IsKey(key) && down_[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
  return IsKey(key) && up_[static_cast<int>(key)];
}

bool Input::anyKeyDown() const {
  return std::any_of(std::begin(down_), std::end(down_), [](bool d) { return d; });
}

KeyCode Input::KeyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return Offset(KeyCode::A, lower[0] - 'a');
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return Offset(KeyCode::Alpha0, lower[0] - '0');
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int number = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return KeyCode::None;
      number = number * 10 + (lower[i] - '0');
    }
    return number >= 1 && number <= kFunctionKeys ? Offset(KeyCode::F1, number - 1) : KeyCode::None;
  }
  for (const KeyNameEntry& entry : kKeyNames)
    if (lower == entry.name) return entry.key;
  return KeyCode::None;
}

std::string Input::KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z)
    return std::string(1, static_cast<char>('a' + (k - static_cast<int>(KeyCode::A))));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
  if (key >= KeyCode::F1 && key <= KeyCode::F12) {
    // Appended rather than "f" + to_string(...): g++ 12 at -O3 warns falsely about that concatenation.
    std::string name = "f";
    name += std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    return name;
  }
  for (const KeyNameEntry& entry : kKeyNames)
    if (entry.key == key) return entry.name;
  return "";
}

// ---- injection --------------------------------------------------------------------------------

void Input::InjectTouch(int fingerId, TouchPhase phase, const Vector2& position) {
  auto finger = std::find_if(injected_.begin(), injected_.end(),
                             [fingerId](const Finger& f) { return f.fingerId == fingerId; });
  switch (phase) {
    case TouchPhase::Began:
      if (finger == injected_.end())
        injected_.push_back({fingerId, true, position});
      else
        finger->position = position;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (finger != injected_.end()) finger->position = position;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (finger != injected_.end()) injected_.erase(finger);
      break;
  }
  Event e;
  e.kind = Event::Kind::Touch;
  e.fingerId = fingerId;
  e.phase = phase;
  e.position = position;
  queue_.push_back(e);
}

// The finger's last position is copied out before InjectTouch forgets the finger: a reference into
// the list of fingers would then read the next finger's place.
void Input::TouchUp(int fingerId) {
  for (const Finger& f : injected_)
    if (f.fingerId == fingerId) {
      const Vector2 at = f.position;
      return InjectTouch(fingerId, TouchPhase::Ended, at);
    }
}

void Input::TouchCancel(int fingerId) {
  for (const Finger& f : injected_)
    if (f.fingerId == fingerId) {
      const Vector2 at = f.position;
      return InjectTouch(fingerId, TouchPhase::Canceled, at);
    }
}

void Input::PressKey(KeyCode key) {
  if (!IsKey(key) || injectedHeld_[static_cast<int>(key)]) return;
  injectedHeld_[static_cast<int>(key)] = true;
  Event e;
  e.kind = Event::Kind::KeyDown;
  e.key = key;
  queue_.push_back(e);
}

void Input::ReleaseKey(KeyCode key) {
  if (!IsKey(key) || !injectedHeld_[static_cast<int>(key)]) return;
  injectedHeld_[static_cast<int>(key)] = false;
  Event e;
  e.kind = Event::Kind::KeyUp;
  e.key = key;
  queue_.push_back(e);
}

void Input::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}

void Input::ReleaseAll() {
  // Copied: cancelling erases from the list being walked.
  const std::vector<Finger> fingers = injected_;
  for (const Finger& f : fingers) InjectTouch(f.fingerId, TouchPhase::Canceled, f.position);
  for (int k = 0; k < kKeyCount; ++k) ReleaseKey(static_cast<KeyCode>(k));
}

bool Input::IsFingerDown(int fingerId) const {
  return std::any_of(injected_.begin(), injected_.end(),
                     [fingerId](const Finger& f) { return f.fingerId == fingerId; });
}

// ---- the frame --------------------------------------------------------------------------------

void Input::BeginFrame() {
  const float now = time_.unscaledTime;

  // Touches that ended last frame are gone; the others are stationary until an event says more.
  std::erase_if(touches_, HasEnded);
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.0f);
  }
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);

  // Apply the queue in order; what has to wait keeps its place for the next frame. The lists are
  // members so that a frame reuses their memory.
  waiting_.clear();
  waitingFingers_.clear();
  bool waitingKeys[kKeyCount] = {};
  for (const Event& e : queue_) {
    if (e.kind == Event::Kind::Touch) {
      const bool fingerWaits =
          std::find(waitingFingers_.begin(), waitingFingers_.end(), e.fingerId) != waitingFingers_.end();
      if (fingerWaits || !ApplyTouch(e, now)) {
        if (!fingerWaits) waitingFingers_.push_back(e.fingerId);
        waiting_.push_back(e);
      }
    } else if (waitingKeys[static_cast<int>(e.key)] || !ApplyKey(e)) {
      waitingKeys[static_cast<int>(e.key)] = true;
      waiting_.push_back(e);
    }
  }
  queue_.swap(waiting_);
}

bool Input::ApplyTouch(const Event& e, float now) {
  Touch* touch = FindMutable(e.fingerId);
  switch (e.phase) {
    case TouchPhase::Began: {
      if (touch != nullptr) {
        // Lifted this frame and down again: the new touch starts next frame.
        if (HasEnded(*touch)) return false;
        // Down twice without an up in between: the finger only moved.
        Event move = e;
        move.phase = TouchPhase::Moved;
        return ApplyTouch(move, now);
      }
      Touch t;
      t.fingerId = e.fingerId;
      t.position = e.position;
      t.startPosition = e.position;
      t.phase = TouchPhase::Began;
      const bool quickRepeat = lastTap_.endedAt >= 0.0f && now - lastTap_.endedAt <= kMultiTapSeconds &&
                               glm::distance(e.position, lastTap_.position) <= kMultiTapDistance;
      t.tapCount = quickRepeat ? lastTap_.count + 1 : 1;
      touches_.push_back(t);
      return true;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (touch == nullptr || HasEnded(*touch)) return true;  // nothing is down to move: dropped
      if (touch->phase != TouchPhase::Began && e.position != touch->position) {
        touch->phase = TouchPhase::Moved;
        touch->deltaPosition += e.position - touch->position;
      }
      touch->position = e.position;
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (touch == nullptr || HasEnded(*touch)) return true;
      if (touch->phase == TouchPhase::Began) return false;  // let the game see it down first
      touch->deltaPosition += e.position - touch->position;
      touch->position = e.position;
      touch->phase = e.phase;
      if (e.phase == TouchPhase::Ended) lastTap_ = {e.position, now, touch->tapCount};
      return true;
  }
  return true;
}

bool Input::ApplyKey(const Event& e) {
  const int k = static_cast<int>(e.key);
  if (e.kind == Event::Kind::KeyDown) {
    if (held_[k]) return true;
    if (up_[k]) return false;  // released this frame: the new press shows next frame
    held_[k] = true;
    down_[k] = true;
  } else {
    if (!held_[k]) return true;
    if (down_[k]) return false;  // pressed this frame: GetKeyDown and GetKeyUp never in one frame
    held_[k] = false;
    up_[k] = true;
  }
  return true;
}

}  // namespace tl
