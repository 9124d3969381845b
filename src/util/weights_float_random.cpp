#include "util/weights_float_random.h"

#include "platform/random.h"
#include "util/running_sums.h"

namespace tl {

using weights::Fail;
using weights::FirstAbove;
using weights::RunningSums;

WeightsFloatRandom::WeightsFloatRandom(const std::vector<float>& weights, tl::Random& random)
    : thresholds_(RunningSums(weights)), random_(&random) {}

int WeightsFloatRandom::Random() {
  return Pick(random_->Range(0.0f, thresholds_.back()));
}

int WeightsFloatRandom::Pick(float r) const {
  const int index = FirstAbove(thresholds_, r);
  if (index >= 0) return index;
  // A draw of exactly the sum belongs to the last index that has weight, not to none.
  const float total = thresholds_.back();
  if (r == total)
    for (size_t i = thresholds_.size(); i-- > 0;)
      if (thresholds_[i] == total && (i == 0 ? thresholds_[0] > 0.0f : thresholds_[i] > thresholds_[i - 1]))
        return static_cast<int>(i);
  Fail(r);
}

}  // namespace tl
