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

// After every league matchday, with `roundScores` of the round: the thirteen
// coupon matches with their scores and signs against the user's marks, the
// winners table, the prize of exactly 13, 12 or 11 hits paid into `cash` and
// `accounts[kInPools]`, and the coupon blanked for the next week. Waits for
// Space.
void settlePools(Game& g);

}  // namespace zav
