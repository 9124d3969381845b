// A random index chosen by real weights: index i comes up with probability weight i / the sum.
// A weight of 0 never comes up. A list with no weights is refused when made; a list whose weights
// add up to nothing fails on every draw, with "WeightsRandom could not found res " and the draw.
#pragma once

#include <vector>

namespace tl {

class Random;

class WeightsFloatRandom {
 public:
  // `random` must outlive it. Throws UtilityError for an empty list.
  WeightsFloatRandom(const std::vector<float>& weights, Random& random);

  // An index drawn by weight.
  int Random();
  // The index for a draw `r` between 0 and the sum of the weights: the first whose running sum is
  // above r. The sum itself, which a draw of reals can give, counts as the last index with weight.
  // Throws UtilityError when no index has it (r outside, or no weight at all).
  int Pick(float r) const;

  const std::vector<float>& thresholds() const { return thresholds_; }  // running sums

 private:
  std::vector<float> thresholds_;
  tl::Random* random_;
};

}  // namespace tl
