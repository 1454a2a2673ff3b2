// SPDX-License-Identifier: GPL-3.0-or-later
// The amount keys of the buying screens (stadium places, shares): Up, Home
// and Page Up add one, ten and a hundred steps; Down, End and Page Down take
// them off. Past the top the amount wraps to 0, below 0 to the most allowed.
#pragma once

#include <algorithm>

#include "platform/keys.h"

namespace zav {

// The signed number of steps a key moves the amount: ±1, ±10, ±100; 0 for
// every other key.
inline int amountKeySteps(platform::Key key) {
  namespace keys = platform::keys;
  switch (key) {
    case keys::up: return 1;
    case keys::home: return 10;
    case keys::pageUp: return 100;
    case keys::down: return -1;
    case keys::end: return -10;
    case keys::pageDown: return -100;
    default: return 0;
  }
}

// `amount` moved by `delta`: up from `most` wraps to 0, down from 0 wraps to
// `most`; otherwise it stops at 0 and at `most`.
template <typename N>
N stepAmount(N amount, N delta, N most) {
  if (delta > 0) return amount == most ? N(0) : std::min(amount + delta, most);
  if (delta < 0) return amount == N(0) ? most : std::max(amount + delta, N(0));
  return amount;
}

}  // namespace zav
