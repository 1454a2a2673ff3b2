// SPDX-License-Identifier: GPL-3.0-or-later
// Buying a player from another club, once a week: the scrolling list of the
// 54 clubs, the thirteen players of the chosen one, one player's details and
// the price his club asks.
#pragma once

#include "game/shell/game.h"

namespace zav {

// The refusal test of the menu item: no game, a full squad of twenty, or a
// player already bought this week.
bool transferMarketRefused(const GameState& st);

// The market; returns on Escape from the club list or after a purchase. The
// menu keeps the main screen under it.
void showTransferMarket(Game& g);

// Buys player record `record` for `price` millions: the player joins the end
// of the user's squad with a fresh contract, his club fills his record with
// the first name of the transfer list (which moves up one row), the money
// goes out and the week's purchase is made. False, changing nothing, when
// the squad is full, the record is empty or it belongs to the user's club.
bool buyPlayer(GameState& st, int record, int price);

}  // namespace zav
