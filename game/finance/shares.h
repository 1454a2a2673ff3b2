// SPDX-License-Identifier: GPL-3.0-or-later
// The club's shares: 3,000,000 in all, bought and sold by the club at the
// current price on the shares screen of the investments menu.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr double kTotalShares = 3000000;
// The share price has no bound of its own; it moves by 1 or 2 after a league
// win or defeat, so the 1.1 million league matches of the longest game the
// slot files hold (32767 seasons, a 16-bit year) take it at most some 2.3
// million from where it started. These are the widest prices the shares
// screen prints in its 10 columns before " δρχ.".
constexpr double kLeastSharePrice = -9999999;
constexpr double kMostSharePrice = 99999999;

// The most shares the club may buy now: as many as the cash pays for at the
// price, never past the whole company. 0 when nothing can be bought (cash not
// above the price, a price of 0 or below, all shares held).
double mostSharesToBuy(const GameState& st);

// Trades `amount` shares at the current price: a purchase from `cash` into
// `accounts[kOutSharePurchase]`, a sale into `cash` and `accounts[kInShareSale]`.
void buyShares(GameState& st, double amount);
void sellShares(GameState& st, double amount);

// The shares screen, drawn over the main screen: holding, price and cash,
// then buy or sell an amount stepped with the arrow, Home/End and Page keys.
// The menu repaints the area afterwards.
void showShares(Game& g);

}  // namespace zav
