// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/pools_settlement.h"

#include <cmath>

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"

namespace zav {

namespace {

// Settling and showing are kept apart: settlePools makes the changes to the game state and returns
// a PoolsSettlement, and showPoolsResults draws from that record. The screen also reads the signs
// in `poolsResults`, the fixtures and `roundScores`, so it has to run after the settlement and
// while `roundRow` and the scores still belong to the same round. The played marks reach the
// screen through the record, because the coupon itself is already blank by then.
constexpr int kFirstDivisionLines = 9;  // lines 10..13 are the first four second-division matches
constexpr double kPots[] = {2500000000.0, 1800000000.0, 1100000000.0};
// Each draw adds spread × r + least to the winners of the category before.
constexpr double kSpreads[] = {1000, 1500, 2500};
// With draws that are not negative, this floor keeps every winner count at 50 or more, so the
// division of the pot cannot meet a zero.
constexpr double kLeast[] = {50, 30, 15};
constexpr int kTableTop = 18;

// Halves go up: 549.5 becomes 550.
int roundToWhole(double x) { return static_cast<int>(std::floor(x + 0.5)); }

void drawCouponMatches(Game& g) {
  const GameState& st = g.st;
  Screen& s = g.scr;
  s.color({Pc::black, Pc::magenta});
  s.printAt(3, 10, cp("ΟΜΑΔΑ_1") + spaces(13) + cp("ΟΜΑΔΑ_2") + spaces(14) + cp("ΣΚΟΡ    ΣΗΜΕΙΟ ΕΒΑΛΕΣ"));
  s.color({Pc::black, Pc::brown});
  for (int i = 1; i <= kCouponLines; ++i) {
    const int row = st.roundRow + i - 1;
    const int division = i <= kFirstDivisionLines ? 1 : 2;
    s.printAt(i + 3, 10, st.slotNames(st.fixtures(row, 1), division) + "  -  " +
                             st.slotNames(st.fixtures(row, 2), division) + "  " +
                             numberForm(st.roundScores(i, 1)) + "  -  " + numberForm(st.roundScores(i, 2)));
  }
}

// The signs of the thirteen matches, each printed beside the user's marks.
void drawCouponSigns(Game& g, const PoolsSettlement& settled) {
  Screen& s = g.scr;
  for (int i = 1; i <= kCouponLines; ++i) {
    s.printAt(i + 3, 61, " " + g.st.poolsResults[i] + " ");
    s.printAt(i + 3, 67, " " + settled.marks[i] + " ");
  }
}

void drawWinnersTable(Game& g, const PoolsWinners& w) {
  Screen& s = g.scr;
  static const char* const lines[] = {
      "┌───────────┬──────────┬───────────────┐", "│ Κατηγορία │ Βρέθηκαν │ Κερδίζουν     │",
      "├───────────┼──────────┼───────────────┤", "│ 13αρια    │          │               │",
      "│ 12αρια    │          │               │", "│ 11αρια    │          │               │",
      "└───────────┴──────────┴───────────────┘"};
  for (int i = 0; i < 7; ++i) s.printAt(kTableTop + i, 5, cp(lines[i]));
  // Category c sits on screen row 20 + c, so the thirteens fill row 21, the fourth line of the
  // frame.
  for (int c = 1; c <= 3; ++c) {
    s.locate(kTableTop + 2 + c, 19);
    s.printNumber(w.count[c]);
    s.printAt(kTableTop + 2 + c, 29, formatThousands(w.prize[c]) + cp(" δρχ."));
  }
}

}  // namespace

char poolsSign(int homeGoals, int awayGoals) {
  if (homeGoals > awayGoals) return '/';
  if (homeGoals == awayGoals) return 'X';
  return '2';
}

// Draws of 0.5 each give 550 thirteens, then 550 + 750 + 30 = 1330 twelves and 1330 + 1250 + 15 =
// 2595 elevens. The prizes are rounded down to whole drachmas: 2500000000 / 550 pays 4545454.
PoolsWinners drawPoolsWinners(const std::function<double()>& draw) {
  PoolsWinners w;
  int before = 0;
  for (int c = 1; c <= 3; ++c) {
    w.count[c] = roundToWhole(before + kSpreads[c - 1] * draw() + kLeast[c - 1]);
    w.prize[c] = std::floor(kPots[c - 1] / w.count[c]);
    before = w.count[c];
  }
  return w;
}

PoolsSettlement settlePools(Game& g) {
  GameState& st = g.st;
  PoolsSettlement settled;
  for (int i = 1; i <= kCouponLines; ++i) {
    const char sign = poolsSign(st.roundScores(i, 1), st.roundScores(i, 2));
    st.poolsResults[i] = Text(1, sign);
    // A line is right when the sign is among its marks: a cell that names a
    // sign twice (only a damaged save can hold one) still counts once.
    settled.marks[i] = fixed(st.poolsCoupon[i], 3);
    // Blank marks match no sign, so an unplayed coupon ends with 0 hits.
    if (settled.marks[i].find(sign) != Text::npos) ++settled.hits;
  }
  settled.winners = drawPoolsWinners([&] { return g.rng.next(); });
  // Exactly 13, 12 or 11 hits win that category's share; fewer win nothing.
  const int category = 14 - settled.hits;
  // 12 hits give category 2, the second prize. 0 hits give 14, an index the prize table would
  // refuse with an exception, hence the range test.
  if (category >= 1 && category <= 3) {
    // The user's own win does not change the drawn winner count or the share.
    bookIncome(st, kInPools, settled.winners.prize[category]);
  }
  for (auto& mark : st.poolsCoupon) mark = spaces(3);
  return settled;
}

void showPoolsResults(Game& g, const PoolsSettlement& settled) {
  Screen& s = g.scr;
  s.color(kReportScreen);
  s.cls();
  s.color(kTitleBar);
  s.printAt(1, 1, spaces(30) + cp("Αποτελέσματα ΠΡΟ-ΠΟ") + spaces(31));
  drawCouponMatches(g);
  drawCouponSigns(g, settled);
  drawWinnersTable(g, settled.winners);
  drawBox(g, 20, 50, 22, 73, singleFrame(), "");
  s.printAt(21, 52, cp("Εσύ έπιασες"));
  s.locate(21, 64);
  s.printNumber(settled.hits);
  s.print(cp("αρι"));
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(31) + cp("Space - Συνέχεια.") + spaces(32));
  while (g.con.waitKey() != platform::keys::space) {
  }
}

}  // namespace zav
