// The opponent on the second team-selection screen (and, in a cup, the bracket's choice): keeps the
// class-wide index inside 0 to 31, moves it off the user's team when its screen image shows it, and
// copies the team's flag, kit, name image and HD kit into the match record. Callbacks: Start (the
// large bottom-left banner), FixedUpdate. Writes opponentTeamFlag, opcloth, opponentTeamTexture,
// opponentTeamHDTexture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class TeamSelectionController2 : public Behaviour {
 public:
  // The opponent; kept across scenes and matches. The bracket screen sets it for a cup match.
  static int32_t teamIndex;

  std::vector<TexturePtr> teams;                          // flag of each team
  std::vector<TexturePtr> clothes;                        // kit of each team
  std::vector<TexturePtr> textures_oppponent_team_names;  // name image, the opponent's side style
  std::vector<TexturePtr> HDTextures;                     // high-detail kit

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace tl
