// The one dispatcher of every menu and dialog button: a pressed look on finger down, and on release
// over the button the action of its `buttonType` (loads, match fields, adverts, pause, quit). Every
// instance also answers the back key by the current scene. Callbacks: Start, Update, pointer down
// and release. Writes isQuickMatch, IsFirstHalf, IsGameReady, GameTime, the goals and dialog flags.
#pragma once

#include "frontend/buttons.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tl {

class GameObject;
class OtherDialoguesActive;

class ButtonAction : public Behaviour {
 public:
  ButtonAction();

  Ref<GameObject> adPanel;        // shown for a moment before the pause adverts
  Ref<OtherDialoguesActive> oda;  // taken at start from "Main Camera"
  Buttons buttonType = Buttons::None;

  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUpAsButton(const PointerEventData&) override;

  // The back key's action on the current scene: the click, then maybe a load.
  void backPressed();
  // What the InternationalCup and QuickMatch buttons do, for controls bound by name.
  void internationcup();
  void QuickMatch();
  // Flushes the store and loads the match after wait(); the banners change as it loads.
  void Kickoff();
  Routine wait();
  // The pause adverts: the panel for a moment, then banners and an interstitial.
  Routine loadPause();

 private:
  void Act();
  void Next();
  void PrevTeam();
  void NextTeam();
  void MainMenu();
  void PlaySecondHalf();
  void Replay();
  void Pause();
  void LoadScene(const char* name);
  bool OnScene(const char* name) const;
};

}  // namespace tl
