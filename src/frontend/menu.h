// The main menu: the music icons follow the setting every frame, and the operations its controls
// call (play, the three web pages, the exit panel, the music toggle). When it starts it puts up the
// top banners and, once, the store's notice when the saved data had trouble (a damaged or unreadable
// file). Callbacks: Start, Update. No match fields.
#pragma once

#include "frontend/web_pages.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class GameObject;

class Menu : public Behaviour {
 public:
  Menu();

  Ref<GameObject> Exitpanel;
  Ref<GameObject> Buttons;  // the group of menu buttons
  Ref<GameObject> MusicOn;  // icons of the music setting
  Ref<GameObject> MusicOff;
  // A screen text that shows the store's notice; hidden when there is none.
  Ref<GameObject> storeNotice;
  WebPages pages;

  void Start() override;
  void Update() override;

  void Play();
  void Rate();
  void More();
  void policy();
  void Exit();
  void Yes();
  void No();
  void Music();
};

}  // namespace tl
