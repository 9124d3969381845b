/*
 * Answers HTTP requests on the loopback address from a background thread. The constructor opens
 * the listening socket and starts the thread, which takes one connection, reads the request's
 * path, picks the answer and closes the connection before polling for the next. Routes and request
 * counts are shared with the test's thread under one mutex, and an atomic flag ends the loop.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tl {

namespace {

constexpr int kAcceptPollMilliseconds = 20;    // ms; how soon the server notices it must stop
constexpr int kSocketWaitMilliseconds = 1000;  // ms; the server never blocks longer on a read
constexpr size_t kMaxHeadBytes = 8192;

// Takes what lies between the first two spaces: "GET /a HTTP/1.1" gives "/a". A timeout, a closed
// connection or a full head ends the reading and what came so far is parsed; with fewer than two
// spaces the path is empty.
std::string ReadPath(int fd) {
  std::string head;
  char buffer[1024];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHeadBytes) {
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

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL makes a client that hung up an error return here, not a SIGPIPE that would end
    // the test process.
    const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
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
  // Started last, since the thread polls the listening socket at once.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  // Joined before the close, so that the loop never polls a closed descriptor.
  thread_.join();
  close(listenFd_);
}

void LocalHttpServer::SetRoute(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::requests(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, kAcceptPollMilliseconds) <= 0) continue;
    const int fd = accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    Answer(fd);
  }
}

void LocalHttpServer::Answer(int fd) {
  const std::string path = ReadPath(fd);
  std::string status = "404 Not Found";
  std::string body = "not here";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The count before this request: with failuresFirst = 2, requests seen as 0 and 1 get 503 and
    // the third gets the route. SetRoute does not start the count again.
    const int seen = requests_[path]++;
    auto it = routes_.find(path);
    if (it != routes_.end()) {
      if (seen < it->second.failuresFirst) {
        status = "503 Service Unavailable";
        body = "try later";
      } else {
        status = it->second.status;
        body = it->second.body;
      }
    }
  }
  SendAll(fd, "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body);
  close(fd);
}

}  // namespace tl
