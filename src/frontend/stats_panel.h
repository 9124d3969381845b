// The match's numbers on a panel: a row per statistic with the two sides' numbers either side of
// its title and, under them, a bar split in the two sides' colours by their shares of the pair.
// On the full-time dialog it shows the match just played (the record, as it stands every frame);
// on the cup's bracket screen the totals of the user's cup matches played so far, read from the
// store once every screen has started (the bracket may have just drawn a new cup), and it hides
// itself while there are none, or when the bracket tells of a damaged cup. Callback: Update.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/match_stats.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class GameObject;
class KeyValueStore;
class ScreenImage;
class ScreenText;

// The totals of the cup's matches played so far (a stored result), from their stored numbers.
struct CupTotals {
  StatsSheet sheet;
  int matches = 0;           // the played matches whose numbers were read
  std::vector<int> damaged;  // the played matches whose stored numbers could not be read
};
CupTotals ReadCupTotals(const KeyValueStore& store);

class StatsPanel : public Behaviour {
 public:
  enum class Source { Match, Cup };
  Source source = Source::Match;

  struct Row {
    Ref<ScreenText> user, computer;         // the numbers, left and right
    Ref<ScreenImage> userBar, computerBar;  // the two parts of the bar, left and right
  };
  std::array<Row, kStatRows> rows;
  Ref<ScreenText> caption;  // the cup's: how many matches the totals are of
  // The cup's panel stays hidden while this is shown (the bracket's notice of a damaged cup).
  Ref<GameObject> giveWayTo;
  // The whole bar's length and thickness in screen pixels, kept by the screen's layout.
  float barWidth = 0.0f, barHeight = 0.0f;

  // What the panel shows now.
  const StatsSheet& sheet() const { return sheet_; }
  static std::string CupCaption(int matches);

  void Update() override;

 private:
  void ReadCup();
  void Show();

  StatsSheet sheet_;
  bool cupRead_ = false;
};

}  // namespace tl
