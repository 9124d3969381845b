#include "frontend/final_message_script.h"

#include <string>

#include "frontend/cup_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr const char* kLostPrefix = "Sorry";
// A green that reads on the dark plate behind the message, not the lime of full green.
constexpr Color kGreen{0.3f, 1.0f, 0.4f, 1.0f};
}  // namespace

bool IsCupLostMessage(const std::string& message) {
  return message.rfind(kLostPrefix, 0) == 0;
}

void FinalMessageScript::Start() {
  KeyValueStore& store = engine().store();
  store.SetInt(cupkeys::kHasPendingCup, 0);
  store.Save();

  ScreenText* label = gameObject().GetComponent<ScreenText>();
  if (label == nullptr) return;
  label->text = store.GetString(cupkeys::kMessage);
  label->color = IsCupLostMessage(label->text) ? colors::red : kGreen;
}

}  // namespace tl
