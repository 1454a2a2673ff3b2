// SPDX-License-Identifier: GPL-3.0-or-later
// The squad screen: the table of the user's players, opened from the menu in
// one of three modes (line-up changes, contract renewals, sales).
#pragma once

#include <optional>

#include "game/shell/game.h"

namespace zav {

// The mode is the menu item the screen was opened from.
enum class SquadScreenMode { lineUp, renewContract, sellPlayer };

// The menu's refusal test: no game, or fewer than 12 players for a line-up
// change or a sale.
bool squadScreenRefused(const GameState& st, SquadScreenMode mode);

// Draws the table and runs the chosen mode until the player leaves it (or
// after a completed sale); the menu keeps the main screen under it.
void showSquadScreen(Game& g, SquadScreenMode mode);

// The squad table's layout, shared with the absences and the opponent's
// screens: squad positions 1..11 stand on rows 3..13, the rest below the bar
// of row 14; one player's row of exactly 80 columns; the "ΒΑΣΙΚΟΙ" and
// "ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ" bars of rows 2 and 14; and the whole frame (green screen,
// column heading, both bars).
int squadRow(int position);
Text squadRowText(const Player& p);
void drawSquadBars(Game& g);
void drawTableFrame(Game& g);

// The number a digit field holds, blanks skipped; Escape and a blank field
// count as 0.
int typedNumber(const std::optional<Text>& typed);

}  // namespace zav
