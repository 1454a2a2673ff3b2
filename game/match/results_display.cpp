#include "game/match/results_display.h"

#include <utility>

#include "game/match/background_results.h"
#include "game/shell/boxes.h"

namespace zav {

namespace {

constexpr int kScreenBackground = 12;
constexpr int kLineColumn = 17;
constexpr int kWinnerColour = 7;
constexpr int kLoserColour = 0;
constexpr int kDrawColour = 2;

// One result line: the winner's name and goals stand out in grey, the
// loser's stay black, a draw is green throughout.
void printResultLine(Game& g, int row, const Text& home, const Text& away, const MatchScore& s) {
  Screen& scr = g.scr;
  int homeColour = kWinnerColour, awayColour = kLoserColour;
  if (s.kind == kAwayWin) std::swap(homeColour, awayColour);
  if (s.kind == kDrawResult) homeColour = awayColour = kDrawColour;
  const Text dash = "  -  ";
  scr.locate(row, kLineColumn);
  scr.color(homeColour, kScreenBackground);
  scr.print(" " + fixed(home, kNameWidth));
  scr.color(awayColour, kScreenBackground);
  scr.print(dash + fixed(away, kNameWidth) + spaces(3));
  scr.color(homeColour, kScreenBackground);
  scr.print(numberForm(s.homeGoals) + dash);
  scr.color(awayColour, kScreenBackground);
  scr.print(numberForm(s.awayGoals));
}

}  // namespace

void showDivisionResults(Game& g, const Text& letter, int firstMatch, int lastMatch, int division, int rowOffset,
                         int clubOffset) {
  GameState& st = g.st;
  Screen& scr = g.scr;
  scr.color(0, 6);
  scr.printAt(1, 43, letter);
  for (int m = firstMatch; m <= lastMatch; ++m) {
    const int row = st.roundRow + m - 1;
    const Text& home = st.slotNames(st.fixtures(row, 1), division);
    const Text& away = st.slotNames(st.fixtures(row, 2), division);
    MatchScore s = drawMatchScore(g, m, division);
    printResultLine(g, rowOffset + m, home, away, s);
    recordMatchResult(g, m, clubOffset, division, s.kind, s.homeGoals, s.awayGoals, s.userMatch);
  }
  drawBox(g, 18, 30, 20, 54, singleFrame(), "");
  scr.printAt(19, 32, cp("Spacebar για συνέχεια"));
  while (g.con.waitKey() != platform::keys::space) {
  }
}

}  // namespace zav
