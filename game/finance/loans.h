// SPDX-License-Identifier: GPL-3.0-or-later
// The bank loan: one loan at a time of 1..200 million in whole millions,
// repaid in ten equal instalments paid by hand from the loans screen.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr int kLoanInstalments = 10;
constexpr int kMostMillionsLent = 200;
constexpr double kMillion = 1000000;
// An instalment above this after a league matchday ends the game as bankrupt,
// so no game goes on (or is saved) with a larger one.
constexpr double kBankruptInstalment = 800000000;

// Takes a loan of `millions` (1..200) while none is running: ten instalments
// of a tenth each, the money into `cash` and `accounts[kInLoan]`. Returns
// whether it was taken.
bool takeLoan(GameState& st, int millions);

// Pays one instalment while any is left: from `cash` into `accounts[kOutLoanInstalment]`,
// the week's payment noted; the last one ends the loan. Returns whether an
// instalment was paid.
bool payInstalment(GameState& st);

// The loans screen of the investments menu, drawn over the main screen:
// borrow, pay an instalment (as often as wanted), leave. The menu repaints
// the area afterwards.
void showLoans(Game& g);

}  // namespace zav
