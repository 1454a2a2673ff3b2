// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gambling/pools_coupon.h"

#include "game/shell/format.h"
#include "tests/gambling_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GamblingWorld;


using Line = test::CouponLine;
using test::couponKeys;

std::vector<Line> singles(int n) { return std::vector<Line>(static_cast<size_t>(n), Line{1}); }

void fill(GamblingWorld& w, const std::vector<Line>& lines) {
  for (auto k : couponKeys(lines)) w.con.pushKey(k);
  if (lines.size() == 13) w.con.pushKey('q');  // "Πάτησε ένα πλήκτρο": any key
  dispatchMenuItem(w.game, MenuItem::pools);
}

TEST(PoolsCoupon, TheCouponScreenAsDrawn) {
  GamblingWorld w;
  w.keys({keys::enter, keys::enter});  // line 1: a single "/"; then the script ends at line 2
  EXPECT_THROW(fillPoolsCoupon(w.game), platform::ScriptExhausted);
  ASSERT_EQ(w.con.waits.size(), 3u);
  const std::vector<std::string> rows = test::screenLines(w.con.waits[0]);  // line 1's main question
  const std::string dashes = "─────────────────────────────";  // 29
  const std::string want[] = {
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║  ΠΡΟ - ΠΟ   ΔΕΛΤΙΟ ΣΥΣΤΗΜΑΤΟΣ     ΔΕΛΤΙΟ ΝΟ. 7 " + std::string(30, ' ') + "║",
      "╠═╦═╤═════════════════════════════════╦═╦═╦════════════════════════════════════╣",
      "╠═╬═╡ΟΜΑΔΑ 1           ΟΜΑΔΑ 2        ╠═╬═╣  ┌" + dashes + "┐   ║",
      "╠═╩═╪═════════════════════════════════╬═╩═╣  │ Τί θα βάλεις στον αγώνα  1  │   ║",
      "║ 1 │" + w.home(1) + "-  " + w.away(1) + "║   ║  │     Μονή  Διπλή  Τριπλή     │   ║",
  };
  for (size_t r = 0; r < std::size(want); ++r) EXPECT_EQ(rows[r], want[r]) << "row " << r + 1;
  EXPECT_EQ(w.con.rowText(14, 1, 43), "║ 9 │" + w.home(9) + "-  " + w.away(9) + "║   ║");
  EXPECT_EQ(w.con.rowText(15, 1, 43), "║ 10│" + w.home(10) + "-  " + w.away(10) + "║   ║");
  for (int k : {9, 10, 13}) {  // lines 10..13 come from the second division (positions 19..36)
    const int position = std::stoi(w.home(k).substr(std::string("Σύλλογος ").size()));
    EXPECT_EQ(position > 18, k > 9) << k;
    EXPECT_LE(position, 36) << k;
  }
  EXPECT_EQ(rows[18], "╠═══╧═════════════════════════════════╩═══╝                                    ║");
  EXPECT_EQ(rows[23], "╚══════════════════════════════════════════════════════════════════════════════╝");
  EXPECT_EQ(rows[24], std::string(34, ' ') + "ESC - Έξοδος" + std::string(34, ' '));
  // The single's sub-choice, then line 1 marked with the running price.
  EXPECT_NE(w.con.waits[1].find("│ Ποιά μονή θα παίξεις; │"), std::string::npos);
  EXPECT_EQ(w.row(6, 40, 3), "/  ");
  EXPECT_EQ(w.row(21, 3, 45), "│H αξία του δελτίου είναι : 30 δρχ." + std::string(9, ' ') + "│");
  EXPECT_EQ(w.con.charAt(21, 4), 'H');  // a Latin capital H
  EXPECT_EQ(w.row(11, 50, 30), std::string(30, ' '));  // the question box wiped
  EXPECT_EQ(w.con.bgAt(11, 50), 4);
  EXPECT_EQ(w.row(5, 48, 28), "Τί θα βάλεις στον αγώνα  2  ");
}

TEST(PoolsCoupon, PriceMarksAndMoneyOfACompleteCoupon) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    double price;
  };
  std::vector<Line> mixed = singles(10);
  mixed[0] = {2, 3};  // "/2"
  mixed[4] = {3};
  mixed[8] = {2, 2};  // "2X"
  mixed.push_back({1, 3});
  mixed.push_back({1, 2});
  mixed.push_back({2, 1});  // "/X"
  const Case cases[] = {
      {"13 singles", singles(13), 30},
      {"13 triples", std::vector<Line>(13, Line{3}), 47829690},
      {"3 doubles, 1 triple", mixed, 720},
  };
  for (const Case& c : cases) {
    GamblingWorld w;
    fill(w, c.lines);
    const GameState& st = w.game.st;
    EXPECT_EQ(st.cash, GamblingWorld::kCash - c.price) << c.what;
    EXPECT_EQ(st.accounts[kOutPoolsCoupon], c.price) << c.what;
    EXPECT_EQ(st.poolsPlayedThisWeek, 1) << c.what;
    EXPECT_EQ(w.con.keysLeft(), 0u) << c.what;
    EXPECT_NE(w.con.waits.back().find("Πάτησε ένα πλήκτρο"), std::string::npos) << c.what;
    EXPECT_NE(w.con.waits.back().find(utf8(formatThousands(c.price)) + " δρχ."), std::string::npos) << c.what;
    EXPECT_EQ(w.row(25, 2, 8), " Εξοδος ") << c.what;  // the main screen is back
    EXPECT_TRUE(itemRefused(st, MenuItem::pools)) << c.what;
  }
  // The marks as stored and as shown in the coupon's mark cells.
  GamblingWorld w;
  for (auto k : couponKeys(mixed)) w.con.pushKey(k);
  w.con.pushKey(keys::enter);
  fillPoolsCoupon(w.game);
  const char* want[] = {"/2 ", "/  ", "/  ", "/  ", "/X2", "/  ", "/  ", "/  ", "2X ", "/  ", "2  ", "X  ", "/X "};
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(w.game.st.poolsCoupon[k], want[k - 1]) << k;
    EXPECT_EQ(w.row(k + 5, 39, 5), std::string("║") + want[k - 1] + "║") << k;
  }
  EXPECT_EQ(w.row(25, 32, 18), "Πάτησε ένα πλήκτρο");
}

TEST(PoolsCoupon, EscapesOfTheSubChoiceAndOfTheMainQuestion) {
  // Esc in the double's question asks line 1 again with nothing counted,
  // the main question back on "Διπλή" (Left from there is "Μονή").
  GamblingWorld w;
  w.keys({keys::right, keys::enter, keys::escape, keys::left, keys::enter, keys::enter});
  for (auto k : couponKeys(singles(12))) w.con.pushKey(k);
  w.con.pushKey(' ');
  dispatchMenuItem(w.game, MenuItem::pools);
  EXPECT_EQ(w.game.st.accounts[kOutPoolsCoupon], 30);
  EXPECT_EQ(w.game.st.poolsCoupon[1], "/  ");
  EXPECT_EQ(w.con.keysLeft(), 0u);
  EXPECT_NE(w.con.waits[3].find("Τί θα βάλεις στον αγώνα  1"), std::string::npos);
  EXPECT_NE(w.con.waits[2].find("Ποιά διπλή"), std::string::npos);  // Esc read in the double's question
  EXPECT_EQ(w.con.waits[3].find("Ποιά διπλή"), std::string::npos);  // the sub-question wiped

  // Esc at line 5's main question: no charge, no flag, the marks blank.
  GamblingWorld e;
  for (auto k : couponKeys(std::vector<Line>(4, Line{3}))) e.con.pushKey(k);
  e.con.pushKey(keys::escape);
  fillPoolsCoupon(e.game);
  const GameState& st = e.game.st;
  EXPECT_EQ(st.cash, GamblingWorld::kCash);
  EXPECT_EQ(st.accounts[kOutPoolsCoupon], GamblingWorld::kEarlier);
  EXPECT_EQ(st.poolsPlayedThisWeek, 0);
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(st.poolsCoupon[k], "   ") << k;
  EXPECT_FALSE(itemRefused(st, MenuItem::pools));
  // The kind chosen last leads the next question: line 5 opened on "Τριπλή".
  EXPECT_EQ(e.row(5, 48, 27), "Τί θα βάλεις στον αγώνα  5 ");
  EXPECT_EQ(e.con.bgAt(6, 51 + 13), 7);
  EXPECT_EQ(e.con.bgAt(6, 51), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(e.row(k + 5, 40, 3), "/X2") << k;
}

TEST(PoolsCoupon, RefusedWithoutAGameAndOnceAWeek) {
  test::expectRefusedWithoutGameAndOnceAWeek(MenuItem::pools, &GameState::poolsPlayedThisWeek);
}

}  // namespace
}  // namespace zav
