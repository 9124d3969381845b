// Layer masks: 32 bits, one per layer. Layer numbers wrap round modulo 32, so layer 33 is layer 1.
#pragma once

#include <cstdint>

namespace tl {

using LayerMask = uint32_t;

namespace LayerMaskUtil {

// Whether the mask has bit (layer mod 32) set.
bool ContainLayer(LayerMask layerMask, int32_t layer);
// The mask with bit (layer mod 32) set as well.
LayerMask AddLayer(LayerMask layerMask, int32_t layer);

}  // namespace LayerMaskUtil

}  // namespace tl
