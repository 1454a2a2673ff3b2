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

}  // namespace zav
