// The shipped scenes keep the promises of the match scene's contract: every tag and object name a
// behaviour looks up is spelt as the game spells it and is there as often as the look-ups need
// (a second object of a name would be found in place of the first, a missing one ends the
// behaviour's work), and every clip a behaviour plays is on each figure that plays it.
#include "match/scene_contract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/clip_lengths.h"
#include "content/game_scenes.h"
#include "frontend/button_action.h"
#include "match/ball_script.h"
#include "match/init_game.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/joystick.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "setpieces/audience_script.h"
#include "setpieces/c_player_script.h"
#include "setpieces/goal_celeberation_manager.h"
#include "userteam/player.h"

namespace tl {
namespace {

class SceneContract : public ::testing::Test {
 protected:
  SceneContract() { StaticState::ResetAll(); }
  ~SceneContract() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  // The scene as it runs: loaded and one frame on, so that every object has woken.
  Scene& Load(const std::string& name) {
    if (!runner_) {
      runner_ = std::make_unique<HeadlessRunner>();
      RegisterGameScenes(runner_->engine().sceneManager());
    }
    EXPECT_TRUE(runner_->engine().sceneManager().LoadNow(name)) << name;
    runner_->Step();
    return runner_->engine().scene();
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

// Every object of the scene, shown or hidden (a hidden one is still found once it is shown).
std::vector<const GameObject*> Everything(const Scene& scene) {
  std::vector<const GameObject*> out;
  for (const auto& object : scene.objects()) out.push_back(object.get());
  return out;
}

bool IsAnything(const GameObject&) {
  return true;
}
bool IsAFigure(const GameObject& o) {
  return o.GetComponent<Animation>() != nullptr;
}
bool IsChildOfAFigure(const GameObject& o) {
  const Transform* parent = o.transform().parent();
  return parent != nullptr && parent->gameObject().GetComponent<Animation>() != nullptr;
}

enum class By { Tag, Name };

struct Promise {
  const char* contract;  // what the behaviours look up
  const char* spelling;  // how the game spells it, letter for letter
  By by;
  size_t count;                      // how many objects the look-ups need
  bool (*where)(const GameObject&);  // what each of them must be
};

void PrintTo(const Promise& p, std::ostream* os) {
  *os << (p.by == By::Tag ? "tag " : "name ") << p.spelling;
}

class EveryLookUp : public SceneContract, public ::testing::WithParamInterface<Promise> {};

TEST_P(EveryLookUp, IsSpeltAsTheGameSpellsItAndIsInTheMatchAsOftenAsItsLookUpsNeed) {
  const Promise& p = GetParam();
  EXPECT_STREQ(p.contract, p.spelling);
  const Scene& scene = Load("MatchScene");
  size_t found = 0;
  for (const GameObject* o : Everything(scene)) {
    if ((p.by == By::Tag ? o->tag() : o->name()) != p.spelling) continue;
    ++found;
    EXPECT_TRUE(p.where(*o)) << o->name() << " tagged " << o->tag();
  }
  EXPECT_EQ(found, p.count);
}

namespace tags = contract::tags;
namespace names = contract::names;

INSTANTIATE_TEST_SUITE_P(
    MatchScene, EveryLookUp,
    ::testing::Values(Promise{tags::kBall, "TheSoccerBall", By::Tag, 1,
                              [](const GameObject& o) { return o.GetComponent<BallScript>() != nullptr; }},
                      Promise{tags::kUserPlayer, "Player", By::Tag, 6,
                              [](const GameObject& o) { return o.GetComponent<Player>() != nullptr; }},
                      Promise{tags::kStriker, "AIStriker", By::Tag, 2,
                              [](const GameObject& o) { return o.name() == "ComputerPlayer"; }},
                      Promise{tags::kMidfielder, "AIMidfiielder", By::Tag, 2,
                              [](const GameObject& o) { return o.name() == "ComputerPlayer"; }},
                      Promise{tags::kDefender, "AIDefender", By::Tag, 2,
                              [](const GameObject& o) { return o.name() == "ComputerPlayer"; }},
                      // A hand on each of the twelve outfield players (for the throw-ins) and on each keeper.
                      Promise{tags::kHand, "Hand", By::Tag, 14, IsChildOfAFigure},
                      Promise{tags::kNetBall, "Ball", By::Tag, 1,
                              [](const GameObject& o) {
                                const Transform* parent = o.transform().parent();
                                return parent != nullptr && parent->gameObject().CompareTag("TheSoccerBall");
                              }},
                      Promise{tags::kUserKeeper, "PlayerKeeper", By::Tag, 1, IsAFigure},
                      Promise{tags::kComputerKeeper, "OpponentKeeper", By::Tag, 1, IsAFigure},
                      Promise{names::kBall, "Ball", By::Name, 1,
                              [](const GameObject& o) { return o.CompareTag("TheSoccerBall"); }},
                      Promise{names::kJoystick, "Single Joystick", By::Name, 1,
                              [](const GameObject& o) { return o.GetComponent<Joystick>() != nullptr; }},
                      Promise{names::kHighlight, "Highlight", By::Name, 1, IsAnything},
                      Promise{names::kMainCamera, "Main Camera", By::Name, 1,
                              [](const GameObject& o) {
                                return o.GetComponent<Camera>() != nullptr &&
                                       o.GetComponent<InitGame>() != nullptr;
                              }},
                      Promise{names::kGameGui, "GameGUI", By::Name, 1, IsAnything},
                      Promise{names::kHalfTimeDialog, "HalfTimeDialog", By::Name, 1, IsAnything},
                      Promise{names::kMatchEndDialog, "MatchEndDialog", By::Name, 1, IsAnything},
                      Promise{names::kPauseDialog, "PauseDialog", By::Name, 1, IsAnything},
                      Promise{names::kUserGoal, "PlayerGoal", By::Name, 1, IsAnything},
                      Promise{names::kComputerGoal, "OpponentGoal", By::Name, 1, IsAnything},
                      // The computer's players know each other by it: the six of them, and nothing else.
                      Promise{names::kComputerPlayer, "ComputerPlayer", By::Name, 6,
                              [](const GameObject& o) {
                                const std::string& t = o.tag();
                                return t == "AIStriker" || t == "AIMidfiielder" || t == "AIDefender";
                              }},
                      Promise{names::kUserPlayer, "UserPlayer", By::Name, 6,
                              [](const GameObject& o) { return o.CompareTag("Player"); }},
                      Promise{names::kClock, "Clock", By::Name, 1, IsAnything},
                      Promise{names::kHalf, "Half", By::Name, 1, IsAnything},
                      Promise{names::kUserGoals, "PlayerGoals", By::Name, 1, IsAnything},
                      Promise{names::kComputerGoals, "OpponentGoals", By::Name, 1, IsAnything}),
    [](const ::testing::TestParamInfo<Promise>& info) {
      std::string name = std::string(info.param.by == By::Tag ? "Tag" : "Name") + info.param.spelling;
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name;
    });

// The quit dialog's "NO" hides the one dialog of that name in its own scene: every menu with a
// quit button has exactly one, and the button sits in it.
TEST_F(SceneContract, EveryQuitButtonSitsInTheOneQuitDialogOfItsScene) {
  EXPECT_STREQ(names::kQuitDialog, "QuitDialog");
  int scenesWithQuit = 0;
  for (const char* sceneName : GameSceneNames()) {
    const Scene& scene = Load(sceneName);
    std::vector<const GameObject*> dialogs;
    for (const GameObject* o : Everything(scene))
      if (o->name() == "QuitDialog") dialogs.push_back(o);
    std::vector<const GameObject*> noButtons;
    for (const GameObject* o : Everything(scene))
      if (const ButtonAction* b = o->GetComponent<ButtonAction>();
          b != nullptr && b->buttonType == Buttons::NO_QUIT)
        noButtons.push_back(o);
    if (noButtons.empty()) continue;
    ++scenesWithQuit;
    ASSERT_EQ(dialogs.size(), 1u) << sceneName;
    for (const GameObject* button : noButtons)
      EXPECT_EQ(button->transform().parent(), &dialogs.front()->transform()) << sceneName;
  }
  EXPECT_EQ(scenesWithQuit, 2) << "the main menu and the cup's matches";
}

// What each kind of figure is asked to play, as the game spells it.
struct FigureClips {
  const char* kind;
  std::vector<const char*> contract;  // the contract's list for that kind
  std::vector<std::string> spelling;  // the same, letter for letter
  bool ordered;  // the behaviours pick from the list by position (the dive table, the crowd's draw)
  std::vector<const GameObject*> (*figures)(const Scene&);
  size_t figureCount;
};

std::vector<const GameObject*> Tagged(const Scene& scene, std::initializer_list<const char*> wanted) {
  std::vector<const GameObject*> out;
  for (const GameObject* o : Everything(scene))
    for (const char* tag : wanted)
      if (o->tag() == tag) out.push_back(o);
  return out;
}

template <size_t N>
std::vector<const char*> List(const std::array<const char*, N>& clips) {
  return {clips.begin(), clips.end()};
}

std::vector<FigureClips> EveryKindOfFigure() {
  namespace clips = contract::clips;
  const std::vector<std::string> outfield = {"reposo",  "corriendo",     "pase",       "tiro",
                                             "entrada", "saque_esquina", "saque_banda"};
  std::vector<std::string> defender = outfield;
  defender.push_back("pasos_atras");
  const std::vector<std::string> dives = {
      "portero_despeje_lateral_izquierdo_raso", "portero_despeje_lateral_izquierdo_alto",
      "portero_despeje_lateral_derecho_raso", "portero_despeje_lateral_derecho_alto"};
  std::vector<std::string> keeper = dives;
  for (const char* clip :
       {"portero_parada_frontal_rasa", "portero_levanta_balon", "portero_guardia_izquierda",
        "portero_guardia_derecha", "portero_guardia_reposo", "corriendo", "reposo", "saque_esquina"})
    keeper.push_back(clip);
  return {
      {"outfield players", List(clips::kOutfieldClips), outfield, false,
       [](const Scene& s) {
         return Tagged(s, {"Player", "AIStriker", "AIMidfiielder"});
       },
       10},
      {"defenders", List(clips::kDefenderClips), defender, false,
       [](const Scene& s) { return Tagged(s, {"AIDefender"}); }, 2},
      {"keepers' dives", List(clips::kDives), dives, true,
       [](const Scene& s) {
         return Tagged(s, {"PlayerKeeper", "OpponentKeeper"});
       },
       2},
      {"keepers", List(clips::kKeeperClips), keeper, false,
       [](const Scene& s) {
         return Tagged(s, {"PlayerKeeper", "OpponentKeeper"});
       },
       2},
      {"celebration figures",
       List(clips::kCelebrationClips),
       {"Anim_Soccer_happy_run_and_hand_move", "Anim_Soccer_happy_after_running",
        "Anim_Soccer_happy_after_running_02"},
       true,
       [](const Scene& s) {
         std::vector<const GameObject*> out;
         for (const GameObject* o : Everything(s))
           if (const auto* manager = o->GetComponent<GoalCeleberationManager>())
             for (const Ref<GameObject>& figure : manager->players) out.push_back(figure.get());
         return out;
       },
       2},
      {"supporters",
       List(clips::kCrowdClips),
       {"idle", "applause", "applause2", "celebration", "celebration2", "celebration3"},
       true,
       [](const Scene& s) {
         std::vector<const GameObject*> out;
         for (const GameObject* o : Everything(s))
           if (o->GetComponent<AudienceScript>() != nullptr) out.push_back(o);
         return out;
       },
       24},
  };
}

TEST_F(SceneContract, EveryFigureHoldsEveryClipItsBehavioursPlay) {
  const Scene& scene = Load("MatchScene");
  for (const FigureClips& kind : EveryKindOfFigure()) {
    SCOPED_TRACE(kind.kind);
    std::vector<std::string> listed(kind.contract.begin(), kind.contract.end());
    std::vector<std::string> spelt = kind.spelling;
    if (!kind.ordered) {
      std::sort(listed.begin(), listed.end());
      std::sort(spelt.begin(), spelt.end());
    }
    EXPECT_EQ(listed, spelt);
    const std::vector<const GameObject*> figures = kind.figures(scene);
    EXPECT_EQ(figures.size(), kind.figureCount);
    for (const GameObject* figure : figures) {
      const Animation* animation = figure->GetComponent<Animation>();
      ASSERT_NE(animation, nullptr) << figure->name();
      for (const std::string& clip : kind.spelling)
        EXPECT_TRUE(animation->HasClip(clip)) << figure->name() << " has no clip " << clip;
    }
  }
}

// The clip table holds no clip the behaviours never ask for (a misspelt row would be one).
TEST_F(SceneContract, EveryClipOfTheTableIsOneTheBehavioursPlay) {
  std::set<std::string> played;
  for (const FigureClips& kind : EveryKindOfFigure())
    played.insert(kind.spelling.begin(), kind.spelling.end());
  for (const ClipLength& clip : ClipLengths()) {
    EXPECT_EQ(played.count(clip.name), 1u) << clip.name;
    EXPECT_GT(clip.seconds, 0.0f) << clip.name;
  }
}

}  // namespace
}  // namespace tl
