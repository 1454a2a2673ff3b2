// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/finance/loans.h"

#include <cmath>

#include "game/finance/stadium.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"

namespace zav {

// Runs the bank loan and its screen. Two fields hold the loan's state, the instalments left and
// the size of one; takeLoan sets both and payInstalment counts down until the loan is closed. The
// screen's loop calls these two and beeps when they refuse, so the rules stay in them and not in
// the drawing.
bool takeLoan(GameState& st, int millions) {
  if (st.instalmentsLeft != 0 || millions <= 0 || millions > kMostMillionsLent) return false;
  // For 50 million this books 50,000,000 as income and sets ten instalments of 5,000,000, with no
  // interest added.
  double lent = millions * kMillion;
  st.loanInstalment = lent / kLoanInstalments;
  st.instalmentsLeft = kLoanInstalments;
  bookIncome(st, kInLoan, lent);
  return true;
}

bool payInstalment(GameState& st) {
  if (st.instalmentsLeft <= 0) return false;
  --st.instalmentsLeft;
  st.instalmentPaidThisWeek = 1;
  bookExpense(st, kOutLoanInstalment, st.loanInstalment);
  // Cleared only after the booking above, which still needs the amount for the last payment.
  if (st.instalmentsLeft == 0) st.loanInstalment = 0;
  return true;
}

namespace {

enum LoanItem { borrow = 1, repay = 2, leave = 3 };

void drawLoanState(Game& g) {
  const GameState& st = g.st;
  Screen& s = g.scr;
  drawBox(g, 11, 2, 15, 30, singleFrame(), "");
  s.printAt(12, 4, cp("Χρήματα : ") + formatThousands(st.cash));
  s.printAt(13, 4, cp("Δόσεις  :") + numberForm(st.instalmentsLeft));
  s.printAt(14, 4, cp("Δόση    : ") + formatThousands(st.loanInstalment));
}

// The amount is asked for in whole millions until it is 1..200 or the entry
// is left empty or with Esc.
void askForLoan(Game& g) {
  if (g.st.instalmentsLeft != 0) {  // one loan at a time
    refuseBeep(g);
    return;
  }
  drawBox(g, 6, 30, 8, 57, singleFrame(), "");
  g.scr.printAt(7, 32, cp("Πόσο δάνειο θες;     εκ."));
  drawBox(g, 11, 30, 13, 66, singleFrame(), "");
  g.scr.printAt(12, 32, cp("Μπορείς να δανειστής μέχρι 200εκ."));
  for (;;) {
    const std::optional<Text> typed = editField(g, {.row = 7, .column = 49, .width = 3, .kind = FieldKind::digits});
    if (!typed) break;
    // Three digits allow up to 999, so a refused amount such as 250 brings the field up again.
    if (takeLoan(g.st, static_cast<int>(stadiumNumber(*typed)))) break;
  }
  clearToBackground(g, 6, 30, 13, 66);
}

}  // namespace

void showLoans(Game& g) {
  drawBox(g, 5, 10, 9, 22, singleFrame(), "");
  static const ChoiceItems items = {{cp(" Δανεισμός ")}, {cp(" Ξεχρέωση ")}, {cp(" Έξοδος ")}};
  int item = borrow;
  for (;;) {
    // Redrawn on every round, so the cash and instalments show the effect of the last choice.
    drawLoanState(g);
    const std::optional<int> chosen =
        selectItem(g, items, {.flow = ChoiceFlow::downColumn, .row = 6, .column = 11}, item);
    if (!chosen || *chosen == leave) return;
    item = *chosen;
    if (item == borrow) askForLoan(g);
    if (item == repay && !payInstalment(g.st)) refuseBeep(g);
  }
}

}  // namespace zav
