// The user's side on the first team-selection screen: keeps the class-wide team index inside 0 to
// 31, shows the chosen flag on its screen image and copies the team's flag, kit, name image and HD
// kit into the match record. Callback: FixedUpdate. Writes playerTeamFlag, cloth,
// playerTeamTexture, playerTeamHDTexture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class TeamSelectionController : public Behaviour {
 public:
  // The user's team; kept across scenes and matches, so the screen opens on the last choice.
  static int32_t teamIndex;

  std::vector<TexturePtr> teams;                // flag of each team
  std::vector<TexturePtr> clothes;              // kit of each team
  std::vector<TexturePtr> textures_team_names;  // name image, the user's side style
  std::vector<TexturePtr> HDTextures;           // high-detail kit

  void FixedUpdate() override;
};

}  // namespace tl
