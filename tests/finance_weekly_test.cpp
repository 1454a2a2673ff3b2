// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "game/finance/stadium.h"
#include "game/season/weekly_finances.h"
#include "game/shell/format.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;

// Checks the money side of a week's end: the wages and the statement, the loan penalty, the bet
// and share price after the user's match, the new odds and the mid-season fine for a poor ground.
// Each test sets the state directly, calls one rule and reads the cash, the items of the week or
// the screen. The rules share one game state and one random generator, so tests seed or copy that
// generator before the call. Closing the week comes before showing it: it charges the wages and
// empties the items, and the statement is then drawn from the amounts it returned.
struct Week : test::GameFixture {
  Week() : GameFixture(false) {
    resetStadium(game.st);
    game.st.squadSize = 13;
  }
  GameState& st = game.st;
};

TEST(WeeklyStatement, LayoutAmountsAndPageOne) {
  Week f;
  f.game.rng.seed(5);
  // The copy has to be taken after seeding and before the week is closed. It then gives the same
  // next number as the game's own generator, from which the expected wages are worked out.
  Random mirror = f.game.rng;
  double wages = std::trunc(13 * (100000 + 100000 * mirror.next()));
  f.st.cash = -1000.75;
  f.st.accounts[kInPlayerSale] = 2500000;
  f.st.accounts[kInGate] = 1234567;
  f.st.accounts[kOutStadium] = 40000000;
  // Enter, Esc and a letter must be read and ignored; if one of them closed the statement, keys
  // would be left over.
  f.keys({keys::enter, keys::escape, 'x', keys::space});
  const WeekStatement week = closeWeekAccounts(f.game);
  EXPECT_EQ(f.st.cash, -1000.75 - wages);
  // The items are already empty here, so the amounts checked on the screen below can come just
  // from the returned statement.
  for (int i = 1; i <= kStatementItems; ++i) EXPECT_EQ(f.st.accounts[i], 0) << i;
  const GameState closed = f.st;
  showWeeklyStatement(f.game, week);
  EXPECT_EQ(f.con.keysLeft(), 0u);  // only Space goes on
  EXPECT_TRUE(f.st == closed);      // the statement only draws

  EXPECT_EQ(f.row(1), std::string(26, ' ') + "Κατάσταση των επενδύσεων σου" + std::string(26, ' '));
  EXPECT_EQ(f.row(3, 20, 33), " EΣΟΔΑ" + std::string(27, ' '));
  EXPECT_EQ(f.con.charAt(3, 21), 'E');  // Latin capital
  EXPECT_EQ(f.row(11, 20, 33), " ΕΞΟΔΑ" + std::string(27, ' '));
  EXPECT_EQ(f.row(4, 20, 33), " Πώληση παίκτη :2.500.000        ");
  EXPECT_EQ(f.row(9, 20, 33), " Στοίχημα      :0                ");
  EXPECT_EQ(f.row(10, 20, 33), " Εισιτήρια     :1.234.567        ");
  EXPECT_EQ(f.row(12, 20, 33), " Αγορά παίκτη  :0                ");
  EXPECT_EQ(f.row(18, 20, 33), " Γήπεδο        :40.000.000       ");
  // The label takes 16 columns and the amount is padded to 17, which fills the 33 columns read.
  EXPECT_EQ(f.row(20, 20, 33), " Μισθοί        :" + utf8(fixed(formatThousands(wages), 17)));
  // The brown band ends at column 52 on every item row; the rest is red.
  for (int r : {3, 4, 10, 11, 12, 20}) {
    EXPECT_EQ(f.con.bgAt(r, 52), 6) << r;
    EXPECT_EQ(f.con.fgAt(r, 52), 0) << r;
    EXPECT_EQ(f.con.bgAt(r, 53), 4) << r;
  }
  EXPECT_EQ(f.row(2), std::string(80, ' '));
  EXPECT_EQ(f.con.bgAt(2, 1), 4);
  // Cash cut toward zero before it is grouped: -1000.75 - wages shows -(1000 + wages).
  EXPECT_EQ(f.row(22, 10, 40), utf8(fixed(cp(" Χρήματα: ") + formatThousands(-(1000 + wages)), 40)));
  EXPECT_EQ(f.row(25), std::string(31, ' ') + "Space - Συνέχεια." + std::string(32, ' '));

  EXPECT_EQ(f.con.page(1), f.con.page(0));
}

// The draw is at least 0 and below 1, so a player costs from 100000 to just under 200000. Thirteen
// of them give 1300000 up to just under 2600000, and cutting the fraction makes 2599999 the
// highest bill.
TEST(WeeklyStatement, ThirteenPlayersCostBetween1300000And2599999) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Week f;
    f.game.rng.seed(seed);
    double wages = chargeWages(f.game);
    EXPECT_GE(wages, 1300000);
    EXPECT_LE(wages, 2599999);
    EXPECT_EQ(wages, std::trunc(wages));
    EXPECT_EQ(f.st.accounts[kOutWages], wages);
    EXPECT_EQ(f.st.cash, -wages);
  }
}

// The 5 percent is added when the week went unpaid and instalments remain: 1000000 becomes
// 1050000. A paid week or a finished loan leaves the amount as it is.
TEST(WeeklyRules, UnpaidInstalmentGrowsByFivePercent) {
  struct Case {
    int paid, left;
    double after;
  } cases[] = {{0, 3, 1050000}, {1, 3, 1000000}, {0, 0, 1000000}, {1, 0, 1000000}};
  for (const Case& c : cases) {
    Week f;
    f.st.loanInstalment = 1000000;
    f.st.instalmentPaidThisWeek = c.paid;
    f.st.instalmentsLeft = c.left;
    applyLoanPenalty(f.st);
    EXPECT_DOUBLE_EQ(f.st.loanInstalment, c.after) << c.paid << " " << c.left;
    // The mark is cleared in all four cases, so a payment covers one week and cannot count again
    // in the next.
    EXPECT_EQ(f.st.instalmentPaidThisWeek, 0);
    EXPECT_EQ(f.st.instalmentsLeft, c.left);
  }
}

// liveScore[1] belongs to the home side and liveScore[2] to the away side, so the sign turns with
// the venue: 2-1 is a win at home but a defeat for a user playing away.
TEST(WeeklyRules, OutcomeSeenFromTheUsersSide) {
  struct Case {
    Venue venue;
    int home, away, outcome;
  } cases[] = {{Venue::home, 2, 1, 1},  {Venue::home, 0, 3, -1}, {Venue::away, 2, 1, -1},
               {Venue::away, 0, 3, 1},  {Venue::away, 1, 1, 0},  {Venue::home, 0, 0, 0}};
  for (const Case& c : cases) {
    Week f;
    f.st.venue = c.venue;
    f.st.liveScore[1] = c.home;
    f.st.liveScore[2] = c.away;
    EXPECT_EQ(userMatchOutcome(f.st), c.outcome) << (c.venue == Venue::home) << c.home << c.away;
  }
}

struct Result : Week {
  Result(int home, int away) {
    st.venue = Venue::home;
    st.liveScore[1] = home;
    st.liveScore[2] = away;
    st.cash = 1000000;
    st.sharePrice = 100;
    st.betOdds = 5;
    st.accounts[kInBet] = 999;  // a value the rule must replace or leave
  }
};

TEST(WeeklyRules, WinPaysTheBetAndRaisesTheShares) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Result f(2, 0);
    f.game.rng.seed(seed);
    f.st.accounts[kOutBetStake] = 50000;
    f.st.betPlacedThisWeek = 1;
    bookUserMatchResult(f.game);
    // The stake times the odds, 50000 x 5, replaces the 999 and is paid into the cash.
    EXPECT_EQ(f.st.accounts[kInBet], 250000);
    EXPECT_EQ(f.st.cash, 1250000);
    EXPECT_TRUE(f.st.sharePrice == 101 || f.st.sharePrice == 102) << f.st.sharePrice;
  }
  Result noBet(1, 0);
  bookUserMatchResult(noBet.game);
  // A win without a bet still writes the item, so the 999 becomes 0; after a defeat or a draw it
  // is left standing.
  EXPECT_EQ(noBet.st.accounts[kInBet], 0);
  EXPECT_EQ(noBet.st.cash, 1000000);
  // A stake left in the items by a game played before a new one, with no
  // bet placed in this game's week, wins nothing.
  Result oldStake(1, 0);
  oldStake.st.accounts[kOutBetStake] = 16000000;
  bookUserMatchResult(oldStake.game);
  EXPECT_EQ(oldStake.st.accounts[kInBet], 0);
  EXPECT_EQ(oldStake.st.cash, 1000000);
}

TEST(WeeklyRules, DefeatLowersTheSharesAndADrawChangesNothing) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Result f(0, 1);
    f.game.rng.seed(seed);
    f.st.accounts[kOutBetStake] = 50000;
    bookUserMatchResult(f.game);
    EXPECT_TRUE(f.st.sharePrice == 99 || f.st.sharePrice == 98) << f.st.sharePrice;
    EXPECT_EQ(f.st.accounts[kInBet], 999);
    EXPECT_EQ(f.st.cash, 1000000);
  }
  Result draw(2, 2);
  // A copy of the generator taken before the call: if both give the same next number afterwards,
  // the draw used up no random value.
  Random before = draw.game.rng;
  bookUserMatchResult(draw.game);
  EXPECT_EQ(draw.st.sharePrice, 100);
  EXPECT_EQ(draw.st.accounts[kInBet], 999);
  EXPECT_EQ(draw.game.rng.next(), before.next());  // nothing drawn
}

TEST(WeeklyRules, NewOddsFourToThirteen) {
  Week f;
  bool seen4 = false, seen13 = false;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    f.game.rng.seed(seed);
    drawNewBetOdds(f.game);
    ASSERT_GE(f.st.betOdds, 4);
    ASSERT_LE(f.st.betOdds, 13);
    seen4 |= f.st.betOdds == 4;
    seen13 |= f.st.betOdds == 13;
  }
  // Bounds alone would also pass for a narrower range, so both ends must turn up among the 200
  // seeds.
  EXPECT_TRUE(seen4 && seen13);
}

TEST(MidSeasonStadiumCheck, GroundBelowTheStandardIsFined) {
  Week f;
  f.st.division = 3;
  f.st.cash = 5000000;
  // The box waits for a key; with none scripted the screen can be read.
  EXPECT_THROW(midSeasonStadiumCheck(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(11, 12, 39), "Η Ε.Π.Ο σου βάζει πρόστιμο 10 εκ. γιατί");
  EXPECT_EQ(f.row(12, 15, 34), "το γήπεδο σου δεν είναι κατάλληλο.");
  EXPECT_EQ(f.con.charAt(10, 10), 0xDA);  // single frame
  EXPECT_EQ(f.con.bgAt(11, 12), 4);
  // 5 million less the fine of 10 million. The amount is already taken when the box waits for its
  // key, so it stands although the wait ended in an exception.
  EXPECT_EQ(f.st.cash, -5000000);
  // The fine goes straight off the cash and is not booked under an item of the weekly statement.
  for (int i = 1; i <= kStatementItems; ++i) EXPECT_EQ(f.st.accounts[i], 0) << i;

  Week g;
  g.st.division = 3;
  g.keys({'x'});
  midSeasonStadiumCheck(g.game);
  EXPECT_EQ(g.con.keysLeft(), 0u);
  EXPECT_EQ(g.st.cash, -kStadiumFine);
  EXPECT_EQ(g.row(25, 1, 8), "  Εξοδος");  // the main screen again
}

TEST(MidSeasonStadiumCheck, SuitableGroundCostsNothingAndTheUsersDivisionDecides) {
  Week f;
  f.st.division = 3;
  f.st.cash = 5000000;
  f.st.stadiumCells[kCellSurface] = cp("Αμμοχάλικο ");
  f.st.stadiumCells[kCellFloodlights] = stadiumNumberText(1);
  f.st.groundPlaces = 5000;
  midSeasonStadiumCheck(f.game);  // would throw if it waited for a key
  EXPECT_EQ(f.st.cash, 5000000);
  EXPECT_EQ(f.row(25, 1, 8), "  Εξοδος");

  // The same ground falls short once the club is in division 2.
  f.st.division = 2;
  EXPECT_THROW(midSeasonStadiumCheck(f.game), platform::ScriptExhausted);
  // One fine in all: the first call took nothing, and the second charges the same ground by the
  // standard of the new division.
  EXPECT_EQ(f.st.cash, 5000000 - kStadiumFine);
}

}  // namespace
}  // namespace zav
