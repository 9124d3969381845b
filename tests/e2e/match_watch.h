// A spectator for the end-to-end tests: after every frame it reads the match record and the ball and
// counts what happened (restarts, passes, shots, the longest stoppage, the scoreboard against the
// record). It never touches the game. A keeper's kick-out is a goal kick when the ball went out over
// the end line or into a goal-miss volume, and a kick-out after a catch when he had the ball in his
// hands the frame before (a caught ball is held two seconds and then kicked out the same way).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/pause_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "setpieces/opponent_golie_kick.h"
#include "setpieces/player_golie_kick.h"

namespace tl {

struct MatchCounts {
  int goals[2] = {0, 0};  // [0] the user's side, [1] the computer's
  int secondHalfGoals[2] = {0, 0};
  int throwIns = 0;
  int corners = 0;
  int goalKicks = 0;
  int kickOutsAfterCatches = 0;
  int kickOffsAfterGoals = 0;
  int passesTried[2] = {0, 0};
  int passesCompleted[2] = {0, 0};
  int shots[2] = {0, 0};
  int shotsOnTarget[2] = {0, 0};
  float longestStoppage = 0.0f;   // seconds of engine time without live play, end of halves aside
  int scoreboardWrongFrames = 0;  // frames in a row the HUD's score differed from the record, at most
  int framesWatched = 0;

  void Add(const MatchCounts& o) {
    for (int s = 0; s < 2; ++s) {
      goals[s] += o.goals[s];
      secondHalfGoals[s] += o.secondHalfGoals[s];
      passesTried[s] += o.passesTried[s];
      passesCompleted[s] += o.passesCompleted[s];
      shots[s] += o.shots[s];
      shotsOnTarget[s] += o.shotsOnTarget[s];
    }
    throwIns += o.throwIns;
    corners += o.corners;
    goalKicks += o.goalKicks;
    kickOutsAfterCatches += o.kickOutsAfterCatches;
    kickOffsAfterGoals += o.kickOffsAfterGoals;
    longestStoppage = std::max(longestStoppage, o.longestStoppage);
    scoreboardWrongFrames = std::max(scoreboardWrongFrames, o.scoreboardWrongFrames);
    framesWatched += o.framesWatched;
  }
};

class MatchWatch {
 public:
  explicit MatchWatch(Engine& engine) : engine_(&engine) {}
  // After each frame.
  void Watch() {
    Engine& engine = *engine_;
    if (engine.sceneManager().loadsDone() != loads_) {
      loads_ = engine.sceneManager().loadsDone();
      framesOnScene_ = 0;
      stopped_ = false;
      lastSide_ = passBy_ = shotBy_ = heldBy_ = -1;
      wasFoul_ = wasCorner_ = wasKicked_ = false;
      wasKeeperKick_[0] = wasKeeperKick_[1] = false;
    }
    ++framesOnScene_;
    if (engine.sceneManager().activeSceneName() != "MatchScene") return;
    Scene& scene = engine.scene();
    GameObject* ballObject = scene.FindWithTag("TheSoccerBall");
    if (ballObject == nullptr) return;
    const BallScript& ball = *ballObject->GetComponent<BallScript>();
    const GameManager& match = GameManager::SharedObject();
    ++counts_.framesWatched;
    const float now = engine.time().time;
    const bool halfOver = InitGame::halfComplete || InitGame::matchcomplete;

    // Restarts, as they are awarded.
    const bool foul = match.OpponentMadeFoul || match.PlayerMadeFoul;
    const bool corner = match.PlayerGotCornerKick || match.OpponentGotCornerKick;
    bool keeperKicking[2] = {false, false};  // [0] the user's keeper, [1] the computer's
    if (GameObject* keeper = scene.Find("PlayerGoalkeeper"))
      if (auto* kick = keeper->GetComponent<PlayerGolieKick>()) keeperKicking[0] = kick->enabled();
    if (GameObject* keeper = scene.Find("OpponentGoalkeeper"))
      if (auto* kick = keeper->GetComponent<OpponentGolieKick>()) keeperKicking[1] = kick->enabled();
    const bool keeperKick = keeperKicking[0] || keeperKicking[1];
    if (foul && !wasFoul_) ++counts_.throwIns;
    if (corner && !wasCorner_) ++counts_.corners;
    for (int keeper = 0; keeper < 2; ++keeper) {
      if (!keeperKicking[keeper] || wasKeeperKick_[keeper]) continue;
      if (heldBy_ == keeper)
        ++counts_.kickOutsAfterCatches;
      else
        ++counts_.goalKicks;
    }
    wasFoul_ = foul;
    wasCorner_ = corner;
    wasKeeperKick_[0] = keeperKicking[0];
    wasKeeperKick_[1] = keeperKicking[1];

    // Goals and the kick-off after them.
    const int goals = match.playerTeamGoals + match.opponentTeamGoals;
    if (framesOnScene_ > 1 && goals > lastGoals_) {
      const int scorer = match.playerTeamGoals > goalsSeen_[0] ? 0 : 1;
      counts_.goals[scorer] += 1;
      if (!match.IsFirstHalf) counts_.secondHalfGoals[scorer] += 1;
      kickOffDue_ = true;
    }
    goalsSeen_[0] = match.playerTeamGoals;
    goalsSeen_[1] = match.opponentTeamGoals;
    lastGoals_ = goals;
    if (kickOffDue_ && match.IsGameReady && !halfOver) {
      ++counts_.kickOffsAfterGoals;
      kickOffDue_ = false;
    }

    // Stoppages: from the moment play stops to the moment it is live again.
    const bool stopped = !halfOver && (!match.IsGameReady || foul || corner || keeperKick);
    if (stopped && !stopped_) stoppedSince_ = now;
    if (stopped) counts_.longestStoppage = std::max(counts_.longestStoppage, now - stoppedSince_);
    stopped_ = stopped;

    // The scoreboard against the record.
    if (framesOnScene_ > 5 && !halfOver) {
      const bool right = TextOf(scene, "PlayerGoals") == std::to_string(match.playerTeamGoals) &&
                         TextOf(scene, "OpponentGoals") == std::to_string(match.opponentTeamGoals);
      wrongRun_ = right ? 0 : wrongRun_ + 1;
      counts_.scoreboardWrongFrames = std::max(counts_.scoreboardWrongFrames, wrongRun_);
    }

    // Passes and shots, from who holds the ball.
    const Transform* owner = ball.ownerPlayer.get();
    const int side = OutfieldSide(owner);
    const bool inPlay = match.IsGameReady && !foul && !corner && !keeperKick;
    if (ball.isKicked && !wasKicked_ && lastSide_ >= 0) {
      ++counts_.shots[lastSide_];
      shotBy_ = lastSide_;
      passBy_ = -1;
    } else if (owner == nullptr && lastSide_ >= 0 && inPlay && !ball.isKicked) {
      ++counts_.passesTried[lastSide_];
      passBy_ = lastSide_;
    }
    if (owner != nullptr) {
      if (passBy_ >= 0 && side >= 0 && side == passBy_) ++counts_.passesCompleted[passBy_];
      passBy_ = -1;
      // A keeper's hands on the ball after a shot at his goal: a save.
      if (shotBy_ >= 0 && KeeperOf(owner) == 1 - shotBy_) ++counts_.shotsOnTarget[shotBy_];
      shotBy_ = -1;
    }
    if (shotBy_ >= 0) {
      const Vector3 at = ballObject->transform().position();
      const float line = shotBy_ == 0 ? 55.0f : -55.0f;
      const bool over = shotBy_ == 0 ? at.x > line : at.x < line;
      if (over) {
        if (std::abs(at.z) < 3.66f && at.y < 2.44f) ++counts_.shotsOnTarget[shotBy_];
        shotBy_ = -1;
      }
    }
    if (!inPlay) passBy_ = -1;
    if (foul || corner || keeperKick) shotBy_ = -1;
    lastSide_ = side;
    heldBy_ = KeeperOf(owner);
    wasKicked_ = ball.isKicked;
  }
  const MatchCounts& counts() const { return counts_; }
  // A new engine (the app started again): the same counts go on.
  void Rebind(Engine& engine) { engine_ = &engine; }

 private:
  static std::string TextOf(Scene& scene, const char* name) {
    GameObject* object = scene.Find(name);
    const ScreenText* text = object != nullptr ? object->GetComponent<ScreenText>() : nullptr;
    return text != nullptr ? text->text : "";
  }
  // 0 for the user's outfield players, 1 for the computer's, -1 for anyone else (hands).
  static int OutfieldSide(const Transform* owner) {
    if (owner == nullptr) return -1;
    const std::string& tag = owner->gameObject().tag();
    if (tag == "Player") return 0;
    if (tag == "AIStriker" || tag == "AIMidfiielder" || tag == "AIDefender") return 1;
    return -1;
  }
  // 0 for the user's keeper's hands, 1 for the computer's, -1 otherwise.
  static int KeeperOf(const Transform* owner) {
    const Transform* parent = owner != nullptr ? owner->parent() : nullptr;
    if (parent == nullptr) return -1;
    if (parent->gameObject().CompareTag("PlayerKeeper")) return 0;
    if (parent->gameObject().CompareTag("OpponentKeeper")) return 1;
    return -1;
  }

  Engine* engine_;
  int goalsSeen_[2] = {0, 0};
  MatchCounts counts_;
  int loads_ = -1;
  int framesOnScene_ = 0;
  int lastGoals_ = 0;
  bool wasFoul_ = false, wasCorner_ = false;
  bool wasKeeperKick_[2] = {false, false};  // each keeper's kick-out behaviour was on last frame
  bool kickOffDue_ = false;
  bool stopped_ = false;
  float stoppedSince_ = 0.0f;
  int wrongRun_ = 0;
  // The ball: who had it last frame, and a pass or shot still in the air.
  int lastSide_ = -1;  // side of the outfield owner last frame; -1 none or not outfield
  int passBy_ = -1;    // side whose pass has not reached anyone yet
  int shotBy_ = -1;    // side whose shot is still going
  int heldBy_ = -1;    // keeper (0 the user's, 1 the computer's) with the ball in his hands last frame
  bool wasKicked_ = false;
};

}  // namespace tl
