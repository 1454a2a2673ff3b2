// The squad screen: the table of the user's players, opened from the menu in
// one of three modes (line-up changes, contract renewals, sales).
#pragma once

#include "game/shell/game.h"

namespace zav {

// The mode is the menu item the screen was opened from.
enum class SquadScreenMode { lineUp = 24, renewContract = 26, sellPlayer = 28 };

// The menu's entry: the screen in the given mode, from the blank page to the
// return to the menu.
void openSquadScreen(Game& g, SquadScreenMode mode);

// Draws the table and runs the chosen mode until the player leaves it.
void showSquadScreen(Game& g, SquadScreenMode mode);

}  // namespace zav
