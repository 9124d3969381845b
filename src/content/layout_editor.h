// The layout editor: the match as it stands before the kick-off, held still, with the on-screen
// controls over it at the player's size, opacity and hand. A finger drags the stick or a button
// wherever it likes (several fingers several controls at once); where a control is dropped is kept
// in the store at once, as fractions of the screen, and the next match puts it there. RESET puts
// every control back in its usual place; DONE and the back key go back where the editor was
// opened from.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "userteam/touch_layout.h"

namespace tl {

class Scene;
class SceneManager;
class ScreenImage;

inline constexpr const char* kLayoutEditorScene = "LayoutEditor";

// Opens the editor over whatever is open now, which DONE goes back to: the one call the options
// screen makes for its EDIT LAYOUT.
void OpenLayoutEditor(SceneManager& scenes);

void BuildLayoutEditor(Scene& scene);

class LayoutEditor final : public Behaviour {
 public:
  // The scene DONE goes back to; the main menu when the editor was opened by name.
  static std::string returnScene;

  // The pictures of the controls (the stick's ring is drawn round the stick) and the two buttons.
  std::array<Ref<ScreenImage>, kTouchControls.size()> pictures;
  Ref<ScreenImage> ring;
  Ref<ScreenImage> resetButton;
  Ref<ScreenImage> doneButton;

  const TouchLayout& layout() const { return layout_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Drag {
    int fingerId = -1;              // -1: the control is not held
    bool moved = false;             // a finger that only tapped the control leaves it where it was
    Vector2 grip{0.0f};             // the control's centre less the finger, pixels
    std::optional<Vector2> before;  // its place before the drag, back again if the system takes the finger
  };
  void Freeze();
  void Show();
  void Reset();
  void Done();
  void Drop(TouchControl control, bool keep);
  // The control whose picture holds this point (touch pixels), the topmost first.
  std::optional<TouchControl> ControlAt(const Vector2& point) const;

  TouchLayout layout_;
  std::array<Drag, kTouchControls.size()> drags_;
  int buttonFinger_ = -1;  // the finger that went down on RESET or DONE
  Ref<ScreenImage> buttonUnderFinger_;
};

}  // namespace tl
