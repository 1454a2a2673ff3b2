// SPDX-License-Identifier: GPL-3.0-or-later
// The week's football-pools coupon: thirteen matches of the coming round,
// each marked with a single, a double or the triple, paid for once complete.
#pragma once

#include "game/shell/game.h"

namespace zav {

// 30 drachmas, doubled by every double and tripled by every triple.
double poolsCouponPrice(int doubles, int triples);

// The coupon screen over the whole screen. Marks the thirteen lines in
// order; Esc at a line's main question discards the coupon unpaid. A
// complete coupon is paid from `cash` into `accounts[kOutPoolsCoupon]` and
// `poolsPlayedThisWeek` is set.
void fillPoolsCoupon(Game& g);

}  // namespace zav
