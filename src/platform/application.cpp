// The app itself: quit, open a web address, network reachability. The desktop build starts
// `xdg-open` with posix_spawnp and reads the network interfaces; the web build asks the browser.
#include "platform/application.h"

#include <memory>

#include "platform/log.h"
#include "platform/web_request.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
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
}  // namespace
#endif

Application::Application(Log& log) : log_(log) {}

bool Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    log_.Warning("OpenURL refused \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  openedUrls_.push_back(url);
#ifdef __EMSCRIPTEN__
  // The address reaches the page as a string argument, never as script text.
  EM_ASM({ window.open(UTF8ToString($0), '_blank'); }, url.c_str());
#else
  if (!launcher_) {
    log_.Info("OpenURL " + url + " (no launcher set: not opened)");
    return true;
  }
  if (!launcher_({kUrlOpener, url}))
    log_.Warning(std::string("OpenURL could not start ") + kUrlOpener + " for " + url);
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
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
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
  const int online = EM_ASM_INT({ return (typeof navigator != = 'undefined' && navigator.onLine) ? 1 : 0; });
  return online ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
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
