// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/weekly_finances.h"

#include <cmath>
#include <utility>

#include "game/finance/gate.h"
#include "game/finance/stadium.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/main_screen.h"
#include "game/shell/books.h"
#include "game/shell/money.h"

namespace zav {

// Turns the week's results and dues into bookings, share-price steps and a statement. The bet
// payout reads its stake from the week's accounts, so bookUserMatchResult has to run before
// closeWeekAccounts empties them. The statement screen works from the copy that closeWeekAccounts
// returns, not from the live accounts.
double chargeWages(Game& g) {
  GameState& st = g.st;
  // One draw serves the whole squad: 20 players at 0.5 cost 20 × 150000 = 3000000.
  double wages = std::trunc(st.squadSize * (kWageBase + kWageBase * g.rng.next()));
  bookExpense(st, kOutWages, wages);
  return wages;
}

namespace {

// The labels by StatementItem.
constexpr const char* kItemLabels[kStatementItems + 1] = {
    nullptr,
    " Πώληση παίκτη :", " Μετοχές       :", " Δάνειο        :", " ΠΡΟ-ΠΟ        :", " Ιππόδρομος    :",
    " Στοίχημα      :", " Εισιτήρια     :", " Αγορά παίκτη  :", " Μετοχές       :", " Δάνειο        :",
    " ΠΡΟ-ΠΟ        :", " Ιππόδρομος    :", " Στοίχημα      :", " Γήπεδο        :", " Συμβόλαια     :",
    " Μισθοί        :",
};

// Items 1 to 7 take rows 4 to 10; the expense heading fills row 11, so item 8 starts on row 12 and
// item 16 ends on row 20.
int statementRow(int item) { return item < kFirstExpense ? item + 3 : item + 4; }

}  // namespace

WeekStatement closeWeekAccounts(Game& g) {
  GameState& st = g.st;
  chargeWages(g);
  // Copied after the wages are booked and before the items are emptied, so the statement includes
  // them.
  const WeekStatement week{st.accounts, st.cash};
  emptyStatement(st);
  return week;
}

void showWeeklyStatement(Game& g, const WeekStatement& week) {
  Screen& s = g.scr;
  s.color(kReportScreen);
  s.cls();
  s.color(kTitleBar);
  s.printAt(1, 1, spaces(26) + cp("Κατάσταση των επενδύσεων σου") + spaces(26));
  s.printAt(3, 20, cp(" EΣΟΔΑ") + spaces(27));  // the E is a Latin capital
  for (int i = kInPlayerSale; i < kFirstExpense; ++i) s.printAt(statementRow(i), 20, cp(kItemLabels[i]));
  s.printAt(11, 20, cp(" ΕΞΟΔΑ") + spaces(27));
  for (int i = kFirstExpense; i <= kStatementItems; ++i) s.printAt(statementRow(i), 20, cp(kItemLabels[i]));
  for (int i = 1; i <= kStatementItems; ++i) s.printAt(statementRow(i), 36, fixed(formatThousands(week.items[i]), 17));
  s.printAt(22, 10, cp(" Χρήματα: ") + formatThousands(std::trunc(week.cash)));
  s.printAt(25, 1, spaces(31) + cp("Space - Συνέχεια.") + spaces(32));
  copyPage(g, 0, 1);
  while (g.con.waitKey() != platform::keys::space) {
  }
}

void applyLoanPenalty(GameState& st) {
  // An unpaid 200000 becomes 210000, and 220500 if the next week is missed too, since the penalty
  // is added to the instalment itself.
  if (st.instalmentPaidThisWeek == 0 && st.instalmentsLeft != 0)
    addMoney(st.loanInstalment, st.loanInstalment * kLoanPenaltyPercent / 100);
  st.instalmentPaidThisWeek = 0;
}

int userMatchOutcome(const GameState& st) {
  int own = st.liveScore[1], theirs = st.liveScore[2];
  // The live score lists the home side first, so a 1-2 away match swaps to 2-1 and counts as a
  // win.
  if (playsAway(st)) std::swap(own, theirs);
  return own > theirs ? 1 : own < theirs ? -1 : 0;
}

void payBet(GameState& st) {
  // Only a bet placed this week pays: a new game keeps the items of a game
  // played before it, and an old stake must not win in the new one.
  const double stake = st.betPlacedThisWeek == 1 ? st.accounts[kOutBetStake] : 0;
  // Without a bet this books 0, which also overwrites whatever the item held. At odds of 5, a
  // stake of 100000 pays 500000.
  bookIncome(st, kInBet, st.betOdds * stake);
}

void stepSharePrice(Game& g, int outcome) {
  if (outcome > 0) g.st.sharePrice += g.rng.below(2) + 1;
  if (outcome < 0) g.st.sharePrice -= g.rng.below(2) + 1;
}

void bookUserMatchResult(Game& g) {
  int outcome = userMatchOutcome(g.st);
  if (outcome > 0) payBet(g.st);
  stepSharePrice(g, outcome);
}

void drawNewBetOdds(Game& g) { g.st.betOdds = kLowestBetOdds + g.rng.below(kBetOddsDrawn); }

// The fine is taken here, before any message; true tells the caller to show it.
bool chargeStadiumFine(GameState& st) {
  if (stadiumMeetsStandard(st, st.division)) return false;
  bookOffStatement(st, OffStatement::stadiumFine, kStadiumFine);
  return true;
}

void midSeasonStadiumCheck(Game& g) {
  if (chargeStadiumFine(g.st)) {
    drawBox(g, 10, 10, 13, 56, singleFrame(), "");
    g.scr.printAt(11, 12, cp("Η Ε.Π.Ο σου βάζει πρόστιμο 10 εκ. γιατί"));
    g.scr.printAt(12, 15, cp("το γήπεδο σου δεν είναι κατάλληλο."));
    g.con.waitKey();
  }
  // Runs whether or not there was a fine, and so also clears the box away.
  paintMainScreen(g);
}

}  // namespace zav
