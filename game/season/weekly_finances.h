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

// After a league matchday: charges the wages, draws the statement of the
// sixteen items and the cash, empties `accounts`, keeps the screen on display
// page 1 for the income and expenses item, and waits for Space.
void showWeeklyStatement(Game& g);

// After the user's league match: an instalment not paid this week grows by
// 5 % while instalments are left; the paid-this-week flag is cleared for the
// new week.
void applyLoanPenalty(GameState& st);

// The user's league result from `liveScore` and `venueText`: +1 won, 0 drawn,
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

// `cash` cut to whole drachmas toward zero, as after every league matchday.
void cutCashToWholeDrachmas(GameState& st);

// Once a season, after matchday 17: a ground below the standard of the
// user's division costs the association's fine of 10 million (shown in a box,
// one key to go on, no `accounts` item). Ends by redrawing the main screen.
void midSeasonStadiumCheck(Game& g);

}  // namespace zav
