// SPDX-License-Identifier: GPL-3.0-or-later
// The top scorers of the three divisions side by side, one box active and
// scrollable at a time, and each division's top scorer recorded for the
// season's history.
#pragma once

#include "game/shell/game.h"
#include "game/stats/stats_text.h"

namespace zav {

// Each division's top scorer at the season end (`topScorerNames`,
// `topScorerGoals`): the first of its list sorted by goals.
void recordTopScorers(GameState& st);

// The menu item "Hiscorers" and the season end's scorers screen; Tab moves
// between the boxes, Escape ends (from the menu bringing the main screen
// back).
void showTopScorers(Game& g, StatsShownBy shownBy);

}  // namespace zav
