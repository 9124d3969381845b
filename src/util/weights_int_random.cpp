/*
 * Turns whole-number weights into running sums once, then maps a draw to its index.
 */
#include "util/weights_int_random.h"

#include "platform/random.h"
#include "util/running_sums.h"

namespace tl {

using weights::Fail;
using weights::FirstAbove;
using weights::RunningSums;

WeightsIntRandom::WeightsIntRandom(const std::vector<int32_t>& weights, tl::Random& random)
    : thresholds_(RunningSums(weights)), random_(&random) {}

int WeightsIntRandom::Random() {
  return Pick(random_->Range(0, thresholds_.back()));
}

// Weights 2, 0, 3 give sums 2, 2, 5: draw 2 picks index 2.
int WeightsIntRandom::Pick(int32_t r) const {
  const int index = FirstAbove(thresholds_, r);
  if (index < 0) Fail(r);
  return index;
}

}  // namespace tl
