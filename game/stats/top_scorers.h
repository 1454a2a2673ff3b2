// SPDX-License-Identifier: GPL-3.0-or-later
// The top scorers of the three divisions: each division's players ranked by
// their league goals, the screen that shows the three lists side by side,
// one box active and scrollable at a time, and each division's top scorer
// for the season's history.
#pragma once

#include "game/shell/game.h"
#include "game/stats/stats_text.h"

namespace zav {

constexpr int kDivisionPlayers = 360;  // the 18 clubs' blocks of 20 records

// One division's players by goals, highest first: their record numbers,
// place by place, and how many have scored at all. Players level on goals
// stand as the game's one sort leaves them from record order.
struct ScorerList {
  Array1<int, kDivisionPlayers> records{};
  int scorers = 0;
};
ScorerList rankScorers(const GameState& st, int division);

// A division's top scorer: the first of its list, whoever he is when
// nobody has scored.
struct TopScorer {
  Text name;  // 14 characters
  int goals = 0;
};
TopScorer topScorer(const GameState& st, const ScorerList& list);

// The menu item "Hiscorers" and the season end's scorers screen; Tab moves
// between the boxes, Escape ends (from the menu bringing the main screen
// back).
void showTopScorers(Game& g, StatsShownBy shownBy);

}  // namespace zav
