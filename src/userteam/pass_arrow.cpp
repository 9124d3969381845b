/*
 * Each GUI pass clears the last arrow, goes from the ball to its owner and on to that player's
 * pass receiver, and projects the receiver's chest through the current camera. The projected point
 * goes to a free function that needs no scene: it returns nothing for a visible point, otherwise a
 * place and an angle on the inset edge. The result is kept for shown() and drawn if there is a
 * texture.
 */
#include "userteam/pass_arrow.h"

#include <algorithm>
#include <cmath>

#include "frontend/pause_controller.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/init_game.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "userteam/player.h"

namespace tl {

namespace {
constexpr float kReferenceHeight = 640.0f;  // pixels: the screen the arrow's sizes are given for
constexpr float kChestHeight = 1.0f;        // units: the arrow points at the receiver's chest
constexpr float kNearest = 0.3f;            // units: a point nearer the lens than this is off screen
}  // namespace

std::optional<EdgeArrow> EdgeArrowFor(const Vector3& screenPoint, const Vector2& screen, float inset) {
  const bool inFront = screenPoint.z > kNearest;
  if (inFront && screenPoint.x >= 0.0f && screenPoint.x <= screen.x && screenPoint.y >= 0.0f &&
      screenPoint.y <= screen.y)
    return std::nullopt;
  const Vector2 middle = screen * 0.5f;
  // Behind the lens a point's projection comes out mirrored through the middle.
  Vector2 way = Vector2(screenPoint.x, screenPoint.y) - middle;
  if (!inFront) way = -way;
  if (glm::length(way) < 1e-3f) way = Vector2(0.0f, -1.0f);  // straight behind: down, towards the lens
  const Vector2 room = glm::max(middle - Vector2(inset), Vector2(1.0f));
  // The smaller factor is the edge met first. On a 1136 by 640 screen with inset 56, room is (512,
  // 264); a point at (1704, 320) gives way (1136, 0), reach about 0.45 and a centre at x 1080. The
  // 1e9 keeps an axis without travel from dividing by zero or winning.
  const float reach = std::min(std::fabs(way.x) > 1e-6f ? room.x / std::fabs(way.x) : 1e9f,
                               std::fabs(way.y) > 1e-6f ? room.y / std::fabs(way.y) : 1e9f);
  const Vector2 at = middle + way * reach;
  // GUI pixels run down from the top: the screen's up is the GUI's minus y.
  EdgeArrow arrow;
  arrow.centre = Vector2(at.x, screen.y - at.y);
  // A way of (0, 500), straight up, gives -90: a quarter turn anticlockwise from pointing right.
  arrow.degrees = std::atan2(-way.y, way.x) * kRadToDeg;
  return arrow;
}

const BallScript* PassArrow::Ball() {
  BallScript* kept = ball_.get();
  // A missing ball is not remembered: while ball_ is empty, every call searches again.
  if (kept != nullptr && ballFoundAt_ == scene().searchableVersion() && !kept->destroyRequested())
    return kept;
  const GameObject* ball = scene().FindWithTag(contract::tags::kBall);
  BallScript* found = ball != nullptr ? ball->GetComponent<BallScript>() : nullptr;
  ball_ = found;
  ballFoundAt_ = scene().searchableVersion();
  return found;
}

void PassArrow::OnGUI() {
  // Cleared first, so that every early return below leaves shown() empty.
  shown_.reset();
  if (PauseController::isPaused || InitGame::halfComplete || InitGame::matchcomplete ||
      !GameManager::SharedObject().IsGameReady)
    return;
  const BallScript* ballScript = Ball();
  const Transform* owner = ballScript != nullptr ? ballScript->ownerPlayer.get() : nullptr;
  if (owner == nullptr || !owner->gameObject().CompareTag(contract::tags::kUserPlayer)) return;
  const Player* passer = owner->gameObject().GetComponent<Player>();
  // The same choice PassTheBall makes, so arrow and pass agree; null when no team-mate is in
  // range.
  const Transform* receiver = passer != nullptr ? passer->PassReceiver() : nullptr;
  const Camera* camera = Camera::Current(scene());
  if (receiver == nullptr || camera == nullptr) return;

  const Vector2 screen = engine().screen().size();
  const float u = screen.y / kReferenceHeight;
  const Vector3 seen = camera->WorldToScreenPoint(receiver->position() + Vector3(0.0f, kChestHeight, 0.0f),
                                                  screen.x, screen.y);
  shown_ = EdgeArrowFor(seen, screen, kInset * u);
  if (!shown_ || !arrowTexture) return;
  Gui& gui = engine().gui();
  const float side = kSize * u;
  // The turn must precede the draw, and shares the square's centre so that the arrow spins in
  // place.
  gui.RotateAroundPivot(shown_->degrees, shown_->centre);
  gui.DrawTexture(Rect{shown_->centre.x - side / 2.0f, shown_->centre.y - side / 2.0f, side, side},
                  arrowTexture);
}

}  // namespace tl
