/*
 * Checks the running match after each frame against rules that hold whatever the input, and keeps
 * the first fault of each kind as text. AfterFrame compares the match record with the clock, half
 * and score remembered from the last checked frame, and first drops those memories that a new load
 * or a new half makes void. It also puts a witness component on each object it has not met; the
 * witnesses report destructions through a shared record, read at the next AfterFrame.
 */
#include "support/match_invariants.h"

#include <cmath>
#include <map>
#include <string_view>

#include "content/looks.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/match_clock.h"
#include "match/scene_contract.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace tl {

// Held by shared pointer from the checker and every witness, so a witness destroyed after the
// checker still has somewhere to count.
struct MatchInvariants::Witnessed {
  std::map<int, int> destroyed;  // witness number: times its object was destroyed
  int made = 0;
  std::vector<std::string> twice;  // names of objects destroyed a second time
};

namespace {

// Must equal the name the scene is registered under; otherwise AfterFrame returns early and
// framesChecked stays at 0.
constexpr const char* kMatchScene = "MatchScene";

// Rides on one object and counts its destruction: the engine calls OnDestroy once, when it frees
// the object.
class DestroyWitness final : public Behaviour {
 public:
  std::shared_ptr<MatchInvariants::Witnessed> witnessed;
  int number = 0;
  void OnDestroy() override {
    // Equal to 2, not at least 2, so a third destruction does not list the object again.
    if (++witnessed->destroyed[number] == 2) witnessed->twice.push_back(gameObject().name());
  }
};

bool IsPlayerTag(std::string_view tag) {
  return tag == contract::tags::kUserPlayer || tag == contract::tags::kStriker ||
         tag == contract::tags::kMidfielder || tag == contract::tags::kDefender ||
         tag == contract::tags::kUserKeeper || tag == contract::tags::kComputerKeeper;
}

std::string At(const Vector3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

MatchInvariants::MatchInvariants(Engine& engine)
    : engine_(&engine), witnessed_(std::make_shared<Witnessed>()) {}

MatchInvariants::~MatchInvariants() = default;

void MatchInvariants::Rebind(Engine& engine) {
  engine_ = &engine;
  // A new engine counts its loads afresh and could reach the number remembered from the old one;
  // -1 matches no count, so the next match frame is taken as a fresh load.
  loads_ = -1;
}

void MatchInvariants::Fault(const std::string& kind, const std::string& detail) {
  // One lasting fault would otherwise add a line every frame. Kinds are kept apart from the fault
  // lines because those also carry the frame and the detail.
  for (const std::string& known : kinds_)
    if (known == kind) return;
  kinds_.push_back(kind);
  faults_.push_back("frame " + std::to_string(frame_) + ": " + kind + ": " + detail);
}

void MatchInvariants::AfterFrame() {
  ++frame_;
  // Done before the scene test below, so that objects destroyed twice while the match scene was
  // being left are still reported.
  for (const std::string& name : witnessed_->twice) Fault("an object destroyed twice", name);
  witnessed_->twice.clear();
  Engine& engine = *engine_;
  SceneManager& scenes = engine.sceneManager();
  if (scenes.activeSceneName() != kMatchScene) return;
  Scene& scene = engine.scene();
  const GameManager& match = GameManager::SharedObject();
  // Seen by the load count, since a reload keeps the same scene name.
  const bool freshLoad = scenes.loadsDone() != loads_;
  // The clock starts again with each half: the half-time button sets it to nought.
  if (freshLoad || match.IsFirstHalf != lastFirstHalf_) lastTime_ = -1;
  lastFirstHalf_ = match.IsFirstHalf;
  if (freshLoad) {
    loads_ = scenes.loadsDone();
    // The first half starts the match from nil-nil; the second carries the score on.
    if (match.IsFirstHalf) lastGoals_[0] = lastGoals_[1] = 0;
  }
  ++framesChecked_;

  for (const auto& object : scene.objects()) {
    // An object already marked for destruction gets no witness, and one that has a witness keeps
    // its number. Numbers run on across loads and engines, so two objects never share a count.
    if (object->destroyRequested() || object->GetComponent<DestroyWitness>() != nullptr) continue;
    DestroyWitness& witness = object->AddComponent<DestroyWitness>();
    witness.witnessed = witnessed_;
    witness.number = ++witnessed_->made;
  }

  // The ball's owner.
  if (GameObject* ballObject = scene.FindWithTag(contract::tags::kBall)) {
    if (const BallScript* ball = ballObject->GetComponent<BallScript>()) {
      // No owner is allowed: the ball is then loose and there is nothing to check.
      if (const Transform* owner = ball->ownerPlayer.get()) {
        const GameObject& holder = owner->gameObject();
        const std::string& tag = holder.tag();
        if (!IsPlayerTag(tag) && tag != contract::tags::kHand)
          Fault("the ball owned by what is no player nor hand", holder.name() + " tagged " + tag);
        else if (holder.destroyRequested() || !holder.activeInHierarchy())
          Fault("the ball owned by a player not in play", holder.name());
      }
    }
  }

  // The score.
  const int goals[2] = {match.playerTeamGoals, match.opponentTeamGoals};
  for (int side = 0; side < 2; ++side) {
    if (goals[side] < lastGoals_[side])
      Fault("a score fell", std::string(side == 0 ? "the user's" : "the computer's") + " from " +
                                std::to_string(lastGoals_[side]) + " to " + std::to_string(goals[side]));
    // Stored even after a fall, so the next frame is measured from the new score.
    lastGoals_[side] = goals[side];
  }

  // The clock.
  const int now = match.GameTime;
  if (now < 0 || now > kHalfOverAt) Fault("the clock outside the half", std::to_string(now));
  if (lastTime_ >= 0 && now < lastTime_)
    Fault("the clock went back", std::to_string(lastTime_) + " to " + std::to_string(now));
  // With 100 at the last frame, 100 and 101 pass and 102 is a jump. On the first frame of a load
  // or a half lastTime_ is -1 and both comparisons are skipped.
  if (lastTime_ >= 0 && now > lastTime_ + 1)
    Fault("the clock jumped", std::to_string(lastTime_) + " to " + std::to_string(now));
  if (HalfIsOver(match)) {
    // Each half has its own dialog, so the wrong one showing counts as none.
    const bool dialog = match.IsFirstHalf ? match.ShowHalfTimeDialog : match.ShowMatchEndDialog;
    if (match.IsGameReady || !dialog)
      Fault("the half did not end on time", std::string("play ") + (match.IsGameReady ? "live" : "stopped") +
                                                ", the half's dialog " + (dialog ? "up" : "not up"));
  }
  lastTime_ = now;

  // Set pieces.
  const int pending = int(match.OpponentMadeFoul) + int(match.PlayerMadeFoul) +
                      int(match.OpponentGotCornerKick) + int(match.PlayerGotCornerKick);
  if (pending > 1) Fault("more than one set piece pending", std::to_string(pending));

  // The players stand inside the boards.
  StadiumSizes stadium;
  // A scene without a StadiumLook is measured by the default sizes.
  if (const StadiumLook* look = scene.FindObjectOfType<StadiumLook>()) stadium = look->sizes;
  for (const auto& object : scene.objects()) {
    if (object->destroyRequested() || !IsPlayerTag(object->tag())) continue;
    const Vector3 p = object->transform().position();
    // Written as what must be true, with finite values asked for first, so a NaN or infinite
    // position is a fault too. A player exactly on the boards is still inside.
    const bool inside = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                        std::abs(p.x) <= stadium.boardsHalfLength &&
                        std::abs(p.z) <= stadium.boardsHalfWidth && p.y > -1.0f && p.y < 10.0f;
    if (!inside) Fault("a player outside the stadium", object->name() + " at " + At(p));
  }
}

}  // namespace tl
