// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/standings.h"

#include <utility>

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
// The eighteen places fill rows 6 to 23, so the frame's bottom border on row 24 stays untouched.
constexpr int kFirstRow = 6;  // screen row of place 1

// Draws the parts that stay the same for all three divisions, so it runs once per visit. The title
// is written for Α' and its letter falls on column 42, the spot drawDivisionTable overwrites for
// each division.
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

// The user's club, by its block of players.
bool isUsers(const GameState& st, const DivisionTable& table, int place) {
  // The first player's record number identifies the club, so the match does not depend on its name
  // or its place in the table.
  return firstPlayerOf(st.slotKeys(table.slotAt(place), table.division)) == st.userFirstPlayer;
}

// Space goes on; Escape leaves unless the season end is showing the final
// tables (true); every other key waits on.
bool leaveOnKey(Game& g, StatsShownBy shownBy) {
  // At the season end Escape fails both tests and the loop reads the next key, so true can come
  // back only for the menu.
  for (;;) {
    platform::Key k = g.con.waitKey();
    if (k == keys::space) return false;
    if (k == keys::escape && shownBy == StatsShownBy::menu) return true;
  }
}

}  // namespace

// Needs drawFrame to have run, since it repaints just the title letter, the names and the
// counters. The ranking is made anew on each call and not stored.
void drawDivisionTable(Game& g, const Text& letter, int division) {
  const GameState& st = g.st;
  Screen& s = g.scr;
  s.color(Pc::lightGrey);
  s.printAt(2, 42, letter);
  const DivisionTable table = rankDivision(st, division);
  for (int place = 1; place <= kDivisionSize; ++place) {
    // Places 1 to 3 and 16 to 18 get their own colours in every division. The user's club is
    // tested afterwards, so white wins even in those places.
    Pc fg = place <= 3 ? Pc::cyan : place >= 16 ? Pc::brown : Pc::lightGrey;
    if (isUsers(st, table, place)) fg = Pc::white;
    s.color({fg, Pc::black});
    const int row = place + kFirstRow - 1;
    s.printAt(row, 2, clubNameAt(st, table, place));
    // Each cell is cleared first, so a shorter number leaves none of the
    // previous division's digits behind.
    const Club& club = clubAt(st, table, place);
    // The column arrays carry a filler at index 0 so that counter c picks its own cell. Counter 1,
    // for example, clears columns 19 to 22, four spaces, and leaves the border in column 23 alone.
    for (int c = 1; c <= 9; ++c) {
      s.printAt(row, kCounterColumn[c], spaces(kCellEnd[c] - kCounterColumn[c] + 1));
      s.locate(row, kCounterColumn[c]);
      s.printNumber(club.counter(c));
    }
  }
}

// Sorts slot numbers, not clubs: the table starts as 1..18 in slot order and the game state is
// only read.
DivisionTable rankDivision(const GameState& st, int division) {
  DivisionTable table;
  table.division = division;
  for (int slot = 1; slot <= kDivisionSize; ++slot) table.slots[slot] = slot;
  // Looks the club up through table.slots at every call, so after an exchange the sort reads the
  // points of the club that now holds the place.
  auto points = [&](int place) { return st.clubs[GameState::positionOf(table.slots[place], division)].points; };
  sortTable(1, kDivisionSize, points, [&](int a, int b) { std::swap(table.slots[a], table.slots[b]); });
  return table;
}

// The table holds slots, not copies of clubs, so the counters are read from the state as it is
// now, while the order dates from the ranking. The reference points into st.
const Club& clubAt(const GameState& st, const DivisionTable& table, int place) {
  return st.clubs[GameState::positionOf(table.slotAt(place), table.division)];
}

// The fixed width makes a short name overwrite all of a longer one left by the previous division.
Text clubNameAt(const GameState& st, const DivisionTable& table, int place) {
  return fixed(st.slotNames(table.slotAt(place), table.division), kNameWidth);
}

Tables rankDivisions(const GameState& st) {
  Tables tables;
  for (int d = kFirstDivision; d <= kThirdDivision; ++d) tables[d] = rankDivision(st, d);
  return tables;
}

void showStandings(Game& g, StatsShownBy shownBy) {
  // Page 2 keeps the caller's screen. It is copied back only when the menu's viewer leaves.
  copyPage(g, 0, 2);
  drawFrame(g);
  static const Text letters[4] = {"", "A", "B", cp("Γ")};
  for (;;) {
    for (int d = 1; d <= 3; ++d) {
      drawDivisionTable(g, letters[d], d);
      // Leaving from the menu can happen after any of the three tables. Without Escape the outer
      // loop starts again at Α' once Γ' has been shown.
      if (leaveOnKey(g, shownBy)) return copyPage(g, 2, 0);
    }
    // Reached after Γ' has been passed with Space. No page is copied back here, so the last table
    // stays on the screen.
    if (shownBy == StatsShownBy::seasonEnd) return;
  }
}

}  // namespace zav
