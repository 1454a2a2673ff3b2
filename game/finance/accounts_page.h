// SPDX-License-Identifier: GPL-3.0-or-later
// The income and expenses item: the last weekly statement, kept on display
// page 1, shown again until the next league matchday replaces it.
#pragma once

#include "game/shell/game.h"

namespace zav {

// No statement to show: no game, none drawn yet this game (matchday 1), or
// the kept page belongs to another game (loaded since the last matchday).
bool lastStatementRefused(const GameState& st);

// Shows the kept statement over the screen until Space, then puts the
// screen back as it was.
void showLastStatement(Game& g);

}  // namespace zav
