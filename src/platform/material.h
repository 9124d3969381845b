// Materials: how a mesh or a player's model is coloured, a main texture tinted by a colour. A
// material is a shared asset held by handle, so a kit texture set on it once (on the kick-off
// screen) shows on every model that uses it, in the scenes that follow too. The renderer reads the
// texture of each object's renderer when it draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/texture.h"

namespace tl {

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}
  static std::shared_ptr<Material> Make(std::string name) {
    return std::make_shared<Material>(std::move(name));
  }

  const std::string& name() const { return name_; }

  TexturePtr mainTexture;  // none draws the colour alone
  Color color = colors::white;

 private:
  std::string name_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Draws its object's MeshFilter (or, with none, the figure the renderer makes for a player) with
// its materials: one per part of the model, the first being the main one.
class MeshRenderer final : public Component {
 public:
  bool enabled = true;
  std::vector<MaterialPtr> materials;

  // The first material, or none.
  MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
};

}  // namespace tl
