// SPDX-License-Identifier: GPL-3.0-or-later
// The club's books: every drachma that reaches the cash or an item of the
// week's statement (`accounts`, by StatementItem) comes through here, one
// function for each kind of booking, so where the money of any screen or
// rule comes from is one search for these names. Every booking is held to
// the books' limits (money.h).
//
// Kinds of booking:
// - money in, booked on an income item (`bookIncome`);
// - money out, booked on an expense item (`bookExpense`);
// - money that moves the cash but no item of the statement
//   (`bookOffStatement`);
// - the cash a club starts with (`openBooks`), the week's items emptied
//   (`emptyStatement`), and the cash cut to whole drachmas after every
//   league matchday (`cutCashToWholeDrachmas`).
#pragma once

#include "game/shell/game_state.h"

namespace zav {

// How an item takes a booking: most add up over the week, some hold only the
// week's latest booking (see `itemUpdate`).
enum class ItemUpdate { adds, keepsLatest };
ItemUpdate itemUpdate(StatementItem item);

// Money in: `amount` into the cash and onto income item
// `item`. An expense item is refused (std::invalid_argument): a payment
// booked as income would turn its sign on the statement.
// Returns the amount booked, held to the limits.
double bookIncome(GameState& st, StatementItem item, double amount);
// Money out: `amount` out of the cash and onto expense item
// `item`; an income item is refused likewise.
double bookExpense(GameState& st, StatementItem item, double amount);

// Money the statement does not show: the cash moves, no item changes.
enum class OffStatement {
  // In: the 20 million of a promotion, paid at the season end, after the
  // season's last statement and before the next season's first.
  promotionBonus,
  // Out: the football association's fine for a ground below its division's
  // standard, after matchday 17's statement. The association's fine is not
  // one of the club's dealings the statement lists.
  stadiumFine,
  // Out: a player whose contract has run out, kept on a new one. The review
  // comes after the week's statement has been drawn and its items emptied, and
  // the renewal is the old week's business, so it is on no week's statement;
  // a renewal of a running contract from the squad screen is
  // (`kOutContracts`).
  expiredContractRenewed,
};
void bookOffStatement(GameState& st, OffStatement kind, double amount);

// The cash a club starts with: a new game's, or a new club's after a change
// of job. The week's items are not touched: a new game empties them itself,
// and a new club's first statement still shows the week's dealings.
void openBooks(GameState& st, double cash);
// Every item back to 0: once the week's statement is drawn, and at a new game.
void emptyStatement(GameState& st);
// After every league matchday the cash is cut to whole drachmas toward zero.
void cutCashToWholeDrachmas(GameState& st);

}  // namespace zav
