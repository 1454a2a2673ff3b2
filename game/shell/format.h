// SPDX-License-Identifier: GPL-3.0-or-later
// Money printed in groups of three ("1.234.567"), and the game's one sort.
#pragma once

#include "game/shell/game.h"

namespace zav {

Text formatThousands(double amount);

// The venue as the screens write it: "Εντός" at home, "Εκτός" away, nothing
// before a match was set up.
Text venueWord(Venue venue);

// Sorts rows low..high descending by key, exactly as the league and scorer
// tables have always been ordered (ties land where this procedure puts
// them). mode 1: standings work table by points; mode 0: scorer lists.
constexpr int kSortStandings = 1;
constexpr int kSortScorers = 0;
void sortTable(GameState& st, int high, int low, int mode);

}  // namespace zav
