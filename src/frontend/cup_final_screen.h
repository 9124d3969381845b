// The dress of the cup's final screen around its message: the trophy and the score line of the
// final for a cup won; for a cup lost a ball on the grass, the round it ended in with that match's
// score line, and a word of comfort. The message and its colour are FinalMessageScript's.
// Callback: Start. Reads the cup's keys in the store; writes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class GameObject;

class CupFinalScreen : public Behaviour {
 public:
  Ref<GameObject> trophy;              // shown for a cup won
  Ref<GameObject> consolation;         // shown for a cup lost
  Ref<GameObject> scoreLine;           // a screen text: the deciding match, "Brazil 2 - 1 Croatia"
  Ref<GameObject> comfort;             // a screen text shown under a cup lost
  std::vector<std::string> TeamNames;  // display name of each team, by team index

  static constexpr const char* kComfortText = "Well played. The cup comes round again.";

  void Start() override;

  // The line for the deciding match: its round, both teams and the score; "" when the store does
  // not hold that match whole (a damaged cup, or a screen reached without one).
  std::string ScoreLine(bool lost);
};

}  // namespace tl
