// Web requests. Each transfer runs on its own worker thread with a libcurl multi handle, so that a
// cancel wakes it at once instead of waiting for curl's next progress tick. The worker only writes
// its Job; the main thread copies the result into the WebRequest in DeliverAnswers.
#include "platform/web_request.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/log.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <thread>
#endif

namespace tl {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  // A host must follow the scheme: "http://" and "http:///path" name none.
  if (rest >= url.size() || url[rest] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

// [SECTION] WebRequest and its awaiter

WebRequest::~WebRequest() = default;

void WebRequest::Finish(bool ok, long status, std::string text, std::string error) {
  done_ = true;
  ok_ = ok;
  status_ = status;
  text_ = std::move(text);
  error_ = std::move(error);
  // Waiting routines resume in the scheduler's next routine phase, never inside this call.
  for (Routine::Handle h : waiters_) {
    Routine::promise_type& promise = h.promise();
    promise.resumeAt = promise.scheduler->now();
    promise.suspendedFrame = promise.scheduler->frame();
  }
  waiters_.clear();
}

WebRequestAwaiter::~WebRequestAwaiter() {
  if (request && handle) std::erase(request->waiters_, handle);
}

bool WebRequestAwaiter::await_ready() const noexcept {
  return request == nullptr || request->done();
}

void WebRequestAwaiter::await_suspend(Routine::Handle h) noexcept {
  Routine::promise_type& promise = h.promise();
  assert(promise.scheduler != nullptr &&
         "Wait on a web request only inside a routine started with StartCoroutine");
  // The scheduler sees a wait without end; Finish shortens it to "now" when the answer comes.
  promise.resumeAt = std::numeric_limits<float>::infinity();
  promise.suspendedFrame = promise.scheduler->frame();
  handle = h;
  request->waiters_.push_back(h);
}

// [SECTION] Jobs

struct WebService::Job {
  std::weak_ptr<WebRequest> request;
  std::string url;
  WebRequestOptions options;
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  bool delivered = false;  // main thread only: the answer was handed to the request
  // Written by the worker before `finished` is set; read by the main thread only after.
  bool ok = false;
  long status = 0;
  std::string text;
  std::string error;
#ifndef __EMSCRIPTEN__
  CURLM* multi = nullptr;  // made and freed on the main thread, so a cancel can always wake it
  std::thread worker;
  void Cancel() {
    cancel = true;
    if (multi) curl_multi_wakeup(multi);
  }
  void Join() {
    if (worker.joinable()) worker.join();
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
  }
#else
  void Cancel() {
    cancel = true;
  }
  void Join() {}
#endif
};

#ifndef __EMSCRIPTEN__
namespace {

constexpr int kPollMilliseconds = 200;  // ms; longest a worker sleeps between looks at its cancel flag
constexpr const char* kAllowedProtocols = "http,https";  // also the only targets of redirects
constexpr const char* kUserAgent = "Touchline";

std::string TooLargeMessage(size_t limit) {
  return "answer larger than the limit of " + std::to_string(limit) + " bytes";
}

struct Sink {
  std::string* body = nullptr;
  size_t limit = 0;
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->body->size() + n > sink->limit) {
    sink->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  sink->body->append(data, n);
  return n;
}

}  // namespace
#endif

// [SECTION] WebService

// libcurl is set up by the first request that reaches the network, not here: most runs of the game
// never fetch anything, and setting up its TLS costs milliseconds of every start.
WebService::WebService(Log& log) : log_(log) {}

WebService::~WebService() {
  CancelAll();
#ifndef __EMSCRIPTEN__
  if (transportStarted_) curl_global_cleanup();
#endif
}

bool WebService::StartTransport() {
#ifndef __EMSCRIPTEN__
  // Only the main thread comes here, and no worker runs before the first success.
  if (!transportStarted_) transportStarted_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
#endif
  return transportStarted_;
}

void WebService::SetDefaultOptions(const WebRequestOptions& options) {
  defaults_ = Checked(options);
}

WebRequestOptions WebService::Checked(const WebRequestOptions& options) const {
  WebRequestOptions checked = options;
  const WebRequestOptions fallback;
  // Outside this range curl would see 0 ms, which turns its time-out off, or a number of milliseconds
  // no integer holds (a NaN fails both comparisons and is refused too).
  if (!(checked.timeoutSeconds >= kMinTimeoutSeconds && checked.timeoutSeconds <= kMaxTimeoutSeconds)) {
    log_.Warning("Web request time-out must be from 0.001 s to a day, not " +
                 std::to_string(checked.timeoutSeconds) + " s: using " +
                 std::to_string(fallback.timeoutSeconds));
    checked.timeoutSeconds = fallback.timeoutSeconds;
  }
  if (checked.maxAnswerBytes == 0) {
    log_.Warning("Web answer size limit must be above 0: using " + std::to_string(fallback.maxAnswerBytes));
    checked.maxAnswerBytes = fallback.maxAnswerBytes;
  }
  checked.maxRedirects = std::max(checked.maxRedirects, 0);
  return checked;
}

std::shared_ptr<WebRequest> WebService::Get(const std::string& url) {
  return Get(url, defaults_);
}

std::shared_ptr<WebRequest> WebService::Get(const std::string& url, const WebRequestOptions& options) {
  std::shared_ptr<WebRequest> request(new WebRequest(url));
  if (!IsWebAddress(url)) {
    // Refused before any thread or socket exists: a file or ftp address never reaches curl.
    log_.Warning("Web request refused " + Quoted(url) + ": only http and https addresses are fetched");
    request->Finish(false, 0, "", "only http and https addresses are fetched");
    return request;
  }
  auto job = std::make_shared<Job>();
  job->request = request;
  job->url = url;
  job->options = Checked(options);
#ifndef __EMSCRIPTEN__
  job->multi = StartTransport() ? curl_multi_init() : nullptr;
  if (job->multi == nullptr) {
    job->error = "could not start a transfer";
    job->finished = true;
  } else {
    Job* raw = job.get();  // the job outlives its worker: it is joined before it is dropped
    job->worker = std::thread([raw] { RunTransfer(*raw); });
  }
#else
  // No worker threads in the web build yet: the request fails, answered between frames like any other.
  job->error = "web requests are not available in this build";
  job->finished = true;
#endif
  jobs_.push_back(std::move(job));
  return request;
}

void WebService::DeliverAnswers() {
  for (const std::shared_ptr<Job>& job : jobs_) {
    std::shared_ptr<WebRequest> request = job->request.lock();
    if (!request) {
      job->Cancel();  // nobody will read the answer
      continue;
    }
    if (!job->finished.load(std::memory_order_acquire)) continue;
    job->Join();
    request->Finish(job->ok, job->status, std::move(job->text), std::move(job->error));
    job->delivered = true;
  }
  std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
    // A job that finished after its turn above stays for the next call: dropping it here would
    // lose its answer and leave its request waiting for ever.
    if (!job->delivered && !job->request.expired()) return false;
    if (!job->finished.load(std::memory_order_acquire)) return false;
    job->Join();
    return true;
  });
}

void WebService::CancelAll() {
  for (const std::shared_ptr<Job>& job : jobs_) job->Cancel();
  for (const std::shared_ptr<Job>& job : jobs_) {
    job->Join();
    if (std::shared_ptr<WebRequest> request = job->request.lock()) request->Finish(false, 0, "", "cancelled");
  }
  jobs_.clear();
}

#ifndef __EMSCRIPTEN__
void WebService::RunTransfer(Job& job) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    job.error = "could not start a transfer";
    job.finished.store(true, std::memory_order_release);
    return;
  }
  char curlError[CURL_ERROR_SIZE] = {};
  Sink sink{&job.text, job.options.maxAnswerBytes, false};
  // In range by Checked: from 1 ms to a day, so the product fits a long and is never 0 ("no limit").
  const long timeoutMs = std::max(1L, std::lround(static_cast<double>(job.options.timeoutSeconds) * 1000.0));
  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, job.options.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(job.options.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Refuses early when the server announces a longer answer; the write callback catches the rest.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxAnswerBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  curl_multi_add_handle(job.multi, easy);

  int running = 1;
  CURLMcode multiCode = CURLM_OK;
  while (!job.cancel.load()) {
    multiCode = curl_multi_perform(job.multi, &running);
    if (multiCode != CURLM_OK || running == 0) break;
    multiCode = curl_multi_poll(job.multi, nullptr, 0, kPollMilliseconds, nullptr);
    if (multiCode != CURLM_OK) break;
  }

  CURLcode result = CURLE_OK;
  bool completed = false;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(job.multi, &left))
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
      result = message->data.result;
      completed = true;
    }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);

  if (job.cancel.load()) {
    job.error = "cancelled";
  } else if (multiCode != CURLM_OK) {
    job.error = curl_multi_strerror(multiCode);
  } else if (!completed) {
    job.error = "transfer ended without an answer";
  } else if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    job.error = TooLargeMessage(job.options.maxAnswerBytes);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    job.error = "timed out after " + std::to_string(job.options.timeoutSeconds) + " s";
  } else if (result != CURLE_OK) {
    job.error = curlError[0] != '\0' ? curlError : curl_easy_strerror(result);
  } else if (status < 200 || status > 299) {
    job.error = "HTTP status " + std::to_string(status);
  } else {
    job.ok = true;
  }
  // A failed transfer keeps the status of whatever answer came, but no half-read body.
  if (!completed || result != CURLE_OK || job.cancel.load()) job.text.clear();
  job.status = status;

  curl_multi_remove_handle(job.multi, easy);
  curl_easy_cleanup(easy);
  job.finished.store(true, std::memory_order_release);
}
#endif

}  // namespace tl
