// The dialog watcher on the match's "Main Camera": tells the pause controls whether an end-of-half
// dialog is up, which the match director signals by destroying the dialog it does not show. The
// first frame it sees that brings the large banner and an interstitial, once per match scene.
// Callbacks: Start, Update. No match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class GameObject;

class OtherDialoguesActive : public Behaviour {
 public:
  Ref<GameObject> matchCompleted;  // the full-time dialog
  Ref<GameObject> halfCompleted;   // the half-time dialog
  bool isOtherDialogueActive = false;
  bool check = false;  // the end-of-half adverts were asked for in this scene

  void Start() override;
  void Update() override;
};

}  // namespace tl
