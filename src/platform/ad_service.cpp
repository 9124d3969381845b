// The house advertising service: banner state, interstitial count and the call log. Drawing is the
// shell's; this file only keeps what the game asked for.
#include "platform/ad_service.h"

namespace tl {

const char* AdCallName(AdCall call) {
  switch (call) {
    case AdCall::ShowSmallTopLeftBanner:
      return "ShowSmallTopLeftBanner";
    case AdCall::HideSmallTopLeftBanner:
      return "HideSmallTopLeftBanner";
    case AdCall::ShowSmallTopRightBanner:
      return "ShowSmallTopRightBanner";
    case AdCall::HideSmallTopRightBanner:
      return "HideSmallTopRightBanner";
    case AdCall::ShowLargeBottomLeftBanner:
      return "ShowLargeBottomLeftBanner";
    case AdCall::HideLargeBottomLeftBanner:
      return "HideLargeBottomLeftBanner";
    case AdCall::ShowLargeBottomRightBanner:
      return "ShowLargeBottomRightBanner";
    case AdCall::HideLargeBottomRightBanner:
      return "HideLargeBottomRightBanner";
    case AdCall::HideSmallBottomLeftBanner:
      return "HideSmallBottomLeftBanner";
    case AdCall::ShowInterstitial:
      return "ShowInterstitial";
  }
  // Every AdCall enumerator returns from the switch, so only a value outside the enumeration gets
  // here. A new operation needs its own case, or the call log shows it as "?".
  return "?";
}

// The banner operations all end here. The call is logged even when the slot already has that
// state, so two shows in a row give two log entries and one visible banner.
void AdService::SetBanner(AdCall call, Banner banner, bool visible) {
  calls_.push_back(call);
  // The enumerator is the index, SmallTopLeft 0 up to LargeBottomRight 4, with no range check:
  // kBannerCount must grow with Banner.
  visible_[static_cast<size_t>(banner)] = visible;
}

void AdService::ShowSmallTopLeftBanner() {
  SetBanner(AdCall::ShowSmallTopLeftBanner, Banner::SmallTopLeft, true);
}
void AdService::HideSmallTopLeftBanner() {
  SetBanner(AdCall::HideSmallTopLeftBanner, Banner::SmallTopLeft, false);
}
void AdService::ShowSmallTopRightBanner() {
  SetBanner(AdCall::ShowSmallTopRightBanner, Banner::SmallTopRight, true);
}
void AdService::HideSmallTopRightBanner() {
  SetBanner(AdCall::HideSmallTopRightBanner, Banner::SmallTopRight, false);
}
void AdService::ShowLargeBottomLeftBanner() {
  SetBanner(AdCall::ShowLargeBottomLeftBanner, Banner::LargeBottomLeft, true);
}
void AdService::HideLargeBottomLeftBanner() {
  SetBanner(AdCall::HideLargeBottomLeftBanner, Banner::LargeBottomLeft, false);
}
void AdService::ShowLargeBottomRightBanner() {
  SetBanner(AdCall::ShowLargeBottomRightBanner, Banner::LargeBottomRight, true);
}
void AdService::HideLargeBottomRightBanner() {
  SetBanner(AdCall::HideLargeBottomRightBanner, Banner::LargeBottomRight, false);
}
// No operation shows this slot, so its flag stays false and the call only adds to the log.
void AdService::HideSmallBottomLeftBanner() {
  SetBanner(AdCall::HideSmallBottomLeftBanner, Banner::SmallBottomLeft, false);
}

void AdService::ShowInterstitial() {
  calls_.push_back(AdCall::ShowInterstitial);
  // Counts requests, not showings; ClearCalls leaves it alone.
  ++interstitialCount_;
  // With the visuals off there is nothing on screen for the user to dismiss.
  if (visualsEnabled_) interstitialShowing_ = true;
}

bool AdService::IsVisible(Banner banner) const {
  return visible_[static_cast<size_t>(banner)];
}

void AdService::SetVisualsEnabled(bool enabled) {
  visualsEnabled_ = enabled;
  // The interstitial does not come back when the visuals do, whereas banner flags are kept and
  // draw again.
  if (!enabled) interstitialShowing_ = false;
}

std::string AdService::CallsText() const {
  std::string text;
  for (AdCall call : calls_) {
    // Text is empty only before the first name, so two calls give "A, B" and an empty log gives
    // "".
    if (!text.empty()) text += ", ";
    text += AdCallName(call);
  }
  return text;
}

}  // namespace tl
