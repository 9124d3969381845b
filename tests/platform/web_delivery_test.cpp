// Answers of web requests reach their requests however the main thread's delivery interleaves
// with the workers finishing: delivered as fast as the main thread can look, none is ever lost.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/log.h"
#include "platform/web_request.h"
#include "support/local_http_server.h"

namespace tl {
namespace {

constexpr int kRequests = 60;
constexpr auto kDeliveryDeadline = std::chrono::seconds(5);

TEST(WebDelivery, AnAnswerFinishingWhileAnswersAreDeliveredIsNotLost) {
  Log log;
  WebService web(log);
  LocalHttpServer server;
  server.SetRoute("/ping", {"200 OK", "pong", 0});
  int answered = 0;
  for (int i = 0; i < kRequests; ++i) {
    const std::shared_ptr<WebRequest> request = web.Get(server.Url("/ping"));
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryDeadline;
    // Looks as often as it can, so that workers often finish between two looks of one delivery.
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
      web.DeliverAnswers();
      std::this_thread::yield();
    }
    if (request->done() && request->ok() && request->text() == "pong") ++answered;
  }
  EXPECT_EQ(answered, kRequests);
  EXPECT_EQ(web.pendingCount(), 0u);
}

}  // namespace
}  // namespace tl
