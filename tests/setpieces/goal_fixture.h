// A match scene with both goal volumes and what a goal sets in motion: the two goal cameras, the
// user's kick-off taker, the computer's kick-off striker (and a team-mate to pass to), and the
// celebration camera with its two figures. Both goals wait until the run is past its first 5 s,
// so that every goal can count.
#pragma once

#include <string>

#include "ai/ai_striker.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "setpieces/c_player_script.h"
#include "setpieces/goal_celeberation_manager.h"
#include "setpieces/ogt_controller.h"
#include "setpieces/pgt_controller.h"
#include "support/match_fixture.h"

namespace tl {

inline constexpr float kGoalLineX = 55.0f;  // units
inline constexpr const char* kCelebrationClips[] = {
    "Anim_Soccer_happy_run_and_hand_move",
    "Anim_Soccer_happy_after_running",
    "Anim_Soccer_happy_after_running_02",
};

inline MatchFixtureOptions GoalOptions() {
  MatchFixtureOptions options;
  options.quickHalf = false;
  return options;
}

class GoalFixture {
 public:
  explicit GoalFixture(MatchFixtureOptions options = GoalOptions()) : match(options) { Build(); }

  void Build() {
    Scene& scene = match.scene();
    scene.Build([&] {
      userGoal = &AddGoal<PGTController>("user goal", -kGoalLineX - 1.0f);
      computerGoal = &AddGoal<OGTController>("computer goal", kGoalLineX + 1.0f);

      GameObject& userCam = scene.CreateObject("user goal camera");
      userCam.AddComponent<Camera>();
      userCam.AddComponent<FollowCamera>().target = &match.ball->transform();
      userCam.SetActive(false);
      userGoal->actcamera = &userCam;
      GameObject& computerCam = scene.CreateObject("computer goal camera");
      computerCam.AddComponent<Camera>();
      computerCam.SetActive(false);
      computerGoal->opactcam = &computerCam;

      GameObject& taker = match.AddPlayer("taker", "Player", {-0.5f, 0.0f, 0.0f}, 90.0f);
      taker.AddComponent<Animation>().AddClip("pase", 0.6f);
      starter = &taker.AddComponent<PlayerPosition>();
      GameObject& spot = scene.CreateObject("kick-off spot");
      spot.transform().SetPosition({-0.5f, 0.0f, 0.0f});
      starter->InitialPositonTransform = &spot.transform();
      starter->SecondaryPositonTransform = &spot.transform();
      starter->SetEnabled(false);
      userGoal->starterPlayer = &taker;

      GameObject& kicker = match.AddPlayer("opponent", "AIStriker", {1.0f, 0.0f, 0.0f}, -90.0f);
      AddOutfieldClips(kicker);
      striker = &kicker.AddComponent<AI_Striker>();
      GameObject& mate = match.AddPlayer("opponent", "AIStriker", {-10.0f, 0.0f, 5.0f}, -90.0f);
      AddOutfieldClips(mate);
      mate.AddComponent<AI_Striker>();
      computerGoal->ppp = striker;
      computerGoal->halfTimeDialog = match.halfTimeDialog;
      computerGoal->matchCompleteDialog = match.matchEndDialog;

      GameObject& celebration = scene.CreateObject("celebration camera");
      celebrationCamera = &celebration.AddComponent<Camera>();
      celebrations = &celebration.AddComponent<GoalCeleberationManager>();
      celebrations->mCamera = match.mainCamera->GetComponent<Camera>();
      for (int i = 0; i < 2; ++i) {
        GameObject& figure = scene.CreateObject("figure " + std::to_string(i));
        figure.transform().SetPosition({0.0f, 0.0f, 20.0f + 5.0f * static_cast<float>(i)});
        Animation& clips = figure.AddComponent<Animation>();
        for (const char* clip : kCelebrationClips) clips.AddClip(clip, 1.0f);
        figure.AddComponent<CPlayerScript>();
        celebrations->players.emplace_back(&figure);
      }
    });
    match.Step();
    record().isTimeActive = true;
    // The goals count only once more than 5 s have passed since the start of the run.
    match.runner().StepSeconds(5.0f);
  }

  template <class T>
  T& AddGoal(const std::string& name, float x) {
    GameObject& goal = match.scene().CreateObject(name);
    goal.transform().SetPosition({x, 1.22f, 0.0f});
    BoxCollider& box = goal.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2.0f, 2.44f, 7.32f};
    return goal.AddComponent<T>();
  }

  static void AddOutfieldClips(GameObject& object) {
    Animation& clips = object.AddComponent<Animation>();
    for (const char* clip : {"reposo", "corriendo", "pasos_atras"}) clips.AddClip(clip, 1.0f, WrapMode::Loop);
    for (const char* clip : {"pase", "tiro", "entrada"}) clips.AddClip(clip, 0.6f);
  }

  // Puts the ball inside the user's (x < 0) or the computer's goal volume and steps until a fixed
  // step has seen it there; returns the engine time of that frame.
  float Score(bool intoUserGoal) {
    match.ballBody->SetVelocity(vec3::zero);
    match.ball->transform().SetPosition({intoUserGoal ? -kGoalLineX - 1.0f : kGoalLineX + 1.0f, 0.5f, 0.0f});
    const int64_t steps = fixedSteps();
    while (fixedSteps() == steps) match.Step();
    return now();
  }
  // Takes the ball back out onto the pitch.
  void Clear() {
    match.ball->transform().SetPosition({0.0f, 0.16f, 10.0f});
    match.Step(3);
  }
  // Steps until the engine clock reaches `t` (or just past it).
  void StepTo(float t) {
    while (now() < t - 1e-4f) match.Step();
  }

  int64_t fixedSteps() { return static_cast<int64_t>(match.engine().time().fixedTime / 0.02f + 0.5f); }
  bool Showing(int figure) const { return celebrations->players[static_cast<size_t>(figure)]->activeSelf(); }
  bool MatchCameraOn() const { return match.mainCamera->GetComponent<Camera>()->enabled(); }

  GameManager& record() { return GameManager::SharedObject(); }
  float now() { return match.engine().time().time; }

  MatchFixture match;
  Ref<PGTController> userGoal;
  Ref<OGTController> computerGoal;
  Ref<PlayerPosition> starter;
  Ref<AI_Striker> striker;
  Ref<Camera> celebrationCamera;
  Ref<GoalCeleberationManager> celebrations;
};

}  // namespace tl
