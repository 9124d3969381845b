/*
 * Puts each menu operation in the invocable table under a string, so a control needs only the name
 * to run it. Start settles the banners and the notice once, while Update derives both music icons
 * from AudioManager's shared flag, so the Music handler never touches them. Exit and No form a
 * pair that swaps the button group for the exit panel and back, and Yes quits from there.
 */
#include "frontend/menu.h"

#include "frontend/scene_names.h"
#include "platform/ad_service.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
// A reference that is unset or whose object is gone is passed over, so a menu lacking one of these
// objects still works.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

// Names are matched as text, so the lower-case "policy" must stay as it is unless the controls
// bound to it change too.
Menu::Menu() {
  RegisterInvocable("Play", [this] { Play(); });
  RegisterInvocable("Rate", [this] { Rate(); });
  RegisterInvocable("More", [this] { More(); });
  RegisterInvocable("policy", [this] { policy(); });
  RegisterInvocable("Exit", [this] { Exit(); });
  RegisterInvocable("Yes", [this] { Yes(); });
  RegisterInvocable("No", [this] { No(); });
  RegisterInvocable("Music", [this] { Music(); });
}

void Menu::Start() {
  engine().ads().ShowSmallTopLeftBanner();
  engine().ads().ShowSmallTopRightBanner();

  // Taking the notice clears it, so it is shown on this visit of the menu only.
  KeyValueStore& store = engine().store();
  // Read before the notice is taken: taking clears it, and asking again at SetActive would hide
  // the text just filled in.
  const bool notice = store.HasNotice();
  if (GameObject* o = storeNotice.get()) {
    // With no text component the notice is not taken and stays in the store.
    if (ScreenText* text = o->GetComponent<ScreenText>(); notice && text != nullptr)
      text->text = store.TakeNotice();
    o->SetActive(notice);
  }
}

void Menu::Update() {
  SetShown(MusicOn, AudioManager::isMusicOn);
  SetShown(MusicOff, !AudioManager::isMusicOn);
}

void Menu::Play() {
  AudioManager::PlayButtonClickSound();
  engine().sceneManager().LoadScene(scenes::kGameSelection);
}

void Menu::Rate() {
  AudioManager::PlayButtonClickSound();
  engine().application().OpenURL(pages.storePage);
}

void Menu::More() {
  AudioManager::PlayButtonClickSound();
  engine().application().OpenURL(pages.makerPage);
}

void Menu::policy() {
  AudioManager::PlayButtonClickSound();
  engine().application().OpenURL(pages.privacyPage);
}

void Menu::Exit() {
  SetShown(Exitpanel, true);
  SetShown(Buttons, false);
  engine().ads().ShowInterstitial();
  engine().ads().ShowLargeBottomLeftBanner();
}

void Menu::Yes() {
  AudioManager::PlayButtonClickSound();
  engine().application().Quit();
}

// Undoes Exit's panel, button group and large banner; whatever Exit newly shows or hides has to be
// reversed here as well.
void Menu::No() {
  engine().ads().HideLargeBottomLeftBanner();
  SetShown(Exitpanel, false);
  SetShown(Buttons, true);
}

// The same toggle as the on-screen music button.
void Menu::Music() {
  AudioManager::ToggleMusic(engine());
}

}  // namespace tl
