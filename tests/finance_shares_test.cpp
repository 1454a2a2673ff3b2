// SPDX-License-Identifier: GPL-3.0-or-later
// The shares screen from the investments menu: the holding, the price and
// the cash; buying and selling an amount stepped with the six amount keys;
// every refusal (a price of 0 or below included), the money and the account
// items afterwards.
#include "game/finance/shares.h"

#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/shell/money.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;


// Fixture for a game in progress with round figures: 1,000,000 cash at 100 a share allows at most
// 10,000 to be bought, and 1,600,000 held leaves ample stock to sell.
struct Shares : test::GameFixture {
  Shares() : GameFixture(false) {
    st.saveSlot = "0";
    st.cash = 1000000;
    st.sharePrice = 100;
    st.sharesHeld = 1600000;
    // Both account items start non-zero, so a trade that overwrote the week's earlier bookings
    // instead of adding to them would show up in bought() and sold().
    st.accounts[kInShareSale] = kEarlierSales;
    st.accounts[kOutSharePurchase] = kEarlierBuys;
    paintMainScreen(game);
  }
  static constexpr double kEarlierSales = 250000, kEarlierBuys = 40000;
  // Bound before the constructor body runs, and after the base class has built the game, so the
  // constructor can already use it.
  GameState& st = game.st;

  // Adds the Escape that leaves the buy/sell bar, so callers queue only what comes before it. The
  // zero count at the end proves that the screen read every key and did not close early.
  void run(std::initializer_list<platform::Key> ks) {
    keys(ks);
    keys({keys::escape});
    dispatchMenuItem(game, MenuItem::shares);
    EXPECT_EQ(con.keysLeft(), 0u);
  }
  // "ΑΓΟΡΑ" or "ΠΩΛΗΣΗ" from the bar (item 1 current), the amount keys, Enter.
  void trade(bool buying, std::initializer_list<platform::Key> amount) {
    if (!buying) keys({keys::right});
    keys({keys::enter});
    keys(amount);
    keys({keys::enter});
    if (!buying) keys({keys::left});
  }
  double bought() const { return st.accounts[kOutSharePurchase] - kEarlierBuys; }
  double sold() const { return st.accounts[kInShareSale] - kEarlierSales; }
};

TEST(SharesScreen, HoldingPriceAndCash) {
  Shares f;
  // A negative, fractional balance checks the sign and the rounding together: -2,500,000.5 is
  // shown as -2.500.001, not cut to -2.500.000.
  f.st.cash = -2500000.5;
  // With no keys queued the screen throws at its first wait, which leaves it painted for the
  // checks below.
  EXPECT_THROW(showShares(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(3, 10, 34), "┌────────────────────────────────┐");
  EXPECT_EQ(f.row(4, 10, 34), "│ΚΑΤΑΣΤΑΣΗ ΜΕΤΟΧΩΝ               │");
  EXPECT_EQ(f.row(5, 10, 34), "├────────────────────────────────┤");
  EXPECT_EQ(f.row(6, 10, 34), "│ΣΥΝΟΛΟ ΜΕΤΟΧΩΝ : 3.000.000      │");
  EXPECT_EQ(f.row(7, 10, 34), "│ΣΥΝΟΛΟ ΚΑΤΟΧΗΣ : 1.600.000      │");
  EXPECT_EQ(f.row(8, 10, 34), "│ΤΙΜΗ ΜΕΤΟΧΗΣ   : 100 δρχ.       │");
  EXPECT_EQ(f.row(9, 10, 34), "│ΧΡΗΜΑΤΑ        : -2.500.001     │");
  EXPECT_EQ(f.row(10, 10, 34), "├────────────────────────────────┤");
  EXPECT_EQ(f.row(11, 10, 34), "│     ΑΓΟΡΑ          ΠΩΛΗΣΗ      │");
  EXPECT_EQ(f.row(12, 10, 34), "└────────────────────────────────┘");
  EXPECT_EQ(f.con.bgAt(11, 15), 7);  // "ΑΓΟΡΑ" current
  EXPECT_EQ(f.con.bgAt(11, 30), 4);
  EXPECT_EQ(f.con.fgAt(7, 28), 7);
}

// A small step wraps round at either end of the range, while a page step stops there. From 0, Down
// gives 10,000; from 10,000, Up gives 0; Page Up from 0 halts at 10,000.
TEST(SharesScreen, AmountKeys) {
  struct Case {
    std::vector<platform::Key> ks;
    double amount;  // bought with a maximum of 10,000 at 100 each
  } cases[] = {
      {{keys::up}, 500},
      {{keys::home}, 5000},
      {{keys::up, keys::home, keys::up}, 6000},
      {{keys::pageUp}, 10000},                     // stops at the maximum
      {{keys::pageUp, keys::up}, 0},               // past the maximum: 0
      {{keys::down}, 10000},                       // below 0: the maximum
      {{keys::home, keys::home, keys::end}, 5000},
      {{keys::home, keys::pageDown}, 0},           // stops at 0
      {{keys::up, 'x', keys::left, keys::f1}, 500},  // other keys do nothing
  };
  for (const Case& c : cases) {
    Shares f;
    f.keys({keys::enter});
    for (platform::Key k : c.ks) f.keys({k});
    f.keys({keys::enter});
    // Supplies just the closing Escape, since the trade's own keys are already queued. Confirming
    // an amount of 0 must leave holding, cash and account item as they were.
    f.run({});
    EXPECT_EQ(f.st.sharesHeld, 1600000 + c.amount) << c.amount;
    EXPECT_EQ(f.st.cash, 1000000 - c.amount * 100) << c.amount;
    EXPECT_EQ(f.bought(), c.amount * 100) << c.amount;
    EXPECT_EQ(f.sold(), 0);
  }
}

TEST(SharesScreen, AmountEntryAndItsClosing) {
  Shares f;
  f.keys({keys::enter, keys::home, keys::home});
  EXPECT_THROW(showShares(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(15, 10, 26), "┌────────────────────────┐");
  EXPECT_EQ(f.row(16, 10, 26), "│ ΜΕΤΟΧΕΣ : 10.000       │");
  EXPECT_EQ(f.row(16, 41, 26), "│ ΤΙΜΗ : 1.000.000       │");
  EXPECT_EQ(f.row(17, 41, 26), "└────────────────────────┘");

  // A fresh fixture is needed because the exception left the first one in the middle of its entry.
  Shares g;
  g.keys({keys::enter, keys::up});
  EXPECT_THROW(showShares(g.game), platform::ScriptExhausted);
  EXPECT_EQ(g.row(16, 10, 26), "│ ΜΕΤΟΧΕΣ : 500          │");  // the wider figure wiped
  EXPECT_EQ(g.row(16, 41, 26), "│ ΤΙΜΗ : 50.000          │");

  Shares h;  // Esc trades nothing; the wipe gives back the menu's top edge
  // Goes through the real menus, as the amount boxes reach down to the investments menu that must
  // survive underneath. The first Escape drops the amount, the second leaves the bar, and the menu
  // then runs out of keys.
  h.keys({keys::right, keys::right, keys::right, keys::enter, 'm'});
  h.keys({keys::enter, keys::pageUp, keys::escape, keys::escape});
  EXPECT_THROW(runMainMenu(h.game, gameMenu()), platform::ScriptExhausted);
  EXPECT_EQ(h.st.sharesHeld, 1600000);
  EXPECT_EQ(h.st.cash, 1000000);
  EXPECT_EQ(h.bought(), 0);
  // Row 23 serves as the sample of untouched desktop. On row 18 the comparison runs to column 40,
  // right up to the menu's corner at column 41.
  for (int r = 3; r <= 17; ++r) EXPECT_EQ(h.row(r, 10, 30), h.row(23, 10, 30)) << r;  // desktop again
  EXPECT_EQ(h.row(18, 10, 31), h.row(23, 10, 31));
  EXPECT_EQ(h.row(18, 41, 15), "╔═════════════╗");
  EXPECT_EQ(h.con.fgAt(18, 41), 7);
  EXPECT_EQ(h.con.bgAt(18, 41), 6);
  EXPECT_EQ(h.row(19, 41, 15), "║Μετοχές      ║");
  EXPECT_TRUE(h.con.tones().empty());
}

// The box of the menu the screen was opened from comes back whole after a
// trade, wherever the menu stands: here one item taller, so its top edge is
// on row 17 and the trade's wipe reaches into its first item.
TEST(SharesScreen, ATradeGivesBackTheMenuItWasOpenedFrom) {
  bool (*never)(const GameState&) = [](const GameState&) { return false; };
  const MenuRow rows[] = {
      {MenuItem::shares, "Μετοχές      ", 'M', 0, never, showShares, Around::none},
      {MenuItem::stadium, "Γήπεδο       ", 'G', 0, never, nullptr, Around::none},
      {MenuItem::loans, "Δάνειο       ", 'D', 0, never, nullptr, Around::none},
      separatorRow(),
      {MenuItem::buyPlayer, "Αγορά Παίκτη ", 'A', 0, never, nullptr, Around::none},
      {MenuItem::accounts, "Εσοδα / Έξοδα", 'E', 0, never, nullptr, Around::none},
  };
  const Menu menus[] = {{" Επενδύσεις ", 42, 41, rows}};
  auto boxRows = [](Shares& f) {
    std::vector<platform::Cell> cells;
    for (int r = 17; r <= 24; ++r)
      for (int c = 41; c <= 57; ++c) cells.push_back(f.con.cell(0, r, c));
    return cells;
  };
  Shares opened;
  opened.keys({keys::enter, keys::down});
  EXPECT_THROW(runMainMenu(opened.game, menus), platform::ScriptExhausted);
  EXPECT_EQ(opened.row(17, 41, 15), "╔═════════════╗");

  Shares f;  // Down to the stadium, then the shares by their letter: the highlight stays on the stadium
  f.keys({keys::enter, keys::down, 'm', keys::enter, keys::home, keys::enter});
  f.keys({keys::enter, keys::pageUp, keys::escape});
  EXPECT_THROW(runMainMenu(f.game, menus), platform::ScriptExhausted);
  EXPECT_EQ(f.st.sharesHeld, 1600000 + 5000);
  EXPECT_EQ(boxRows(f), boxRows(opened));
  EXPECT_EQ(f.row(18, 41, 15), "║Μετοχές      ║");  // no stray edge over the first item
  EXPECT_EQ(f.row(16, 41, 15), f.row(23, 10, 15));  // and none above the box
}

TEST(SharesScreen, BuyingAndSellingInOneVisit) {
  Shares f;
  f.st.cash = 5000000;
  f.trade(true, {keys::home});                 // 5,000 for 500,000
  f.trade(true, {keys::up});                   // 500 for 50,000: the items add up
  // Each Page Up adds 50,000 here. The limit for a sale is the holding, so the amount may go far
  // beyond what the cash could buy.
  f.trade(false, {keys::pageUp, keys::pageUp});  // 100,000 for 10,000,000
  f.run({});
  EXPECT_EQ(f.st.sharesHeld, 1600000 + 5500 - 100000);
  EXPECT_EQ(f.bought(), 550000);
  EXPECT_EQ(f.sold(), 10000000);
  EXPECT_EQ(f.st.cash, 5000000 - 550000 + 10000000);
  EXPECT_TRUE(f.con.tones().empty());
}

// The result is the whole number of shares the cash covers, capped by those not yet held out of
// 3,000,000. Cash of 1,050 at 100 gives 10; with 2,995,000 held only 5,000 remain. Cash must
// exceed the price: 100.5 buys one share at 100, exactly 100 buys none. A price of 0 or below
// gives 0.
TEST(SharesScreen, TheMostThatMayBeBought) {
  struct Case {
    double cash, price, held, most;
  } cases[] = {
      {1000000, 100, 1600000, 10000},    {1000000, 100, 2995000, 5000},  {1050, 100, 0, 10},
      {1000000, 333, 1600000, 3003},     {100.5, 100, 0, 1},             {100, 100, 0, 0},
      {99, 100, 0, 0},                   {1000000, 100, 3000000, 0},     {1000000, 0, 0, 0},
      {1000000, -3, 0, 0},               {-5, -10, 0, 0},                {1e12, 1, 1600000, 1400000},
  };
  for (const Case& c : cases) {
    GameState st;
    st.cash = c.cash;
    st.sharePrice = c.price;
    st.sharesHeld = c.held;
    EXPECT_EQ(mostSharesToBuy(st), c.most) << c.cash << " " << c.price << " " << c.held;
  }
}

TEST(SharesScreen, Refusals) {
  struct Case {
    const char* what;
    double cash, price, held;
    bool buying;
  } cases[] = {
      {"cash equal to the price", 100, 100, 1600000, true},
      {"cash below the price", 50, 100, 1600000, true},
      {"every share held", 1000000, 100, 3000000, true},
      {"price 0", 1000000, 0, 1600000, true},
      {"price below 0", 1000000, -4, 1600000, true},
      {"no shares to sell", 1000000, 100, 0, false},
  };
  for (const Case& c : cases) {
    Shares f;
    f.st.cash = c.cash;
    f.st.sharePrice = c.price;
    f.st.sharesHeld = c.held;
    if (!c.buying) f.keys({keys::right});
    // Two tones prove that both presses were refused: had the first opened the entry, the second
    // would have confirmed an amount there instead of sounding again.
    f.keys({keys::enter, keys::enter});  // no entry opens: the bar is offered again on the same item
    f.run({});
    ASSERT_EQ(f.con.tones().size(), 2u) << c.what;
    EXPECT_EQ(f.con.tones()[0].hz, 100) << c.what;
    EXPECT_EQ(f.con.tones()[0].ticks, 1) << c.what;
    EXPECT_EQ(f.st.cash, c.cash) << c.what;
    EXPECT_EQ(f.st.sharesHeld, c.held) << c.what;
    EXPECT_EQ(f.bought() + f.sold(), 0) << c.what;
    EXPECT_EQ(f.row(16, 10, 26), f.row(23, 10, 26)) << c.what;  // no entry box
  }
}

// The proceeds are held at 0 although the shares still go. At -250, selling 5,000 would otherwise
// take 1,250,000 from the cash.
TEST(SharesScreen, SellingAtAPriceOfZeroOrBelowBringsNothing) {
  for (double price : {0.0, -1.0, -250.0}) {
    Shares f;
    f.st.sharePrice = price;
    f.keys({keys::right, keys::enter, keys::home});
    EXPECT_THROW(showShares(f.game), platform::ScriptExhausted);
    EXPECT_EQ(f.row(16, 41, 26), "│ ΤΙΜΗ : 0               │") << price;

    // The first fixture stopped with the entry open to show its price; this one carries the same
    // sale through to the bookings.
    Shares g;
    g.st.sharePrice = price;
    g.trade(false, {keys::home});
    g.run({});
    EXPECT_EQ(g.st.sharesHeld, 1600000 - 5000) << price;
    EXPECT_EQ(g.st.cash, 1000000) << price;
    EXPECT_EQ(g.sold(), 0) << price;
    EXPECT_TRUE(g.con.tones().empty()) << price;
  }
}

// The whole company at the highest price is worth more than the books hold:
// the sale brings the most they take, its 15 columns fit inside the box, and
// the next, shorter value leaves nothing of it behind.
TEST(SharesScreen, TheLargestTradeValueFitsItsBoxAndIsWipedAway) {
  for (bool wrapped : {false, true}) {
    Shares f;
    f.st.cash = 0;
    f.st.sharesHeld = kTotalShares;
    f.st.sharePrice = kMostSharePrice;
    f.keys({keys::right, keys::enter, keys::down});  // Down at 0: the whole holding
    if (wrapped) f.keys({keys::up});                 // Up at the most wraps to 0
    EXPECT_THROW(showShares(f.game), platform::ScriptExhausted);
    EXPECT_EQ(f.row(16, 41, 26), wrapped ? "│ ΤΙΜΗ : 0               │" : "│ ΤΙΜΗ : 999.999.999.999 │");
  }

  Shares g;
  g.st.cash = 0;
  g.st.sharesHeld = kTotalShares;
  g.st.sharePrice = kMostSharePrice;
  g.trade(false, {keys::down});
  g.run({});
  EXPECT_EQ(g.st.sharesHeld, 0);
  EXPECT_EQ(g.st.cash, kMostMoney);
}

TEST(SharesScreen, SellingTheWholeHolding) {
  Shares f;
  // Not a multiple of the 500 step, so only the wrap to the maximum can reach it exactly: 1,234
  // shares at 100 bring 123,400.
  f.st.sharesHeld = 1234;
  f.trade(false, {keys::down});  // below 0: the whole holding
  f.run({});
  EXPECT_EQ(f.st.sharesHeld, 0);
  EXPECT_EQ(f.sold(), 123400);
  EXPECT_EQ(f.st.cash, 1000000 + 123400);

  Shares none;
  none.st.saveSlot = "";
  none.keys({});
  // Called directly because run() would queue an Escape that a refused item never reads. If the
  // screen did open, it would throw for want of keys.
  dispatchMenuItem(none.game, MenuItem::shares);
  EXPECT_EQ(none.con.tones().size(), 1u);
}

}  // namespace
}  // namespace zav
