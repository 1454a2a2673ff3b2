// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/random.h"

#include <cmath>

namespace zav {
namespace {
// Advances x itself, so repeated calls give different words.
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed_(uint64_t s) {
  // The four outputs differ for every seed, even 0, so the state cannot become all zero, from
  // which next() would never escape.
  for (auto& w : s_) w = splitmix(s);
}

void Random::seedFromTime(double secondsOfDay) {
  seed_(static_cast<uint64_t>(std::llround(secondsOfDay * 1000.0)));
}

double Random::next() {
  // xoshiro256**; 53 random bits make the fraction.
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  // The largest kept value is 2^53 - 1, so the fraction stays below 1 and below(n) below n.
  return static_cast<double>(result >> 11) * 0x1.0p-53;
}

}  // namespace zav
