/*
 * Fills one sheet of numbers from either of two sources and draws it with the same code. For a
 * match the sheet is rebuilt from the live record on every Update; for the cup it is added up from
 * the store on the first Update and then kept. Show turns the sheet into texts and bar rectangles
 * each time, so a changed bar size takes effect on the next Update.
 */
#include "frontend/stats_panel.h"

#include "frontend/cup_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace tl {

CupTotals ReadCupTotals(const KeyValueStore& store) {
  CupTotals totals;
  // Matches are numbered from 1 in the keys. A missing score reads as -1 and is skipped, while a
  // score of 0 counts as played.
  for (int n = 1; n <= cupkeys::kMatches; ++n) {
    // Only a match with a result was played; the numbers of any other are not this cup's.
    if (store.GetInt(cupkeys::Score1Key(n), -1) < 0) continue;
    const std::string key = cupkeys::StatsKey(n);
    if (!store.HasKey(key)) continue;  // played before the numbers were kept
    // Numbers that fail to decode add nothing to the sheet or the count; only the match's number
    // is kept, for ReadCup to report.
    if (const std::optional<StatsSheet> sheet = StatsSheet::Decode(store.GetString(key))) {
      totals.sheet += *sheet;
      ++totals.matches;
    } else {
      totals.damaged.push_back(n);
    }
  }
  return totals;
}

std::string StatsPanel::CupCaption(int matches) {
  return "YOUR CUP: " + std::to_string(matches) + (matches == 1 ? " MATCH" : " MATCHES");
}

void StatsPanel::Update() {
  if (source == Source::Cup && !cupRead_) {
    ReadCup();
    // ReadCup may have hidden the panel, and then there is nothing to draw.
    if (!gameObject().activeSelf()) return;
  }
  if (source == Source::Match) sheet_ = StatsSheet::Of(MatchStats::record());
  Show();
}

void StatsPanel::ReadCup() {
  // Marks the read as done, so that the store is read and damaged matches are logged once per
  // panel.
  cupRead_ = true;
  const KeyValueStore& store = engine().store();
  const CupTotals totals = ReadCupTotals(store);
  for (int n : totals.damaged) {
    const std::string key = cupkeys::StatsKey(n);
    log().Warning("cup: the numbers of match " + std::to_string(n) + " are damaged (" + key + " is " +
                  Quoted(store.GetString(key)) + "); the cup's totals go on without them");
  }
  sheet_ = totals.sheet;
  if (ScreenText* text = caption.get()) text->text = CupCaption(totals.matches);
  const GameObject* notice = giveWayTo.get();
  // Zero also covers a cup whose played matches all have damaged or absent numbers.
  if (totals.matches == 0 || (notice != nullptr && notice->activeSelf())) gameObject().SetActive(false);
}

void StatsPanel::Show() {
  for (int i = 0; i < kStatRows; ++i) {
    const StatRow row = static_cast<StatRow>(i);
    const Row& shown = rows[static_cast<size_t>(i)];
    if (ScreenText* text = shown.user.get()) text->text = sheet_.Shown(row, Team::User);
    if (ScreenText* text = shown.computer.get()) text->text = sheet_.Shown(row, Team::Computer);
    // The user's part from the left end, the computer's from the right; a pair of noughts shows
    // only the bar's track.
    const float userLength = sheet_.Share(row, Team::User) * barWidth;
    const float computerLength = sheet_.Share(row, Team::Computer) * barWidth;
    // Positions are measured from the bar's centre. With a width of 200 and shares of 0.6 and 0.4,
    // the user's part runs from -100 to 20 and the computer's starts at -100 + 200 - 80 = 20, so
    // the two meet without overlapping.
    const float left = -barWidth / 2.0f, bottom = -barHeight / 2.0f;
    if (ScreenImage* bar = shown.userBar.get()) bar->pixelInset = Rect{left, bottom, userLength, barHeight};
    if (ScreenImage* bar = shown.computerBar.get())
      bar->pixelInset = Rect{left + barWidth - computerLength, bottom, computerLength, barHeight};
  }
}

}  // namespace tl
