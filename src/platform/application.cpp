// The app itself: quit, open a web address, network reachability. The desktop build starts
// `xdg-open` with posix_spawnp and reads the network interfaces; the web build asks the browser.
#include "platform/application.h"

#include <memory>

#include "platform/log.h"
#include "platform/web_request.h"

#ifdef __EMSCRIPTEN__
// The page's side, in platform/page.js.
extern "C" {
void tl_page_open_url(const char* url);
int tl_page_online();
}
#else
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace tl {

#ifndef __EMSCRIPTEN__
namespace {
constexpr const char* kUrlOpener = "xdg-open";  // the desktop's "open with the preferred application"
constexpr int kFirstOwnDescriptor = 3;          // 0-2 are the standard streams, passed on

// Starts argv[0] from PATH with only the standard streams: the browser (and whatever xdg-open runs
// on the way) must not hold a web request's socket, curl's wake-up pair or the store's file open
// after the game has closed them.
bool SpawnWithoutOurDescriptors(const std::vector<char*>& args, pid_t& pid) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  bool started = posix_spawn_file_actions_addclosefrom_np(&actions, kFirstOwnDescriptor) == 0 &&
                 posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started;
#else
  // No close-from action in this C library: the child closes them itself before it runs the program.
  // Between fork and exec only async-signal-safe calls are made.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (pid == 0) {
    const int maxDescriptor = static_cast<int>(sysconf(_SC_OPEN_MAX));
    for (int fd = kFirstOwnDescriptor; fd < maxDescriptor; ++fd)
      if (fd != report[1]) close(fd);
    execvp(args[0], args.data());
    const char failed = 1;
    [[maybe_unused]] const ssize_t n = write(report[1], &failed, 1);
    _exit(127);
  }
  close(report[1]);
  char failed = 0;
  const bool execFailed = read(report[0], &failed, 1) == 1;  // the pipe closes unread on a good exec
  close(report[0]);
  if (execFailed) waitpid(pid, nullptr, 0);
  return !execFailed;
#endif
}
}  // namespace
#endif

Application::Application(Log& log) : log_(log) {}

bool Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    log_.Warning("OpenURL refused " + Quoted(url) + ": only http and https addresses are opened");
    return false;
  }
  openedUrls_.push_back(url);
#ifdef __EMSCRIPTEN__
  tl_page_open_url(url.c_str());
#else
  if (!launcher_) {
    log_.Info("OpenURL " + Quoted(url) + " (no launcher set: not opened)");
    return true;
  }
  if (!launcher_({kUrlOpener, url}))
    log_.Warning(std::string("OpenURL could not start ") + kUrlOpener + " for " + Quoted(url));
#endif
  return true;
}

Application::Launcher Application::SystemLauncher() {
#ifdef __EMSCRIPTEN__
  return [](const std::vector<std::string>&) { return false; };
#else
  // Children still running when the next launch comes are kept and reaped later, so none stays a zombie
  // for long; those left at exit are reaped by the system.
  auto children = std::make_shared<std::vector<pid_t> >();
  return [children](const std::vector<std::string>& argv) {
    std::erase_if(*children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (!SpawnWithoutOurDescriptors(args, pid)) return false;
    children->push_back(pid);
    return true;
  };
#endif
}

NetworkReachability Application::internetReachability() const {
  return probe_ ? probe_() : ProbeNetworkInterfaces();
}

NetworkReachability Application::ProbeNetworkInterfaces() {
#ifdef __EMSCRIPTEN__
  return tl_page_online() != 0 ? NetworkReachability::ReachableViaLocalArea
                               : NetworkReachability::NotReachable;
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    up = running && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
#endif
}

}  // namespace tl
