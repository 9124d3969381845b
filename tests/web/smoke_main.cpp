// The engine core, run headless for a few hundred frames, as the web build's smoke test. A small
// scene uses every kind of timing the game relies on: Awake and Start, Update and fixed steps,
// routines that wait, delayed and repeated calls, a timed destroy and a scene load. It prints what
// ran in which frame and checks the counts at the end. scripts/web-smoke runs it under node and
// compares its output with the same program built natively: both compilers must run the same game.
#include <cstdio>
#include <string>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/random.h"

namespace tl {
namespace {

constexpr int kFrames = 360;           // six seconds at 60 frames a second
constexpr float kBallSpeed = 2.0f;     // units per second
constexpr float kWhistleDelay = 1.0f;  // seconds
constexpr float kTickRate = 0.5f;      // seconds
constexpr int kTicksBeforeCancel = 4;  // the repeated call cancels itself on this tick
constexpr float kShotWindUp = 0.3f;    // seconds, like a pass or a shot of the game
constexpr float kFlagLifetime = 0.5f;  // seconds after the whistle
constexpr int kCountdownFrom = 3;      // one step a second, then the next scene loads

// What ran, for the check at the end.
struct Tally {
  int ballUpdates = 0;
  int fixedSteps = 0;
  int ticks = 0;
  int whistles = 0;
  int shotStages = 0;
  int countdownSteps = 0;
  int flagsDestroyed = 0;
  int ballsDestroyed = 0;
  int refereeStarts = 0;
  int refereeUpdates = 0;
  int routinesOutlivingTheirScene = 0;
  float ballX = 0.0f;
};
Tally tally;

void Say(Engine& engine, const std::string& text) {
  std::printf("[frame %3lld t=%5.2f] %s\n", static_cast<long long>(engine.time().frameCount),
              engine.time().time, text.c_str());
}

class Ball : public Behaviour {
 public:
  void Awake() override { Say(engine(), "ball: awake"); }
  void Start() override {
    Say(engine(), "ball: start");
    transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
  }
  void FixedUpdate() override { ++tally.fixedSteps; }
  void Update() override {
    ++tally.ballUpdates;
    transform().Translate(vec3::forward * (kBallSpeed * time().deltaTime));
  }
  void OnDestroy() override {
    ++tally.ballsDestroyed;
    tally.ballX = transform().position().x;
    char text[96];
    std::snprintf(text, sizeof text, "ball: destroyed at x=%.2f", tally.ballX);
    Say(engine(), text);
  }
};

class Flag : public Behaviour {
 public:
  void OnDestroy() override {
    ++tally.flagsDestroyed;
    Say(engine(), "flag: destroyed");
  }
};

class Striker : public Behaviour {
 public:
  Striker() {
    RegisterInvocable("Whistle", [this] { Whistle(); });
    RegisterInvocable("Tick", [this] { Tick(); });
  }

  void Start() override {
    Say(engine(), "striker: start");
    StartCoroutine(Shot());
    StartCoroutine(Countdown());
    Invoke("Whistle", kWhistleDelay);
    InvokeRepeating("Tick", kTickRate, kTickRate);
  }

 private:
  Routine Shot() {
    ++tally.shotStages;
    Say(engine(), "striker: shot wind-up");
    co_await Wait(kShotWindUp);
    ++tally.shotStages;
    Say(engine(), "striker: shot released");
    co_await NextFrame();
    ++tally.shotStages;
    Say(engine(), "striker: follow-through");
  }

  Routine Countdown() {
    for (int i = kCountdownFrom; i > 0; --i) {
      co_await Wait(1.0f);
      ++tally.countdownSteps;
      Say(engine(), "striker: countdown " + std::to_string(i));
    }
    Say(engine(), "striker: loading SecondScene");
    engine().sceneManager().LoadScene("SecondScene");
    // The load frees this object, and its routines end with it: this never resumes.
    co_await Wait(10.0f);
    ++tally.routinesOutlivingTheirScene;
    Say(engine(), "striker: resumed after its scene was gone");
  }

  void Tick() {
    ++tally.ticks;
    Say(engine(), "striker: tick " + std::to_string(tally.ticks));
    if (tally.ticks == kTicksBeforeCancel) CancelInvoke("Tick");
  }

  void Whistle() {
    ++tally.whistles;
    Say(engine(), "striker: whistle");
    if (GameObject* flag = scene().Find("Flag")) scene().Destroy(*flag, kFlagLifetime);
  }
};

class Referee : public Behaviour {
 public:
  void Start() override {
    ++tally.refereeStarts;
    KeyValueStore& store = engine().store();
    store.SetInt("smoke.runs", store.GetInt("smoke.runs") + 1);
    store.SetString("smoke.scene", "SecondScene");
    store.Save();
    Say(engine(), "referee: start, store has smoke.runs=" + std::to_string(store.GetInt("smoke.runs")) +
                      " smoke.scene=" + store.GetString("smoke.scene"));
  }
  void Update() override { ++tally.refereeUpdates; }
};

bool Check(bool ok, const char* what, int got) {
  if (!ok) std::printf("web smoke: FAILED: %s (got %d)\n", what, got);
  return ok;
}

int Run() {
  EngineConfig config;
  config.seed = 7;
  HeadlessRunner runner(config);
  Engine& engine = runner.engine();

  engine.sceneManager().Register("SmokeScene", [](Scene& scene) {
    scene.CreateObject("Ball").AddComponent<Ball>();
    scene.CreateObject("Flag").AddComponent<Flag>();
    scene.CreateObject("Striker").AddComponent<Striker>();
  });
  engine.sceneManager().Register("SecondScene",
                                 [](Scene& scene) { scene.CreateObject("Referee").AddComponent<Referee>(); });
  engine.sceneManager().LoadNow("SmokeScene");
  runner.Step(kFrames);

  std::printf("frames %lld, scene %s, ball updates %d, fixed steps %d, ticks %d, referee updates %d\n",
              static_cast<long long>(runner.framesRun()), engine.sceneManager().activeSceneName().c_str(),
              tally.ballUpdates, tally.fixedSteps, tally.ticks, tally.refereeUpdates);
  for (const LogLine& line : engine.log().lines()) std::printf("log: %s\n", line.text.c_str());
  // The engine's draws, which the virtual user picks teams and aims with: the same in both builds.
  Random random(11);
  // Each draw in a statement of its own: the order a call's arguments are worked out in is the
  // compiler's to choose.
  for (int i = 0; i < 8; ++i) {
    const int range = random.Range(0, 32);
    const int between = random.Between(1, 31);
    const float value = random.Value();
    const float unit = random.Unit();
    const float normal = random.Normal(0.0f, 1.5f);
    const bool chance = random.Chance(0.4);
    std::printf("draws: %d %d %.9g %.9g %.9g %d\n", range, between, value, unit, normal, chance ? 1 : 0);
  }

  bool ok = true;
  ok &= Check(engine.sceneManager().activeSceneName() == "SecondScene", "the second scene is loaded",
              engine.sceneManager().activeSceneIndex());
  ok &= Check(tally.shotStages == 3, "the shot routine ran its three stages", tally.shotStages);
  ok &= Check(tally.countdownSteps == kCountdownFrom, "the countdown ran to the end", tally.countdownSteps);
  ok &= Check(tally.routinesOutlivingTheirScene == 0, "routines end with their scene",
              tally.routinesOutlivingTheirScene);
  ok &= Check(tally.whistles == 1, "the delayed call ran once", tally.whistles);
  ok &= Check(tally.ticks == kTicksBeforeCancel, "the repeated call stopped when cancelled", tally.ticks);
  ok &= Check(tally.flagsDestroyed == 1, "the timed destroy freed the flag", tally.flagsDestroyed);
  ok &= Check(tally.ballsDestroyed == 1, "the scene load freed the ball", tally.ballsDestroyed);
  ok &= Check(tally.refereeStarts == 1, "the second scene's behaviour started once", tally.refereeStarts);
  ok &= Check(tally.refereeUpdates > 0, "the second scene runs frames", tally.refereeUpdates);
  // 3 s of travel at kBallSpeed before the load, give or take a frame.
  ok &= Check(tally.ballX > 5.8f && tally.ballX < 6.2f, "the ball moved along its facing",
              static_cast<int>(tally.ballX * 100.0f));
  ok &= Check(tally.fixedSteps > 140 && tally.fixedSteps < 160, "fixed steps ran at 50 a second",
              tally.fixedSteps);
  if (ok) std::printf("web smoke: ok\n");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace tl

int main() {
  return tl::Run();
}
