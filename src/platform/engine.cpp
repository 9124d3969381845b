#include "platform/engine.h"

#include <algorithm>

#include "platform/ad_service.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/web_request.h"

namespace tl {

Engine::Engine(const EngineConfig& config)
    : config_(config),
      log_(config.echoLog,
           config.logFile),  // before the store: trouble it finds while opening reaches standard error
      random_(config.seed),
      store_(config.dataDir.empty() ? std::make_unique<KeyValueStore>()
                                    : KeyValueStore::OpenSqlite(config.dataDir, log_)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<Input>(time_)),
      screen_(std::make_unique<Screen>(*this, config.screenWidth, config.screenHeight)),
      gui_(std::make_unique<Gui>(*this)),
      audio_(std::make_unique<AudioSystem>(time_, log_)),
      animation_(std::make_unique<AnimationSystem>()),
      ads_(std::make_unique<AdService>()),
      web_(std::make_unique<WebService>(log_)),
      application_(std::make_unique<Application>(log_)),
      scheduler_(time_),
      scene_(*this),
      sceneManager_(scene_, log_) {
  log_.SetEcho(config.echoLog);
}

Engine::~Engine() {
  // Objects go first: their OnDestroy and the services' detach hooks still find every service.
  scene_.Clear();
  scheduler_.Clear();
  // The end of the program keeps what the game wrote since its last Save (a new cup draw, a setting).
  store_->Save();
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
  store_ = std::move(store);
}

// One frame, in the thirteen steps below. Each step runs every behaviour concerned in creation
// order; what a step starts (a routine, a new object) is seen by the steps after it.
void Engine::Frame(float realSeconds) {
  // 1. A scene load asked for during the last frame replaces the scene now (and ends a hold).
  const int loads = sceneManager_.loadsDone();
  sceneManager_.ApplyPendingLoad();
  if (sceneManager_.loadsDone() != loads) holder_ = nullptr;

  // 2. Time moves on: real time, then scaled game time capped at 1/3 s a frame.
  AdvanceTime(realSeconds);

  // 3. Behaviours enabled since the last frame get their Start.
  scene_.StartDue();

  // 4. Fixed steps due: FixedUpdate, the physics step, trigger and collision callbacks.
  RunFixedSteps();

  // 5. Input: this frame's touches and keys, then pointer events on screen elements.
  input_->BeginFrame();
  if (!held()) screen_->DispatchPointerEvents();

  // 6. Update.
  RunUpdates();

  // 7. Routines whose wait is over, then delayed calls that are due.
  if (!held()) scheduler_.RunDue();

  // 8. Animations advance by the frame's game time (none while held: it stands).
  animation_->Advance(time_.deltaTime);

  // 9. LateUpdate (cameras follow here, after everything has moved).
  RunLateUpdates();

  // 10. The GUI pass: every OnGUI draws into this frame's display list.
  RunGuiPass();

  // 11. Sound: what started and stopped this frame reaches the backend.
  audio_->Update();

  // 12. End of frame: destroyed objects go, finished web requests are answered.
  scene_.ApplyDestroys();
  web_->DeliverAnswers();

  // 13. Quitting (from the menu, or the window closed) saves the store before the loop ends.
  if (application_->quitRequested()) store_->Save();
}

void Engine::AdvanceTime(float realSeconds) {
  const float real = std::max(realSeconds, 0.0f);
  time_.unscaledDeltaTime = real;
  time_.unscaledTimeAsDouble += real;
  time_.unscaledTime = static_cast<float>(time_.unscaledTimeAsDouble);
  // Held, the game's time stands whatever the scale.
  time_.deltaTime = held() ? 0.0f : std::min(real, Time::kMaximumDeltaTime) * time_.timeScale;
  time_.timeAsDouble += time_.deltaTime;
  time_.time = static_cast<float>(time_.timeAsDouble);
  ++time_.frameCount;
}

// How far ahead of its turn a behaviour is fetched: one memory wait's worth of idle callbacks.
constexpr size_t kPrefetchAhead = 16;  // behaviours

// Runs one phase's callback on the started, active and enabled behaviours of its list, in creation
// order. Behaviours added during the phase wait for their Start next frame, so the count is fixed
// here; those found to have no such callback leave the list after the walk.
template <class Call>
void Engine::RunPhase(Scene& scene, Scene::Phase phase, unsigned lacksBit, Call&& call) {
  if (holder_ != nullptr) {
    // Held: only the holder, and its list is left as it is.
    for (Behaviour* b : scene.callers(phase))
      if (b == holder_ && b->started() && b->isActiveAndEnabled()) call(*b);
    return;
  }
  const std::vector<Behaviour*>& list = scene.callers(phase);
  bool lacking = false;
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Behaviour* b = list[i];
    // Behaviours lie all over the heap: ask for one further down the list while this one runs, so
    // a long list costs no more per behaviour than a short one that fits in the cache.
    if (i + kPrefetchAhead < n) __builtin_prefetch(list[i + kPrefetchAhead]);
    if (!b->started() || !b->isActiveAndEnabled()) continue;
    call(*b);
    lacking = lacking || (b->lacks() & lacksBit) != 0;
  }
  if (lacking) scene.PruneCallers(phase);
}

void Engine::Hold(const Behaviour& holder) {
  holder_ = &holder;
}

void Engine::Release(const Behaviour& holder) {
  if (holder_ == &holder) holder_ = nullptr;
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  // A hair of tolerance so that 0.02 s frames give exactly one step each despite float rounding.
  const float step = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ >= step - 1e-6f) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    time_.deltaTime = step;
    RunPhase(scene_, Scene::Phase::FixedUpdate, Behaviour::kLacksFixedUpdate,
             [](Behaviour& b) { b.FixedUpdate(); });
    physics_->Step(step);
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
  }
  if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

void Engine::RunUpdates() {
  RunPhase(scene_, Scene::Phase::Update, Behaviour::kLacksUpdate, [](Behaviour& b) { b.Update(); });
}

void Engine::RunLateUpdates() {
  RunPhase(scene_, Scene::Phase::LateUpdate, Behaviour::kLacksLateUpdate,
           [](Behaviour& b) { b.LateUpdate(); });
}

void Engine::RunGuiPass() {
  gui_->BeginPass();
  RunPhase(scene_, Scene::Phase::OnGUI, Behaviour::kLacksOnGUI, [this](Behaviour& b) {
    // Each OnGUI starts from a fresh GUI state, whatever the one before it left.
    gui_->BeginCall(b);
    b.OnGUI();
    gui_->EndCall();
  });
  gui_->EndPass();
}

}  // namespace tl
