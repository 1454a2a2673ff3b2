// SPDX-License-Identifier: GPL-3.0-or-later
// The pool of players without a club: a player sold or released by the user
// takes the first free row of the twenty.
#pragma once

#include "game/shell/game_state.h"

namespace zav {

// The first row (1..20) whose surname is blank, or 0 when all twenty are
// taken.
int firstFreeTransferRow(const GameState& st);

// Puts the player's name and position letter on the first free row and
// leaves his record with a blank name and position (his attributes stay).
// Returns false, changing nothing, when the list is full.
bool putOnTransferList(GameState& st, Player& p);

// Closes the gaps in a club's block of 20 records from record `first`,
// keeping the order: each player moves up with his name, letter and
// attributes 1..7, the ability progress stays with each record. Returns how
// many players the block holds.
int closeUpBlock(GameState& st, int first);

}  // namespace zav
