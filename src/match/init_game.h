// The match director: prepares the half when the match scene is made, runs the clock while play is
// live and ends the half at 2701 game seconds (whistle, dialog, advert; at full time of a cup match
// the result in the store). Callbacks: Awake, Update, OnDestroy. Writes GameTime, IsGameReady,
// isTimeActive, the throw-in and corner flags, goals and dialog flags, and the view yaw of the rig's
// FollowCamera; reads IsFirstHalf, isQuickMatch, CurrentMatch.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class AudioClip;
class GameObject;

class InitGame : public Behaviour {
 public:
  InitGame();

  std::shared_ptr<const AudioClip> timeOverSound;  // once at the end of each half

  // A half has ended in this scene (read together). The end of the first half sets
  // matchcomplete, the end of the second sets halfComplete.
  static bool halfComplete;
  static bool matchcomplete;

  Ref<GameObject> halfTimeDialog;
  Ref<GameObject> matchEndDialog;

 private:
  float startTime = 0.0f;  // engine seconds when the scene started; recorded only

 public:
  float matchTimeStep = 0.1f;  // real seconds per game second
  bool quickHalf = false;      // the fast clock: a half in 2701 frames of live play

 private:
  bool HalfMatch = false;  // the half-time interstitial was asked for in this scene
  bool Endmatch = false;   // the full-time interstitial was asked for in this scene
  float lasTime = 0.0f;    // engine seconds of the last clock tick

 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  float startedAt() const { return startTime; }

 private:
  void EndFirstHalf();
  void EndMatch();
  void RecordCupResult();

  bool whistled_ = false;       // the end-of-half whistle sounded in this scene
  bool halfTimeSaved_ = false;  // "lost" = 0 written in this scene
};

}  // namespace tl
