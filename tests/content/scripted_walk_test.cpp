// A user's walk through the screens, by taps at the buttons' places on the screen: from the splash
// through the menus to a quick match and back to the menus, then through the cup's screens to a cup
// match and back to its bracket.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/game_art.h"
#include "content/game_scenes.h"
#include "content/kit_materials.h"
#include "frontend/team_selection_controller.h"
#include "frontend/team_selection_controller2.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {
namespace {

class ScriptedWalk : public ::testing::Test {
 protected:
  ScriptedWalk() {
    StaticState::ResetAll();
    RegisterGameScenes(engine().sceneManager(), ContentSettings{true});
    engine().sceneManager().LoadNow(FirstSceneName());
  }
  ~ScriptedWalk() override { StaticState::ResetAll(); }

  Engine& engine() { return runner_.engine(); }
  std::string SceneName() { return engine().sceneManager().activeSceneName(); }

  // Taps the middle of the visible screen image of that name, as a finger would.
  void Tap(const std::string& name) {
    const ScreenImage* target = nullptr;
    for (ScreenElement* element : engine().screen().elements())
      if (element->visible() && element->gameObject().name() == name)
        if (auto* image = dynamic_cast<ScreenImage*>(element)) target = image;
    ASSERT_NE(target, nullptr) << "no button \"" << name << "\" on " << SceneName();
    const Vector2 at = target->screenRect().center();
    ASSERT_EQ(engine().screen().HitTest(at), target) << "\"" << name << "\" is covered on " << SceneName();
    engine().input().TouchDown(1, at);
    runner_.Step();
    engine().input().TouchUp(1, at);
    runner_.Step();
  }
  // Plays on until `done`, tapping the kick-off button whenever it is drawn (nothing else is touched).
  bool PlayUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      for (const GuiCommand& c : engine().gui().displayList())
        if (c.kind == GuiCommandKind::Button && c.texture == GameArt::Get().kickOff.normal &&
            frame % 20 == 0) {
          const Vector2 at = engine().screen().GuiToScreen(c.rect.center());
          engine().input().TouchDown(2, at);
          engine().input().TouchUp(2, at);
        }
      runner_.Step();
    }
    return done();
  }
  bool Shown(const char* name) {
    GameObject* o = engine().scene().Find(name);
    return o != nullptr && o->transform().position().x < 1.0f;
  }

  // Steps until the scene of that name is up (at most `seconds`).
  bool ArriveAt(const std::string& name, float seconds = 2.0f) {
    return runner_.StepUntil([&] { return SceneName() == name; }, static_cast<int>(seconds * 60.0f)) &&
           (runner_.Step(3), true);
  }
  void TapTo(const std::string& button, const std::string& next) {
    Tap(button);
    EXPECT_TRUE(ArriveAt(next)) << "\"" << button << "\" led to " << SceneName() << ", not " << next;
  }

  HeadlessRunner runner_;
};

TEST_F(ScriptedWalk, FromTheSplashToAQuickMatchAndBackThenThroughTheCupScreensToACupMatch) {
  ASSERT_TRUE(ArriveAt("MainMenu", 8.0f)) << "the splash never gave way to the main menu";

  // Quick match: choose Croatia, then the opponent, and kick off.
  TapTo("PLAY", "GameSelectionScene");
  TapTo("QUICK MATCH", "1stTeamSelection");
  Tap(">");
  runner_.Step(3);
  EXPECT_EQ(TeamSelectionController::teamIndex, 1);
  TapTo("NEXT", "2ndTeamSelection");
  runner_.Step(3);
  EXPECT_NE(TeamSelectionController2::teamIndex, TeamSelectionController::teamIndex);
  TapTo("NEXT", "KickOffScene");
  // The kick-off screen dresses both teams: the match's figures wear the shared kit materials.
  const int rival = TeamSelectionController2::teamIndex;
  EXPECT_EQ(SharedKitMaterials().userKit->mainTexture, GameArt::Get().teams[1].kit);
  EXPECT_EQ(SharedKitMaterials().computerKit->mainTexture, GameArt::Get().teams[rival].kit);
  EXPECT_EQ(SharedKitMaterials().userKitHD->mainTexture, GameArt::Get().teams[1].kitHD);
  TapTo("KICK OFF", "MatchScene");
  GameManager& match = GameManager::SharedObject();
  EXPECT_TRUE(match.isQuickMatch);
  EXPECT_EQ(match.playerTeamName, "Croatia");
  runner_.Step(120);
  Tap("PauseButton");
  runner_.Step(30);
  TapTo("MAIN MENU", "SplashScene");
  ASSERT_TRUE(ArriveAt("MainMenu", 8.0f));

  // The cup: a new bracket for the user's team, its first opponent from the user's group.
  TapTo("PLAY", "GameSelectionScene");
  TapTo("INTERNATIONAL CUP", "1stTeamSelection");
  TapTo("NEXT", "GroupsScene");
  TapTo("NEXT", "MatchesScene");
  runner_.Step(3);
  EXPECT_EQ(engine().store().GetInt("HasPendingCup"), 1);
  const int opponent = TeamSelectionController2::teamIndex;
  EXPECT_EQ(opponent / 4, TeamSelectionController::teamIndex / 4)
      << "the first cup match is within the group";
  TapTo("NEXT", "KickOffScene");
  TapTo("KICK OFF", "MatchScene");
  EXPECT_FALSE(match.isQuickMatch);
  EXPECT_EQ(match.CurrentMatch, opponent);
  runner_.Step(120);
  Tap("PauseButton");
  runner_.Step(30);
  TapTo("MAIN MENU", "MatchesScene");
}

}  // namespace
}  // namespace tl
