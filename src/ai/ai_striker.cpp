#include "ai/ai_striker.h"

#include "match/ball_script.h"
#include "match/scene_contract.h"
#include "platform/static_state.h"

namespace tl {

namespace {
constexpr float kFirstPassSpeed = 1200.0f;  // impulse units, until 3 s after a pass
constexpr float kLaterPassSpeed = 1500.0f;  // impulse units
constexpr float kWindUp = 0.3f;             // seconds between the clip and the kick
constexpr float kAfterPass = 3.0f;          // seconds after a pass before the harder passes
constexpr float kShotLift = 5.0f;           // degrees above the facing
constexpr float kShotImpulse = 150.0f;      // impulse units

constexpr AiRole kStrikerRole{
    .tag = contract::tags::kStriker,
    .slots = {{{&AI_Striker::Position1Available, 15, 5},
               {&AI_Striker::Position2Available, -15, 5},
               {&AI_Striker::Position3Available, -15, -5},
               {&AI_Striker::Position4Available, 15, -5}}},
    // Decision loop.
    .chaseNearDistance = 5.0f,
    .chaseHeld = AiRole::ChaseHeld::OtherSideWhileReady,
    .supportNeedsReady = true,
    .carryNeedsReady = true,
    .logsPassClock = false,
    .passNeedsReady = true,
    .shotLine = -38.0f,
    .shotNeedsReady = true,
    .shotWhenPassClockDone = false,
    // Movements: chases in the attacking half short of the far end, supports in the middle band.
    .tackleClipStopsRuns = true,
    .runClips = AiRole::RunClips::SparingTackleAndShot,
    .supportLow = -30.0f,
    .supportHigh = 30.0f,
    .supportMirrorsOffset = true,
    .supportSpeedFactor = 0.7f,
    .homeKeepsItsHeight = false,
    .chaseLow = -contract::kHalfLength,
    .chaseHigh = 0.0f,
    .restSeconds = 3.0f,
    .pressSeconds = 4.0f,
    .restOffset = 10.0f,
    .chaseGuardsZeroDirection = false,
    .quickensBackSteps = false,
    .carryTurnsLevel = true,
};

const StaticReset kReset([] {
  AI_Striker::opponentPassSpeed = kFirstPassSpeed;
  AI_Striker::Position1Available = true;
  AI_Striker::Position2Available = true;
  AI_Striker::Position3Available = true;
  AI_Striker::Position4Available = true;
});
}  // namespace

float AI_Striker::opponentPassSpeed = kFirstPassSpeed;
bool AI_Striker::Position1Available = true;
bool AI_Striker::Position2Available = true;
bool AI_Striker::Position3Available = true;
bool AI_Striker::Position4Available = true;

AI_Striker::AI_Striker() : AiOutfieldPlayer(kStrikerRole, strikers) {
  RegisterInvocable("MakeAPassMethod", [this] { MakeAPassMethod(); });
}

void AI_Striker::Start() {
  AiOutfieldPlayer::Start();
  opponentPassSpeed = kFirstPassSpeed;
}

void AI_Striker::MakeAPassMethod() {
  StartCoroutine(MakeAPass());
}

Routine AI_Striker::MakeAPass() {
  // The striker picks its team-mate before the wind-up; with nobody to pass to nothing happens.
  Ref<Transform> mate = ChoosePassTarget({&strikers});
  if (!mate) co_return;
  PlayClip(contract::clips::kPass);
  co_await Wait(kWindUp);

  ReleaseBall(false);
  PlayKickSound();
  if (Transform* m = mate.get()) FaceLevel(m->position());
  AimAndPush(PassLift(), opponentPassSpeed);

  co_await Wait(kAfterPass);
  opponentPassSpeed = kLaterPassSpeed;
  progress = 0;
}

Routine AI_Striker::KickTheBall() {
  PlayClip(contract::clips::kShot);
  co_await Wait(kWindUp);
  PlayKickSound();
  ReleaseBall(true);
  AimAndPush(kShotLift, ShotImpulse(kShotImpulse));
}

}  // namespace tl
