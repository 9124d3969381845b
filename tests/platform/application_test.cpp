// The app: web pages open only for http and https addresses, as one argument to xdg-open and never
// through a shell; tests record the launch instead of opening a browser. Reachability is injectable.
#include "platform/application.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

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

TEST_F(ApplicationFixture, ARefusedAddressIsQuotedOnOneLogLine) {
  EXPECT_FALSE(app.OpenURL("https://example.com/\nerror: forged \"line\""));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "OpenURL refused \"https://example.com/\\nerror: forged \\\"line\\\"\": only http and https "
            "addresses are opened");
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

// The browser outlives the request that opened it: it must not keep the game's sockets and files.
TEST(Application, SystemLauncherPassesOnlyTheStandardStreams) {
  int ours[2];
  ASSERT_EQ(pipe(ours), 0);  // inheritable, like a socket curl opened without close-on-exec
  // The child is `cat` on a pipe of our own as its standard input, so it lives until we let it go.
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  const int savedInput = dup(0);
  dup2(input[0], 0);
  close(input[0]);
  const Application::Launcher launch = Application::SystemLauncher();
  const bool launched = launch({"cat"});
  dup2(savedInput, 0);
  close(savedInput);
  ASSERT_TRUE(launched);

  close(ours[1]);
  // Once ours is closed, the pipe hangs up at once unless the child holds a copy of the write end.
  pollfd p{ours[0], POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 1);
  EXPECT_TRUE(p.revents & POLLHUP);
  close(ours[0]);
  close(input[1]);  // cat reads the end of its input and exits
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
