// Random draws without repetition: the values 0 to count − 1, each drawn once, in random order,
// then refilled on Reset. Drawing from an empty sequence is an error for the caller.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

class Log;
class Random;

class SequenceRandom {
 public:
  // `random` (and `log`, when given) must outlive the sequence. A negative count is refused with
  // UtilityError; a count of 0 makes an empty sequence.
  SequenceRandom(int32_t count, Random& random, Log* log = nullptr);

  // A new count when above 0 (else the last one stays), then every value is back in.
  void Reset(int32_t newCount);
  // Some value is left to draw.
  bool IsReady() const { return !indexes_.empty(); }
  // One of the values not yet drawn, each equally likely, now taken out. On an empty sequence it
  // logs "Popped all items" and throws UtilityError with that message.
  int32_t RandomPop();

  const std::vector<int32_t>& indexes() const { return indexes_; }  // the values not yet drawn
  int32_t count() const { return count_; }

 private:
  void Refill();

  std::vector<int32_t> indexes_;
  int32_t count_ = 0;
  Random* random_;
  Log* log_;
};

}  // namespace tl
