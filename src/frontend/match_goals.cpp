#include "frontend/match_goals.h"

#include <string>

#include "frontend/cup_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tl {

namespace {
// Goals below ten get a leading zero, so the two sides line up: 2 and 10 read "02 - 10".
std::string TwoDigits(int32_t goals) {
  return (goals < 10 ? "0" : "") + std::to_string(goals);
}
}  // namespace

void MatchGoals::Update() {
  const KeyValueStore& store = engine().store();
  const int32_t ours = store.GetInt(cupkeys::Score1Key(matchnumber));
  const int32_t theirs = store.GetInt(cupkeys::Score2Key(matchnumber));
  if (ours < 0) {
    // Not played yet: no label at all.
    scene().Destroy(gameObject());
    return;
  }
  if (ScreenText* label = gameObject().GetComponent<ScreenText>())
    label->text = TwoDigits(ours) + " - " + TwoDigits(theirs);
}

}  // namespace tl
