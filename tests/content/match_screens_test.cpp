// The match screen as the game builds it, read as a player would: each team's name plate stands
// under its own flag in either half, the end-of-half dialogs show the score between the teams' name
// plates, and a paused match shows its dialog and nothing in the way of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/game_art.h"
#include "content/game_scenes.h"
#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {
namespace {

// Indices into GameArt's teams. They differ so that each side has art of its own and the dialog
// test can tell one team's plate from the other's.
constexpr int kUser = 3, kComputer = 9;  // team indices

// Builds the real match scene headless for each test. runner_ stays null until Open is called, so
// engine(), scene() and Element() may be used only after it.
class BuiltMatch : public ::testing::Test {
 protected:
  BuiltMatch() { StaticState::ResetAll(); }
  ~BuiltMatch() override {
    // The engine goes first, so that the reset comes last and also clears whatever the teardown
    // leaves in the shared state.
    runner_.reset();
    StaticState::ResetAll();
  }
  // Starts a fresh match in the given half and may be called repeatedly within a test, each call
  // replacing the runner. It returns void because ASSERT_TRUE needs that.
  void Open(bool firstHalf) {
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 720;
    runner_ = std::make_unique<HeadlessRunner>(config);
    RegisterGameScenes(engine().sceneManager());
    // The half and the teams' art are set between the reset, which would wipe them, and LoadNow,
    // so the scene is built with them in place.
    GameManager& match = GameManager::SharedObject();
    match.playerTeamTexture = GameArt::Get().teams[kUser].nameUser;
    match.opponentTeamTexture = GameArt::Get().teams[kComputer].nameOpponent;
    match.playerTeamFlag = GameArt::Get().teams[kUser].flag;
    match.opponentTeamFlag = GameArt::Get().teams[kComputer].flag;
    match.IsFirstHalf = firstHalf;
    ASSERT_TRUE(engine().sceneManager().LoadNow("MatchScene"));
    runner_->Step(3);
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  // Returns the first visible element of that name, or nullptr, so a non-null result also proves
  // that it is showing. With `under` given, only direct children of that object match, which keeps
  // apart the dialogs' children of the same name.
  const ScreenElement* Element(const std::string& name, const GameObject* under = nullptr) {
    for (ScreenElement* e : engine().screen().elements())
      if (e->visible() && e->gameObject().name() == name &&
          (under == nullptr || e->gameObject().transform().parent() == &under->transform()))
        return e;
    return nullptr;
  }
  // Touching edges count as inside.
  static bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(BuiltMatch, EachTeamsNamePlateStandsUnderItsOwnFlagInBothHalves) {
  for (const bool firstHalf : {true, false}) {
    SCOPED_TRACE(firstHalf ? "first half" : "second half");
    Open(firstHalf);
    const ScreenElement* userFlag = Element("PlayerFlag");
    const ScreenElement* computerFlag = Element("OpponentFlag");
    const ScreenElement* userName = Element("PlayerName");
    const ScreenElement* computerName = Element("OpponentName");
    ASSERT_TRUE(userFlag && computerFlag && userName && computerName);
    const float userX = userFlag->guiRect().center().x, computerX = computerFlag->guiRect().center().x;
    // The user's flag must be the left one in the first half and must not be in the second.
    EXPECT_EQ(userX < computerX, firstHalf) << "the flags change ends at half time";
    // Each plate is nearer its own team's flag than the other's.
    const float userPlate = userName->guiRect().center().x,
                computerPlate = computerName->guiRect().center().x;
    // Comparing distances instead of sides lets the same checks serve both halves. With flags at x
    // 300 and 980, a user's plate at 320 is 20 from its own flag and 660 from the other.
    EXPECT_LT(std::abs(userPlate - userX), std::abs(userPlate - computerX));
    EXPECT_LT(std::abs(computerPlate - computerX), std::abs(computerPlate - userX));
    // Two plates can each be nearest their own flag and still run into each other, so this is
    // checked apart.
    EXPECT_FALSE(userName->guiRect().Overlaps(computerName->guiRect()));
  }
}

TEST_F(BuiltMatch, TheEndOfHalfDialogsShowTheScoreBetweenTheTeamsNamePlates) {
  for (const char* name : {contract::names::kHalfTimeDialog, contract::names::kMatchEndDialog}) {
    SCOPED_TRACE(name);
    // A new match for each dialog, so the one opened before is not still on the screen.
    Open(false);
    GameManager& match = GameManager::SharedObject();
    // The goals are set after Open, which resets the shared state, and before the dialog is
    // switched on.
    match.playerTeamGoals = 2;
    match.opponentTeamGoals = 1;
    GameObject* dialog = scene().FindIncludingInactive(name);
    ASSERT_NE(dialog, nullptr);
    dialog->SetActive(true);
    runner_->Step(3);
    const Rect panel = dialog->GetComponent<ScreenImage>()->guiRect();
    // A missing element and one of the wrong type both end as nullptr here, so the assertion below
    // catches either.
    const auto* score = dynamic_cast<const ScreenText*>(Element("Result", dialog));
    ASSERT_NE(score, nullptr);
    // The user's goals come first as they are, the computer's second with a leading zero: 2 and 1
    // give "2 - 01".
    EXPECT_EQ(score->text, "2 - 01");
    const auto* user = dynamic_cast<const ScreenImage*>(Element("ResultPlayerName", dialog));
    const auto* computer = dynamic_cast<const ScreenImage*>(Element("ResultOpponentName", dialog));
    ASSERT_TRUE(user && computer);
    EXPECT_EQ(user->texture, GameArt::Get().teams[kUser].nameUser);
    EXPECT_EQ(computer->texture, GameArt::Get().teams[kComputer].nameOpponent);
    // One line: the user's plate, the score, the computer's plate, all inside the dialog and above
    // its buttons.
    EXPECT_LT(user->guiRect().xMax(), score->guiRect().x);
    EXPECT_LT(score->guiRect().xMax(), computer->guiRect().x);
    for (const ScreenElement* e :
         {static_cast<const ScreenElement*>(user), static_cast<const ScreenElement*>(score),
          static_cast<const ScreenElement*>(computer)}) {
      EXPECT_TRUE(Within(e->guiRect(), panel)) << e->gameObject().name();
      // GUI y grows downwards, so a plate whose lower edge is at 240 lies above a button that
      // starts at 300.
      EXPECT_LT(e->guiRect().yMax(), Element("MAIN MENU", dialog)->guiRect().y) << e->gameObject().name();
    }
  }
}

TEST_F(BuiltMatch, APausedMatchShowsThePauseDialogAndThePauseButtonAndNothingElse) {
  Open(true);
  const ScreenElement* pauseButton = Element("PauseButton");
  ASSERT_NE(pauseButton, nullptr);
  // Touches are given in screen coordinates, hence screenRect here and not the guiRect used for
  // layout.
  const Vector2 at = pauseButton->screenRect().center();
  engine().input().TouchDown(0, at);
  // A frame runs between press and lift, so the button sees the finger down before it goes.
  runner_->Step();
  engine().input().TouchUp(0, at);
  runner_->Step(3);  // within the moment before the adverts
  ASSERT_TRUE(PauseController::isPaused);
  const GameObject* dialog = scene().Find(contract::names::kPauseDialog);
  ASSERT_NE(dialog, nullptr);
  // The HUD and the joystick have left the screen; what stays shows something.
  for (ScreenElement* e : engine().screen().elements()) {
    // An element is judged by its position alone, where 0 to 1 spans the screen: one moved to x
    // 1.2 is skipped although it is still marked visible.
    const Vector3 place = e->viewportPosition();
    if (!e->visible() || place.x < 0.0f || place.x > 1.0f || place.y < 0.0f || place.y > 1.0f) continue;
    if (auto* image = dynamic_cast<ScreenImage*>(e); image != nullptr && !image->texture) continue;
    if (auto* text = dynamic_cast<ScreenText*>(e); text != nullptr && text->text.empty()) continue;
    const GameObject& object = e->gameObject();
    // Only the dialog, its direct children and the pause button may remain; anything nested deeper
    // in the dialog would fail.
    EXPECT_TRUE(&object == dialog || object.transform().parent() == &dialog->transform() ||
                &object == &pauseButton->gameObject())
        << object.name() << " shows on the paused match";
  }
}

}  // namespace
}  // namespace tl
