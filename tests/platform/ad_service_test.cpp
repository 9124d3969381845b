// The house advertising service: banners follow the game's last show or hide, interstitials are
// counted and show until dismissed, and every call is logged in order, with or without visuals.
#include "platform/ad_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tl {
namespace {

struct BannerCase {
  void (AdService::*operation)();
  AdCall call;
  Banner banner;
  bool visibleAfter;
};

const std::vector<BannerCase> kBannerCases = {
    {&AdService::ShowSmallTopLeftBanner, AdCall::ShowSmallTopLeftBanner, Banner::SmallTopLeft, true},
    {&AdService::ShowSmallTopRightBanner, AdCall::ShowSmallTopRightBanner, Banner::SmallTopRight, true},
    {&AdService::ShowLargeBottomLeftBanner, AdCall::ShowLargeBottomLeftBanner, Banner::LargeBottomLeft, true},
    {&AdService::ShowLargeBottomRightBanner, AdCall::ShowLargeBottomRightBanner, Banner::LargeBottomRight,
     true},
    {&AdService::HideSmallTopLeftBanner, AdCall::HideSmallTopLeftBanner, Banner::SmallTopLeft, false},
    {&AdService::HideSmallTopRightBanner, AdCall::HideSmallTopRightBanner, Banner::SmallTopRight, false},
    {&AdService::HideLargeBottomLeftBanner, AdCall::HideLargeBottomLeftBanner, Banner::LargeBottomLeft,
     false},
    {&AdService::HideLargeBottomRightBanner, AdCall::HideLargeBottomRightBanner, Banner::LargeBottomRight,
     false},
    {&AdService::HideSmallBottomLeftBanner, AdCall::HideSmallBottomLeftBanner, Banner::SmallBottomLeft,
     false},
};

TEST(AdService, EachBannerFollowsTheGamesLastCallAndLeavesTheOthersAlone) {
  AdService ads;
  std::vector<AdCall> expected;
  for (const BannerCase& c : kBannerCases) {
    SCOPED_TRACE(AdCallName(c.call));
    // Every other banner keeps what it had before this call.
    std::vector<bool> before;
    for (int b = 0; b < kBannerCount; ++b) before.push_back(ads.IsVisible(static_cast<Banner>(b)));
    (ads.*c.operation)();
    expected.push_back(c.call);
    EXPECT_EQ(ads.IsVisible(c.banner), c.visibleAfter);
    for (int b = 0; b < kBannerCount; ++b)
      if (static_cast<Banner>(b) != c.banner) {
        EXPECT_EQ(ads.IsVisible(static_cast<Banner>(b)), before[b]);
      }
  }
  EXPECT_EQ(ads.calls(), expected) << ads.CallsText();
  EXPECT_EQ(ads.interstitialCount(), 0);
}

TEST(AdService, ShowingABannerTwiceAndHidingItOnceTakesItDown) {
  AdService ads;
  ads.ShowLargeBottomLeftBanner();
  ads.ShowLargeBottomLeftBanner();
  ads.HideLargeBottomLeftBanner();
  EXPECT_FALSE(ads.IsVisible(Banner::LargeBottomLeft));
  EXPECT_EQ(ads.calls().size(), 3u);
}

TEST(AdService, InterstitialShowsUntilTheUserDismissesItAndEveryRequestCounts) {
  AdService ads;
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.interstitialShowing());
  // A second one while the first shows is counted but there is still one to dismiss.
  ads.ShowInterstitial();
  EXPECT_EQ(ads.interstitialCount(), 2);
  ads.DismissInterstitial();
  EXPECT_FALSE(ads.interstitialShowing());
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.interstitialShowing());
  EXPECT_EQ(ads.interstitialCount(), 3);
  EXPECT_EQ(ads.CallsText(), "ShowInterstitial, ShowInterstitial, ShowInterstitial");
}

TEST(AdService, WithoutVisualsTheCallsAreRecordedButNothingIsDrawn) {
  AdService ads;
  ads.ShowSmallTopRightBanner();
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.IsDrawn(Banner::SmallTopRight));

  // Turning the visuals off takes the interstitial down; the banner is still wanted, just not drawn.
  ads.SetVisualsEnabled(false);
  EXPECT_FALSE(ads.interstitialShowing());
  EXPECT_TRUE(ads.IsVisible(Banner::SmallTopRight));
  EXPECT_FALSE(ads.IsDrawn(Banner::SmallTopRight));

  ads.ShowSmallTopLeftBanner();
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.IsVisible(Banner::SmallTopLeft));
  EXPECT_FALSE(ads.IsDrawn(Banner::SmallTopLeft));
  EXPECT_FALSE(ads.interstitialShowing());
  EXPECT_EQ(ads.interstitialCount(), 2);
  EXPECT_EQ(ads.CallsText(),
            "ShowSmallTopRightBanner, ShowInterstitial, ShowSmallTopLeftBanner, ShowInterstitial");

  ads.SetVisualsEnabled(true);
  EXPECT_TRUE(ads.IsDrawn(Banner::SmallTopLeft));
}

}  // namespace
}  // namespace tl
