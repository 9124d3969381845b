// Textures: size checks and the generated solid-colour texture.
#include "platform/texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace tl {

namespace {
// Colour components may lie outside 0 to 1, so they are clamped before scaling; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float component) {
  return static_cast<uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {
  assert(width >= 0 && height >= 0 && "Texture size must not be negative");
}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : Texture(std::move(name), width, height) {
  SetPixels(std::move(rgba));
  // SetPixels has just raised the version to 1; pixels given at construction count as the starting
  // state, not as a replacement.
  version_ = 0;
}

std::shared_ptr<Texture> Texture::Make(std::string name, int width, int height) {
  return std::make_shared<Texture>(std::move(name), width, height);
}

std::shared_ptr<Texture> Texture::Make(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, const Color& color) {
  const uint8_t texel[kBytesPerPixel] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // Both sizes are widened before multiplying, so the product is not worked out in int.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel);
  // The remainder picks the channel: byte 6 takes texel[2], the blue of the second pixel.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = texel[i % kBytesPerPixel];
  return Make(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Painted(std::string name, int width, int height,
                                          std::function<std::vector<uint8_t>()> paint) {
  std::shared_ptr<Texture> texture = Make(std::move(name), width, height);
  texture->paint_ = std::move(paint);
  return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (paint_) {
    // Moved out first: the painter goes whatever it does.
    const std::function<std::vector<uint8_t>()> paint = std::move(paint_);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // painted() could stay false and the painter run again.
    paint_ = nullptr;
    std::vector<uint8_t> rgba = paint();
    // Nothing at all is a painter that paints nothing (a run that draws nothing).
    assert((rgba.empty() ||
            rgba.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * kBytesPerPixel) &&
           "a texture's painter must give width x height x 4 bytes (RGBA, rows from the top)");
    // Painting leaves version_ alone, as these are the texture's first pixels. If the painter gave
    // nothing, hasPixels() is false from here on.
    pixels_ = std::move(rgba);
  }
  return pixels_;
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  // A painter still waiting is dropped, or the next pixels() call would paint over what is set
  // here.
  paint_ = nullptr;
  assert(rgba.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * kBytesPerPixel &&
         "Texture pixels must be width x height x 4 bytes (RGBA, rows from the top)");
  pixels_ = std::move(rgba);
  ++version_;
}

}  // namespace tl
