// Every scene of the list loads by its name (the splash also by position 0) and holds what its
// behaviours look up; none of them logs a missing object or clip while it runs.
#include "content/game_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "ai/ai_defender_script.h"
#include "ai/ai_midfielder_script.h"
#include "ai/ai_striker.h"
#include "content/clip_lengths.h"
#include "content/game_art.h"
#include "content/kit_materials.h"
#include "content/match_scene.h"
#include "content/teams.h"
#include "match/ball_script.h"
#include "match/ballvelocity_script.h"
#include "match/collider_stop_the_ball.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/player_position.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/joystick.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "presentation/radar_system.h"
#include "presentation/score_time_gui_controller.h"
#include "presentation/time_field_controller.h"
#include "setpieces/foul_trigger_controller.h"
#include "setpieces/goal_miss_trigger.h"
#include "setpieces/goal_script.h"
#include "setpieces/o_corner_trigger_controller.h"
#include "setpieces/ogt_controller.h"
#include "setpieces/opponent_golie.h"
#include "setpieces/opponent_golie_kick.h"
#include "setpieces/p_corner_kick_handler.h"
#include "setpieces/p_corner_trigger_controller.h"
#include "setpieces/pgt_controller.h"
#include "setpieces/player_foul_handler.h"
#include "setpieces/player_golie.h"
#include "setpieces/player_golie_kick.h"
#include "userteam/joy_stick_text_controler.h"
#include "userteam/player.h"

namespace tl {
namespace {

class GameScenes : public ::testing::Test {
 protected:
  GameScenes() { StaticState::ResetAll(); }
  ~GameScenes() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  void Start(const ContentSettings& settings = {}) {
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(engine().sceneManager(), settings);
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }
  void Load(const std::string& name) {
    ASSERT_TRUE(engine().sceneManager().LoadNow(name)) << name;
    runner_->Step();
  }
  std::vector<std::string> Complaints() const {
    std::vector<std::string> out;
    for (const LogLine& line : runner_->engine().log().lines())
      if (line.level != LogLevel::Info) out.push_back(line.text);
    return out;
  }

  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(GameScenes, TheListOpensWithTheSplashThenTheMainMenuAndHoldsEveryScreen) {
  Start();
  SceneManager& scenes = engine().sceneManager();
  EXPECT_EQ(scenes.IndexOf("SplashScene"), 0);
  EXPECT_EQ(scenes.IndexOf("MainMenu"), 1);
  for (const char* name :
       {"GameSelectionScene", "1stTeamSelection", "2ndTeamSelection", "GroupsScene", "MatchesScene",
        "KickOffScene", "MatchScene", "FinalCeleberation", "IntroScene", "LayoutEditor"})
    EXPECT_GE(scenes.IndexOf(name), 2) << name;
  EXPECT_EQ(scenes.sceneCount(), 12);
  EXPECT_STREQ(FirstSceneName(), "SplashScene");
  scenes.LoadScene(0);
  runner_->Step();
  EXPECT_EQ(scenes.activeSceneName(), "SplashScene");
}

TEST_F(GameScenes, EveryScreenRunsTwoSecondsWithoutAComplaint) {
  Start();
  for (const char* name : GameSceneNames()) {
    engine().log().Clear();
    Load(name);
    runner_->Step(120);
    EXPECT_TRUE(Complaints().empty()) << name << ": " << (Complaints().empty() ? "" : Complaints().front());
  }
}

TEST_F(GameScenes, TheMatchHoldsEverythingItsBehavioursLookUp) {
  Start();
  Load("MatchScene");
  Scene& s = scene();

  GameObject* ball = s.FindWithTag("TheSoccerBall");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->name(), "Ball");
  EXPECT_NE(ball->GetComponent<BallScript>(), nullptr);
  EXPECT_NE(ball->GetComponent<BallvelocityScript>(), nullptr);
  EXPECT_NE(ball->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(s.FindAllWithTag("TheSoccerBall").size(), 1u);

  GameObject* rig = s.Find("Main Camera");
  ASSERT_NE(rig, nullptr);
  EXPECT_NE(rig->GetComponent<Camera>(), nullptr);
  ASSERT_NE(rig->GetComponent<FollowCamera>(), nullptr);
  EXPECT_EQ(rig->GetComponent<FollowCamera>()->target.get(), &ball->transform());
  ASSERT_NE(rig->GetComponent<InitGame>(), nullptr);
  EXPECT_FALSE(rig->GetComponent<InitGame>()->quickHalf) << "the shipped match plays full-length halves";
  EXPECT_NE(s.Find("GameGUI"), nullptr);
  EXPECT_NE(s.Find("Highlight"), nullptr);
  GameObject* stick = s.Find("Single Joystick");
  ASSERT_NE(stick, nullptr);
  EXPECT_NE(stick->GetComponent<Joystick>(), nullptr);
  EXPECT_NE(stick->GetComponent<joyStickTextControler>(), nullptr);

  // Six outfield players, one of each role, each with his set-piece handlers switched off and a hand.
  std::set<PlayerType> roles;
  const std::vector<GameObject*> players = s.FindAllWithTag("Player");
  ASSERT_EQ(players.size(), 6u);
  for (GameObject* p : players) {
    Player* script = p->GetComponent<Player>();
    ASSERT_NE(script, nullptr);
    roles.insert(script->playerType);
    EXPECT_NE(script->passButton, nullptr);
    ASSERT_NE(p->GetComponent<PlayerFoulHandler>(), nullptr);
    EXPECT_FALSE(p->GetComponent<PlayerFoulHandler>()->enabled());
    ASSERT_NE(p->GetComponent<PCornerKickHandler>(), nullptr);
    EXPECT_FALSE(p->GetComponent<PCornerKickHandler>()->enabled());
    Transform* hand = p->transform().Find("LeftHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->gameObject().tag(), "Hand");
    const Animation* clips = p->GetComponent<Animation>();
    ASSERT_NE(clips, nullptr);
    for (const char* clip :
         {"reposo", "corriendo", "pase", "tiro", "entrada", "saque_esquina", "saque_banda"})
      EXPECT_TRUE(clips->HasClip(clip)) << clip;
    // Left roles on +z.
    const bool left = script->playerType == PlayerType::AttackerLeft ||
                      script->playerType == PlayerType::MidFielderLeft ||
                      script->playerType == PlayerType::DefenderLeft;
    EXPECT_EQ(p->transform().position().z > 0.0f, left) << static_cast<int>(script->playerType);
    EXPECT_LT(p->transform().position().x, 0.0f) << "the user's team starts in its own half";
  }
  EXPECT_EQ(roles.size(), 6u);

  // The computer's six: two of each role under one object name, each with a hand and its goal.
  for (const char* tag : {"AIStriker", "AIMidfiielder", "AIDefender"}) {
    const std::vector<GameObject*> role = s.FindAllWithTag(tag);
    ASSERT_EQ(role.size(), 2u) << tag;
    for (GameObject* p : role) {
      EXPECT_EQ(p->name(), "ComputerPlayer");
      EXPECT_NE(p->transform().Find("LeftHand"), nullptr);
      EXPECT_GT(p->transform().position().x, 0.0f) << "the computer's team starts in its own half";
    }
  }
  EXPECT_TRUE(s.FindWithTag("AIDefender")->GetComponent<Animation>()->HasClip("pasos_atras"));
  // Each side wears its own kit material.
  for (const char* tag : {"Player", "AIStriker", "AIMidfiielder", "AIDefender"})
    for (GameObject* p : s.FindAllWithTag(tag)) {
      ASSERT_NE(p->GetComponent<MeshRenderer>(), nullptr) << tag;
      EXPECT_EQ(p->GetComponent<MeshRenderer>()->material(), std::string(tag) == "Player"
                                                                 ? SharedKitMaterials().userKit
                                                                 : SharedKitMaterials().computerKit)
          << tag;
    }
  // Both keepers with a hand tagged "Hand" holding the ball's place.
  for (GameObject* keeper : {s.Find("PlayerGoalkeeper"), s.Find("OpponentGoalkeeper")}) {
    ASSERT_NE(keeper, nullptr);
    Transform* gloves = keeper->transform().Find("LeftHand");
    ASSERT_NE(gloves, nullptr);
    EXPECT_EQ(gloves->gameObject().tag(), "Hand");
  }
  ASSERT_NE(s.Find("PlayerGoalkeeper")->GetComponent<PlayerGolie>(), nullptr);
  ASSERT_NE(s.Find("OpponentGoalkeeper")->GetComponent<OpponentGolie>(), nullptr);

  // The radar shows every tag it names, each with its own marker; the HUD's clock hangs under the
  // object that lifts it off the screen during a pause.
  RadarSystem* radar = s.FindObjectOfType<RadarSystem>();
  ASSERT_NE(radar, nullptr);
  ASSERT_EQ(radar->EnemyTag.size(), radar->Navtexture.size());
  for (const std::string tag : {"Player", "AIStriker", "TheSoccerBall"})
    EXPECT_NE(std::find(radar->EnemyTag.begin(), radar->EnemyTag.end(), tag), radar->EnemyTag.end()) << tag;
  for (const std::string& tag : radar->EnemyTag) EXPECT_NE(s.FindWithTag(tag), nullptr) << tag;
  TimeFieldController* clock = s.FindObjectOfType<TimeFieldController>();
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(clock->transform().parent(), nullptr);
  EXPECT_NE(clock->transform().parent()->gameObject().GetComponent<ScoreTimeGuiController>(), nullptr);
  EXPECT_EQ(s.FindObjectsOfType<PlayerPosition>().size(), 1u);
  EXPECT_GE(s.FindObjectsOfType<ColliderStopTheBall>().size(), 4u);
}

TEST_F(GameScenes, QuickHalvesTurnTheDirectorsFastClockOn) {
  Start(ContentSettings{true});
  Load("MatchScene");
  ASSERT_NE(scene().Find("Main Camera"), nullptr);
  EXPECT_TRUE(scene().Find("Main Camera")->GetComponent<InitGame>()->quickHalf);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Where the ball goes over a line, and what the match record or the keepers must show for it.
struct LineCase {
  const char* what;
  Vector3 from;      // the ball is put here, just inside the pitch (or in the goal)
  Vector3 velocity;  // and sent this way
  std::string lastOwnerTag;
};

class LineVolumes : public GameScenes, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineVolumes, ABallOverALineStartsTheRightRestart) {
  const LineCase& c = GetParam();
  Start();
  Load("MatchScene");
  runner_->Step(60 * 6);  // past the first seconds in which a goal in the user's net is not counted
  GameManager& match = GameManager::SharedObject();
  match.IsGameReady = true;
  match.isTimeActive = true;
  GameObject* ball = scene().FindWithTag("TheSoccerBall");
  BallScript* script = ball->GetComponent<BallScript>();
  script->ownerPlayer = nullptr;
  script->lastOwnerTag = c.lastOwnerTag;
  ball->transform().SetPosition(c.from);
  ball->GetComponent<Rigidbody>()->SetVelocity(c.velocity);
  // What happened at any moment of the next 2.5 s: the computer's set pieces are over within it.
  const Behaviour* userKick = scene().Find("PlayerGoalkeeper")->GetComponent<PlayerGolieKick>();
  const Behaviour* computerKick = scene().Find("OpponentGoalkeeper")->GetComponent<OpponentGolieKick>();
  bool userThrow = false, computerThrow = false, userCorner = false, computerCorner = false;
  bool userGoalKick = false, computerGoalKick = false, setPieceView = false;
  for (int frame = 0; frame < 150; ++frame) {
    runner_->Step();
    // The set-piece camera takes the view while a corner is lined up.
    if (GameObject* view = scene().Find("SetPieceCamera"))
      setPieceView |= Camera::Current(scene()) == view->GetComponent<Camera>();
    userThrow |= match.OpponentMadeFoul;
    computerThrow |= match.PlayerMadeFoul;
    userCorner |= match.PlayerGotCornerKick;
    computerCorner |= match.OpponentGotCornerKick;
    userGoalKick |= userKick->enabled();
    computerGoalKick |= computerKick->enabled();
  }
  const std::string name = c.what;
  EXPECT_EQ(userThrow, name == "user's throw-in") << name;
  EXPECT_EQ(computerThrow, name == "computer's throw-in") << name;
  EXPECT_EQ(userCorner, name == "user's corner") << name;
  EXPECT_EQ(computerCorner, name == "computer's corner") << name;
  EXPECT_EQ(setPieceView, userCorner || computerCorner) << name;
  EXPECT_EQ(userGoalKick, name == "user's goal kick") << name;
  EXPECT_EQ(computerGoalKick, name == "computer's goal kick") << name;
  EXPECT_EQ(match.playerTeamGoals, name == "user's goal" ? 1 : 0) << name;
  EXPECT_EQ(match.opponentTeamGoals, name == "computer's goal" ? 1 : 0) << name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLine, LineVolumes,
    ::testing::Values(LineCase{"user's throw-in", {10.0f, 0.16f, 36.5f}, {0.0f, 0.0f, 8.0f}, ""},
                      LineCase{"computer's throw-in", {-10.0f, 0.16f, -36.5f}, {0.0f, 0.0f, -8.0f}, "Player"},
                      LineCase{"user's corner", {54.0f, 0.16f, 20.0f}, {8.0f, 0.0f, 0.0f}, "AIDefender"},
                      LineCase{"computer's corner", {-54.0f, 0.16f, -20.0f}, {-8.0f, 0.0f, 0.0f}, "Player"},
                      LineCase{"user's goal kick", {-54.0f, 0.16f, 20.0f}, {-8.0f, 0.0f, 0.0f}, "AIStriker"},
                      LineCase{"computer's goal kick", {54.0f, 0.16f, -20.0f}, {8.0f, 0.0f, 0.0f}, "Player"},
                      LineCase{"computer's goal kick", {52.0f, 4.0f, 0.0f}, {10.0f, 2.0f, 0.0f}, "Player"},
                      LineCase{"user's goal", {54.0f, 0.5f, 1.0f}, {10.0f, 0.0f, 0.0f}, "Player"},
                      LineCase{"computer's goal", {-54.0f, 0.5f, -1.0f}, {-10.0f, 0.0f, 0.0f}, "AIStriker"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(GameScenes, AfterTheUsersGoalTheComputersStrikerKicksOffAgain) {
  // The computer kicks this half off, so its kick-off behaviour has had its one go when the user
  // scores: the restart then comes from the goal's own striker.
  PlayerPosition::PlayerTurn = false;
  Start();
  Load("MatchScene");
  GameManager& match = GameManager::SharedObject();
  GameObject* ball = scene().FindWithTag("TheSoccerBall");
  const Vector3 spot = ball->transform().position();
  ASSERT_TRUE(runner_->StepUntil([&] { return match.IsGameReady; }, 60 * 20))
      << "the computer never kicked off";
  runner_->Step(30);
  EXPECT_GT(Distance(ball->transform().position(), spot), 2.0f) << "the first kick-off pass went nowhere";

  ball->GetComponent<BallScript>()->ownerPlayer = nullptr;
  ball->transform().SetPosition(Vector3(56.0f, 0.5f, 0.0f));
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  ASSERT_TRUE(runner_->StepUntil([&] { return match.playerTeamGoals == 1; }, 60 * 3));
  EXPECT_FALSE(match.IsGameReady);
  // The other striker stands ready for the pass, as he would after running back.
  scene().FindAllWithTag("AIStriker")[1]->transform().SetPosition(Vector3(-2.0f, 0.0f, -8.0f));
  ASSERT_TRUE(runner_->StepUntil([&] { return match.IsGameReady; }, 60 * 10)) << "play never restarted";
  runner_->Step(30);
  EXPECT_GT(Distance(ball->transform().position(), spot), 2.0f)
      << "the restart's kick-off pass never left the spot";
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(GameScenes, TheNetGivesAroundTheBallWhichKeepsItsOwnDrag) {
  Start();
  Load("MatchScene");
  GameObject* ball = scene().FindWithTag("TheSoccerBall");
  const float drag = ball->GetComponent<Rigidbody>()->drag;
  GameObject* net = scene().Find("OpponentNet");
  ASSERT_NE(net, nullptr);
  const std::vector<Vector3> flat = net->GetComponent<MeshFilter>()->mesh->vertices();
  ball->GetComponent<BallScript>()->ownerPlayer = nullptr;
  ball->transform().SetPosition(Vector3(56.6f, 0.6f, 0.5f));
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(6.0f, 0.0f, 0.0f));
  runner_->Step(20);
  const std::vector<Vector3>& bent = net->GetComponent<MeshFilter>()->mesh->vertices();
  ASSERT_EQ(bent.size(), flat.size());
  float most = 0.0f;
  for (size_t i = 0; i < flat.size(); ++i) most = std::max(most, Distance(bent[i], flat[i]));
  EXPECT_GT(most, 0.05f) << "the net did not give";
  EXPECT_EQ(ball->GetComponent<Rigidbody>()->drag, drag);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(GameScenes, TheGroupsScreenShowsEveryTeamsFlagUnderItsGroup) {
  Start();
  Load("GroupsScene");
  std::map<const Texture*, int> shown;
  for (ScreenElement* e : engine().screen().elements())
    if (auto* image = dynamic_cast<ScreenImage*>(e); image != nullptr && image->visible())
      ++shown[image->texture.get()];
  std::set<std::string> titles;
  for (ScreenElement* e : engine().screen().elements())
    if (auto* text = dynamic_cast<ScreenText*>(e)) titles.insert(text->text);
  for (int i = 0; i < kTeamCount; ++i) {
    EXPECT_EQ(shown[GameArt::Get().teams[i].flag.get()], 1) << Teams()[i].name;
    EXPECT_EQ(titles.count(Teams()[i].name), 1u) << Teams()[i].name;
  }
  for (const char* group :
       {"GROUP A", "GROUP B", "GROUP C", "GROUP D", "GROUP E", "GROUP F", "GROUP G", "GROUP H"})
    EXPECT_EQ(titles.count(group), 1u) << group;
  // A team's flag sits in its group's column, below the group's title.
  const auto* brazil = scene().Find("Flag Brazil")->GetComponent<ScreenImage>();
  const auto* spain = scene().Find("Flag Spain")->GetComponent<ScreenImage>();
  EXPECT_LT(brazil->viewportPosition().x, spain->viewportPosition().x);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Hears every collider that enters the volume it is put on.
class SceneEntryProbe : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { entered.push_back(&other); }
  std::vector<Collider*> entered;
};

struct GoalCase {
  const char* name;
  const char* volume;  // the trigger volume inside the goal
  Vector3 from;        // the ball is put here, in front of the goal
  Vector3 velocity;    // and rolled in
  bool forUser;        // whose goal it is
};

void PrintTo(const GoalCase& c, std::ostream* os) {
  *os << c.name;
}

class GoalEntries : public GameScenes, public ::testing::WithParamInterface<GoalCase> {};

// The goals count whatever enters their volumes, so only the ball may reach them: anything riding
// with it would start the goal a second time (a second roar and camera cut).
TEST_P(GoalEntries, OneBallInTheGoalIsOneEntryOneRoarAndOneGoal) {
  const GoalCase& c = GetParam();
  Start();
  Load("MatchScene");
  runner_->Step(60 * 6);  // past the first seconds in which a goal in the user's net is not counted
  GameManager& match = GameManager::SharedObject();
  match.IsGameReady = true;
  match.isTimeActive = true;
  GameObject* volume = scene().Find(c.volume);
  ASSERT_NE(volume, nullptr) << c.volume;
  SceneEntryProbe& probe = volume->AddComponent<SceneEntryProbe>();
  GameObject* ball = scene().FindWithTag("TheSoccerBall");
  ball->GetComponent<BallScript>()->ownerPlayer = nullptr;
  RecordingAudioBackend& sounds = *engine().audio().recording();
  sounds.Clear();
  ball->transform().SetPosition(c.from);
  ball->GetComponent<Rigidbody>()->SetVelocity(c.velocity);

  runner_->Step(150);  // the goal counts within 1.2 s; the ball is back on the spot after it
  std::string entered;
  for (const Collider* other : probe.entered) entered += " " + other->gameObject().name();
  ASSERT_FALSE(probe.entered.empty()) << "the ball never entered";
  EXPECT_EQ(probe.entered.size(), 1u) << "entered:" << entered;
  EXPECT_EQ(probe.entered.front(), ball->GetComponent<SphereCollider>()) << "entered:" << entered;
  EXPECT_EQ(sounds.StartCount("goal_roar"), 1);
  EXPECT_EQ(match.playerTeamGoals, c.forUser ? 1 : 0);
  EXPECT_EQ(match.opponentTeamGoals, c.forUser ? 0 : 1);
}

// What the entries above rest on, for every collider the match scene gives a body: the goal
// volumes and those on the lines and over the bars meet the ball's sphere alone, while the nets
// still meet the marker they give round.
TEST_F(GameScenes, OfEverythingThatMovesOnlyTheBallReachesTheGoalAndLineVolumes) {
  Start();
  Load("MatchScene");
  const PhysicsWorld& world = engine().physics();
  const Collider* ballSphere = scene().FindWithTag("TheSoccerBall")->GetComponent<SphereCollider>();
  ASSERT_NE(ballSphere, nullptr);
  std::vector<const Collider*> moving;
  for (const Collider* c : scene().FindObjectsOfType<Collider>())
    if (c->attachedRigidbody() != nullptr) moving.push_back(c);
  const GameObject* marker = scene().FindWithTag("Ball");
  ASSERT_NE(marker, nullptr) << "the nets give round the object tagged \"Ball\"";
  ASSERT_NE(marker->GetComponent<Collider>(), nullptr);
  ASSERT_NE(std::find(moving.begin(), moving.end(), marker->GetComponent<Collider>()), moving.end());

  // The volumes found by what they do, not by their names: the goals', the lines' and those over
  // the bars, whose behaviours act on what enters them.
  const auto actsOnEntries = [](const GameObject& o) {
    return o.GetComponent<PGTController>() != nullptr || o.GetComponent<OGTController>() != nullptr ||
           o.GetComponent<FoulTriggerController>() != nullptr ||
           o.GetComponent<PCornerTriggerController>() != nullptr ||
           o.GetComponent<OCornerTriggerController>() != nullptr ||
           o.GetComponent<GoalMissTrigger>() != nullptr;
  };
  int volumes = 0;
  for (const Collider* volume : scene().FindObjectsOfType<Collider>()) {
    const std::string& name = volume->gameObject().name();
    if (!actsOnEntries(volume->gameObject())) continue;
    ++volumes;
    EXPECT_TRUE(volume->isTrigger) << name;
    for (const Collider* c : moving)
      EXPECT_EQ(world.LayersMeet(volume->layer, c->layer), c == ballSphere)
          << name << " and " << c->gameObject().name();
  }
  EXPECT_EQ(volumes, 2 + 2 + 4 + 2);
  const std::vector<Goal_Script*> nets = scene().FindObjectsOfType<Goal_Script>();
  ASSERT_EQ(nets.size(), 2u);
  for (const Goal_Script* net : nets)
    EXPECT_TRUE(world.LayersMeet(net->gameObject().GetComponent<Collider>()->layer,
                                 marker->GetComponent<Collider>()->layer));
}

INSTANTIATE_TEST_SUITE_P(
    BothGoals, GoalEntries,
    ::testing::Values(
        GoalCase{"ComputersGoal", "OpponentGoalVolume", {54.0f, 0.5f, 1.0f}, {10.0f, 0.0f, 0.0f}, true},
        GoalCase{"UsersGoal", "PlayerGoalVolume", {-54.0f, 0.5f, -1.0f}, {-10.0f, 0.0f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
