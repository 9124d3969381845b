// Store trouble told where the player is: a panel with the store's notices in plain words (a save
// that failed, a damaged store put aside, a value dropped), wrapped to short lines. It watches the
// store every frame, so a save that fails during a match shows at once, and it stays until the
// player touches it. The panel is this object's image; the text is `label`'s. Callbacks: Start,
// Update, pointer release. No match fields.
#pragma once

#include <cstddef>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class GameObject;

class NoticeBox : public Behaviour {
 public:
  static constexpr size_t kLineLength = 52;  // characters a line
  static constexpr size_t kMaxLines = 3;     // lines of notices; older ones give way to newer
  static constexpr const char* kCloseHint = "(touch to close)";

  Ref<GameObject> label;

  void Start() override;
  void Update() override;
  void OnPointerUpAsButton(const PointerEventData&) override;

  bool shown() const { return !lines_.empty(); }
  // The text on the panel, "" while it is hidden.
  std::string text() const;

 private:
  void TakeNotices();
  void Show();

  std::string lines_;  // the wrapped notices, one a line
};

// `text` broken into lines of at most `length` characters at spaces (a longer word stands alone);
// its own line breaks are kept.
std::string WrapText(const std::string& text, size_t length);

}  // namespace tl
