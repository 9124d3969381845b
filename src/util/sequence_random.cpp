/*
 * Keeps the values not yet drawn in a list; a draw picks a random position and erases it, so
 * nothing repeats until Reset refills the list.
 */
#include "util/sequence_random.h"

#include <string>

#include "platform/random.h"
#include "util/utility_log.h"

namespace tl {

namespace {
constexpr const char* kPoppedAll = "Popped all items";
}  // namespace

SequenceRandom::SequenceRandom(int32_t count, Random& random, Log* log)
    : count_(count), random_(&random), log_(log) {
  if (count < 0)
    throw UtilityError("SequenceRandom needs a count of 0 or more, not " + std::to_string(count));
  Refill();
}

void SequenceRandom::Reset(int32_t newCount) {
  // Reset(0) therefore refills with the count used before.
  if (newCount > 0) count_ = newCount;
  Refill();
}

void SequenceRandom::Refill() {
  indexes_.clear();
  for (int32_t i = 0; i < count_; ++i) indexes_.push_back(i);
}

int32_t SequenceRandom::RandomPop() {
  if (indexes_.empty()) {
    if (log_ != nullptr) UtilityLog::Error(*log_, kPoppedAll);
    throw UtilityError(kPoppedAll);
  }
  // Positions run from 0 to size − 1, so the upper bound has to be exclusive.
  const int position = random_->Range(0, static_cast<int>(indexes_.size()));
  const int32_t value = indexes_[static_cast<size_t>(position)];
  // The rest keep their order: drawing 1 from 0, 1, 2 leaves 0, 2.
  indexes_.erase(indexes_.begin() + position);
  return value;
}

}  // namespace tl
