// One layer number from 1 to 31 (layer 0 is the default layer, which a single-layer setting never
// names). Values outside are refused and leave the number as it was (0 for a new one).
#pragma once

#include <cstdint>

namespace tl {

class SingleLayer {
 public:
  static constexpr int32_t kFirst = 1;
  static constexpr int32_t kLast = 31;

  int32_t LayerIndex() const { return layerIndex; }
  void SetLayerIndex(int32_t value) {
    if (value >= kFirst && value <= kLast) layerIndex = value;
  }
  // A new SingleLayer with that number, or with 0 when it is refused.
  static SingleLayer From(int32_t layerIndex) {
    SingleLayer layer;
    layer.SetLayerIndex(layerIndex);
    return layer;
  }

 private:
  int32_t layerIndex = 0;
};

}  // namespace tl
