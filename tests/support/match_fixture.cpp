/*
 * Runs the app headless with a small match scene built in code, for tests to step frame by frame.
 * StartApp resets the class-wide state, makes a new engine, gives it a store on the shared entries
 * and registers the scenes; loading the match scene calls BuildMatchScene, which makes the objects
 * and refreshes the public handles. The saved entries belong to the fixture and not to the engine,
 * which is how they outlive RestartApp.
 */
#include "support/match_fixture.h"

#include "match/ball_script.h"
#include "match/ballvelocity_script.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "presentation/audio_manager.h"

namespace tl {

namespace {
constexpr float kBallRadius = 0.16f;  // units
constexpr float kBallMass = 10.0f;    // mass units
constexpr float kBallDrag = 0.3f;     // per second
}  // namespace

MatchFixture::MatchFixture(MatchFixtureOptions options)
    : options_(options), saved_(std::make_shared<StoreBackend::Entries>()) {
  StartApp(true);
}

MatchFixture::~MatchFixture() {
  // The engine and its objects go first, while the class-wide state they may use still stands.
  runner_.reset();
  StaticState::ResetAll();
}

KeyValueStore& MatchFixture::store() {
  return engine().store();
}
GameManager& MatchFixture::match() {
  return GameManager::SharedObject();
}
RecordingAudioBackend& MatchFixture::sounds() {
  return *engine().audio().recording();
}

int MatchFixture::SavedInt(const std::string& key) const {
  // A second store over the same entries sees only what reached the backend, not what the game's
  // own store still holds unsaved.
  return KeyValueStore(std::make_unique<MemoryStoreBackend>(saved_)).GetInt(key);
}

std::string MatchFixture::SavedString(const std::string& key) const {
  return KeyValueStore(std::make_unique<MemoryStoreBackend>(saved_)).GetString(key);
}

void MatchFixture::StartApp(bool loadMatch) {
  StaticState::ResetAll();
  runner_ = std::make_unique<HeadlessRunner>(EngineConfig{}, options_.frameSeconds);
  // Set before any scene loads, so that scripts find the kept entries from their first frame.
  engine().SetStore(std::make_unique<KeyValueStore>(std::make_unique<MemoryStoreBackend>(saved_)));

  SceneManager& scenes = engine().sceneManager();
  scenes.Register("SplashScene", [](Scene&) {});
  scenes.Register("MainMenu", [](Scene&) {});
  // Runs at every load of the match scene, so a reload builds new objects and points the handles
  // at them.
  scenes.Register(kMatchScene, [this](Scene& scene) { BuildMatchScene(scene); });
  scenes.Register(kFinalScene, [](Scene&) {});

  // The kept sound object comes from an earlier scene, as the menus start it in the game.
  if (options_.withAudioManager) {
    scenes.LoadNow("SplashScene");
    StartAudioManager();
  }
  if (loadMatch) scenes.LoadNow(kMatchScene);
}

AudioManager& MatchFixture::StartAudioManager() {
  AudioManager* manager = nullptr;
  scene().Build([&] { manager = &AudioManager::AddTo(scene().CreateObject("AudioManager")); });
  // The new manager starts in this frame; when StartApp calls this, the engine has therefore run
  // one frame before the match scene loads.
  Step();
  return *manager;
}

void MatchFixture::ReloadMatch() {
  // LoadScene only asks for the load; the step below carries it out, so the handles are fresh on
  // return.
  engine().sceneManager().LoadScene(kMatchScene);
  Step();
}

void MatchFixture::RestartApp(bool loadMatch) {
  runner_.reset();
  StartApp(loadMatch);
}

void MatchFixture::BuildMatchScene(Scene& scene) {
  GameObject& ballObject = scene.CreateObject("TheSoccerBall");
  ballObject.SetTag("TheSoccerBall");
  // Raised by its radius, so that the ball's lowest point touches the ground at y = 0.
  ballObject.transform().SetPosition(Vector3(0.0f, kBallRadius, 0.0f));
  Rigidbody& body = ballObject.AddComponent<Rigidbody>();
  body.mass = kBallMass;
  body.drag = kBallDrag;
  ballObject.AddComponent<SphereCollider>().radius = kBallRadius;
  ball = &ballObject;
  ballBody = &body;
  ballScript = &ballObject.AddComponent<BallScript>();
  ballCamera = &ballObject.AddComponent<BallvelocityScript>();

  // The dialogs are made before the director, which is handed both of them below.
  GameObject& halfTime = scene.CreateObject("HalfTimeDialog");
  GameObject& matchEnd = scene.CreateObject("MatchEndDialog");
  halfTimeDialog = &halfTime;
  matchEndDialog = &matchEnd;
  gameGui = &scene.CreateObject("GameGUI");

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.AddComponent<Camera>();
  FollowCamera& follow = cameraObject.AddComponent<FollowCamera>();
  follow.target = &ballObject.transform();
  InitGame& init = cameraObject.AddComponent<InitGame>();
  init.quickHalf = options_.quickHalf;
  init.halfTimeDialog = &halfTime;
  init.matchEndDialog = &matchEnd;
  init.timeOverSound = scene.engine().audio().Clip(kTimeOverClip);
  mainCamera = &cameraObject;
  followCamera = &follow;
  director = &init;
}

// Makes only a named, tagged and placed object in the current scene; a test adds the scripts it
// needs. A reload of the scene does not bring it back.
GameObject& MatchFixture::AddPlayer(const std::string& name, const std::string& tag, const Vector3& position,
                                    float yawDegrees) {
  GameObject& player = scene().CreateObject(name);
  player.SetTag(tag);
  player.transform().SetPosition(position);
  player.transform().SetEulerAngles(Vector3(0.0f, yawDegrees, 0.0f));
  return player;
}

}  // namespace tl
