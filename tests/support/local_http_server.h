// A tiny HTTP server on 127.0.0.1 for tests of what the game fetches: one thread, one connection
// at a time, closed after each answer. Each path answers with its route (status and body); a route
// may fail a number of times first. Unknown paths get 404. Routes are set before requests are made.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tl {

class LocalHttpServer {
 public:
  struct Route {
    std::string status = "200 OK";
    std::string body;
    int failuresFirst = 0;  // answers "503 Service Unavailable" this many times before the route
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void SetRoute(const std::string& path, Route route);
  std::string Url(const std::string& path) const;
  // Requests answered so far for a path (failures included).
  int requests(const std::string& path) const;

 private:
  void Serve();
  void Answer(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> requests_;
  std::thread thread_;
};

}  // namespace tl
