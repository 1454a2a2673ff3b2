// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/results_display.h"

#include <utility>

#include "game/match/background_results.h"
#include "game/shell/boxes.h"

namespace zav {

namespace {

// Prints one division's results over a screen that is already laid out, then waits for the space
// bar. showDivisionResults finds the clubs of each match through the fixture table and hands them
// with the score to printResultLine, which colours them by outcome.
constexpr Pc kScreenBackground = Pc::lightRed;
constexpr int kLineColumn = 17;
constexpr Pc kWinnerColour = Pc::lightGrey;
constexpr Pc kLoserColour = Pc::black;
constexpr Pc kDrawColour = Pc::green;

// One result line: the winner's name and goals stand out in grey, the
// loser's stay black, a draw is green throughout.
void printResultLine(Game& g, int row, const Text& home, const Text& away, int homeGoals, int awayGoals) {
  Screen& scr = g.scr;
  const int kind = resultKind(homeGoals, awayGoals);
  // The colours start as for a home win; an away win such as 1-3 swaps them and a draw replaces
  // both.
  Pc homeColour = kWinnerColour, awayColour = kLoserColour;
  if (kind == kAwayWin) std::swap(homeColour, awayColour);
  if (kind == kDrawResult) homeColour = awayColour = kDrawColour;
  const Text dash = "  -  ";
  // The prints that follow carry on from this cursor position, so their order sets the columns.
  scr.locate(row, kLineColumn);
  scr.color({homeColour, kScreenBackground});
  scr.print(" " + fixed(home, kNameWidth));
  scr.color({awayColour, kScreenBackground});
  scr.print(dash + fixed(away, kNameWidth) + spaces(3));
  scr.color({homeColour, kScreenBackground});
  scr.print(numberForm(homeGoals) + dash);
  scr.color({awayColour, kScreenBackground});
  scr.print(numberForm(awayGoals));
}

}  // namespace

void showDivisionResults(Game& g, const Text& letter, int firstMatch, int lastMatch, int division, int rowOffset) {
  const GameState& st = g.st;
  Screen& scr = g.scr;
  scr.color(kTitleBar);
  scr.printAt(1, 43, letter);
  for (int m = firstMatch; m <= lastMatch; ++m) {
    // Fixtures are stored for all rounds in a row, so match 1 is at roundRow itself, while
    // roundScores is indexed by the match number directly.
    const int row = st.roundRow + m - 1;
    const Text& home = st.slotNames(st.fixtures(row, 1), division);
    const Text& away = st.slotNames(st.fixtures(row, 2), division);
    printResultLine(g, rowOffset + m, home, away, st.roundScores(m, 1), st.roundScores(m, 2));
  }
  drawBox(g, 18, 30, 20, 54, singleFrame(), "");
  scr.printAt(19, 32, cp("Spacebar για συνέχεια"));
  // Any other key is read and dropped.
  while (g.con.waitKey() != platform::keys::space) {
  }
}

}  // namespace zav
