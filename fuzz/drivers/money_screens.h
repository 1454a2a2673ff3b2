// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen that shows the club's money, drawn for one game: whatever a
// loaded slot holds, each amount must stand inside its field (a box's inside,
// or the columns before the next text), shown whole, and the rules behind
// the screens must take it (the sanitizers watch their arithmetic).
#pragma once

#include <string>

#include "game/shell/game_state.h"

namespace zav::fuzz {

// Draws the stadium (with the most places, seats and roof that could be
// added), the loans (after a new loan or a payment too), the shares (with the
// most that could be bought or sold), the horse race while it runs, the
// weekly statement, the live match's crowd and gate, a sale offer, a
// transfer's price and the season's crowds, each for a copy of `st`; returns
// the first amount found outside its field, or the empty text.
std::string drawMoneyScreens(const GameState& st);

}  // namespace zav::fuzz
