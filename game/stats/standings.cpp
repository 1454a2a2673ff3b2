// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/standings.h"

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "platform/keys.h"

namespace zav {
namespace {

namespace keys = platform::keys;

// Screen columns of the nine counters and the last column of each one's
// cell (the border after it is one further on).
constexpr int kCounterColumn[10] = {0, 19, 25, 31, 37, 43, 49, 56, 65, 74};
constexpr int kCellEnd[10] = {0, 22, 28, 34, 40, 46, 52, 61, 70, 79};
constexpr int kFirstRow = 6;  // screen row of place 1

void drawFrame(Game& g) {
  Screen& s = g.scr;
  s.color(kPlainText);
  s.cls();
  s.printAt(1, 1, cp("╔") + repeat(cp("═")[0], 78) + cp("╗"));
  s.printAt(2, 1, cp("║") + spaces(28) + cp(" ΒΑΘΜΟΛΟΓΙΑ Α' ΕΘΝΙΚΗΣ") + spaces(28) + cp("║"));
  s.printAt(3, 1, cp("╠═══════════════╦═════╦═════╦═════╦═════╦═════╦═════╦════════╦════════╦════════╣"));
  s.printAt(4, 1, cp("║ ΟΜΑΔΑ         ║ Ν.εν║ Ι.εν║ Η.εν║ Ν.εκ║ Ι.εκ║ H.εκ║ Γκόλ.Y ║ Γκόλ.K ║ Βαθμοί ║"));
  s.printAt(5, 1, cp("╠═══════════════╬═════╬═════╬═════╬═════╬═════╬═════╬════════╬════════╬════════╣"));
  const Text empty = cp("║") + spaces(15) + cp("║     ║     ║     ║     ║     ║     ║        ║        ║        ║");
  for (int r = kFirstRow; r < kFirstRow + kDivisionSize; ++r) s.printAt(r, 1, empty);
  s.printAt(24, 1, cp("╚═══════════════╩═════╩═════╩═════╩═════╩═════╩═════╩════════╩════════╩════════╝"));
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(27) + cp("Space - για άλλη κατηγορία.") + spaces(26));
  s.color(kPlainText);
}

// The division's clubs in the work tables, sorted by points.
void rankDivision(GameState& st, int division, int firstPosition) {
  for (int slot = 1; slot <= kDivisionSize; ++slot) {
    st.tableNames[slot] = fixed(st.slotNames(slot, division), kNameWidth);
    for (int c = 1; c <= 9; ++c) st.tableStats(slot, c) = st.clubs[firstPosition + slot - 1].counter(c);
    st.tableKeys[slot] = st.slotKeys(slot, division);
  }
  sortTable(st, kDivisionSize, 1, kSortStandings);
}

// The season-end records of the division just ranked: its leaders, top
// three and bottom three.
void recordDivision(GameState& st, int division) {
  const int last = kDivisionSize;
  st.championPoints[division] = st.tableStats(1, kCounterPoints);
  for (int k = 1; k <= 3; ++k) {
    const int bottom = last - 3 + k;  // places 16, 17, 18
    if (division == 1) {
      st.relegatedKeys[k] = st.tableKeys[bottom];
    } else if (division == 2) {
      st.honourNames[1 + k] = st.tableNames[k];
      st.promotedKeys[k] = st.tableKeys[k];
      st.relegatedKeys[3 + k] = st.tableKeys[bottom];
    } else {
      st.honourNames[4 + k] = st.tableNames[k];
      st.promotedKeys[3 + k] = st.tableKeys[k];
    }
    st.bottomNames[3 * (division - 1) + k] = st.tableNames[bottom];
  }
  if (division == 1) st.honourNames[1] = st.tableNames[1];
}

// Space goes on; Escape leaves unless the season end is showing the final
// tables (true); every other key waits on.
bool leaveOnKey(Game& g, StatsShownBy shownBy) {
  for (;;) {
    platform::Key k = g.con.waitKey();
    if (k == keys::space) return false;
    if (k == keys::escape && shownBy == StatsShownBy::menu) return true;
  }
}

}  // namespace

void drawDivisionTable(Game& g, const Text& letter, int division, int firstPosition) {
  GameState& st = g.st;
  Screen& s = g.scr;
  s.color(Pc::lightGrey);
  s.printAt(2, 42, letter);
  rankDivision(st, division, firstPosition);
  const Text user = fixed(st.teamName, kNameWidth);
  for (int place = 1; place <= kDivisionSize; ++place) {
    Pc fg = place <= 3 ? Pc::cyan : place >= 16 ? Pc::brown : Pc::lightGrey;
    if (st.tableNames[place] == user) fg = Pc::white;
    s.color({fg, Pc::black});
    const int row = place + kFirstRow - 1;
    s.printAt(row, 2, st.tableNames[place]);
    // Each cell is cleared first, so a shorter number leaves none of the
    // previous division's digits behind.
    for (int c = 1; c <= 9; ++c) {
      s.printAt(row, kCounterColumn[c], spaces(kCellEnd[c] - kCounterColumn[c] + 1));
      s.locate(row, kCounterColumn[c]);
      s.printNumber(st.tableStats(place, c));
    }
  }
}

void recordFinalStandings(GameState& st) {
  for (int d = 1; d <= 3; ++d) {
    rankDivision(st, d, GameState::positionOf(1, d));
    recordDivision(st, d);
  }
}

void showStandings(Game& g, StatsShownBy shownBy) {
  copyPage(g, 0, 2);
  drawFrame(g);
  static const Text letters[4] = {"", "A", "B", cp("Γ")};
  for (;;) {
    for (int d = 1; d <= 3; ++d) {
      drawDivisionTable(g, letters[d], d, GameState::positionOf(1, d));
      if (leaveOnKey(g, shownBy)) return copyPage(g, 2, 0);
    }
    if (shownBy == StatsShownBy::seasonEnd) return;
  }
}

}  // namespace zav
