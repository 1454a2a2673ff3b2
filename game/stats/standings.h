// SPDX-License-Identifier: GPL-3.0-or-later
// The league standings: the table of each division in turn, sorted by
// points, and the season-end records of the leaders, the top three and the
// bottom three that promotion and relegation read.
#pragma once

#include "game/shell/game.h"
#include "game/stats/stats_text.h"

namespace zav {

// Fills the work tables from one division (number 1..3, its first club
// position 1, 19 or 37), sorts them by points and draws them on the
// standings frame with `letter` (CP737) in the title.
void drawDivisionTable(Game& g, const Text& letter, int division, int firstPosition);

// The season-end records from the final tables of the three divisions: the
// leaders (`honourNames` 1 with Β' and Γ' after it, `championPoints`), the
// top three of Β' and Γ' (`honourNames` 2..7, `promotedKeys`), the bottom
// three of every division (`bottomNames`) and those of Α' and Β'
// (`relegatedKeys`), as promotion, relegation and the history read them.
void recordFinalStandings(GameState& st);

// The menu item "Βαθμολογία" and the final standings of the season end:
// Α', Β', Γ' on Space; from the menu Escape leaves, at the season end it is
// ignored and the screen ends after Γ'.
void showStandings(Game& g, StatsShownBy shownBy);

}  // namespace zav
