// The four kit materials the players' models wear: the user's and the computer's kit, each in
// normal and high detail. They are shared assets, made once for the run: the kick-off screen puts
// the chosen teams' kit textures on them and the match scene's figures show whatever they hold.
#pragma once

#include "platform/material.h"

namespace tl {

struct KitMaterials {
  MaterialPtr userKit;
  MaterialPtr computerKit;
  MaterialPtr userKitHD;
  MaterialPtr computerKitHD;
};

const KitMaterials& SharedKitMaterials();

}  // namespace tl
