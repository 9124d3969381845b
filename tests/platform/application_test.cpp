// The app: web pages open only for http and https addresses, as one argument to xdg-open and never
// through a shell; tests record the launch instead of opening a browser. Reachability is injectable.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace tl {
namespace {

struct ApplicationFixture : ::testing::Test {
  Log log;
  Application app{log};
  std::vector<std::vector<std::string>> launched;
  void SetUp() override {
    app.SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
};

TEST_F(ApplicationFixture, WebAddressesReachXdgOpenAsOneUntouchedArgument) {
  const std::vector<std::string> urls = {
      "https://play.google.com/store/apps/details?id=com.touchline",
      "http://example.com/privacy",
      "HTTPS://EXAMPLE.COM/APPS",
      // Shell syntax means nothing here: no shell ever sees the address.
      "https://example.com/?q=$(reboot)&x=`id`;echo|cat",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    launched.clear();
    EXPECT_TRUE(app.OpenURL(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  }
  EXPECT_EQ(app.openedUrls(), urls);
}

TEST_F(ApplicationFixture, AnythingButAWebAddressIsRefusedWithALogLine) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "ftp://example.com/file",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "--help",
      "http://",
      "https:///no-host",
      "https://example.com/a b",
      "https://example.com/\n--help",
      "example.com",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    log.Clear();
    EXPECT_FALSE(app.OpenURL(url));
    EXPECT_TRUE(log.Contains("OpenURL refused"));
  }
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(app.openedUrls().empty());
}

TEST(Application, WithoutALauncherAnAddressIsRecordedAndNothingIsStarted) {
  Log log;
  Application app(log);
  EXPECT_TRUE(app.OpenURL("https://example.com/apps"));
  EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.com/apps"});
  EXPECT_TRUE(log.Contains("not opened"));
}

TEST(Application, SystemLauncherStartsAProgramFromThePathAndReportsOneThatIsMissing) {
  const Application::Launcher launch = Application::SystemLauncher();
  EXPECT_TRUE(launch({"true", "https://example.com/"}));
  EXPECT_FALSE(launch({"touchline-no-such-program", "https://example.com/"}));
  EXPECT_FALSE(launch({}));
  // A second launch reaps the first child on its way.
  EXPECT_TRUE(launch({"true"}));
}

TEST(Application, ReachabilityComesFromTheProbe) {
  Log log;
  Application app(log);
  NetworkReachability reported = NetworkReachability::NotReachable;
  app.SetReachabilityProbe([&] { return reported; });
  EXPECT_FALSE(app.hasInternetReachability());
  for (NetworkReachability r :
       {NetworkReachability::ReachableViaCarrierData, NetworkReachability::ReachableViaLocalArea}) {
    reported = r;
    EXPECT_EQ(app.internetReachability(), r);
    EXPECT_TRUE(app.hasInternetReachability());
  }
}

}  // namespace
}  // namespace tl
