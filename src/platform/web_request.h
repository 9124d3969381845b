// Web requests: a GET of an http or https address runs on a worker thread (libcurl) and its answer
// is handed to the main thread between frames by WebService::DeliverAnswers, the last block of the
// frame. A routine waits with `co_await request` (or `co_await WaitFor(request)`) and goes on in the
// frame after the answer. The web build has no worker threads and fails every request for now.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"

namespace tl {

class Log;

// True for an address the game may fetch or open: it starts with "http://" or "https://" (any case),
// names a host, and has no spaces or control characters.
bool IsWebAddress(std::string_view url);

struct WebRequestOptions {
  // Seconds, for connecting and for the whole answer each; from 1 ms to a day.
  float timeoutSeconds = 10.0f;
  size_t maxAnswerBytes = 1u << 20;  // bytes of body; a longer answer fails the request
  int maxRedirects = 3;              // followed only to http and https addresses; 0 turns them off
};

// One GET. Made by WebService::Get, owned by shared_ptr; the fields change only on the main thread,
// inside DeliverAnswers, so a behaviour reads them without locks. Dropping every owner before the
// answer cancels the transfer.
class WebRequest {
 public:
  const std::string& url() const { return url_; }
  // The answer has been delivered (or the request was refused or cancelled).
  bool done() const { return done_; }
  // Done, the transfer worked and the status is 2xx.
  bool ok() const { return ok_; }
  // The HTTP status of the answer; 0 when no answer came (refused, time-out, no connection).
  long status() const { return status_; }
  // The body of the answer, also for an error status such as 404.
  const std::string& text() const { return text_; }
  // Why the request failed; empty when ok.
  const std::string& error() const { return error_; }

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

 private:
  friend class WebService;
  friend struct WebRequestAwaiter;
  explicit WebRequest(std::string url) : url_(std::move(url)) {}
  void Finish(bool ok, long status, std::string text, std::string error);

  std::string url_;
  bool done_ = false;
  bool ok_ = false;
  long status_ = 0;
  std::string text_;
  std::string error_;
  // Routines suspended on this request, woken by Finish; each awaiter removes itself when it goes.
  std::vector<Routine::Handle> waiters_;
};

// Awaitable: the routine sleeps until the request is done and resumes in the routine phase of the
// frame after the answer (at once when it is already done). If the routine ends first (its object
// destroyed), the awaiter unhooks itself and the request no longer points into the dead routine.
struct WebRequestAwaiter {
  std::shared_ptr<WebRequest> request;
  Routine::Handle handle;  // set while suspended on the request
  explicit WebRequestAwaiter(std::shared_ptr<WebRequest> r) : request(std::move(r)) {}
  WebRequestAwaiter(const WebRequestAwaiter&) = delete;
  WebRequestAwaiter& operator=(const WebRequestAwaiter&) = delete;
  ~WebRequestAwaiter();
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
inline WebRequestAwaiter WaitFor(std::shared_ptr<WebRequest> request) {
  return WebRequestAwaiter(std::move(request));
}
inline WebRequestAwaiter operator co_await(const std::shared_ptr<WebRequest>& request) {
  return WebRequestAwaiter(request);
}

// The engine's web service: starts requests, delivers their answers, cancels them on shutdown.
class WebService {
 public:
  explicit WebService(Log& log);
  // Cancels every transfer and joins every worker.
  ~WebService();
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;

  // Starts a GET with the default options. An address that is not http or https is refused at once:
  // the request comes back done, not ok, without touching the network.
  std::shared_ptr<WebRequest> Get(const std::string& url);
  std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options);

  // Frame phase: hands finished answers to their requests (and wakes the routines waiting on them).
  void DeliverAnswers();
  // Cancels every transfer still running; their requests finish with the error "cancelled".
  void CancelAll();
  // Transfers started and not yet delivered.
  size_t pendingCount() const { return jobs_.size(); }

  // Options of Get(url); tests shorten the time-out. Checked here and by Get: a time-out below 1 ms,
  // beyond a day or not a number, and a size limit of 0, fall back to the default with a log line.
  void SetDefaultOptions(const WebRequestOptions& options);
  const WebRequestOptions& defaultOptions() const { return defaults_; }

  static constexpr float kMinTimeoutSeconds = 0.001f;    // seconds: 1 ms
  static constexpr float kMaxTimeoutSeconds = 86400.0f;  // seconds: a day

  // True once a request has needed the network library (it is set up on first use, not at start).
  bool transportStarted() const { return transportStarted_; }

 private:
  struct Job;
  bool StartTransport();
  WebRequestOptions Checked(const WebRequestOptions& options) const;
  // Runs on the job's worker thread and touches nothing but the job.
  static void RunTransfer(Job& job);

  Log& log_;
  WebRequestOptions defaults_;
  std::vector<std::shared_ptr<Job>> jobs_;
  bool transportStarted_ = false;
};

}  // namespace tl
