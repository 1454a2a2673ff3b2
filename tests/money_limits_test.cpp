// SPDX-License-Identifier: GPL-3.0-or-later
// The club's books hold amounts from kLeastMoney to kMostMoney, the widest
// every money screen shows in its field: money moved past a limit by any
// rule stops at it, so the game never keeps (or saves) an amount its own
// load would refuse.
#include "game/finance/loans.h"
#include "game/finance/shares.h"
#include "game/season/weekly_finances.h"
#include "game/shell/money.h"
#include "game/team/opponent.h"
#include "tests/support.h"

namespace zav {
namespace {

// Runs a table of money rules, each pushed against the upper or lower limit, and checks that the
// amount ends exactly on it. A case prepares a busy game with its first function, applies the rule
// with its second, and then names the amount to read: a field of GameState or an item of the
// weekly accounts.
struct Case {
  const char* rule;
  std::function<void(GameState&)> before, rule_;
  double GameState::*scalar;  // the amount looked at, or null for the account item
  StatementItem item;
  double expected;
};

// Cash and its account item are limited separately, so a loan and a share sale each appear twice,
// once for either amount.
TEST(MoneyLimits, EveryMovementStopsAtTheLimits) {
  const Case cases[] = {
      {"a loan onto the most cash", [](GameState& st) { st.cash = kMostMoney - 1000; },
       [](GameState& st) { takeLoan(st, 200); }, &GameState::cash, kInLoan, kMostMoney},
      {"a loan onto the most of its item", [](GameState& st) { st.accounts[kInLoan] = kMostMoney - 1; },
       [](GameState& st) { takeLoan(st, 1); }, nullptr, kInLoan, kMostMoney},
      {"an instalment from the least cash",
       [](GameState& st) {
         // Room for only 1 more to go out, far less than the instalment, so the payment must stop
         // at the limit.
         st.cash = kLeastMoney + 1;
         st.instalmentsLeft = 3;
         st.loanInstalment = kBankruptInstalment;
       },
       [](GameState& st) { payInstalment(st); }, &GameState::cash, kOutLoanInstalment, kLeastMoney},
      {"an unpaid instalment at the most",
       [](GameState& st) {
         // Already at the limit, so the penalty has to leave it unchanged.
         st.instalmentsLeft = 3;
         st.loanInstalment = kMostMoney;
       },
       applyLoanPenalty, &GameState::loanInstalment, kOutLoanInstalment, kMostMoney},
      {"the whole company sold at the highest price",
       [](GameState& st) {
         // Starting from nothing, the proceeds of the sale alone must reach the limit.
         st.cash = 0;
         st.sharesHeld = kTotalShares;
         st.sharePrice = kMostSharePrice;
       },
       [](GameState& st) { sellShares(st, kTotalShares); }, &GameState::cash, kInShareSale, kMostMoney},
      {"the sale's item",
       [](GameState& st) {
         st.sharesHeld = kTotalShares;
         st.sharePrice = kMostSharePrice;
       },
       [](GameState& st) { sellShares(st, kTotalShares); }, nullptr, kInShareSale, kMostMoney},
      {"shares bought onto the most of their item",
       [](GameState& st) {
         // 100 shares at 10 cost 1000, just what the cash covers, while the item has room for only
         // 1.
         st.cash = 1000;
         st.sharePrice = 10;
         st.accounts[kOutSharePurchase] = kMostMoney - 1;
       },
       [](GameState& st) { buyShares(st, 100); }, nullptr, kOutSharePurchase, kMostMoney},
      {"a won bet on the most stake",
       [](GameState& st) {
         st.betPlacedThisWeek = 1;
         st.betOdds = 13;
         st.accounts[kOutBetStake] = kMostMoney;
       },
       payBet, nullptr, kInBet, kMostMoney},
      {"a stake from the least cash", [](GameState& st) { st.cash = kLeastMoney + 1; },
       [](GameState& st) { placeBet(st, 8); }, &GameState::cash, kOutBetStake, kLeastMoney},
      {"the association's fine from the least cash",
       [](GameState& st) {
         // Already at the lower limit, so the fine cannot take the cash any further down.
         st.cash = kLeastMoney;
         st.division = 3;
       },
       [](GameState& st) { chargeStadiumFine(st); }, &GameState::cash, kOutStadium, kLeastMoney},
  };
  for (const Case& c : cases) {
    GameState st;
    test::fillBusyGame(st, '1');
    // Clears any loan of the busy game. This must come before c.before, which sets instalments
    // again for the cases that need them.
    st.instalmentsLeft = 0;
    st.instalmentPaidThisWeek = 0;
    c.before(st);
    c.rule_(st);
    // Exact comparison of doubles works here because a stopped amount is the limit itself, not a
    // rounded result near it.
    EXPECT_EQ(c.scalar ? st.*c.scalar : st.accounts[c.item], c.expected) << c.rule;
  }
}

}  // namespace
}  // namespace zav
