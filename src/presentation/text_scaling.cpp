/*
 * Starts from the unscaled fontSize on each step, so the scaling never compounds.
 */
#include "presentation/text_scaling.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void TextScaling::FixedUpdate() {
  // Multiplying comes first because whole-number division drops the remainder: 1080 / 800 alone
  // would be 1.
  if (ScreenText* text = gameObject().GetComponent<ScreenText>())
    text->fontSize = fontSize * engine().screen().height() / kReferenceHeight;
}

}  // namespace tl
