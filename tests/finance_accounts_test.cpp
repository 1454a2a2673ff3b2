// SPDX-License-Identifier: GPL-3.0-or-later
// The income and expenses item: the kept statement shown until Space, the
// refusals (no game, matchday 1, a game loaded since the last matchday), and
// a few weeks of a new game in which the loan, the shares and the stadium
// move money that the statement then shows item by item.
#include "game/finance/accounts_page.h"

#include "game/menu_table.h"
#include "game/shell/format.h"
#include "game/shell/main_screen.h"
#include "tests/season_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::SeasonWorld;


TEST(IncomeAndExpenses, RefusedWithoutAStatementOfThisGame) {
  struct Case {
    const char* what;
    const char* slot;
    int matchday, stale;
    bool refused;
  } cases[] = {
      {"no game", "", 5, 0, true},
      {"matchday 1", "2", 1, 0, true},
      {"loaded since the last matchday", "2", 7, 1, true},
      {"after a matchday", "2", 2, 0, false},
  };
  for (const Case& c : cases) {
    test::GameFixture f(false);
    f.game.st.saveSlot = c.slot;
    f.game.st.matchday = c.matchday;
    f.game.st.accountPageStale = c.stale;
    f.scr.printAt(4, 4, "kept statement");
    f.scr.copyPage(0, 1);
    paintMainScreen(f.game);
    const platform::Page mainScreen = f.con.page(0);
    EXPECT_EQ(lastStatementRefused(f.game.st), c.refused) << c.what;
    f.keys({keys::space});
    dispatchMenuItem(f.game, MenuItem::accounts);
    EXPECT_EQ(f.con.tones().size(), c.refused ? 1u : 0u) << c.what;
    EXPECT_EQ(f.con.keysLeft(), c.refused ? 1u : 0u) << c.what;  // a refusal waits for nothing
    EXPECT_EQ(f.con.page(0), mainScreen) << c.what;
  }
}

// Runs a menu item over scripted keys only (no steady answers).
void runItem(SeasonWorld& w, MenuItem item, std::initializer_list<platform::Key> ks, std::string_view typed = "") {
  w.con.answer = false;
  for (platform::Key k : ks) {
    if (k == 0) {
      w.con.pushText(typed);
      continue;
    }
    w.con.pushKey(k);
  }
  dispatchMenuItem(w.game, item);
  EXPECT_EQ(w.con.keysLeft(), 0u) << item;
  w.con.answer = true;
}

// The statement's figure of an item as kept on page 1.
std::string statementItem(const SeasonWorld& w, int item) {
  int row = item < kFirstExpense ? item + 3 : item + 4;
  return w.con.rowText(row, 36, 17, 1);
}
std::string figure(double amount) { return utf8(fixed(formatThousands(amount), 17)); }

TEST(IncomeAndExpenses, WeeksOfLoansSharesAndTheGroundOnTheStatement) {
  SeasonWorld w;
  GameState& st = w.st;
  const double start = st.cash;
  runItem(w, MenuItem::loans, {keys::enter, 0, keys::enter, keys::escape}, "200");
  runItem(w, MenuItem::shares, {keys::enter, keys::home, keys::enter, keys::escape});  // 5,000 at 100
  runItem(w, MenuItem::stadium, {keys::down, keys::down, keys::down, keys::enter, keys::up, keys::enter,  // 100 places
                            keys::enter, keys::up, keys::enter, keys::escape});  // and 100 more
  EXPECT_EQ(st.cash, start + 200000000 - 500000 - 1200000);
  EXPECT_TRUE(itemRefused(st, MenuItem::accounts));  // matchday 1: no statement yet

  w.playUntil(2);
  EXPECT_EQ(st.loanInstalment, 21000000);  // not paid in the week: 5 % dearer
  EXPECT_EQ(st.instalmentsLeft, 10);
  EXPECT_EQ(statementItem(w, kInLoan), figure(200000000));
  EXPECT_EQ(statementItem(w, kOutSharePurchase), figure(500000));
  EXPECT_EQ(statementItem(w, kOutStadium), figure(1200000));  // two purchases add up
  EXPECT_EQ(statementItem(w, kOutLoanInstalment), figure(0));
  EXPECT_EQ(statementItem(w, kInShareSale), figure(0));
  for (int i = 1; i <= kStatementItems; ++i) EXPECT_EQ(st.accounts[i], 0) << i;

  // The kept statement, shown until Space and then the main screen again.
  const platform::Page mainScreen = w.con.page(0);
  const platform::Page statement = w.con.page(1);
  w.con.waits.clear();
  runItem(w, MenuItem::accounts, {keys::escape, 'x', keys::space});
  ASSERT_EQ(w.con.waits.size(), 3u);
  EXPECT_NE(w.con.waits[0].find("Κατάσταση των επενδύσεων σου"), std::string::npos);
  EXPECT_EQ(w.con.page(0), mainScreen);
  EXPECT_EQ(w.con.page(1), statement);

  // Two instalments and a sale of shares in the second week.
  runItem(w, MenuItem::loans, {keys::down, keys::enter, keys::enter, keys::escape});
  runItem(w, MenuItem::shares, {keys::right, keys::enter, keys::up, keys::enter, keys::escape});
  const double sharePrice = st.sharePrice;
  w.playUntil(3);
  EXPECT_EQ(st.loanInstalment, 21000000);  // paid this week: no growth
  EXPECT_EQ(st.instalmentsLeft, 8);
  EXPECT_EQ(statementItem(w, kOutLoanInstalment), figure(42000000));
  EXPECT_EQ(statementItem(w, kInShareSale), figure(500 * sharePrice));
  EXPECT_EQ(statementItem(w, kInLoan), figure(0));

  // Saved and loaded: the kept page belongs to no game of this load.
  runItem(w, MenuItem::saveGame, {});
  runItem(w, MenuItem::loadGame, {'4', keys::enter});
  ASSERT_EQ(st.accountPageStale, 1);
  w.con.clearTones();
  runItem(w, MenuItem::accounts, {});
  EXPECT_EQ(w.con.tones().size(), 1u);
  w.playUntil(4);
  EXPECT_FALSE(itemRefused(st, MenuItem::accounts));
  EXPECT_EQ(st.loanInstalment, 22050000);  // nothing paid in the third week
  EXPECT_EQ(statementItem(w, kOutLoanInstalment), figure(0));
}

}  // namespace
}  // namespace zav
