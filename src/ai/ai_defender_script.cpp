#include "ai/ai_defender_script.h"

#include "match/ball_script.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/static_state.h"

namespace tl {

namespace {
constexpr float kWindUp = 0.3f;          // seconds between the clip and the kick
constexpr float kPassImpulse = 1000.0f;  // impulse units
constexpr float kShotLift = 40.0f;       // degrees above the facing: a long lofted clearance
constexpr float kShotImpulse = 2500.0f;  // impulse units
constexpr const char* kMidfielderTag = contract::tags::kMidfielder;

constexpr AiRole kDefenderRole{
    .tag = contract::tags::kDefender,
    .slots = {{{&AI_DefenderScript::Position1Available, 5, 5},
               {&AI_DefenderScript::Position2Available, -5, 5},
               {&AI_DefenderScript::Position3Available, -5, -5},
               {nullptr, 0, 0}}},
    // Decision loop: any held ball within 50 units is chased; only the shot waits for live play,
    // and it also clears the ball once the pass clock has run out.
    .chaseNearDistance = 60.0f,
    .chaseHeld = AiRole::ChaseHeld::AnyHolderWithinReach,
    .chaseReach = 50.0f,
    .supportNeedsReady = false,
    .carryNeedsReady = false,
    .logsPassClock = true,
    .passNeedsReady = false,
    .shotLine = 30.0f,
    .shotNeedsReady = true,
    .shotWhenPassClockDone = true,
    // Movements: all of them only in the computer's own third (ball x > 28).
    .tackleClipStopsRuns = false,
    .runClips = AiRole::RunClips::EveryFrame,
    .supportLow = 28.0f,
    .supportHigh = AiRole::kNoLimit,
    .supportMirrorsOffset = false,
    .supportSpeedFactor = 0.65f,
    .homeKeepsItsHeight = true,
    .chaseLow = 28.0f,
    .chaseHigh = AiRole::kNoLimit,
    .restSeconds = 4.0f,
    .pressSeconds = 5.0f,
    .restOffset = 5.0f,
    .chaseGuardsZeroDirection = false,
    .quickensBackSteps = true,
    .carryTurnsLevel = true,
};

const StaticReset kReset([] {
  AI_DefenderScript::Position1Available = true;
  AI_DefenderScript::Position2Available = true;
  AI_DefenderScript::Position3Available = true;
});
}  // namespace

bool AI_DefenderScript::Position1Available = true;
bool AI_DefenderScript::Position2Available = true;
bool AI_DefenderScript::Position3Available = true;

AI_DefenderScript::AI_DefenderScript() : AiOutfieldPlayer(kDefenderRole, defenders) {}

void AI_DefenderScript::Start() {
  AiOutfieldPlayer::Start();
  midfielders.clear();
  for (GameObject* mate : scene().FindAllWithTag(kMidfielderTag))
    midfielders.emplace_back(&mate->transform());
}

Routine AI_DefenderScript::MakeAPass() {
  PlayClip(contract::clips::kPass);
  co_await Wait(kWindUp);
  // One walk over the defenders and then the midfielders, with a single running best.
  Transform* mate = ChoosePassTarget({&defenders, &midfielders});
  if (mate == nullptr) co_return;
  ReleaseBall(false);
  FaceLevel(mate->position());
  AimAndPush(PassLift(), kPassImpulse);
  progress = 0;
}

Routine AI_DefenderScript::KickTheBall() {
  // A ball already in flight from a shot is left alone.
  const BallScript* ball = FootBallScript.get();
  if (ball != nullptr && ball->isKicked) co_return;
  PlayClip(contract::clips::kShot);
  co_await Wait(kWindUp);
  PlayKickSound();
  ReleaseBall(true);
  AimAndPush(kShotLift, ShotImpulse(kShotImpulse));
}

}  // namespace tl
