// SPDX-License-Identifier: GPL-3.0-or-later
// The loans screen from the investments menu: borrowing with its entry
// field, paying instalments one choice at a time, every refusal, the money
// and the account items, and the loan's state never leaving its range.
#include "game/finance/loans.h"

#include <cmath>

#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "game/menu_table.h"
#include "game/season/weekly_finances.h"
#include "game/shell/main_screen.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;


// A game in progress on the main screen with 50 million and this week's
// earlier bookings in the two loan items.
struct Loans : test::GameFixture {
  Loans() : GameFixture(false) {
    st.saveSlot = "0";
    st.cash = kCash;
    st.accounts[kInLoan] = kEarlierIn;
    st.accounts[kOutLoanInstalment] = kEarlierOut;
    paintMainScreen(game);
  }
  static constexpr double kCash = 50000000;
  static constexpr double kEarlierIn = 7000000, kEarlierOut = 300000;
  GameState& st = game.st;

  // Runs the item through the menu's table over the scripted keys, which
  // must leave the screen.
  void run(std::initializer_list<platform::Key> ks) {
    keys(ks);
    dispatchMenuItem(game, MenuItem::loans);
    EXPECT_EQ(con.keysLeft(), 0u);
  }
  void borrow(std::string_view typed) {
    keys({keys::enter});
    type(typed);
    keys({keys::enter});
  }
  void repay(int times) {
    keys({keys::down});
    for (int i = 0; i < times; ++i) keys({keys::enter});
    keys({keys::up});
  }
  size_t beeps() const { return con.tones().size(); }
  double borrowed() const { return st.accounts[kInLoan] - kEarlierIn; }
  double repaid() const { return st.accounts[kOutLoanInstalment] - kEarlierOut; }
};

TEST(LoansScreen, MenuAndLoanState) {
  Loans f;
  f.st.loanInstalment = 21000000;
  f.st.instalmentsLeft = 7;
  EXPECT_THROW(showLoans(f.game), platform::ScriptExhausted);  // waiting on the menu
  EXPECT_EQ(f.row(5, 10, 13), "┌───────────┐");
  EXPECT_EQ(f.row(6, 10, 13), "│ Δανεισμός │");
  EXPECT_EQ(f.row(7, 10, 13), "│ Ξεχρέωση  │");
  EXPECT_EQ(f.row(8, 10, 13), "│ Έξοδος    │");
  EXPECT_EQ(f.row(9, 10, 13), "└───────────┘");
  EXPECT_EQ(f.row(11, 2, 29), "┌───────────────────────────┐");
  EXPECT_EQ(f.row(12, 2, 29), "│ Χρήματα : 50.000.000      │");
  EXPECT_EQ(f.row(13, 2, 29), "│ Δόσεις  : 7               │");
  EXPECT_EQ(f.row(14, 2, 29), "│ Δόση    : 21.000.000      │");
  EXPECT_EQ(f.row(15, 2, 29), "└───────────────────────────┘");
  EXPECT_EQ(f.con.bgAt(6, 11), 7);  // the first item current
  EXPECT_EQ(f.con.bgAt(7, 11), 4);
  EXPECT_EQ(f.con.fgAt(12, 4), 7);
}

TEST(LoansScreen, AreaRepaintedAfterwards) {
  Loans f;
  const std::string desktop = f.row(3, 2, 70);
  f.run({keys::enter, keys::escape, keys::escape});  // the entry box too
  for (int r = 5; r <= 16; ++r) EXPECT_EQ(f.row(r, 2, 31), f.row(3, 2, 31)) << r;
  EXPECT_EQ(f.row(3, 2, 70), desktop);
  EXPECT_TRUE(f.con.tones().empty());
}

TEST(LoansScreen, Borrowing) {
  struct Case {
    std::vector<std::string> typed;  // entries in turn; "esc" leaves the field
    double lent;
  } cases[] = {
      {{"200"}, 200000000}, {{"1"}, 1000000},         {{"0", "250", "35"}, 35000000},
      {{"esc"}, 0},         {{"999", "esc"}, 0},      {{""}, 0},  // an empty entry leaves like Esc
      {{"007"}, 7000000},
  };
  for (const Case& c : cases) {
    Loans f;
    f.keys({keys::enter});
    for (const std::string& t : c.typed) {
      if (t == "esc") {
        f.keys({keys::escape});
        continue;
      }
      f.type(t);
      f.keys({keys::enter});
    }
    f.run({keys::escape});
    std::string what = c.typed.back();
    EXPECT_EQ(f.st.cash, Loans::kCash + c.lent) << what;
    EXPECT_EQ(f.borrowed(), c.lent) << what;
    EXPECT_EQ(f.st.instalmentsLeft, c.lent > 0 ? 10 : 0) << what;
    EXPECT_EQ(f.st.loanInstalment, c.lent / 10) << what;
    EXPECT_EQ(f.repaid(), 0) << what;
    EXPECT_EQ(f.beeps(), 0u) << what;
  }
}

TEST(LoansScreen, EntryBoxesAndTheStateAfterALoan) {
  Loans f;
  f.keys({keys::enter});
  EXPECT_THROW(showLoans(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(6, 30, 28), "┌──────────────────────────┐");
  EXPECT_EQ(f.row(7, 30, 28), "│ Πόσο δάνειο θες; ··· εκ. │");
  EXPECT_EQ(f.row(12, 30, 37), "│ Μπορείς να δανειστής μέχρι 200εκ. │");

  Loans g;
  g.borrow("200");
  EXPECT_THROW(showLoans(g.game), platform::ScriptExhausted);
  EXPECT_EQ(g.row(12, 2, 29), "│ Χρήματα : 250.000.000     │");
  EXPECT_EQ(g.row(13, 2, 29), "│ Δόσεις  : 10              │");
  EXPECT_EQ(g.row(14, 2, 29), "│ Δόση    : 20.000.000      │");
  EXPECT_EQ(g.row(7, 40, 20), g.row(3, 40, 20));  // the entry boxes are gone
  EXPECT_EQ(g.con.bgAt(6, 11), 7);                // back on "Δανεισμός"
}

TEST(LoansScreen, Repaying) {
  struct Case {
    int left, payments;
    int leftAfter;
    double instalmentAfter, paid;
    size_t beeps;
  } cases[] = {
      {10, 1, 9, 4000000, 4000000, 0},  {10, 2, 8, 4000000, 8000000, 0},  // two in a week add up
      {3, 3, 0, 0, 12000000, 0},        {1, 2, 0, 0, 4000000, 1},         // the last ends the loan
      {10, 10, 0, 0, 40000000, 0},      {0, 1, 0, 0, 0, 1},               // no loan: tone only
  };
  for (const Case& c : cases) {
    Loans f;
    f.st.instalmentsLeft = c.left;
    f.st.loanInstalment = c.left ? 4000000 : 0;
    f.repay(c.payments);
    f.run({keys::escape});
    std::string what = std::to_string(c.left) + "/" + std::to_string(c.payments);
    EXPECT_EQ(f.st.instalmentsLeft, c.leftAfter) << what;
    EXPECT_EQ(f.st.loanInstalment, c.instalmentAfter) << what;
    EXPECT_EQ(f.repaid(), c.paid) << what;
    EXPECT_EQ(f.st.cash, Loans::kCash - c.paid) << what;
    EXPECT_EQ(f.st.instalmentPaidThisWeek, c.paid > 0 ? 1 : 0) << what;
    EXPECT_EQ(f.beeps(), c.beeps) << what;
    EXPECT_EQ(f.borrowed(), 0) << what;
  }
}

TEST(LoansScreen, OneLoanAtATimeAndANewOneOnceRepaid) {
  Loans f;
  f.st.instalmentsLeft = 4;
  f.st.loanInstalment = 2000000;
  f.keys({keys::enter});  // refused: no entry field, the menu again
  f.repay(4);
  f.borrow("80");
  f.run({keys::escape});
  ASSERT_EQ(f.beeps(), 1u);
  EXPECT_EQ(f.con.tones()[0].hz, 100);
  EXPECT_EQ(f.st.instalmentsLeft, 10);
  EXPECT_EQ(f.st.loanInstalment, 8000000);
  EXPECT_EQ(f.repaid(), 8000000);
  EXPECT_EQ(f.borrowed(), 80000000);
  EXPECT_EQ(f.st.cash, Loans::kCash - 8000000 + 80000000);

  Loans g;  // payments are not checked against the cash
  g.st.cash = 1000;
  g.st.instalmentsLeft = 2;
  g.st.loanInstalment = 5000000;
  g.repay(1);
  g.run({keys::down, keys::down, keys::enter});  // "Έξοδος" leaves too
  EXPECT_EQ(g.st.cash, 1000 - 5000000);
}

TEST(LoansScreen, ThroughTheInvestmentsMenu) {
  Loans f;
  f.keys({keys::right, keys::right, keys::right, keys::enter, 'd'});
  f.borrow("120");
  f.repay(1);
  f.keys({keys::escape});
  EXPECT_THROW(runMainMenu(f.game, gameMenu()), platform::ScriptExhausted);
  EXPECT_EQ(f.st.cash, Loans::kCash + 120000000 - 12000000);
  EXPECT_EQ(f.st.instalmentsLeft, 9);
  EXPECT_EQ(f.row(18, 41, 15), "╔═════════════╗");  // the investments menu stays open
  EXPECT_EQ(f.row(21, 42, 13), "Δάνειο       ");
  EXPECT_EQ(f.con.bgAt(19, 42), 7);  // a hotkey does not move the highlight
  EXPECT_EQ(f.row(12, 2, 29), f.row(3, 2, 29));

  Loans none;
  none.st.saveSlot = "";
  none.run({});
  EXPECT_EQ(none.beeps(), 1u);
  EXPECT_EQ(none.st.cash, Loans::kCash);
}

// Whatever the player does, the loan stays a loan: 0..10 instalments left,
// and an instalment of 0 exactly when none are left.
TEST(LoanRules, InstalmentsLeftAndTheInstalmentAgree) {
  GameState st;
  Random rng;
  rng.seed(9);
  int loans = 0, payments = 0;
  for (int step = 0; step < 5000; ++step) {
    switch (rng.below(4)) {
      case 0: loans += takeLoan(st, static_cast<int>(rng.below(260)) - 20); break;
      case 1:
      case 2: payments += payInstalment(st); break;
      default: applyLoanPenalty(st); break;
    }
    ASSERT_GE(st.instalmentsLeft, 0) << step;
    ASSERT_LE(st.instalmentsLeft, 10) << step;
    ASSERT_EQ(st.loanInstalment == 0, st.instalmentsLeft == 0) << step;
  }
  EXPECT_GT(loans, 100);  // the walk went round the whole cycle many times
  EXPECT_GT(payments, 1000);
}

TEST(LoanRules, ThreeUnpaidWeeksCompound) {
  GameState st;
  ASSERT_TRUE(takeLoan(st, 200));
  for (int week = 0; week < 3; ++week) applyLoanPenalty(st);
  EXPECT_DOUBLE_EQ(st.loanInstalment, 23152500);
  EXPECT_EQ(st.instalmentsLeft, 10);
  ASSERT_TRUE(payInstalment(st));
  applyLoanPenalty(st);  // paid this week: no growth, the mark cleared
  EXPECT_DOUBLE_EQ(st.loanInstalment, 23152500);
  EXPECT_EQ(st.instalmentPaidThisWeek, 0);
}

// A saved game whose count of instalments left is outside 0..10 is a damaged
// file: the load refuses it and keeps the game in memory.
TEST(LoanRules, SavedCountOutsideItsRangeIsRefused) {
  struct Case {
    int left;
    int damaged;  // the file refused, -1 when the save is taken
  } cases[] = {{0, -1}, {10, -1}, {11, kScalarsFile}, {-1, kScalarsFile}, {300, kScalarsFile}};
  for (const Case& c : cases) {
    GameState saved;
    test::fillBusyGame(saved, '3');
    saved.instalmentsLeft = c.left;
    GameState st;
    st.cash = 77;
    EXPECT_EQ(decodeSave(encodeSave(saved), st), c.damaged) << c.left;
    EXPECT_EQ(st.cash, c.damaged < 0 ? std::trunc(saved.cash) : 77) << c.left;
    if (c.damaged < 0) {
      EXPECT_EQ(st.instalmentsLeft, c.left);
    }
  }
}

}  // namespace
}  // namespace zav
