// The pause dialog and the dialog watcher of the match: the back key pauses and resumes unless an
// end-of-half dialog is up, a paused match runs at a tenth of its speed in silence with the dialog
// on screen, and the end-of-half adverts come once per match scene.
#include "frontend/pause_controller.h"

#include <gtest/gtest.h>

#include "frontend/front_end_fixture.h"
#include "frontend/other_dialogues_active.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// The match's "Main Camera" with the watcher of both dialogs, and the pause dialog.
class PauseTest : public ::testing::Test {
 protected:
  PauseTest() {
    app.SetScene("MatchScene", [this](Scene& s) {
      GameObject& camera = s.CreateObject("Main Camera");
      watcher = &camera.AddComponent<OtherDialoguesActive>();
      halfTime = &s.CreateObject("HalfTime");
      fullTime = &s.CreateObject("FullTime");
      watcher->halfCompleted = halfTime;
      watcher->matchCompleted = fullTime;
      pause = &s.CreateObject("PauseDialog").AddComponent<PauseController>();
    });
    PauseController::isPaused = true;  // left over from an earlier match
    app.engine().time().timeScale = 0.5f;
    app.Open("MatchScene");
  }
  void BackKey() {
    app.input().TapKey(KeyCode::Escape);
    app.Step(2);
  }
  // As the director does at the end of the first half: the dialog not shown goes.
  void EndFirstHalf() {
    app.scene().Destroy(*fullTime);
    app.Step(2);
  }

  FrontEndFixture app;
  OtherDialoguesActive* watcher = nullptr;
  GameObject* halfTime = nullptr;
  GameObject* fullTime = nullptr;
  PauseController* pause = nullptr;
};

TEST_F(PauseTest, StartsUnpausedAtFullSpeedWithTheTopBannersDown) {
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_FLOAT_EQ(app.engine().time().timeScale, 1.0f);
  EXPECT_EQ(app.ads().CallsText(), "HideSmallTopLeftBanner, HideSmallTopRightBanner");
  ExpectNear(pause->transform().position(), {3.0f, 3.0f, 5.0f});
  EXPECT_TRUE(pause->oda);
}

TEST_F(PauseTest, BackKeyPausesAtATenthOfTheSpeedInSilenceAndAgainResumes) {
  BackKey();
  EXPECT_TRUE(PauseController::isPaused);
  EXPECT_FLOAT_EQ(app.engine().time().timeScale, 0.1f);
  EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, 0.0f);
  ExpectNear(pause->transform().position(), {0.5f, 0.48f, 30.0f});
  const float before = app.engine().time().time;
  app.Step(60);
  EXPECT_NEAR(app.engine().time().time - before, 0.1f, 0.01f) << "a second of play is a tenth of a second";

  BackKey();
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_FLOAT_EQ(app.engine().time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, 1.0f);
  ExpectNear(pause->transform().position(), {3.0f, 3.0f, 5.0f});
}

TEST_F(PauseTest, TheVolumeIsSetEveryFrameWhateverEarlierScreensLeft) {
  app.engine().audio().listenerVolume = 0.0f;  // a quit dialog left it silent
  app.Step();
  EXPECT_FLOAT_EQ(app.engine().audio().listenerVolume, 1.0f);
}

TEST_F(PauseTest, ThePauseOperationToggles) {
  ASSERT_TRUE(pause->CallInvocable("pause"));
  app.Step();
  EXPECT_TRUE(PauseController::isPaused);
  EXPECT_FLOAT_EQ(app.engine().time().timeScale, 0.1f);
  pause->pause();
  EXPECT_FALSE(PauseController::isPaused);
}

TEST_F(PauseTest, NoPauseWhileAnEndOfHalfDialogIsUpAndItsAdvertsComeOnce) {
  app.ads().ClearCalls();
  EndFirstHalf();
  EXPECT_TRUE(watcher->isOtherDialogueActive);
  EXPECT_EQ(app.ads().CallsText(), "ShowLargeBottomLeftBanner, ShowInterstitial");
  BackKey();
  EXPECT_FALSE(PauseController::isPaused);
  EXPECT_FLOAT_EQ(app.engine().time().timeScale, 1.0f);
  app.Step(30);
  EXPECT_EQ(app.ads().interstitialCount(), 1) << "once per match scene";
}

TEST_F(PauseTest, AMatchPausedWhenTheHalfEndsStaysPausedUntilResumed) {
  BackKey();
  EndFirstHalf();
  BackKey();
  EXPECT_TRUE(PauseController::isPaused) << "the back key is ignored, the pause stands";
}

TEST_F(PauseTest, TheWatcherReportsNoDialogWhileBothStandAndItsAdvertsComeAgainInANewMatchScene) {
  app.Step(5);
  EXPECT_FALSE(watcher->isOtherDialogueActive);
  EndFirstHalf();
  app.Open("MatchScene");  // the second half
  EXPECT_FALSE(watcher->isOtherDialogueActive);
  app.scene().Destroy(*halfTime);  // full time: the half-time dialog goes
  app.Step(2);
  EXPECT_TRUE(watcher->isOtherDialogueActive);
  EXPECT_EQ(app.ads().interstitialCount(), 2);
}

}  // namespace
}  // namespace tl
