// The virtual user, split by what it looks at:
//   virtual_user.cpp         each frame: which screen is up, and the run's lines (this file)
//   virtual_user_screen.cpp  reading the screen, and the fingers put on it
//   virtual_user_menus.cpp   walking the menus by their buttons
//   virtual_user_match.cpp   reading the scoreboard and playing the match
#include "autoplay/virtual_user.h"

#include <cstdio>

#include "autoplay/virtual_user_tuning.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"

namespace tl {

VirtualUser::VirtualUser(Engine& engine, AutoplayMode mode, uint32_t seed, VirtualPlayer player,
                         bool followsMarker)
    : engine_(engine), mode_(mode), player_(player), followsMarker_(followsMarker), random_(seed) {}

// [SECTION] Each frame

void VirtualUser::BeforeFrame() {
  if (finished_) return;
  if (tapUpPending_) {
    engine_.input().TouchUp(kTapFinger, tapAt_);
    tapUpPending_ = false;
  }
  // Every load brings a new screen, even the match scene loaded again for its second half.
  const int loads = engine_.sceneManager().loadsDone();
  if (loads != lastLoad_) {
    lastLoad_ = loads;
    framesOnScene_ = 0;
    inMatch_ = false;
    stickRestKnown_ = false;
    // Fingers do not carry over to a new screen.
    LiftEverything();
    quietFrames_ = 0;
    sightsSeen_ = 0;
  }
  // A replay holds the match: nothing is done and nothing counts on (no finger moves, no frame is
  // counted, nothing is drawn from the seed), so the match goes on afterwards as it would have
  // without it. The casual player taps it away after a look; the expert sits it through.
  if (ReplayShowing()) {
    if (casual() && ++replayFrames_ == autoplay::kReplayLookFrames) Tap(engine_.screen().size() * 0.5f);
    return;
  }
  replayFrames_ = 0;
  ++framesOnScene_;
  const bool match =
      engine_.scene().Find(contract::names::kClock) != nullptr && !TextOf(contract::names::kClock).empty();
  if (match) {
    if (!inMatch_) {
      inMatch_ = true;
      halfOver_ = false;
      kickOffPending_ = true;
      userKickOffSeen_ = false;
      lastClock_.clear();
    }
    OnMatch();
  } else {
    OnMenus();
  }
}

void VirtualUser::Log(const std::string& line) {
  events_.push_back(line);
}

std::string VirtualUser::Summary() const {
  char line[256];
  if (mode_ == AutoplayMode::Quick) {
    std::snprintf(line, sizeof line, "summary: quick match %s, %d goal(s) for the user, %d against",
                  Score().c_str(), goalsFor_, goalsAgainst_);
  } else {
    std::snprintf(line, sizeof line, "summary: cup %s, %d match(es) played in this run, goals %d-%d",
                  cupResult_.empty() ? "under way" : cupResult_.c_str(), matchesPlayed_, goalsFor_,
                  goalsAgainst_);
  }
  return line;
}

}  // namespace tl
