// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/best_worst.h"

#include <utility>

#include "game/shell/boxes.h"
#include "game/shell/widgets.h"
#include "game/stats/stats_text.h"
#include "platform/keys.h"

namespace zav {
namespace {

namespace keys = platform::keys;

// One ranking: the club counter it reads (1..9 as stored), whether the
// highest value comes first, and the label over the values.
struct Category {
  int counter;
  bool descending;
  const char* label;
};
constexpr int kGoalsAgainst = 8, kGoalsFor = 7, kHomeWins = 1, kAwayWins = 4, kHomeDraws = 2, kAwayDraws = 5;
// Entry 0 is a filler: the index is the 1-based number selectItem answers, so the order must match
// the items in showBestAndWorst.
constexpr Category kCategories[11] = {
    {},
    {kGoalsAgainst, false, "ΓΚΟΛ"},  {kGoalsAgainst, true, "ΓΚΟΛ"}, {kGoalsFor, true, "ΓΚΟΛ"},
    {kGoalsFor, false, "ΓΚΟΛ"},      {kHomeWins, true, "ΝΙΚΕΣ"},    {kHomeWins, false, "ΝΙΚΕΣ"},
    {kAwayWins, true, "ΝΙΚΕΣ"},      {kAwayWins, false, "ΝΙΚΕΣ"},   {kHomeDraws, true, ""},
    {kAwayDraws, true, ""},
};

// A division's box: corners, title and its place, first list row and the
// offset of its entries.
struct RankBox {
  int top, left, bottom, right;
  int titleColumn;
  const char* title;
  int listTop;
  int offset;
  // The scroll bar replaces the right side of the frame.
  int bar() const { return right; }
  int listBottom() const { return listTop + 4; }
};
// Indexed by division from 1. Row e of a box shows ranking slot offset + e, so the second division
// starts at slot 19.
constexpr RankBox kBoxes[4] = {
    {},
    {5, 27, 12, 50, 34, " A' Εθνική ", 7, 0},
    {5, 55, 12, 78, 62, " Β' Εθνική ", 7, 18},
    {15, 27, 22, 50, 34, " Γ' Εθνική ", 17, 36},
};

// A list row: the name and the value in four columns.
Text rankLine(const GameState& st, const ClubRanking& r, int entry) {
  return fixed(st.clubs[r.clubs[entry]].name, kNameWidth) + rightAligned(rankValue(st, r, entry), 4);
}

// Prints in the colour set last; browseRanking uses this to mark the active box by its title.
void writeTitle(Game& g, const RankBox& b) { g.scr.printAt(b.top, b.titleColumn, cp(b.title)); }

// Draws all three boxes as inactive, without highlight, arrows or thumb; browseRanking adds those
// to one box.
void drawRanking(Game& g, const ClubRanking& r) {
  const Category& c = kCategories[r.category];
  Screen& s = g.scr;
  for (int d = 1; d <= 3; ++d) {
    const RankBox& b = kBoxes[d];
    drawBox(g, b.top, b.left, b.bottom, b.right, singleFrame(), "");
    writeTitle(g, b);
  }
  s.color(kHeading);
  for (int d = 1; d <= 3; ++d)
    s.printAt(kBoxes[d].top + 1, kBoxes[d].left + 1, fixed(cp(" ΟΜΑΔΑ") + spaces(10) + cp(c.label), 22));
  s.color(kListEntry);
  for (int d = 1; d <= 3; ++d)
    for (int e = 1; e <= 5; ++e)
      s.printAt(kBoxes[d].listTop + e - 1, kBoxes[d].left + 2, rankLine(g.st, r, kBoxes[d].offset + e) + cp("  ▒"));
}

// Makes the division's box the active one and scrolls it until Tab (true)
// or Escape (false).
bool browseRanking(Game& g, const ClubRanking& r, int division) {
  Screen& s = g.scr;
  const RankBox& b = kBoxes[division];
  const int column = b.left + 1;
  s.color(kListEntry);
  // Tab goes 1, 2, 3, 1, so the box just left is the one before, or 3 for division 1. Its title
  // loses the highlight while its rows stay as they were.
  writeTitle(g, kBoxes[division == 1 ? 3 : division - 1]);
  // Wipes the highlight and thumb of an earlier visit, since the new list below starts at the
  // first entry again.
  for (int e = 1; e <= 5; ++e) s.printAt(b.listTop + e - 1, column, " " + rankLine(g.st, r, b.offset + e) + cp("  ▒"));
  s.printAt(b.listTop + 1, b.bar(), cp("░"));
  s.color(kHighlight);
  s.printAt(b.listTop, column, " " + rankLine(g.st, r, b.offset + 1) + "  ");
  writeTitle(g, b);
  s.color(kScrollArrows);
  s.printAt(b.listTop, b.bar(), Text(1, 24));
  s.printAt(b.listBottom(), b.bar(), Text(1, 25));
  // Each entry ends just before the bar column, so redrawing rows leaves the bar intact. The
  // captured references are good only during this call.
  ScrollList list{.entry = [&](int e) { return " " + rankLine(g.st, r, b.offset + e) + "  "; },
                  .total = kDivisionSize,
                  .top = b.listTop,
                  .bottom = b.listBottom(),
                  .column = column,
                  .barColumn = b.bar()};
  for (;;) {
    platform::Key k = g.con.waitKey();
    if (k == keys::tab) return true;
    if (k == keys::escape) return false;
    if (k == keys::up || k == keys::down || k == keys::pageUp || k == keys::pageDown) scrollList(g, list, k);
  }
}

}  // namespace

// `entry` is a place in the ranking, not a club number; r.clubs turns it into one.
int rankValue(const GameState& st, const ClubRanking& r, int entry) {
  return st.clubs[r.clubs[entry]].counter(kCategories[r.category].counter);
}

ClubRanking rankClubs(const GameState& st, int category) {
  ClubRanking r{category};
  const bool descending = kCategories[category].descending;
  for (int v = 1; v <= kClubs; ++v) r.clubs[v] = v;
  // An exchange sort run on the three divisions side by side; clubs never cross from one to
  // another. Ties need not stay in club order: with 5, 5, 3 sorted upwards, clubs 1 and 3 change
  // places first, which leaves the order 3, 2, 1.
  for (int i = 1; i <= kDivisionSize; ++i)
    for (int j = i + 1; j <= kDivisionSize; ++j)
      for (int o = 0; o < kClubs; o += kDivisionSize) {
        const int a = rankValue(st, r, o + i), b = rankValue(st, r, o + j);
        if (descending ? a < b : a > b) std::swap(r.clubs[o + i], r.clubs[o + j]);
      }
  return r;
}

void showBestAndWorst(Game& g) {
  // Page 2 holds the screen until Escape from the choice bar brings it back, so nothing in between
  // may write to that page.
  copyPage(g, 0, 2);
  drawBox(g, 4, 2, 17, 23, singleFrame(), "0914");
  // Best and worst defence and attack; home, away; then the draws.
  static const ChoiceItems items = {
      {cp(" Καλύτερη Άμυνα     ")}, {cp(" Χειρότερη Άμυνα")}, {cp(" Καλύτερη Έπιθεση")}, {cp(" Χειρότερη Έπιθεση")},
      {cp(" Καλύτερη Έδρα"), 1},    {cp(" Χειρότερη Έδρα")},  {cp(" Καλύτερη Έξοδος")},  {cp(" Χειρότερη Έξοδος")},
      {cp(" Ισοπαλίες Εντός"), 1},  {cp(" Ισοπαλίες Εκτός")},
  };
  int chosen = 1;
  for (;;) {
    // The ten items and two gaps fill rows 5 to 16, inside the box. Passing `chosen` reopens the
    // bar on the last choice.
    const std::optional<int> pick =
        selectItem(g, items, {.flow = ChoiceFlow::downColumn, .row = 5, .column = 3}, chosen);
    if (!pick) return copyPage(g, 2, 0);
    chosen = *pick;
    const ClubRanking ranking = rankClubs(g.st, chosen);
    drawRanking(g, ranking);
    // Tab moves to the next division and after the third to the first; Escape ends the loop.
    for (int d = 1; browseRanking(g, ranking, d); d = d % 3 + 1) {
    }
    // Clears the area of the three ranking boxes only; the choice bar to their left stays for the
    // next round.
    clearToBackground(g, 5, 27, 22, 78);
  }
}

}  // namespace zav
