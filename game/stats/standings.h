// The league standings: the table of each division in turn, sorted by
// points, and the season-end records of the leaders, the top three and the
// bottom three that promotion and relegation read.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Fills the work tables from one division (number 1..3, its first club
// position 1, 19 or 37), sorts them by points, draws them on the standings
// frame with `letter` (CP737) in the title and refreshes that division's
// season-end records.
void drawDivisionTable(Game& g, const Text& letter, int division, int firstPosition);

// The menu item "Βαθμολογία" and the final standings of the season end:
// Α', Β', Γ' on Space; Escape leaves (ignored in season-end mode, where the
// screen ends after Γ').
void showStandings(Game& g);

}  // namespace zav
