/*
 * Tests and sets single bits of a layer mask.
 */
#include "util/layer_mask_util.h"

namespace tl {

namespace {
constexpr int32_t kLayers = 32;

LayerMask Bit(int32_t layer) {
  // In C++ -1 % 32 is -1, so 32 is added before the second remainder: -1 gives 31, 33 gives 1.
  const int32_t wrapped = ((layer % kLayers) + kLayers) % kLayers;  // negative layers wrap too
  return LayerMask{1} << wrapped;
}
}  // namespace

bool LayerMaskUtil::ContainLayer(LayerMask layerMask, int32_t layer) {
  return (layerMask & Bit(layer)) != 0;
}

LayerMask LayerMaskUtil::AddLayer(LayerMask layerMask, int32_t layer) {
  return layerMask | Bit(layer);
}

}  // namespace tl
