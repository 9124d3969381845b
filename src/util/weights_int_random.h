// A random index chosen by whole weights: a draw from 0 to the sum − 1 falls on index i for
// `weight i` of the draws; a weight of 0 never comes up. A list with no weights is refused when
// made; a list whose weights add up to nothing fails on every draw, with "WeightsRandom could not
// found res " and the draw.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

class Random;

class WeightsIntRandom {
 public:
  // `random` must outlive it. Throws UtilityError for an empty list.
  WeightsIntRandom(const std::vector<int32_t>& weights, Random& random);

  // An index drawn by weight.
  int Random();
  // The index for a draw `r`: the first whose running sum is above r. Throws UtilityError when
  // there is none.
  int Pick(int32_t r) const;

  const std::vector<int32_t>& thresholds() const { return thresholds_; }  // running sums

 private:
  std::vector<int32_t> thresholds_;
  tl::Random* random_;
};

}  // namespace tl
