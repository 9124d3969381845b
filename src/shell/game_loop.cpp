/*
 * Turns elapsed real time into whole fixed-length game frames and collects the virtual user's new
 * event lines for printing. In each frame the advert's clock comes first, then the virtual user's
 * turn if he has not finished, then the engine's step, so what he does precedes the frame it is
 * meant for.
 */
#include "shell/game_loop.h"

#include <string>

#include "autoplay/virtual_user.h"
#include "match/match_stats.h"
#include "platform/ad_service.h"
#include "platform/engine.h"

namespace tl {

int GameLoop::Step(double realSeconds) {
  const int frames = pacer_.Advance(realSeconds);
  for (int i = 0; i < frames; ++i) RunFrame();
  return frames;
}

void GameLoop::RunFrame() {
  constexpr float kFrame = static_cast<float>(FixedStep::kFrameSeconds);
  // The house advert is the game's own: it never holds a player for longer than a few seconds.
  if (engine_.ads().interstitialShowing()) {
    advertShown_ += kFrame;
    if (advertShown_ >= kInterstitialSeconds) engine_.ads().DismissInterstitial();
  } else {
    advertShown_ = 0.0f;
  }
  if (user_ != nullptr && !user_->finished()) user_->BeforeFrame();
  engine_.Frame(kFrame);
  ++framesRun_;
}

// `printed` is the caller's bookmark: kept between calls, it makes each event come out once.
// Searching backwards from position 0 can match only at the start of the line.
std::vector<std::string> TakeAutoplayLines(const VirtualUser& user, size_t& printed) {
  std::vector<std::string> lines;
  for (; printed < user.events().size(); ++printed) {
    const std::string& line = user.events()[printed];
    lines.push_back(line);
    if (line.rfind("full time:", 0) == 0)
      for (std::string& report : MatchStats::ReportLines()) lines.push_back(std::move(report));
  }
  return lines;
}

void PrintAutoplayLines(const VirtualUser& user, size_t& printed, std::FILE* out) {
  for (const std::string& line : TakeAutoplayLines(user, printed)) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace tl
