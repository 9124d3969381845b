/*
 * Pushes the text mesh's fields onto the ScreenText of its own object, which is looked up again on
 * each call; without one, every method here does nothing.
 */
#include "platform/text_mesh.h"

#include "platform/game_object.h"

namespace tl {

ScreenText* TextMesh::screenText() const {
  return gameObject().GetComponent<ScreenText>();
}

void TextMesh::Sync() {
  ScreenText* shown = screenText();
  if (shown == nullptr) return;
  shown->text = text;
  shown->color = color;
  shown->fontSize = fontSize;
  shown->anchor = anchor;
}

void TextMesh::OnEnable() {
  // Copied before showing, so stale words never appear.
  Sync();
  if (ScreenText* shown = screenText()) shown->enabled = true;
}

void TextMesh::OnDisable() {
  if (ScreenText* shown = screenText()) shown->enabled = false;
}

void TextMesh::LateUpdate() {
  Sync();
}

}  // namespace tl
