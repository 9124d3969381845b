// The kick-off screen's dressing of both teams: at the start it shows both flags and name images
// and puts both teams' kits on the shared kit materials (which the match scene's players then
// wear), and sets the banners for the screen. Callback: Start. Reads the teams' textures of the
// match record.
#pragma once

#include "platform/behaviour.h"
#include "platform/material.h"
#include "platform/object.h"

namespace tl {

class ScreenImage;

class KickOffController : public Behaviour {
 public:
  Ref<ScreenImage> Team1Flag;
  Ref<ScreenImage> Team2Flag;
  Ref<ScreenImage> Team11Name;
  Ref<ScreenImage> Team22Name;
  MaterialPtr Team1Material;  // the kits of the players' models
  MaterialPtr Team2Material;
  MaterialPtr Team1HDMaterial;
  MaterialPtr Team2HDMaterial;

  void Start() override;
};

}  // namespace tl
