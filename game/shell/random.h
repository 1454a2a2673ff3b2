// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one source of chance: uniform fractions r in [0, 1), and
// floor(n * r) draws. Reseeded from the time of day at every season set-up;
// tests fix the seed (or the headless clock) and replay a whole week.
#pragma once

#include <cstdint>

namespace zav {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed(uint64_t s) { seed_(s); }
  // Seeds from a time of day in seconds (fractions count).
  void seedFromTime(double secondsOfDay);

  double next();                               // r in [0, 1)
  int below(int n) { return static_cast<int>(n * next()); }  // INT(RND * n): 0..n-1
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }

 private:
  void seed_(uint64_t s);
  uint64_t s_[4]{};
};

}  // namespace zav
