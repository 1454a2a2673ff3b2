// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/pools_settlement.h"

#include <cmath>

#include "game/shell/format.h"
#include "tests/gambling_world.h"
#include "tests/screen_cells.h"
#include "tests/season_world.h"

namespace zav {
namespace {

using test::GamblingWorld;

// The round's thirteen scores: home wins, draws and away wins mixed.
constexpr int kScores[13][2] = {{2, 0}, {1, 1}, {0, 3}, {4, 2}, {0, 0}, {1, 2}, {3, 1},
                                {2, 2}, {0, 1}, {5, 0}, {3, 3}, {1, 4}, {1, 0}};
// Entry i is the sign of score i: "/" when the first number is larger (2-0), "X" when both are
// equal (1-1), "2" when the second is larger (0-3). The two arrays must change together, since the
// expected hits and stored results are taken from here.
const char* const kSigns[13] = {"/", "X", "2", "/", "X", "2", "/", "X", "2", "/", "X", "2", "/"};

// Runs the settlement on the round above with `coupon` (13 cells).
void settle(GamblingWorld& w, const std::vector<std::string>& coupon) {
  GameState& st = w.game.st;
  for (int i = 1; i <= 13; ++i) {
    st.roundScores(i, 1) = kScores[i - 1][0];
    st.roundScores(i, 2) = kScores[i - 1][1];
    // An empty vector stands for a week without a coupon and leaves all thirteen cells blank. The
    // state counts its lines from 1, the vector from 0.
    st.poolsCoupon[i] = coupon.empty() ? "   " : coupon[static_cast<size_t>(i - 1)];
  }
  w.con.pushKey('x');  // only Space leaves
  w.con.pushKey(platform::keys::space);
  const PoolsSettlement settled = settlePools(w.game);
  // The copy is taken after settlePools, which itself changes the cash, the accounts and the
  // coupon. Taken earlier, the comparison below would fail on those changes.
  const GameState before = st;
  showPoolsResults(w.game, settled);
  EXPECT_TRUE(st == before);  // the screen only draws
}

// Every line right; then `wrong` lines (from the first) marked with the two
// other signs.
std::vector<std::string> coupon(int wrong, bool doublesWhereRight = false) {
  std::vector<std::string> c;
  for (int i = 0; i < 13; ++i) {
    std::string right = kSigns[i];
    std::string others;
    for (const char* s : {"/", "X", "2"})
      if (right != s) others += s;
    if (i < wrong)
      c.push_back(others + " ");
    else if (doublesWhereRight)
      c.push_back(right == "X" ? "/X " : right + "X ");
    else
      c.push_back(right + "  ");
  }
  return c;
}

TEST(PoolsSettlement, HitsAndThePrizeOfACoupon) {
  struct Case {
    const char* what;
    std::vector<std::string> coupon;
    int hits;
    int category;  // the table row whose prize is paid (21, 22, 23), 0 for none
  } cases[] = {
      {"every line a triple", std::vector<std::string>(13, "/X2"), 13, 21},
      {"thirteen singles right", coupon(0), 13, 21},
      {"doubles holding every sign", coupon(0, true), 13, 21},
      {"one line wrong", coupon(1), 12, 22},
      {"two lines wrong", coupon(2), 11, 23},
      {"three lines wrong", coupon(3), 10, 0},
      {"doubles, three wrong", coupon(3, true), 10, 0},
      {"no coupon filled", {}, 0, 0},
  };
  for (const Case& c : cases) {
    GamblingWorld w;
    settle(w, c.coupon);
    const GameState& st = w.game.st;
    // numberForm puts a blank on both sides of the number, so 11 takes four cells. With the 12
    // cells before it and the 3 of "αρι" after it, the text read is 15 + 4 = 19 cells wide.
    const Text hits = numberForm(c.hits);
    EXPECT_EQ(w.row(21, 52, 15 + static_cast<int>(hits.size())), "Εσύ έπιασες " + hits + "αρι") << c.what;
    double prize = 0;
    if (c.category) {
      std::string shown = w.row(c.category, 29, 15);
      std::string digitsOnly;
      // The prize is read back from the screen, which holds the amount paid to the amount shown.
      // Reading stops at the first blank and drops the dots: "50.000.000 δρχ." gives 50000000.
      for (char ch : shown.substr(0, shown.find(' '))) if (ch != '.') digitsOnly += ch;
      prize = std::stod(digitsOnly);
      EXPECT_GT(prize, 0) << c.what;
      // A paid coupon leaves the prize alone in this account, while an unpaid one leaves kEarlier
      // standing.
      EXPECT_EQ(st.accounts[kInPools], prize) << c.what;
    } else {
      EXPECT_EQ(st.accounts[kInPools], GamblingWorld::kEarlier) << c.what;
    }
    // The prize is still 0 when no category was won, so this also checks that ten hits or fewer
    // pay nothing.
    EXPECT_EQ(st.cash, GamblingWorld::kCash + prize) << c.what;
    for (int i = 1; i <= 13; ++i) {
      EXPECT_EQ(st.poolsCoupon[i], "   ") << c.what << " line " << i;  // blank for next week
      EXPECT_EQ(st.poolsResults[i], kSigns[i - 1]) << c.what << " line " << i;
    }
    // Had 'x' closed the results screen, the Space pushed after it would still be waiting here.
    EXPECT_EQ(w.con.keysLeft(), 0u) << c.what;
  }
}

TEST(PoolsSettlement, TheResultsScreen) {
  GamblingWorld w;
  std::vector<std::string> c = coupon(2);
  c[12] = "/X2";
  settle(w, c);
  EXPECT_EQ(w.row(1), std::string(30, ' ') + "Αποτελέσματα ΠΡΟ-ΠΟ" + std::string(31, ' '));
  EXPECT_EQ(w.row(3, 10, 62), "ΟΜΑΔΑ_1" + std::string(13, ' ') + "ΟΜΑΔΑ_2" + std::string(14, ' ') +
                              "ΣΚΟΡ    ΣΗΜΕΙΟ ΕΒΑΛΕΣ");
  EXPECT_EQ(w.row(4, 10, 62), w.home(1) + "  -  " + w.away(1) + "   2   -   0     /     X2  ");
  EXPECT_EQ(w.row(5, 10, 62), w.home(2) + "  -  " + w.away(2) + "   1   -   1     X     /2  ");
  EXPECT_EQ(w.row(13, 10, 62), w.home(10) + "  -  " + w.away(10) + "   5   -   0     /     /   ");
  EXPECT_EQ(w.row(16, 10, 62), w.home(13) + "  -  " + w.away(13) + "   1   -   0     /     /X2 ");
  EXPECT_EQ(w.row(18, 5, 40), "┌───────────┬──────────┬───────────────┐");
  EXPECT_EQ(w.row(19, 5, 40), "│ Κατηγορία │ Βρέθηκαν │ Κερδίζουν     │");
  EXPECT_EQ(w.row(24, 5, 40), "└───────────┴──────────┴───────────────┘");
  // Counts and prizes: each category's pot shared by its winners, the
  // winners never fewer as the category gets easier.
  const double pots[] = {2500000000.0, 1800000000.0, 1100000000.0};
  // 50 is the count of thirteens that a draw of 0 gives, so it is the lower bound for the first
  // row. Each later row is then held to the count above it.
  long before = 50;
  for (int c3 = 0; c3 < 3; ++c3) {
    const int row = 21 + c3;
    EXPECT_EQ(w.row(row, 5, 13), std::string("│ ") + std::to_string(13 - c3) + "αρια    │") << row;
    // The count's column is the ten cells between the borders at 17 and 28. stol skips leading
    // blanks and stops at the first character that is no digit, so the padding does no harm.
    const long count = std::stol(w.row(row, 18, 10));
    EXPECT_GE(count, before) << row;
    before = count;
    // The share is rounded down to whole drachmas: 1100000000 / 95 = 11578947.4 is shown as
    // 11.578.947.
    const Text prize = formatThousands(std::floor(pots[c3] / count));
    EXPECT_EQ(w.row(row, 29, static_cast<int>(prize.size()) + 5), prize + " δρχ.") << row;
  }
  EXPECT_EQ(w.row(20, 50, 24), "┌──────────────────────┐");
  EXPECT_EQ(w.row(21, 50, 24), "│ Εσύ έπιασες  11 αρι  │");
  EXPECT_EQ(w.row(25), std::string(31, ' ') + "Space - Συνέχεια." + std::string(32, ' '));
  EXPECT_EQ(w.con.bgAt(4, 10), 6);
  EXPECT_EQ(w.con.bgAt(3, 10), 5);
  EXPECT_EQ(w.con.bgAt(2, 10), 4);  // 7 on 12 shows red
}

TEST(PoolsSettlement, WinnersAndPrizesFromTheDraws) {
  // The counts build on each other. In the third case 550 = 50 + 0.5 * 1000, 955 = 550 + 30 + 0.25
  // * 1500 and 1220 = 955 + 15 + 0.1 * 2500. Each prize is the category's pot divided by its
  // count, rounded down: 1800000000 / 955 gives 1884816.
  struct Case {
    double r13, r12, r11;
    int w13, w12, w11;
    double p13, p12, p11;
  } cases[] = {
      {0, 0, 0, 50, 80, 95, 50000000, 22500000, 11578947},
      {0.9999, 0.9999, 0.9999, 1050, 2580, 5095, 2380952, 697674, 215897},
      {0.5, 0.25, 0.1, 550, 955, 1220, 4545454, 1884816, 901639},
  };
  for (const Case& c : cases) {
    double r[] = {c.r13, c.r12, c.r11};
    int next = 0;
    // The draws must be taken in the order thirteens, twelves, elevens, once each. The third case
    // has three different values, so a swapped order would change its counts.
    PoolsWinners w = drawPoolsWinners([&] { return r[next++]; });
    EXPECT_EQ(next, 3);
    EXPECT_EQ(w.count[1], c.w13) << c.r13;
    EXPECT_EQ(w.count[2], c.w12) << c.r12;
    EXPECT_EQ(w.count[3], c.w11) << c.r11;
    EXPECT_EQ(w.prize[1], c.p13) << c.r13;
    EXPECT_EQ(w.prize[2], c.p12) << c.r12;
    EXPECT_EQ(w.prize[3], c.p11) << c.r11;
  }
  EXPECT_EQ(utf8(formatThousands(50000000)), "50.000.000");
}

// Through the game: a coupon of thirteen triples paid on the menu, settled
// by the league matchday between the results and the statement; a cup round
// leaves the next coupon alone until its week's league matchday.
TEST(PoolsSettlement, EveryLeagueMatchdaySettlesTheCouponACupRoundDoesNot) {
  test::SeasonWorld w;
  GameState& st = w.st;
  auto fillTriples = [&] {
    // All keys are queued before the menu item runs, because the coupon screen reads them from the
    // script until it returns. The Space after them answers the closing "press a key" prompt.
    for (auto k : test::couponKeys(std::vector<test::CouponLine>(13, {3}))) w.con.pushKey(k);
    w.con.pushKey(platform::keys::space);
    dispatchMenuItem(w.game, MenuItem::pools);
    ASSERT_EQ(st.poolsPlayedThisWeek, 1);
  };
  fillTriples();
  w.press();
  const auto& con = w.con;
  const int c = con.waitShowing("ΑΠΟΤΕΛΕΣΜΑΤΑ Γ' ΕΘΝΙΚΗΣ");
  const int pools = con.waitShowing("Αποτελέσματα ΠΡΟ-ΠΟ");
  const int statement = con.waitShowing("Κατάσταση των επενδύσεων σου");
  // The three values are positions in con.waits, negative for a screen that never came. With c at
  // least 0, the two order checks below also fail when a later screen is missing.
  ASSERT_GE(c, 0);
  EXPECT_LT(c, pools);
  EXPECT_LT(pools, statement);
  EXPECT_NE(con.waits[static_cast<size_t>(pools)].find("│ Εσύ έπιασες  13 αρι  │"), std::string::npos);
  // The statement shows the prize of the thirteens as the pools income and
  // the coupon's price as its expense.
  const std::vector<std::string> results = test::screenLines(con.waits[static_cast<size_t>(pools)]);
  const std::vector<std::string> page = test::screenLines(con.waits[static_cast<size_t>(statement)]);
  // The vector counts from 0, so results[20] is screen row 21, the thirteens' row, and page[6] is
  // row 7 of the statement.
  const std::string prize = test::cells(results[20], 29, 15);
  EXPECT_EQ(test::cells(page[6], 20, 16), " ΠΡΟ-ΠΟ        :");
  // Just the digits and dots before the first blank are compared, so what follows the amount on
  // either screen does not matter.
  EXPECT_EQ(test::cells(page[6], 36, 17).substr(0, prize.find(' ')), prize.substr(0, prize.find(' ')));
  EXPECT_EQ(test::cells(page[14], 20, 16), " ΠΡΟ-ΠΟ        :");
  // Thirteen triples make 3^13 = 1594323 columns, and at 30 drachmas for each the coupon costs
  // 47829690.
  EXPECT_EQ(test::cells(page[14], 36, 11), "47.829.690 ");
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(st.poolsCoupon[i], "   ") << i;
    // The scores come from the played round here, so the expected sign is worked out from them
    // instead of being taken from kSigns.
    EXPECT_EQ(st.poolsResults[i], Text(1, poolsSign(st.roundScores(i, 1), st.roundScores(i, 2)))) << i;
  }
  // The flag must be back at 0, or the menu would refuse the second coupon filled below.
  EXPECT_EQ(st.poolsPlayedThisWeek, 0);

  // Matchday 5 is a cup week: the coupon waits through the cup round.
  w.playUntil(5);
  fillTriples();
  // This count is the baseline: it must stay the same through the cup round and rise by exactly
  // one with the league matchday.
  const int settled = con.countShowing("Αποτελέσματα ΠΡΟ-ΠΟ");
  w.playWeek();
  // Without a cup round really played, the unchanged coupon checked below would prove nothing.
  ASSERT_EQ(st.cupPlayedThisWeek, 1);
  EXPECT_EQ(con.countShowing("Αποτελέσματα ΠΡΟ-ΠΟ"), settled);
  EXPECT_EQ(st.poolsCoupon[7], "/X2");
  EXPECT_EQ(st.poolsPlayedThisWeek, 1);
  w.playWeek();
  EXPECT_EQ(st.matchday, 6);
  EXPECT_EQ(con.countShowing("Αποτελέσματα ΠΡΟ-ΠΟ"), settled + 1);
  EXPECT_EQ(st.poolsCoupon[7], "   ");
}

}  // namespace
}  // namespace zav
