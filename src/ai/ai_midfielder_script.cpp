#include "ai/ai_midfielder_script.h"

#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/static_state.h"
#include "setpieces/o_corner_kick_handler.h"
#include "setpieces/opponent_foul_handler.h"

namespace tl {

namespace {
constexpr float kWindUp = 0.3f;         // seconds between the clip and the kick
constexpr float kPassImpulse = 300.0f;  // impulse units
constexpr float kShotLift = 20.0f;      // degrees above the facing
constexpr float kShotImpulse = 150.0f;  // impulse units

constexpr AiRole kMidfielderRole{
    .tag = contract::tags::kMidfielder,
    .slots = {{{&AI_MidfielderScript::Position1Available, 15, 5},
               {&AI_MidfielderScript::Position2Available, -15, 5},
               {&AI_MidfielderScript::Position3Available, -15, -5},
               {&AI_MidfielderScript::Position4Available, 15, -5}}},
    // Decision loop: the pass and the shot go also while play stands.
    .chaseNearDistance = 5.0f,
    .chaseHeld = AiRole::ChaseHeld::OtherSideWhileReady,
    .supportNeedsReady = true,
    .carryNeedsReady = true,
    .logsPassClock = false,
    .passNeedsReady = false,
    .shotLine = -32.0f,
    .shotNeedsReady = false,
    .shotWhenPassClockDone = false,
    // Movements: chase and support both in the middle band; a tackle clip stops no run.
    .tackleClipStopsRuns = false,
    .runClips = AiRole::RunClips::EveryFrame,
    .supportLow = -30.0f,
    .supportHigh = 30.0f,
    .supportMirrorsOffset = true,
    .supportSpeedFactor = 0.7f,
    .homeKeepsItsHeight = false,
    .chaseLow = -30.0f,
    .chaseHigh = 30.0f,
    .restSeconds = 3.0f,
    .pressSeconds = 4.0f,
    .restOffset = 10.0f,
    .chaseGuardsZeroDirection = true,
    .quickensBackSteps = false,
    .carryTurnsLevel = false,
};

const StaticReset kReset([] {
  AI_MidfielderScript::Position1Available = true;
  AI_MidfielderScript::Position2Available = true;
  AI_MidfielderScript::Position3Available = true;
  AI_MidfielderScript::Position4Available = true;
});
}  // namespace

bool AI_MidfielderScript::Position1Available = true;
bool AI_MidfielderScript::Position2Available = true;
bool AI_MidfielderScript::Position3Available = true;
bool AI_MidfielderScript::Position4Available = true;

AI_MidfielderScript::AI_MidfielderScript() : AiOutfieldPlayer(kMidfielderRole, midfielders) {}

void AI_MidfielderScript::HandOverTo(Behaviour* handler) {
  // Without its handler on the object nothing would switch the midfielder on again: it waits like
  // the other roles instead.
  if (handler == nullptr) {
    AiOutfieldPlayer::PauseForSetPiece();
    return;
  }
  SetEnabled(false);
  handler->SetEnabled(true);
}

void AI_MidfielderScript::PauseForSetPiece() {
  const GameManager& match = GameManager::SharedObject();
  // A throw-in goes before a corner when both are pending.
  if (match.OpponentMadeFoul || match.PlayerMadeFoul)
    HandOverTo(gameObject().GetComponent<OpponentFoulHandler>());
  else
    HandOverTo(gameObject().GetComponent<OCornerKickHandler>());
}

Vector2 AI_MidfielderScript::GetForceFrom(const Vector3& fromPos, const Vector3& toPos) const {
  const GameObject* ball = FootBall.get();
  const Rigidbody* body = ball != nullptr ? ball->GetComponent<Rigidbody>() : nullptr;
  if (body == nullptr) return Vector2(0.0f);
  return Vector2(toPos.x - fromPos.x, toPos.y - fromPos.y) * body->mass;
}

Routine AI_MidfielderScript::MakeAPass() {
  PlayClip(contract::clips::kPass);
  co_await Wait(kWindUp);
  // Chosen after the wind-up; with nobody ahead enough the passer keeps the ball.
  Transform* mate = ChoosePassTarget({&midfielders});
  if (mate == nullptr) co_return;
  ReleaseBall(false);
  PlayKickSound();
  FaceLevel(mate->position());
  AimAndPush(PassLift(), kPassImpulse);
  progress = 0;
}

Routine AI_MidfielderScript::KickTheBall() {
  PlayClip(contract::clips::kShot);
  co_await Wait(kWindUp);
  PlayKickSound();
  ReleaseBall(true);
  AimAndPush(kShotLift, ShotImpulse(kShotImpulse));
}

}  // namespace tl
