// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/top_scorers.h"

#include <utility>

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/widgets.h"
#include "game/stats/stats_text.h"
#include "platform/keys.h"

namespace zav {
namespace {

namespace keys = platform::keys;

// One division's box: corners and title place.
struct ScorerBox {
  int top, left, bottom, right;
  int titleRow, titleColumn;
  const char* title;
};
// Index 0 is a filler, so a division number picks its box directly. The boxes step 2 rows down and
// 26 columns right. In each, the title sits one row below the top, the divider two, and ten list
// rows run from top + 3 to bottom - 1.
constexpr ScorerBox kBoxes[4] = {
    {},
    {4, 2, 17, 24, 5, 3, "      A' Εθνικη      "},
    {6, 28, 19, 50, 7, 29, "      B' Εθνικη      "},
    {8, 54, 21, 76, 9, 55, "      Γ' Εθνικη      "},
};

// A list row: a space, the name, the goals in five columns.
Text scorerLine(const GameState& st, const ScorerList& list, int place) {
  // The row is 1 + 14 + 5 = 20 columns wide. Callers add one more space to reach the scroll bar's
  // column, which is also the box's right edge (left + 22).
  const Player& p = st.players[list.records[place]];
  return " " + fixed(p.name, kPlayerWidth) + rightAligned(p.goals, 5);
}

void drawScorerBox(Game& g, const ScorerBox& b, const ScorerList& list) {
  Screen& s = g.scr;
  const int t = b.top, l = b.left;
  const int divider = t + 2;
  // The divider's row is passed as two digits: a top of 4 gives "06", a top of 8 gives "10".
  drawBox(g, t, l, b.bottom, b.right, singleFrame(), Text{char('0' + divider / 10), char('0' + divider % 10)});
  // Places 2 to 10 are printed in whatever colour is current after drawBox. The arrows and the
  // bar's marker must come later, because these rows write ▒ into the same column.
  for (int e = 2; e <= 10; ++e) s.printAt(t + e + 2, l + 1, scorerLine(g.st, list, e) + cp(" ▒"));
  s.color(kHighlight);
  s.printAt(t + 3, l + 1, scorerLine(g.st, list, 1) + " ");
  s.color(kListEntry);
  s.printAt(t + 4, l + 22, cp("░"));
  s.color(kScrollArrows);
  s.printAt(t + 3, l + 22, Text(1, 24));
  s.printAt(b.bottom - 1, l + 22, Text(1, 25));
}

void writeTitle(Game& g, int division, bool active) {
  const ScorerBox& b = kBoxes[division];
  if (active)
    g.scr.color(kHighlight);
  else
    g.scr.color(kBoxText);
  g.scr.printAt(b.titleRow, b.titleColumn, cp(b.title));
}

// Makes the division's box the active one and scrolls it; returns the key
// that ended it, Tab or Escape.
platform::Key browseScorerBox(Game& g, int division, const ScorerList& scorers) {
  const ScorerBox& b = kBoxes[division];
  // Redrawing shows the list from place 1 again whenever Tab reaches the box, matching the
  // ScrollList created afresh below.
  drawScorerBox(g, b, scorers);
  // The order leaves exactly one title lit as Tab goes Α', Β', Γ', Α' ...
  if (division == 1) {
    // On the first pass these two calls also put the titles into boxes 2 and 3, which
    // drawScorerBox leaves without one.
    writeTitle(g, 2, false);
    writeTitle(g, 3, false);
  } else if (division == 2) {
    writeTitle(g, 2, false);
    writeTitle(g, 1, false);
  } else {
    // Title 1 needs no change here, as it was dimmed when box 2 became active.
    writeTitle(g, 2, false);
  }
  writeTitle(g, division, true);
  // The total counts players with goals, not all 360, although the first drawing shows ten places
  // whoever has scored. The bounds repeat the rows used by drawScorerBox and must change with
  // them.
  ScrollList list{.entry = [&](int place) { return scorerLine(g.st, scorers, place) + " "; },
                  .total = scorers.scorers,
                  .top = b.top + 3,
                  .bottom = b.bottom - 1,
                  .column = b.left + 1,
                  .barColumn = b.left + 22};
  for (;;) {
    platform::Key k = g.con.waitKey();
    if (k == keys::tab || k == keys::escape) return k;
    if (k == keys::up || k == keys::down || k == keys::pageUp || k == keys::pageDown) scrollList(g, list, k);
  }
}

}  // namespace

ScorerList rankScorers(const GameState& st, int division) {
  ScorerList list;
  // Divisions occupy consecutive runs of 360 records: division 2 starts at 361 and ends at 720.
  const int first = (division - 1) * kDivisionPlayers + 1;
  for (int i = 1; i <= kDivisionPlayers; ++i) {
    list.records[i] = first + i - 1;
    if (st.players[first + i - 1].goals > 0) ++list.scorers;
  }
  // Only record numbers are exchanged, never players. With the highest goals first, the counted
  // scorers end up in places 1 to list.scorers.
  sortTable(1, kDivisionPlayers, [&](int place) { return st.players[list.records[place]].goals; },
            [&](int a, int b) { std::swap(list.records[a], list.records[b]); });
  return list;
}

// The list must come from rankScorers, since an unfilled one holds 0 as its first record.
TopScorer topScorer(const GameState& st, const ScorerList& list) {
  const Player& p = st.players[list.records[1]];
  return {fixed(p.name, kPlayerWidth), p.goals};
}

void showTopScorers(Game& g, StatsShownBy shownBy) {
  const GameState& st = g.st;
  copyPage(g, 0, 2);
  // This notice lies within the area of box 2, whose list rows later print over it, so it needs no
  // clearing.
  drawBox(g, 10, 30, 12, 44, singleFrame(), "");
  g.scr.color({Pc::white, Pc::red, true});
  g.scr.printAt(11, 32, cp("Υπολογισμός"));
  Array1<ScorerList, 3> scorers;
  for (int d = 1; d <= 3; ++d) scorers[d] = rankScorers(st, d);
  // Box 1 is left out because browseScorerBox draws it on entry.
  drawScorerBox(g, kBoxes[2], scorers[2]);
  drawScorerBox(g, kBoxes[3], scorers[3]);
  // Tab continues the loop, and d % 3 + 1 takes 1 to 2, 2 to 3 and 3 back to 1.
  for (int d = 1;; d = d % 3 + 1) {
    if (browseScorerBox(g, d, scorers[d]) != keys::escape) continue;
    if (shownBy == StatsShownBy::menu) copyPage(g, 2, 0);
    return;
  }
}

}  // namespace zav
