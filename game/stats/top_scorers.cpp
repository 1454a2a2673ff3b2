// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/top_scorers.h"

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/widgets.h"
#include "game/stats/stats_text.h"
#include "platform/keys.h"

namespace zav {
namespace {

namespace keys = platform::keys;

constexpr int kDivisionPlayers = 360;

// One division's box: corners, title place and its segment of the lists.
struct ScorerBox {
  int top, left, bottom, right;
  int titleRow, titleColumn;
  int offset;
  const char* title;
};
constexpr ScorerBox kBoxes[4] = {
    {},
    {4, 2, 17, 24, 5, 3, 0, "      A' Εθνικη      "},
    {6, 28, 19, 50, 7, 29, 360, "      B' Εθνικη      "},
    {8, 54, 21, 76, 9, 55, 720, "      Γ' Εθνικη      "},
};

// A list row: a space, the name, the goals in five columns.
Text scorerLine(const GameState& st, int entry) {
  return " " + fixed(st.scorerNames[entry], kPlayerWidth) + rightAligned(st.scorerGoals[entry], 5);
}

// Fills the division's segment from its 360 player records, sorts it by
// goals and returns how many have scored.
int buildScorerList(GameState& st, int first) {
  int count = 0;
  for (int j = first; j < first + kDivisionPlayers; ++j) {
    const Player& p = st.players[j];
    if (p.goals > 0) ++count;
    st.scorerNames[j] = fixed(p.name, kPlayerWidth);
    st.scorerGoals[j] = p.goals;
  }
  sortTable(st, first + kDivisionPlayers - 1, first, kSortScorers);
  st.scorerCount = count;
  return count;
}

void drawScorerBox(Game& g, const ScorerBox& b) {
  Screen& s = g.scr;
  const int t = b.top, l = b.left;
  const int divider = t + 2;
  drawBox(g, t, l, b.bottom, b.right, singleFrame(), Text{char('0' + divider / 10), char('0' + divider % 10)});
  for (int e = 2; e <= 10; ++e) s.printAt(t + e + 2, l + 1, scorerLine(g.st, b.offset + e) + cp(" ▒"));
  s.color(kHighlight);
  s.printAt(t + 3, l + 1, scorerLine(g.st, b.offset + 1) + " ");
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
platform::Key browseScorerBox(Game& g, int division, int scorers) {
  const ScorerBox& b = kBoxes[division];
  drawScorerBox(g, b);
  // The order leaves exactly one title lit as Tab goes Α', Β', Γ', Α' ...
  if (division == 1) {
    writeTitle(g, 2, false);
    writeTitle(g, 3, false);
  } else if (division == 2) {
    writeTitle(g, 2, false);
    writeTitle(g, 1, false);
  } else {
    writeTitle(g, 2, false);
  }
  writeTitle(g, division, true);
  ScrollList list{.kind = ListKind::scorers,
                  .offset = b.offset,
                  .total = scorers,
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

int firstOfDivision(int division) { return (division - 1) * kDivisionPlayers + 1; }

}  // namespace

void recordTopScorers(GameState& st) {
  for (int d = 1; d <= 3; ++d) {
    const int first = firstOfDivision(d);
    buildScorerList(st, first);
    st.topScorerNames[d] = st.scorerNames[first];
    st.topScorerGoals[d] = st.scorerGoals[first];
  }
}

void showTopScorers(Game& g, StatsShownBy shownBy) {
  GameState& st = g.st;
  copyPage(g, 0, 2);
  drawBox(g, 10, 30, 12, 44, singleFrame(), "");
  g.scr.color({Pc::white, Pc::red, true});
  g.scr.printAt(11, 32, cp("Υπολογισμός"));
  int scorers[4] = {};
  for (int d = 1; d <= 3; ++d) scorers[d] = buildScorerList(st, firstOfDivision(d));
  drawScorerBox(g, kBoxes[2]);
  drawScorerBox(g, kBoxes[3]);
  for (int d = 1;; d = d % 3 + 1) {
    if (browseScorerBox(g, d, scorers[d]) != keys::escape) continue;
    if (shownBy == StatsShownBy::menu) copyPage(g, 2, 0);
    return;
  }
}

}  // namespace zav
