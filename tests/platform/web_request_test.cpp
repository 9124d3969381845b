// Web requests against a tiny HTTP server on 127.0.0.1 that the test starts itself: answers, error
// statuses, time-outs, oversized answers, refused connections and schemes, routines waiting on a
// request, and requests dropped or cut short by the engine shutting down.
#include "platform/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/log.h"

namespace tl {
namespace {

// Requests run against a loopback server whose path picks the kind of answer, first on a bare
// WebService and then inside a running engine. A worker does the transfer, but a request changes
// only when the main thread delivers answers, so the tests loop over DeliverAnswers or engine
// frames until a deadline. The server counts the connections it accepts, which lets a test wait
// until a transfer has really begun or prove that none was made. Short time-outs keep the silent
// path quick, and the cancel tests go back to the long default.
constexpr size_t kLimit = 1u << 20;    // bytes; the default answer size limit
constexpr float kShortTimeout = 0.5f;  // seconds; the tests' time-out
constexpr auto kAnswerDeadline = std::chrono::seconds(2);
constexpr int kSocketWaitMilliseconds = 1000;  // ms; the server never blocks longer on a read

// [SECTION] The test server: one thread, one connection at a time, closed after each answer.
class TestServer {
 public:
  // Port 0 lets the system pick a free port, and getsockname reads back which one it was for Url.
  // The socket already listens when the constructor returns, so a client may connect before the
  // thread first accepts. The thread starts last because Serve uses listenFd_.
  TestServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listenFd_, 8);
    socklen_t length = sizeof address;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends Serve, the join waits for it, and only then are the sockets
  // closed, since the server thread uses listenFd_ and held_ until it ends.
  ~TestServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listenFd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int connections() const { return connections_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listenFd_, POLLIN, 0};
      // The 20 ms limit brings the loop back to stop_ when no client comes; a blocking accept
      // would hang the destructor's join.
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      // Counted before the request is read, so a test that sees the count rise knows the client is
      // connected, not that it has been answered.
      ++connections_;
      Answer(fd);
    }
  }

  // Reads until the blank line that ends the headers, then takes what lies between the first two
  // spaces: "GET /hello HTTP/1.1" gives "/hello". A client that stalls, hangs up or sends 8192
  // bytes without a blank line ends the loop early. With fewer than two spaces the path is empty,
  // which Answer turns into a 404.
  static std::string ReadPath(int fd) {
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, kSocketWaitMilliseconds) <= 0) break;
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
    const size_t start = head.find(' ');
    const size_t end = head.find(' ', start + 1);
    return start == std::string::npos || end == std::string::npos ? ""
                                                                  : head.substr(start + 1, end - start - 1);
  }

  static void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // One send may take only part of a large body, hence the loop. MSG_NOSIGNAL makes a closed
      // connection an error return; otherwise SIGPIPE would end the whole test process.
      const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client hung up (it refused an oversized answer)
      sent += static_cast<size_t>(n);
    }
  }

  // Without announceLength the client learns the body's size only by receiving it until the
  // connection closes, so the size limit has to act during the transfer. Each string in extra must
  // end with its own line break.
  static std::string Response(const std::string& status, const std::string& body, bool announceLength = true,
                              const std::string& extra = "") {
    std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + extra;
    if (announceLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
  }

  void Answer(int fd) {
    const std::string path = ReadPath(fd);
    if (path == "/silent") {
      // Closing the socket here would give the client a failed connection at once instead of a
      // time-out.
      held_.push_back(fd);  // accepted, never answered, closed when the server stops
      return;
    }
    std::string response;
    if (path == "/hello")
      response = Response("200 OK", "Hello, Touchline");
    else if (path == "/exactly-the-limit")
      response = Response("200 OK", std::string(kLimit, 'x'));
    else if (path == "/huge-announced")
      response = Response("200 OK", std::string(kLimit + kLimit / 2, 'x'));
    else if (path == "/huge-streamed")
      response = Response("200 OK", std::string(kLimit + kLimit / 2, 'x'), false);
    else if (path == "/redirect-to-hello")
      response = Response("302 Found", "", true, "Location: /hello\r\n");
    else if (path == "/redirect-to-file")
      response = Response("302 Found", "", true, "Location: file:///etc/passwd\r\n");
    else
      response = Response("404 Not Found", "not here");
    SendAll(fd, response);
    // For an answer without Content-Length this close is what marks the end of the body.
    close(fd);
  }

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the server thread counts while the test thread reads.
  std::atomic<int> connections_{0};
  std::vector<int> held_;  // only the server thread touches it until the join
  std::thread thread_;
};

// A port nothing listens on: bound to find a free one, then closed.
int ClosedPort() {
  // The socket is bound but never listens, so connecting to its port is refused.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// The log is declared before the service built on it, so it is destroyed after it.
struct WebFixture : ::testing::Test {
  Log log;
  WebService web{log};
  TestServer server;
  // 0.5 s is well below the 2 s Await allows, so a request that times out still finishes as done
  // and its error can be checked.
  void SetUp() override { web.SetDefaultOptions({kShortTimeout}); }

  // Delivers answers as the frame's last block would, until the request is done or the deadline passes.
  bool Await(const std::shared_ptr<WebRequest>& request) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
      web.DeliverAnswers();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request->done();
  }
};

// The accepted cases include an upper-case scheme. The refused ones cover other schemes, a missing
// slash, an empty host, and a space or tab within the address.
TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreFetched) {
  for (const char* url : {"http://127.0.0.1:8080/settings.txt", "https://example.com", "HTTP://EXAMPLE.COM/"})
    EXPECT_TRUE(IsWebAddress(url)) << url;
  for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1", "http:/x",
                          "http://", "https:///etc/passwd", "http://a b", "http://a\tb", "httpx://a"})
    EXPECT_FALSE(IsWebAddress(url)) << url;
}

// ok and status are separate because they can disagree: an answer over the size limit keeps status
// 200 but is not ok and has no text.
struct AnswerCase {
  const char* path;
  bool ok;
  long status;
  std::string text;
  const char* errorFragment;  // "" when ok
};

// The limit is inclusive: 1048576 bytes pass, while 1572864 are refused whether the length is
// announced or found out while streaming. A 404 keeps its body, and a time-out has status 0
// because no status line came.
TEST_F(WebFixture, EachKindOfAnswerGivesItsStatusBodyAndError) {
  const std::vector<AnswerCase> cases = {
      {"/hello", true, 200, "Hello, Touchline", ""},
      {"/missing", false, 404, "not here", "HTTP status 404"},
      {"/exactly-the-limit", true, 200, std::string(kLimit, 'x'), ""},
      {"/huge-announced", false, 200, "", "larger than the limit of 1048576 bytes"},
      {"/huge-streamed", false, 200, "", "larger than the limit of 1048576 bytes"},
      {"/redirect-to-hello", true, 200, "Hello, Touchline", ""},
      {"/silent", false, 0, "", "timed out"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.path);
    const auto request = web.Get(server.Url(c.path));
    ASSERT_TRUE(Await(request));
    EXPECT_EQ(request->ok(), c.ok);
    EXPECT_EQ(request->status(), c.status);
    // Compared inside EXPECT_TRUE so that a failure prints the size, not a megabyte of text.
    EXPECT_TRUE(request->text() == c.text) << request->text().size() << " bytes";
    // An empty fragment is found in any string, so this proves nothing for the ok cases; the check
    // below covers them.
    EXPECT_NE(request->error().find(c.errorFragment), std::string::npos) << request->error();
    if (c.ok) {
      EXPECT_TRUE(request->error().empty()) << request->error();
    }
  }
  EXPECT_EQ(web.pendingCount(), 0u);
}

TEST_F(WebFixture, ARedirectToAFileIsNotFollowed) {
  const auto request = web.Get(server.Url("/redirect-to-file"));
  ASSERT_TRUE(Await(request));
  EXPECT_FALSE(request->ok());
  EXPECT_FALSE(request->error().empty());
  // "root:" is how a passwd file usually begins, so finding it would mean the local file had been
  // read.
  EXPECT_EQ(request->text().find("root:"), std::string::npos);
}

TEST_F(WebFixture, TheAnswerReachesTheRequestOnlyWhenAnswersAreDelivered) {
  const auto request = web.Get(server.Url("/hello"));
  EXPECT_FALSE(request->done());
  // The worker is done long before this, but the request changes only on the main thread.
  const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
  // The loop waits for the connection and the sleep gives the worker time to finish.
  // DeliverAnswers is not called in either, so a request that is done here was changed from
  // outside the main thread.
  while (server.connections() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(request->done());
  EXPECT_TRUE(request->text().empty());
  ASSERT_TRUE(Await(request));
  EXPECT_EQ(request->text(), "Hello, Touchline");
}

TEST_F(WebFixture, AClosedPortFailsWithoutAStatus) {
  const auto request = web.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/settings.txt");
  ASSERT_TRUE(Await(request));
  EXPECT_FALSE(request->ok());
  // Status 0 means that no HTTP answer arrived, unlike a 404, which the server did send.
  EXPECT_EQ(request->status(), 0);
  EXPECT_FALSE(request->error().empty());
}

TEST_F(WebFixture, OtherSchemesAreRefusedAtOnceWithoutTouchingTheNetwork) {
  const std::vector<std::string> urls = {"file:///etc/passwd", "ftp://127.0.0.1/settings.txt",
                                         "gopher://" + server.Url("/hello").substr(7), ""};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const auto request = web.Get(url);
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_TRUE(request->text().empty());
    EXPECT_NE(request->error().find("only http and https"), std::string::npos);
    EXPECT_EQ(web.pendingCount(), 0u);
  }
  EXPECT_TRUE(log.Contains("Web request refused"));
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(WebFixture, OptionsThatMakeNoSenseFallBackToTheDefaultsWithALogLine) {
  // The values are time-out, size limit and redirects. The first two return to their defaults, but
  // a negative redirect count becomes 0, meaning none are followed.
  web.SetDefaultOptions({0.0f, 0, -2});
  EXPECT_EQ(web.defaultOptions().timeoutSeconds, WebRequestOptions{}.timeoutSeconds);
  EXPECT_EQ(web.defaultOptions().maxAnswerBytes, WebRequestOptions{}.maxAnswerBytes);
  EXPECT_EQ(web.defaultOptions().maxRedirects, 0);
  EXPECT_TRUE(log.Contains("time-out"));
  EXPECT_TRUE(log.Contains("size limit"));
}

// A time-out curl would read as 0 ms turns its limit off, and one past what a long holds is an
// undefined cast: both are refused, as is anything that is not a number.
TEST_F(WebFixture, TimeOutsFromOneMillisecondToADayAreKeptAndOthersRefused) {
  // The edges are 0.001 s, which is 1 ms, and 86400 s, which is one day. 0.0009 s is refused
  // because it would be cut to 0 whole milliseconds.
  struct Case {
    float seconds;
    bool kept;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.001f, true},
      {86400.0f, true},
      {0.5f, true},
      {0.0004f, false},
      {0.0009f, false},
      {86401.0f, false},
      {1e30f, false},
      {inf, false},
      {-inf, false},
      {-1.0f, false},
      {std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    log.Clear();
    // A valid 0.5 s goes in first, so a refused value must be seen to restore the built-in default
    // and not just leave the previous setting.
    web.SetDefaultOptions({kShortTimeout});
    web.SetDefaultOptions({c.seconds});
    EXPECT_EQ(web.defaultOptions().timeoutSeconds, c.kept ? c.seconds : WebRequestOptions{}.timeoutSeconds);
    EXPECT_EQ(log.Contains("time-out must be"), !c.kept);
  }
  // Options given to one request are checked the same way.
  log.Clear();
  WebRequestOptions options;
  options.timeoutSeconds = 1e30f;
  // The bad time-out does not fail the request: it is logged, replaced, and the fetch goes ahead.
  const auto request = web.Get(server.Url("/hello"), options);
  EXPECT_TRUE(log.Contains("time-out must be"));
  ASSERT_TRUE(Await(request));
  EXPECT_TRUE(request->ok()) << request->error();
}

// A refused address leaves the transport unstarted, while the first accepted one has started it by
// the time Get returns, even though nothing waits for that answer.
TEST(WebService, TheNetworkLibraryIsSetUpByTheFirstFetchNotAtStart) {
  Log log;
  WebService web(log);
  EXPECT_FALSE(web.transportStarted());
  web.Get("file:///etc/passwd");  // refused before any transfer
  EXPECT_FALSE(web.transportStarted());
  web.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
  EXPECT_TRUE(web.transportStarted());
}

TEST_F(WebFixture, ARefusedAddressIsQuotedInTheLogOnOneLine) {
  // The line break must appear in the log as a backslash and an n; written raw, it would let an
  // address add a line that looks like a log entry of its own.
  web.Get("file:///x\nwarning: forged line");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("refused \"file:///x\\nwarning: forged line\""), std::string::npos)
      << log.lines()[0].text;
}

// [SECTION] Requests inside the engine.

class Fetcher : public Behaviour {
 public:
  std::string url;
  std::shared_ptr<WebRequest> request;
  std::string answer;
  // -1 means the routine has not gone past its wait, as frame counts are not negative.
  int64_t resumedFrame = -1;
  // Keeps the request in a member so that the test can watch it while the routine waits.
  Routine Fetch() {
    request = engine().web().Get(url);
    co_await request;
    answer = request->text();
    resumedFrame = time().frameCount;
  }
  // The request is held only within the routine, not in a member, so destroying the routine
  // releases it.
  Routine FetchAndForget() {
    auto own = engine().web().Get(url);
    co_await WaitFor(own);
    resumedFrame = time().frameCount;
  }
};

// The runner sits in a unique_ptr so that a test can shut the engine down midway with reset. It is
// declared after the server and so goes first, while the server still runs.
struct EngineWebFixture : ::testing::Test {
  TestServer server;
  std::unique_ptr<HeadlessRunner> runner = std::make_unique<HeadlessRunner>();
  Fetcher* fetcher = nullptr;
  GameObject* object = nullptr;
  void SetUp() override {
    runner->engine().web().SetDefaultOptions({kShortTimeout});
    runner->scene().Build([&] {
      object = &runner->scene().CreateObject("RemoteFileSync");
      fetcher = &object->AddComponent<Fetcher>();
    });
    runner->Step(1);
  }
  // Steps frames (with a little real time for the worker) until `done` holds or the deadline passes.
  template <typename Done>
  bool StepUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      runner->Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more, so a condition met by the last step counts even if the deadline has passed.
    return done();
  }
};

TEST_F(EngineWebFixture, ARoutineWaitingOnARequestGoesOnInTheFrameAfterTheAnswer) {
  fetcher->url = server.Url("/hello");
  // The routine runs up to its first wait inside this call, so fetcher->request is already set
  // when the lambda below reads it.
  fetcher->StartCoroutine(fetcher->Fetch());
  int64_t answeredFrame = -1;
  ASSERT_TRUE(StepUntil([&] {
    // Checked between steps, so it notes the frame whose end delivered the answer. If that was
    // frame 10, the routine must go on in frame 11.
    if (answeredFrame < 0 && fetcher->request->done()) answeredFrame = runner->engine().time().frameCount;
    return fetcher->resumedFrame >= 0;
  }));
  EXPECT_EQ(fetcher->answer, "Hello, Touchline");
  EXPECT_EQ(fetcher->resumedFrame, answeredFrame + 1);
}

TEST_F(EngineWebFixture, ARefusedRequestDoesNotSuspendTheRoutine) {
  fetcher->url = "file:///etc/passwd";
  const int64_t frame = runner->engine().time().frameCount;
  fetcher->StartCoroutine(fetcher->Fetch());
  // No frame is stepped after the start, so equal numbers show that the routine ran past its wait
  // within StartCoroutine.
  EXPECT_EQ(fetcher->resumedFrame, frame);
}

TEST_F(EngineWebFixture, DestroyingTheWaitingObjectCancelsItsRequest) {
  // The full time-out, so only the cancel can end the transfer within the test.
  runner->engine().web().SetDefaultOptions({});
  fetcher->url = server.Url("/silent");
  fetcher->StartCoroutine(fetcher->FetchAndForget());
  // Waits for the connection so that the destroy meets a transfer under way, not one still to
  // begin.
  ASSERT_TRUE(StepUntil([&] { return server.connections() == 1; }));
  runner->scene().Destroy(*object);
  // The routine's awaiter held the only reference: the transfer is dropped long before its time-out.
  EXPECT_TRUE(StepUntil([&] { return runner->engine().web().pendingCount() == 0; }));
}

TEST_F(EngineWebFixture, ShuttingDownTheEngineCancelsARequestStillRunning) {
  // Explicit default options replace the fixture's 0.5 s, so a time-out cannot end the request
  // first. The test keeps its own reference, so the request can still be read once the engine is
  // gone.
  const auto request = runner->engine().web().Get(server.Url("/silent"), WebRequestOptions{});
  ASSERT_TRUE(StepUntil([&] { return server.connections() == 1; }));
  // No frame delivers answers after this, so the shutdown itself must mark the request done and
  // cancelled.
  runner.reset();
  EXPECT_TRUE(request->done());
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->error(), "cancelled");
}

}  // namespace
}  // namespace tl
