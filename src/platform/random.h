// The one seeded random generator of an engine. Runs are reproducible from the seed.
#pragma once

#include <cstdint>
#include <random>

namespace tl {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }
  // An integer in [min, max): max is excluded. Returns min when the range is empty.
  int Range(int min, int max);
  // A real in [min, max]: max is included. Bounds may come in either order.
  float Range(float min, float max);
  // A real in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

  // The draws below are written out by hand, in the same steps as GCC's standard library takes for
  // its distributions over mt19937 (so the native game plays the matches it always has), with no
  // call whose result a library may round its own way: the standard leaves the distributions'
  // algorithms to each library, and the browser's libc++ draws other numbers from the same seed.
  // An integer in [min, max], both included (std::uniform_int_distribution). Needs min <= max.
  int Between(int min, int max);
  // A real in [0, 1) (std::uniform_real_distribution<float>(0, 1)).
  float Unit();
  // True with probability `chance` (std::bernoulli_distribution).
  bool Chance(double chance);
  // A normal draw about `mean` with deviation `spread` (a fresh std::normal_distribution<float>):
  // the polar method, whose one logarithm is of a float and comes out the same from glibc and from
  // the browser's C library, which share their logf.
  float Normal(float mean, float spread);

 private:
  std::mt19937 generator_;
};

}  // namespace tl
