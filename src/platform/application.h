// The app itself: quitting, opening a web address, network reachability. (Being built out.)
#pragma once

namespace tl {

class Application {
 public:
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace tl
