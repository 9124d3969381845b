// The shared part of the weighted draws: running sums of the weights and the first sum above a
// draw, and the error for a draw that no index has.
#pragma once

#include <cstdint>
#include <limits>
#include <sstream>
#include <type_traits>
#include <vector>

#include "util/utility_log.h"

namespace tl::weights {

inline constexpr const char* kNoResult = "WeightsRandom could not found res ";

template <class Number>
[[noreturn]] inline void Fail(Number r) {
  std::ostringstream message;
  message << kNoResult << r;
  throw UtilityError(message.str());
}

template <class Number>
std::vector<Number> RunningSums(const std::vector<Number>& weights) {
  if (weights.empty()) throw UtilityError("WeightsRandom needs at least one weight");
  std::vector<Number> sums;
  sums.reserve(weights.size());
  sums.push_back(weights[0]);
  for (size_t i = 1; i < weights.size(); ++i) {
    if constexpr (std::is_integral_v<Number>) {
      // Summed wide first: weights that add up past the largest integer would wrap round.
      const int64_t sum = static_cast<int64_t>(sums[i - 1]) + weights[i];
      if (sum > std::numeric_limits<Number>::max() || sum < std::numeric_limits<Number>::min())
        throw UtilityError("WeightsRandom weights add up beyond the integer range");
      sums.push_back(static_cast<Number>(sum));
    } else {
      sums.push_back(sums[i - 1] + weights[i]);
    }
  }
  return sums;
}

template <class Number>
int FirstAbove(const std::vector<Number>& thresholds, Number r) {
  for (size_t i = 0; i < thresholds.size(); ++i)
    if (r < thresholds[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace tl::weights
