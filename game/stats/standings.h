// SPDX-License-Identifier: GPL-3.0-or-later
// The league standings: each division's table, its clubs ranked by points,
// and the screen that shows the three in turn. The season end takes the
// final tables from here for its promotions, relegations and honours.
#pragma once

#include "game/shell/game.h"
#include "game/stats/stats_text.h"

namespace zav {

constexpr int kFirstDivision = 1;   // Α'
constexpr int kSecondDivision = 2;  // Β'
constexpr int kThirdDivision = 3;   // Γ'
// Between two neighbouring divisions the top three of the lower go up and
// the bottom three of the upper go down.
constexpr int kClubsThatMove = 3;
// The place of the j-th (1..3) of a division's bottom three: 16, 17, 18.
constexpr int bottomPlace(int j) { return kDivisionSize - kClubsThatMove + j; }

// One division's table: its clubs by their slot in the division, place by
// place, sorted by points alone. Clubs level on points stand as the game's
// one sort leaves them from slot order (goal difference plays no part).
struct DivisionTable {
  int division = 0;
  Array1<int, kDivisionSize> slots{};

  int slotAt(int place) const { return slots[place]; }
};
DivisionTable rankDivision(const GameState& st, int division);

// The club at `place` of `table`: its counters and its name.
const Club& clubAt(const GameState& st, const DivisionTable& table, int place);
Text clubNameAt(const GameState& st, const DivisionTable& table, int place);

// The three tables of the season as they stand.
using Tables = Array1<DivisionTable, 3>;
Tables rankDivisions(const GameState& st);

// Ranks division `division` and draws its table on the standings frame with
// `letter` (CP737) in the title.
void drawDivisionTable(Game& g, const Text& letter, int division);

// The menu item "Βαθμολογία" and the final standings of the season end:
// Α', Β', Γ' on Space; from the menu Escape leaves, at the season end it is
// ignored and the screen ends after Γ'.
void showStandings(Game& g, StatsShownBy shownBy);

}  // namespace zav
