// The chosen team's name on the selection screens and the bracket screen, and the names and
// three-letter short names of both sides in the match record. Callbacks: Start (font size), Update.
// Writes playerTeamName, playerTeamShortName, opponentTeamName, opponentTeamShortName.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/texture.h"

namespace tl {

class TeamNameController : public Behaviour {
 public:
  std::vector<std::string> TeamNames;  // display name of each team, at least three characters
  std::vector<TexturePtr> tn;          // not read

  void Start() override;
  void Update() override;

 private:
  int sizedForHeight_ = 0;  // the screen height the font was sized for
};

}  // namespace tl
