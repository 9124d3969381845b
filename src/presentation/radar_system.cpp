#include "presentation/radar_system.h"

#include <cstddef>

#include "frontend/pause_controller.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/rect.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr float kMiddleBotLift = 0.75f;   // of the map width, above the bottom of the screen
constexpr int kMarkerHalfDivisor = 1280;  // screen height × 10 / this = half a marker, pixels
constexpr int kMarkerDivisor = 640;       // screen height × 10 / this = a marker's side, pixels
constexpr int kMarkerScale = 10;
}  // namespace

void RadarSystem::Start() {
  Size = Size * static_cast<float>(engine().screen().height()) / kReferenceHeight;
  scaledForHeight_ = engine().screen().height();
}

void RadarSystem::Update() {
  if (!Player) Player = &gameObject();
  // A window that changes size keeps the map its share of the height.
  if (engine().screen().height() != scaledForHeight_ && scaledForHeight_ > 0) {
    Size = Size * static_cast<float>(engine().screen().height()) / static_cast<float>(scaledForHeight_);
    scaledForHeight_ = engine().screen().height();
  }

  const int w = engine().screen().width();
  const float W = static_cast<float>(w);
  const float H = static_cast<float>(engine().screen().height());
  const float S = Size;
  const float halfWidth = static_cast<float>(w / 2);  // whole pixels, as the layout always had it
  Vector2 at{0.0f};
  switch (PositionAlignment) {
    case Alignment::None:
      inposition_ = PositionOffset;
      return;
    case Alignment::LeftTop:
      at = {0.0f, 0.0f};
      break;
    case Alignment::RightTop:
      at = {W - S - kRightTopMargin, 0.0f};
      break;
    case Alignment::LeftBot:
      at = {0.0f, H - S};
      break;
    case Alignment::RightBot:
      at = {W - S, H - S};
      break;
    case Alignment::MiddleTop:
      at = {halfWidth - S / 2.0f, S};
      break;
    case Alignment::MiddleBot:
      at = {halfWidth - S / 2.0f, H - kMiddleBotLift * S};
      break;
  }
  inposition_ = at + PositionOffset;
}

Vector2 RadarSystem::MapPosition(float x, float z) const {
  return {inposition_.x + (x + kPitchHalfLength) / (2.0f * kPitchHalfLength) * Size,
          inposition_.y + (kPitchHalfWidth - z) / (2.0f * kPitchHalfWidth) * Size * kMapAspect};
}

Vector2 RadarSystem::ConvertToNavPosition(const Vector3& pos) const {
  float x = pos.x;
  float z = pos.z;
  // After the change of ends the map is turned half round, so each team still attacks the same way.
  if (!GameManager::SharedObject().IsFirstHalf) {
    x = -x;
    z = -z;
  }
  if (!Player) return {0.0f, 0.0f};
  return MapPosition(x, z);
}

void RadarSystem::DrawNav(const std::vector<GameObject*>& enemylists, const TexturePtr& navtexture) {
  if (!Player) return;
  const int H = engine().screen().height();
  const float half = static_cast<float>(H * kMarkerScale / kMarkerHalfDivisor);
  const float side = static_cast<float>(H * kMarkerScale / kMarkerDivisor);
  // What ConvertToNavPosition does for each marker, with the half and the player asked once.
  const float mirror = GameManager::SharedObject().IsFirstHalf ? 1.0f : -1.0f;
  Gui& gui = engine().gui();
  for (GameObject* object : enemylists) {
    if (object == nullptr) continue;
    const Vector3 at = object->transform().position();
    const Vector2 p = MapPosition(mirror * at.x, mirror * at.z);
    gui.DrawTexture(Rect{p.x - half, p.y - half, side, side}, navtexture);
  }
}

void RadarSystem::FindTagged() {
  if (foundVersion_ == scene().searchableVersion() && foundTags_ == EnemyTag) return;
  foundTags_ = EnemyTag;
  found_.resize(EnemyTag.size());
  for (size_t i = 0; i < EnemyTag.size(); ++i) scene().FindAllWithTag(EnemyTag[i], found_[i]);
  foundVersion_ = scene().searchableVersion();
}

void RadarSystem::OnGUI() {
  const GameManager& match = GameManager::SharedObject();
  if (!match.IsGameReady || PauseController::isPaused) return;
  // The player may turn the map off among the options.
  if (!GameOptions::current().radar) return;
  Gui& gui = engine().gui();
  const float S = Size;
  if (NavBG) gui.DrawTexture(Rect{inposition_.x, inposition_.y, S, S * kMapAspect}, NavBG);
  if (!Show) return;

  gui.color = Color(ColorMult.r, ColorMult.g, ColorMult.b, Alpha);
  const Vector2 pivot = inposition_ + Vector2(S / 2.0f, S / 2.0f);
  const float yaw = transform().eulerAngles().y;
  if (MapRotation) gui.RotateAroundPivot(-yaw, pivot);

  if (Navtexture.size() < EnemyTag.size() && !reportedShortList_) {
    reportedShortList_ = true;
    log().Error("RadarSystem on \"" + gameObject().name() + "\": " + std::to_string(EnemyTag.size()) +
                " tags but " + std::to_string(Navtexture.size()) +
                " marker images; the tags without a marker are not shown");
  }
  FindTagged();
  for (size_t i = 0; i < EnemyTag.size() && i < Navtexture.size(); ++i) DrawNav(found_[i], Navtexture[i]);

  // Always turned back by the yaw: with MapRotation this undoes the turn above, without it the
  // overlay alone turns with the radar's object.
  gui.RotateAroundPivot(yaw, pivot);
  if (NavCompass) {
    const float w = static_cast<float>(NavCompass->width());
    const float h = static_cast<float>(NavCompass->height());
    gui.DrawTexture(Rect{inposition_.x + S / 2.0f - w / 2.0f, inposition_.y + S / 2.0f - h / 2.0f, w, h},
                    NavCompass);
  }
}

}  // namespace tl
