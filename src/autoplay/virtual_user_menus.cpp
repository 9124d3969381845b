// The virtual user on the menus: it reads the screen's title and buttons and taps its way through
// the team choices, the modes and the cup's screens to the next match, then writes the cup's result.
#include <optional>
#include <string>
#include <string_view>

#include "autoplay/virtual_user.h"
#include "autoplay/virtual_user_tuning.h"

namespace tl {

using namespace autoplay;

// [SECTION] Menus

void VirtualUser::OnMenus() {
  if (framesOnScene_ < kSettleFrames) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  auto tap = [&](const std::string& label) {
    const std::optional<Vector2> at = MenuButton(label);
    if (!at) return false;
    Tap(*at);
    waitFrames_ = kFramesBetweenTaps;
    return true;
  };
  const std::string_view title = Title();

  // The final screen of a cup: its message is the cup's result.
  if (const std::string& message = TextOf("FinalMessage"); !message.empty() && mode_ == AutoplayMode::Cup) {
    if (pendingFullTime_) LogFullTime();
    const bool won = message.rfind("Congratulation", 0) == 0;
    cupResult_ = won ? "won" : "lost";
    Log(std::string("cup result: ") + (won ? "won the International Cup" : "out of the International Cup") +
        " after " + std::to_string(matchesPlayed_) + (matchesPlayed_ == 1 ? " match" : " matches") +
        " of this run");
    Log(Summary());
    finished_ = true;
    return;
  }
  if (pendingFullTime_) LogFullTime();

  if (title == "CHOOSE YOUR TEAM" || title == "CHOOSE YOUR OPPONENT") {
    const bool user = title == "CHOOSE YOUR TEAM";
    bool& chosen = user ? teamChosen_ : opponentChosen_;
    if (!chosen) {
      // A team of the seed's choosing: so many taps on the arrow.
      teamSteps_ = random_.Between(user ? 0 : 1, kMostArrowTaps);
      chosen = true;
    }
    if (teamSteps_ > 0) {
      if (tap(">")) --teamSteps_;
      return;
    }
    chosen = false;
    tap("NEXT");
    return;
  }
  if (MenuButton("QUICK MATCH")) {
    tap(mode_ == AutoplayMode::Quick ? "QUICK MATCH" : "INTERNATIONAL CUP");
    return;
  }
  if (MenuButton("KICK OFF")) {
    tap("KICK OFF");
    return;
  }
  if (MenuButton("PLAY")) {
    if (mode_ == AutoplayMode::Quick && matchesPlayed_ > 0) {
      // Back at the menu after the match: the run is over.
      Log(Summary());
      finished_ = true;
      return;
    }
    tap("PLAY");
    return;
  }
  if (MenuButton("NEXT")) tap("NEXT");  // the cup's groups and its bracket
}

}  // namespace tl
