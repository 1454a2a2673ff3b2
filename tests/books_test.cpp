// SPDX-License-Identifier: GPL-3.0-or-later
// The club's books: each kind of booking moves the cash the right way, each
// item of the statement adds up or keeps the week's latest booking as the
// income and expenses page promises, a booking onto the wrong side is
// refused, the limits hold, and money off the statement leaves every item
// alone.
#include "game/shell/books.h"

#include <stdexcept>

#include "game/shell/money.h"
#include "tests/support.h"

namespace zav {
namespace {

constexpr double kCash = 5000000;
constexpr double kEarlier = 777;  // what the item held before this week's two bookings

struct ItemCase {
  StatementItem item;
  bool income;
  bool adds;  // "+" on the income and expenses page, otherwise "="
};

// The page's own table, item by item.
constexpr ItemCase kItems[] = {
    {kInPlayerSale, true, true},       {kInShareSale, true, true},         {kInLoan, true, true},
    {kInPools, true, false},           {kInRace, true, false},             {kInBet, true, false},
    {kInGate, true, false},            {kOutPlayerPurchase, false, false}, {kOutSharePurchase, false, true},
    {kOutLoanInstalment, false, true}, {kOutPoolsCoupon, false, false},    {kOutRaceStake, false, false},
    {kOutBetStake, false, false},      {kOutStadium, false, true},         {kOutContracts, false, true},
    {kOutWages, false, false},
};

GameState weekWith(StatementItem item) {
  GameState st;
  st.cash = kCash;
  for (int i = 1; i <= kStatementItems; ++i) st.accounts[i] = 10.0 * i;
  st.accounts[item] = kEarlier;
  return st;
}

TEST(Books, EachItemTakesItsBookingsAsThePageSays) {
  for (const ItemCase& c : kItems) {
    GameState st = weekWith(c.item);
    const GameState before = st;
    auto book = [&](double amount) {
      return c.income ? bookIncome(st, c.item, amount) : bookExpense(st, c.item, amount);
    };
    EXPECT_EQ(book(1000), 1000) << c.item;
    EXPECT_EQ(book(250), 250) << c.item;
    const double moved = c.income ? 1250 : -1250;
    EXPECT_EQ(st.cash, kCash + moved) << c.item;
    EXPECT_EQ(st.accounts[c.item], c.adds ? kEarlier + 1250 : 250) << c.item;
    EXPECT_EQ(itemUpdate(c.item) == ItemUpdate::adds, c.adds) << c.item;
    GameState others = st;
    others.accounts[c.item] = before.accounts[c.item];
    EXPECT_EQ(others.accounts, before.accounts) << c.item << ": another item changed";

    // The wrong side: refused, nothing changed.
    GameState wrong = weekWith(c.item);
    EXPECT_THROW(c.income ? bookExpense(wrong, c.item, 1000) : bookIncome(wrong, c.item, 1000),
                 std::invalid_argument)
        << c.item;
    EXPECT_TRUE(wrong == weekWith(c.item)) << c.item;
  }
}

TEST(Books, BookingsStopAtTheLimits) {
  GameState st;
  st.cash = kMostMoney - 100;
  EXPECT_EQ(bookIncome(st, kInLoan, 1000), 1000);
  EXPECT_EQ(st.cash, kMostMoney);

  // An amount past the limits is held before it is booked, so the cash
  // moves by what the item shows.
  st.cash = -1000;
  EXPECT_EQ(bookIncome(st, kInBet, 5 * kMostMoney), kMostMoney);
  EXPECT_EQ(st.accounts[kInBet], kMostMoney);
  EXPECT_EQ(st.cash, kMostMoney - 1000);

  st.cash = kLeastMoney + 10;
  st.accounts[kOutStadium] = kMostMoney - 5;
  bookExpense(st, kOutStadium, 6000);
  EXPECT_EQ(st.cash, kLeastMoney);
  EXPECT_EQ(st.accounts[kOutStadium], kMostMoney);
}

TEST(Books, MoneyOffTheStatementMovesOnlyTheCash) {
  const struct {
    OffStatement kind;
    double change;
  } cases[] = {
      {OffStatement::promotionBonus, +20000000},
      {OffStatement::stadiumFine, -10000000},
      {OffStatement::expiredContractRenewed, -4800000},
  };
  for (const auto& c : cases) {
    GameState st = weekWith(kOutContracts);
    const GameState before = st;
    bookOffStatement(st, c.kind, c.change > 0 ? c.change : -c.change);
    EXPECT_EQ(st.cash, kCash + c.change);
    EXPECT_EQ(st.accounts, before.accounts);
  }
  GameState poor;
  poor.cash = kLeastMoney + 1;
  bookOffStatement(poor, OffStatement::stadiumFine, 10000000);
  EXPECT_EQ(poor.cash, kLeastMoney);
}

TEST(Books, OpeningEmptyingAndCuttingTheBooks) {
  GameState st = weekWith(kInGate);
  const auto items = st.accounts;
  openBooks(st, 190000123);
  EXPECT_EQ(st.cash, 190000123);
  EXPECT_EQ(st.accounts, items);  // a new club's week goes on on its statement
  emptyStatement(st);
  for (double item : st.accounts) EXPECT_EQ(item, 0);
  for (auto [cash, cut] : {std::pair{1234.99, 1234.0}, {-1234.99, -1234.0}, {0.5, 0.0}}) {
    st.cash = cash;
    cutCashToWholeDrachmas(st);
    EXPECT_EQ(st.cash, cut);
  }
}

}  // namespace
}  // namespace zav
