// SPDX-License-Identifier: GPL-3.0-or-later
// The clubs of each division ranked by one of ten season statistics.
#pragma once

#include "game/shell/game.h"

namespace zav {

// One of the ten rankings of the screen's list (1 "Καλύτερη Άμυνα" .. 10
// "Ισοπαλίες Εκτός"): the clubs by position, each division's eighteen in
// its own part of the list (1..18 Α', 19..36 Β', 37..54 Γ') ordered by the
// category's counter. Level values are never exchanged, so they stay in the
// order the exchanges leave them, starting from position order.
struct ClubRanking {
  int category = 1;
  Array1<int, kClubs> clubs{};
};
ClubRanking rankClubs(const GameState& st, int category);
// The counter the ranking orders by, of its `entry`-th club.
int rankValue(const GameState& st, const ClubRanking& r, int entry);

// The menu item "Καλύτεροι".
void showBestAndWorst(Game& g);

}  // namespace zav
