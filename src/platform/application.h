// The app itself: quitting, opening a web address in the user's browser, network reachability.
// Opening is fire-and-forget: only http and https addresses, handed as one argument to `xdg-open`,
// never through a shell. Until the shell installs the system launcher, addresses are only recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tl {

class Log;

enum class NetworkReachability {
  NotReachable,             // no network interface other than loopback is up
  ReachableViaCarrierData,  // a phone's mobile data (never reported by the desktop probe)
  ReachableViaLocalArea,    // a wired or wireless local network is up
};

class Application {
 public:
  // Starts a program with these arguments (argv[0] is the program, looked up on PATH) and does not
  // wait for it; false when it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  using ReachabilityProbe = std::function<NetworkReachability()>;

  explicit Application(Log& log);

  // The game loop ends after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens `url` with `xdg-open url` through the launcher. Anything but a web address is refused with
  // a log line and returns false; true when the address was accepted (and launched if a launcher is
  // set). Nothing is reported back from the browser.
  bool OpenURL(const std::string& url);
  // Every accepted address, in order (tests read this).
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // No launcher (the default): accepted addresses are recorded and logged, nothing is started.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
  // posix_spawnp of argv without a shell; finished children are reaped on the next launch.
  static Launcher SystemLauncher();

  // What the probe reports; by default the network interfaces of the machine (the browser's
  // online flag in the web build).
  NetworkReachability internetReachability() const;
  bool hasInternetReachability() const { return internetReachability() != NetworkReachability::NotReachable; }
  void SetReachabilityProbe(ReachabilityProbe probe) { probe_ = std::move(probe); }
  static NetworkReachability ProbeNetworkInterfaces();

 private:
  Log& log_;
  bool quitRequested_ = false;
  Launcher launcher_;
  ReachabilityProbe probe_;
  std::vector<std::string> openedUrls_;
};

}  // namespace tl
