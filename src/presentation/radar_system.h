// The radar mini-map: a small map of the pitch drawn with the immediate-mode GUI, with a marker for
// every object of each tag in `EnemyTag` and an overlay at its centre. The map is fixed to the
// pitch, with the pitch's length across the screen; in the second half positions are mirrored, so
// that each team keeps attacking the same way on the map after the teams change ends.
// Callbacks: Start (scales `Size` to the screen), Update (placement), OnGUI. Reads
// GameManager::IsGameReady and IsFirstHalf and PauseController::isPaused: no radar unless play is
// live and the game is not paused.
#pragma once

#include <string>
#include <vector>

#include "match/scene_contract.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/texture.h"

namespace tl {

class RadarSystem : public Behaviour {
 public:
  enum class Alignment {
    None = 0,  // at PositionOffset itself
    LeftTop = 1,
    RightTop = 2,
    LeftBot = 3,
    RightBot = 4,
    MiddleTop = 5,
    MiddleBot = 6,
  };

  static constexpr float kReferenceHeight = 640.0f;  // pixels; Size is given for this screen height
  static constexpr float kMapAspect = 0.684f;        // map height / map width
  static constexpr float kPitchHalfLength = contract::kHalfLength;  // world units along x
  static constexpr float kPitchHalfWidth = 37.0f;  // world units along z, as the map shows it
  static constexpr float kRightTopMargin = 75.0f;  // pixels kept free right of a RightTop map

  float Size = 400.0f;  // map width in GUI pixels on the reference screen; scaled once at start
  float Alpha = 0.5f;   // opacity of markers and overlay
  std::vector<TexturePtr> Navtexture;  // marker of each entry of EnemyTag, same order
  std::vector<std::string> EnemyTag;   // tags of the objects shown
  TexturePtr NavCompass;               // overlay at the map's centre, drawn at its own size
  TexturePtr NavBG;                    // background of the map
  Vector2 PositionOffset{0.0f};        // GUI pixels added to the aligned position
  Alignment PositionAlignment = Alignment::None;
  bool MapRotation = false;         // turn the markers against the yaw of the radar's own object
  Ref<GameObject> Player;           // markers are placed only while set; its own object when unset
  bool Show = true;                 // markers and overlay; the background is drawn regardless
  Color ColorMult = colors::white;  // tint of markers and overlay; its alpha is replaced by Alpha

  // GUI position (pixels, origin top left) of the marker centre of an object at world `pos`.
  Vector2 ConvertToNavPosition(const Vector3& pos) const;
  // One marker per object, `navtexture` centred on each object's map position.
  void DrawNav(const std::vector<GameObject*>& enemylists, const TexturePtr& navtexture);

  // Top-left corner of the map in GUI pixels, as worked out this frame.
  Vector2 inposition() const { return inposition_; }

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  // The map position of world x and z, mirrored or not.
  Vector2 MapPosition(float x, float z) const;
  // Finds the objects of every tag unless the scene has changed nothing a search could see since
  // they were last found, nor EnemyTag its tags.
  void FindTagged();

  Vector2 inposition_{0.0f};
  int scaledForHeight_ = 0;         // the screen height Size is scaled for
  bool reportedShortList_ = false;  // the set-up error of a short Navtexture is logged once
  // The objects of each entry of `foundTags_`, found when the scene's searchable version was
  // `foundVersion_`.
  std::vector<std::vector<GameObject*>> found_;
  std::vector<std::string> foundTags_;
  uint64_t foundVersion_ = 0;
};

}  // namespace tl
