// The advertising service the game asks for banners and interstitials. The house service keeps which
// banners the game wants up, counts interstitials and records every call in order; the shell draws the
// house banners and the dismissable house interstitial. Nothing waits on it and no call blocks.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tl {

// The banner slots the game names. The small bottom-left banner is only ever hidden by the game.
enum class Banner { SmallTopLeft, SmallTopRight, SmallBottomLeft, LargeBottomLeft, LargeBottomRight };
inline constexpr int kBannerCount = 5;

// Every operation the game calls, as written to the call log.
enum class AdCall {
  ShowSmallTopLeftBanner,
  HideSmallTopLeftBanner,
  ShowSmallTopRightBanner,
  HideSmallTopRightBanner,
  ShowLargeBottomLeftBanner,
  HideLargeBottomLeftBanner,
  ShowLargeBottomRightBanner,
  HideLargeBottomRightBanner,
  HideSmallBottomLeftBanner,
  ShowInterstitial,
};

// The operation's name as the game calls it, for logs and test messages.
const char* AdCallName(AdCall call);

class AdService {
 public:
  // [SECTION] The game's operations. Each is recorded, even with the visuals off.
  void ShowSmallTopLeftBanner();
  void HideSmallTopLeftBanner();
  void ShowSmallTopRightBanner();
  void HideSmallTopRightBanner();
  void ShowLargeBottomLeftBanner();
  void HideLargeBottomLeftBanner();
  void ShowLargeBottomRightBanner();
  void HideLargeBottomRightBanner();
  void HideSmallBottomLeftBanner();
  // Counts the interstitial; with the visuals on it shows until DismissInterstitial. A second one while
  // one shows is counted but does not stack.
  void ShowInterstitial();

  // [SECTION] State the shell draws and tests read.
  // Whether the game last asked for this banner to be up (regardless of the visuals).
  bool IsVisible(Banner banner) const;
  // Whether the shell should draw it: visible and the visuals are on.
  bool IsDrawn(Banner banner) const { return visualsEnabled_ && IsVisible(banner); }
  bool interstitialShowing() const { return interstitialShowing_; }
  // The user closed the house interstitial (a tap in the shell).
  void DismissInterstitial() { interstitialShowing_ = false; }
  int interstitialCount() const { return interstitialCount_; }

  // `--no-ads` turns the visuals off; the calls are still recorded and banners still tracked.
  // Turning them off also takes down an interstitial that shows.
  void SetVisualsEnabled(bool enabled);
  bool visualsEnabled() const { return visualsEnabled_; }

  // Every call in the order the game made it.
  const std::vector<AdCall>& calls() const { return calls_; }
  // The call log as names joined by ", " (readable test failures).
  std::string CallsText() const;
  void ClearCalls() { calls_.clear(); }

 private:
  void SetBanner(AdCall call, Banner banner, bool visible);

  std::array<bool, kBannerCount> visible_{};  // indexed by Banner; all hidden at start
  bool visualsEnabled_ = true;
  bool interstitialShowing_ = false;
  int interstitialCount_ = 0;
  std::vector<AdCall> calls_;
};

}  // namespace tl
