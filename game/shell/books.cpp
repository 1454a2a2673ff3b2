// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/books.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/shell/money.h"

namespace zav {
namespace {

using enum ItemUpdate;

// Each item's rule, and why. An item that can be booked more than once a
// week adds up; one that the game books once a week at most holds that one
// booking, so a booking from another week never lingers in it.
constexpr ItemUpdate kItemUpdates[kStatementItems + 1] = {
    adds,         // (no item 0)
    adds,         // kInPlayerSale: any number of sales a week
    adds,         // kInShareSale: any number of trades a week
    adds,         // kInLoan: a loan repaid in one visit leaves room for another
    keepsLatest,  // kInPools: the week's one coupon, settled after its league match
    keepsLatest,  // kInRace: one race a week
    keepsLatest,  // kInBet: one bet a week, paid after its league match
    keepsLatest,  // kInGate: the statement shows the league match's gate; in a cup
                  // week the cup tie's gate at home is in the cash, replaced here
    keepsLatest,  // kOutPlayerPurchase: one purchase a week
    adds,         // kOutSharePurchase: any number of trades a week
    adds,         // kOutLoanInstalment: several instalments may be paid in a visit
    keepsLatest,  // kOutPoolsCoupon: one coupon a week
    keepsLatest,  // kOutRaceStake: one race a week
    keepsLatest,  // kOutBetStake: one bet a week; the payout reads the stake here
    adds,         // kOutStadium: any number of works a week
    adds,         // kOutContracts: any number of renewals a week
    keepsLatest,  // kOutWages: charged once, as the statement is drawn
};

bool isIncome(StatementItem item) { return item >= kInPlayerSale && item < kFirstExpense; }
bool isExpense(StatementItem item) { return item >= kFirstExpense && item <= kStatementItems; }

void book(GameState& st, StatementItem item, double amount) {
  double& entry = st.accounts[item];
  if (itemUpdate(item) == adds)
    addMoney(entry, amount);
  else
    entry = amount;
}

}  // namespace

ItemUpdate itemUpdate(StatementItem item) {
  if (!isIncome(item) && !isExpense(item)) throw std::invalid_argument("statement item " + std::to_string(item));
  return kItemUpdates[item];
}

double bookIncome(GameState& st, StatementItem item, double amount) {
  if (!isIncome(item)) throw std::invalid_argument("income booked on statement item " + std::to_string(item));
  const double held = heldMoney(amount);
  addMoney(st.cash, held);
  book(st, item, held);
  return held;
}

double bookExpense(GameState& st, StatementItem item, double amount) {
  if (!isExpense(item)) throw std::invalid_argument("expense booked on statement item " + std::to_string(item));
  const double held = heldMoney(amount);
  addMoney(st.cash, -held);
  book(st, item, held);
  return held;
}

void bookOffStatement(GameState& st, OffStatement kind, double amount) {
  const double held = heldMoney(amount);
  addMoney(st.cash, kind == OffStatement::promotionBonus ? held : -held);
}

void openBooks(GameState& st, double cash) { st.cash = heldMoney(cash); }

void emptyStatement(GameState& st) { st.accounts.fill(0); }

void cutCashToWholeDrachmas(GameState& st) { st.cash = std::trunc(st.cash); }

}  // namespace zav
