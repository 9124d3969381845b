// Textures: a name, a size in pixels and, when the content generates them, RGBA pixels for the shell
// to upload. Headless code never needs the pixels; screen elements and the GUI hold textures by
// shared handle, so a texture lives as long as anything still shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/maths.h"

namespace tl {

// Red, green, blue, alpha. Components are not clamped: the game sets colours such as (255, 255, 255,
// 255) on purpose, and the renderer clamps the result of the tint, not the tint.
using Color = Vector4;

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
// The neutral tint of screen images: drawn colour = texture × 2 × tint, so 0.5 grey shows the
// texture as it is (the convention the game's button colours are written in).
inline constexpr Color neutralImage{0.5f, 0.5f, 0.5f, 0.5f};
}  // namespace colors

class Texture {
 public:
  static constexpr int kBytesPerPixel = 4;  // RGBA, 8 bits each

  // A texture of that size with no pixels (headless content, tests).
  Texture(std::string name, int width, int height);
  // With pixels: width × height × 4 bytes, rows from the top.
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
  static std::shared_ptr<Texture> Make(std::string name, int width, int height);
  static std::shared_ptr<Texture> Make(std::string name, int width, int height, std::vector<uint8_t> rgba);
  // One colour all over, with its pixels (generated buttons and markers).
  static std::shared_ptr<Texture> Solid(std::string name, int width, int height, const Color& color);
  // Pixels painted by `paint` (width × height × 4 bytes) the first time anyone asks for them: the
  // game's generated art is made up front, and most of it is never shown.
  static std::shared_ptr<Texture> Painted(std::string name, int width, int height,
                                          std::function<std::vector<uint8_t>()> paint);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Pixels there are, or will be once asked for.
  bool hasPixels() const { return !pixels_.empty() || static_cast<bool>(paint_); }
  // The pixels, painted now if they are still to be.
  const std::vector<uint8_t>& pixels() const;
  // Whether the pixels are still to be painted.
  bool painted() const { return !paint_; }
  // Replaces the pixels (same size); the shell re-uploads when `version` changes.
  void SetPixels(std::vector<uint8_t> rgba);
  uint32_t version() const { return version_; }

 private:
  std::string name_;
  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::function<std::vector<uint8_t>()> paint_;  // empty once painted
  uint32_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tl
