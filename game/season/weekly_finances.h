// SPDX-License-Identifier: GPL-3.0-or-later
// The club's money at the fixed points of the week after the match: wages and
// the weekly statement after a league matchday, the unpaid-loan penalty, the
// bet payout, the share-price step and the mid-season stadium check. The gate
// money at kick-off is the match's (game/finance/gate.h).
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr double kWageBase = 100000;
constexpr int kLoanPenaltyPercent = 5;
constexpr double kStadiumFine = 10000000;

// The week's wages: `squadSize` × (base + base × r), whole drachmas; set
// into `accounts[kOutWages]` and taken from `cash`. Returns the amount.
double chargeWages(Game& g);

// The week's accounts as they stood when it was closed: the sixteen items and
// the cash.
struct WeekStatement {
  Array1<double, kStatementItems> items{};  // by StatementItem
  double cash = 0;
};

// After a league matchday: charges the wages, takes the week's statement and
// empties `accounts` for the new week.
WeekStatement closeWeekAccounts(Game& g);

// The statement of the sixteen items and the cash (whole drachmas), kept on
// display page 1 for the income and expenses item; waits for Space.
void showWeeklyStatement(Game& g, const WeekStatement& week);

// After the user's league match: an instalment not paid this week grows by
// 5 % while instalments are left; the paid-this-week flag is cleared for the
// new week.
void applyLoanPenalty(GameState& st);

// The user's league result from `liveScore` and `venue`: +1 won, 0 drawn,
// -1 lost.
int userMatchOutcome(const GameState& st);

// On a win: the bet pays `betOdds` × this week's stake into `accounts[kInBet]`
// and `cash` (0 when no bet was placed this week). Runs before the week's
// flags are cleared.
void payBet(GameState& st);

// The share price moves 1 or 2 up after a win (outcome +1) and down after a
// defeat (-1); a draw leaves it and draws nothing.
void stepSharePrice(Game& g, int outcome);

// The bet payout and the share-price step for the user's league result.
void bookUserMatchResult(Game& g);

// Next week's bet odds, 4..13.
void drawNewBetOdds(Game& g);

// A ground below the standard of the user's division costs the
// association's fine of 10 million from `cash` (no `accounts` item); returns
// whether it was fined.
bool chargeStadiumFine(GameState& st);

// Once a season, after matchday 17: the fine charged, then shown in a box
// with one key to go on. Ends by redrawing the main screen.
void midSeasonStadiumCheck(Game& g);

}  // namespace zav
