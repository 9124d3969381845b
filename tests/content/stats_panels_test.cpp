// The panels of the match's numbers as the game builds them: beside the full-time dialog of the
// match scene, each row shows the two sides' numbers of the match just played with a bar split by
// their shares, and the dialog and the panel stand side by side on the screen, apart and whole, on
// every shape of screen and after a change of size.
#include "content/stats_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/game_scenes.h"
#include "frontend/stats_panel.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace tl {
namespace {

namespace tags = contract::tags;

// Runs the shipped match scene on a headless runner. A test calls Open first, which builds the
// runner and books the restarts, then FullTime, which loads the scene again and lets the clock run
// out. Until Open has run, runner_ is null and engine(), scene() and the lookups built on them
// must not be called.
class FullTimePanel : public ::testing::Test {
 protected:
  FullTimePanel() { StaticState::ResetAll(); }
  // The runner goes before the reset, so the scene's objects are torn down while the static state
  // is still as they left it.
  ~FullTimePanel() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  // The second half of a match, its restarts counted as the takers tell of them.
  void Open(int width = 1280, int height = 720) {
    // The size has to be in the config before the runner is made from it, so that the scene is
    // laid out for this screen from its first frame.
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    runner_ = std::make_unique<HeadlessRunner>(config);
    RegisterGameScenes(engine().sceneManager());
    GameManager::SharedObject().IsFirstHalf = true;
    ASSERT_TRUE(engine().sceneManager().LoadNow("MatchScene"));
    runner_->Step(2);
    const BallScript& ball = *scene().FindWithTag(tags::kBall)->GetComponent<BallScript>();
    Transform& user = scene().FindWithTag(tags::kUserPlayer)->transform();
    Transform& computer = scene().FindWithTag(tags::kMidfielder)->transform();
    // Three corners to the user's side and one to the computer's give the bar a share of 3 / (3 +
    // 1) = 0.75. The side comes from the taker's transform, as Kicked is told of no other.
    for (int i = 0; i < 3; ++i) MatchStats::Kicked(KickKind::Corner, user, ball);
    MatchStats::Kicked(KickKind::Corner, computer, ball);
    // Two throw-ins against none give a share of 1.0, and the computer keeper's two goal kicks
    // against none a share of 0.0, so both ends of the bar are covered.
    for (int i = 0; i < 2; ++i) MatchStats::Kicked(KickKind::ThrowIn, user, ball);
    for (int i = 0; i < 2; ++i)
      MatchStats::Kicked(KickKind::GoalKick, scene().FindWithTag(tags::kComputerKeeper)->transform(), ball);
    runner_->Step();
  }
  // Needs Open to have run. The match scene is loaded a second time here, and the counts booked in
  // Open must outlive that load, since the test still expects 3 corners to 1 afterwards.
  void FullTime() {
    GameManager& match = GameManager::SharedObject();
    match.IsFirstHalf = false;
    ASSERT_TRUE(engine().sceneManager().LoadNow("MatchScene"));
    runner_->Step(2);
    // The clock is put at the half's end instead of being played there, which is why a few frames
    // are enough. It is set after the load and its two frames, so nothing the scene does on
    // starting can overwrite it.
    match.GameTime = 2700;
    match.IsGameReady = true;
    runner_->Step(12);  // the clock's next game second ends the half
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  // Looks among inactive objects too, because the dialog exists before full time without being up.
  // The result is dereferenced at once, so the match scene must be loaded.
  GameObject& Dialog() { return *scene().FindIncludingInactive(contract::names::kMatchEndDialog); }
  GameObject* Panel() { return scene().FindIncludingInactive("MatchStatsPanel"); }
  // Hidden elements are passed over, so nullptr means missing or not shown. The test relies on
  // that to prove that the panel stays away during play.
  const ScreenElement* Part(const std::string& name) {
    for (ScreenElement* e : engine().screen().elements())
      if (e->gameObject().name() == name && e->visible()) return e;
    return nullptr;
  }
  // Takes the visible elements on the panel's direct children. The panel's own plate is not among
  // them, and neither is anything nested deeper. Panel() must not be null.
  std::vector<const ScreenElement*> PanelParts() {
    std::vector<const ScreenElement*> parts;
    for (Transform* child : Panel()->transform().children())
      for (ScreenElement* e : engine().screen().elements())
        if (&e->gameObject() == &child->gameObject() && e->visible()) parts.push_back(e);
    return parts;
  }
  // Half a pixel of slack on each side absorbs rounding: a right edge at 640.4 is still within one
  // at 640, while 640.6 is not.
  static bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
  }

  // Held by pointer so that one test can drop it and open another screen size.
  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(FullTimePanel, ComesUpWithTheFullTimeDialogAndShowsTheMatchsNumbersWithBarsSplitByShares) {
  Open();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Part("MatchStatsPanel"), nullptr) << "no panel during play";
  FullTime();
  ASSERT_TRUE(Dialog().activeSelf());
  ASSERT_NE(Part("MatchStatsPanel"), nullptr);

  struct RowCase {
    StatRow row;
    const char* user;
    const char* computer;
    float userShare;  // of the bar; -1 for a pair of noughts (no bar at all, only its track)
  };
  // Possession is the odd row: both texts read 50%, yet its share is -1, so empty bars are
  // expected there and not two equal halves.
  const RowCase rows[] = {
      {StatRow::Corners, "3", "1", 0.75f},        {StatRow::ThrowIns, "2", "0", 1.0f},
      {StatRow::GoalKicks, "0", "2", 0.0f},       {StatRow::Shots, "0", "0", -1.0f},
      {StatRow::Possession, "50%", "50%", -1.0f},
  };
  for (const RowCase& c : rows) {
    // A row's parts are looked up by this name plus a suffix, such as \" user\" or \" track\", so
    // the names the panel gives its children are part of what is tested.
    const std::string name = std::string("Stat ") + StatTitle(c.row);
    SCOPED_TRACE(name);
    const auto* user = dynamic_cast<const ScreenText*>(Part(name + " user"));
    const auto* computer = dynamic_cast<const ScreenText*>(Part(name + " computer"));
    // A part that is absent, hidden or of another type comes out of the cast as null, so the test
    // stops here before the texts are read.
    ASSERT_TRUE(user && computer);
    EXPECT_EQ(user->text, c.user);
    EXPECT_EQ(computer->text, c.computer);
    // The user's number on the left, the computer's on the right, the row's title between them.
    const ScreenElement* title = Part(name);
    ASSERT_NE(title, nullptr);
    EXPECT_LT(user->guiRect().xMax(), title->guiRect().x);
    EXPECT_LT(title->guiRect().xMax(), computer->guiRect().x);

    const ScreenElement* track = Part(name + " track");
    const auto* userBar = dynamic_cast<const ScreenImage*>(Part(name + " user bar"));
    const auto* computerBar = dynamic_cast<const ScreenImage*>(Part(name + " computer bar"));
    // Part returns visible elements, so a bar without a share must still be shown, with a width of
    // 0, and not be hidden.
    ASSERT_TRUE(track && userBar && computerBar);
    const Rect t = track->guiRect(), u = userBar->guiRect(), k = computerBar->guiRect();
    // Without a track of real width, the comparisons below would hold for bars squeezed to
    // nothing.
    ASSERT_GT(t.width, 100.0f);
    // A share of -1 has no place in the formulas below, which would ask for a negative width, so
    // such a row is finished here.
    if (c.userShare < 0.0f) {
      EXPECT_EQ(u.width, 0.0f);
      EXPECT_EQ(k.width, 0.0f);
      continue;
    }
    // The user's part from the track's left end, the computer's to its right end, meeting.
    EXPECT_NEAR(u.x, t.x, 0.5f);
    // On a track 200 wide, a share of 0.75 gives the user 150 and the computer 50. The two add up
    // to the track, so they meet without a gap.
    EXPECT_NEAR(u.width, c.userShare * t.width, 0.5f);
    EXPECT_NEAR(k.xMax(), t.xMax(), 0.5f);
    EXPECT_NEAR(k.width, (1.0f - c.userShare) * t.width, 0.5f);
    EXPECT_EQ(u.y, t.y);
    EXPECT_EQ(u.height, t.height);
  }
  // The rows read what the record holds, and the saves are the keeper's: the shots of the other
  // side he saved.
  EXPECT_EQ(Panel()->GetComponent<StatsPanel>()->sheet(), StatsSheet::Of(MatchStats::record()));
}

TEST_F(FullTimePanel, StandsBesideTheDialogApartAndWholeOnEveryScreenAndAfterAResize) {
  // The shapes run from 5:4 (1280x1024) to 20:9 (2400x1080), so the pair has to fit where width is
  // scarce as well as where height is.
  const std::pair<int, int> sizes[] = {{1280, 720},  {1920, 1080}, {1024, 768}, {800, 600},
                                       {1280, 1024}, {2400, 1080}, {2960, 1440}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Each size starts from a new match. The old runner is dropped before the reset, in the same
    // order as in the destructor.
    runner_.reset();
    StaticState::ResetAll();
    Open(width, height);
    FullTime();
    // And a window that changes to this size after the dialog came up, from another shape.
    for (const bool resized : {false, true}) {
      SCOPED_TRACE(resized ? "resized" : "as opened");
      if (resized) {
        // Width and height are swapped, so 1280x720 turns into 720x1280 and back. The frames
        // stepped at each size let the layout follow before it is measured.
        engine().screen().SetSize(height, width);
        runner_->Step(2);
        engine().screen().SetSize(width, height);
        runner_->Step(2);
      }
      const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
      const Rect dialog = Dialog().GetComponent<ScreenImage>()->guiRect();
      const Rect panel = Panel()->GetComponent<ScreenImage>()->guiRect();
      EXPECT_TRUE(Within(dialog, screen));
      EXPECT_TRUE(Within(panel, screen));
      EXPECT_FALSE(dialog.Overlaps(panel));
      EXPECT_LT(dialog.xMax(), panel.x) << "the panel to the dialog's right";
      EXPECT_NEAR(dialog.y, panel.y, 1.0f) << "as tall as the dialog, level with it";
      EXPECT_NEAR(dialog.yMax(), panel.yMax(), 1.0f);
      // Balanced about the screen's middle.
      EXPECT_NEAR(dialog.x, screen.width - panel.xMax(), 2.0f);
      // Clear of the score, the clock and the name plates under them.
      const GameObject* hud = scene().FindIncludingInactive("ScoreTimeGUI");
      ASSERT_NE(hud, nullptr);
      for (ScreenElement* e : engine().screen().elements()) {
        bool onTheHud = false;
        // Climbs from the element's own object to the root, so the HUD object itself counts as
        // well as anything at whatever depth below it.
        for (const Transform* t = &e->gameObject().transform(); t != nullptr; t = t->parent())
          onTheHud = onTheHud || t == &hud->transform();
        if (!onTheHud || !e->visible()) continue;
        EXPECT_FALSE(e->guiRect().Overlaps(dialog)) << e->gameObject().name() << " under the dialog";
        EXPECT_FALSE(e->guiRect().Overlaps(panel)) << e->gameObject().name() << " under the panel";
      }

      const std::vector<const ScreenElement*> parts = PanelParts();
      // Six parts a row are the title, two numbers, the track and two bars. They are counted among
      // visible elements, so bars of no width have to be there too.
      ASSERT_EQ(parts.size(), 1u + 6u * kStatRows)
          << "the heading, and per row a title, two numbers, three bars";
      std::vector<const ScreenElement*> texts;
      for (const ScreenElement* part : parts) {
        EXPECT_TRUE(Within(part->guiRect(), panel)) << part->gameObject().name();
        if (const auto* text = dynamic_cast<const ScreenText*>(part)) {
          texts.push_back(part);
          EXPECT_GE(text->effectiveFontSize(), 11) << part->gameObject().name() << " is too small to read";
        }
      }
      // Starting at i + 1 compares each pair once and no text with itself.
      for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(texts[i]->guiRect().Overlaps(texts[j]->guiRect()))
              << texts[i]->gameObject().name() << " and " << texts[j]->gameObject().name();
    }
  }
}

// ---- the cup's totals on the bracket screen ------------------------------------------------------

TEST(CupTotalsPanel, StandsClearOfTheBracketAndItsButtonsWholeAndReadableOnEveryScreen) {
  const std::pair<int, int> sizes[] = {{1280, 720},  {1920, 1080}, {1024, 768}, {800, 600},
                                       {1280, 1024}, {2400, 1080}, {2960, 1440}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The runner is local to the loop's body and is gone before the next size resets the static
    // state.
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    HeadlessRunner runner(config);
    RegisterGameScenes(runner.engine().sceneManager());
    // Team 5's cup after two group matches, their numbers saved with them.
    KeyValueStore& store = runner.engine().store();
    // Team 5 belongs to the group of indices 4 to 7 (5 / 4 = 1), so its group matches are against
    // 4, 6 and 7. The other four come from other groups.
    const int opponents[] = {4, 6, 7, 2, 11, 20, 30};
    store.SetInt("HasPendingCup", 1);
    store.SetInt("playerTeamIndex", 5);
    StatsSheet numbers;
    // The user's numbers differ by row, 100, 97, 94 and so on against 7, which gives the panel
    // long numbers to fit in.
    for (size_t row = 0; row < numbers.values.size(); ++row)
      numbers.values[row] = {100 - 3 * static_cast<int>(row), 7};
    for (int n = 1; n <= 7; ++n) {
      // Matches are numbered from 1 in the store and from 0 in the array. Matches 3 to 7 get
      // scores of -1 and no saved numbers, as they are still to be played.
      store.SetInt("match" + std::to_string(n) + "TeamIndex", opponents[n - 1]);
      store.SetInt("match" + std::to_string(n) + "score1", n <= 2 ? 10 : -1);
      store.SetInt("match" + std::to_string(n) + "score2", n <= 2 ? 10 : -1);
      if (n <= 2) store.SetString("match" + std::to_string(n) + "stats", numbers.Encode());
    }
    store.SetInt("matchNumber", 3);
    // The cup is in the store before the bracket scene loads, so the scene finds it when it
    // starts.
    ASSERT_TRUE(runner.engine().sceneManager().LoadNow("MatchesScene"));
    runner.Step(3);

    GameObject* totals = runner.engine().scene().FindIncludingInactive("CupStatsPanel");
    ASSERT_NE(totals, nullptr);
    const ScreenImage& plate = *totals->GetComponent<ScreenImage>();
    ASSERT_TRUE(plate.visible());
    const Rect panel = plate.guiRect();
    const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    EXPECT_TRUE(panel.x >= 0.0f && panel.y >= 0.0f && panel.xMax() <= screen.width &&
                panel.yMax() <= screen.height);
    std::vector<const ScreenElement*> texts;
    for (ScreenElement* e : runner.engine().screen().elements()) {
      // The plate is left out because it would overlap itself, and the background because it lies
      // behind everything.
      if (!e->visible() || e == &plate || e->gameObject().name() == "MatchesScene Background") continue;
      // Only direct children count as the panel's own. Anything else on the screen has to keep
      // clear of it.
      const bool inPanel = e->gameObject().transform().parent() == &totals->transform();
      const Rect r = e->guiRect();
      if (inPanel) {
        EXPECT_TRUE(r.x >= panel.x - 0.5f && r.y >= panel.y - 0.5f && r.xMax() <= panel.xMax() + 0.5f &&
                    r.yMax() <= panel.yMax() + 0.5f)
            << e->gameObject().name();
        if (const auto* text = dynamic_cast<const ScreenText*>(e)) {
          texts.push_back(e);
          EXPECT_GE(text->effectiveFontSize(), 9) << e->gameObject().name() << " is too small to read";
        }
      } else if (r.width < screen.width) {  // everything but the backdrop
        EXPECT_FALSE(r.Overlaps(panel)) << e->gameObject().name() << " stands in the totals' way";
      }
    }
    // Three texts stand at the head, then three in each row; the bars and other images are not
    // counted.
    EXPECT_EQ(texts.size(), 3u + 3u * kStatRows)
        << "the heading, its two sides, a title and two numbers a row";
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(texts[i]->guiRect().Overlaps(texts[j]->guiRect()))
            << texts[i]->gameObject().name() << " and " << texts[j]->gameObject().name();
  }
  // The last size's state is cleared for the tests that follow, as there is no fixture here to do
  // it.
  StaticState::ResetAll();
}

}  // namespace
}  // namespace tl
