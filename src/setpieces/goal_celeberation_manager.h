// The goal celebration, on the celebration camera: PlayCeleberation(i) shows figure i (0 for a goal
// of the user's team, 1 for one of the computer's) through this object's camera in place of the
// match camera, and 2.5 s later Reset puts everything back. Callbacks: Awake, Start; Reset by name.
// No match fields.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class Camera;
class GameObject;

class GoalCeleberationManager : public Behaviour {
 public:
  GoalCeleberationManager();

  int globlePlayerIndex = 0;  // the figure celebrating now
  Ref<Camera> mCamera;        // the match camera, off while a celebration shows
  // The instance that started last; the class-wide entry point goes through it.
  static Ref<GoalCeleberationManager> manager;
  // The figures, each with a CPlayerScript and an animation player: 0 cheers the user's goals,
  // 1 the computer's.
  std::vector<Ref<GameObject>> players;

  // Plays figure `PlayerIndex`'s celebration through the registered manager; nothing without one.
  static void PlayCeleberation(int PlayerIndex);
  void PlayCAnimations(int PlayerIndex);
  void Reset();

  void Awake() override;
  void Start() override;

 private:
  Camera* OwnCamera() const;
};

}  // namespace tl
