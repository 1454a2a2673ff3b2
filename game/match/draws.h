// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-number draws INT(RND × n) that the match rules take, handed in as
// a function so the rules can be replayed with chosen values.
#pragma once

#include <functional>

#include "game/shell/random.h"

namespace zav {

using Draw = std::function<int(int n)>;  // 0 .. n - 1

inline Draw drawsFrom(Random& rng) {
  return [&rng](int n) { return rng.below(n); };
}

}  // namespace zav
