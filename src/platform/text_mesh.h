// A text standing in the scene. The renderer draws no text in 3D, so it is shown through the
// ScreenText on its own object, when there is one: every frame (LateUpdate) the screen text takes
// its words, colour, size and anchor, and it is shown only while the text mesh is enabled.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/screen.h"
#include "platform/texture.h"

namespace tl {

class TextMesh final : public Behaviour {
 public:
  std::string text;
  Color color = colors::white;
  int fontSize = 0;  // pixels; 0 keeps the screen text's default
  TextAnchor anchor = TextAnchor::UpperLeft;

  // The screen text it shows through, or nullptr.
  ScreenText* screenText() const;
  // Copies everything onto the screen text now instead of at the end of the frame.
  void Sync();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace tl
