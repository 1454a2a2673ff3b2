// SPDX-License-Identifier: GPL-3.0-or-later
// The football-pools coupon of the week, settled against the round's scores
// after the league matchday.
#pragma once

#include <functional>

#include "game/shell/game.h"

namespace zav {

// The pools sign of a score: "/" home win, "X" draw, "2" away win.
char poolsSign(int homeGoals, int awayGoals);

// The week's invented national winners and what each of them takes, for
// the thirteens, twelves and elevens (index 1..3). Each category's fixed pot
// is shared by its winners, and a harder category never has more winners.
struct PoolsWinners {
  Array1<int, 3> count{};
  Array1<double, 3> prize{};
};
// `draw` gives the three fractions in the order thirteens, twelves, elevens.
PoolsWinners drawPoolsWinners(const std::function<double()>& draw);

// What a settlement leaves for its screen: the user's marks as they were
// played (3 characters each), his hits and the week's winners.
struct PoolsSettlement {
  Array1<Text, kCouponLines> marks;
  int hits = 0;
  PoolsWinners winners;
};

// After every league matchday, with `roundScores` of the round: the signs of
// the thirteen coupon matches into `poolsResults`, the hits against the
// user's marks, the winners drawn, the prize of exactly 13, 12 or 11 hits
// paid into `cash` and `accounts[kInPools]`, and the coupon blanked for the
// next week.
PoolsSettlement settlePools(Game& g);

// The settlement's screen: the thirteen matches with their scores and signs
// beside the marks, the winners table and the user's hits. Waits for Space.
void showPoolsResults(Game& g, const PoolsSettlement& settled);

}  // namespace zav
