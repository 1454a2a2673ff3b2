// SPDX-License-Identifier: GPL-3.0-or-later
// The player's club's league season, matchday by matchday, in two pages of
// seventeen.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The menu item "Αποτελέσματα".
void showSeasonResults(Game& g);

}  // namespace zav
