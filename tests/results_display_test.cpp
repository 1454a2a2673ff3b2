// SPDX-License-Identifier: GPL-3.0-or-later
// The matchday's results, division by division: the round settled in the
// order of the screens' lines, every line in the colours of its outcome, the
// user's live score among them, the screens changing nothing, and only Space
// moving on.
#include "game/match/results_display.h"
#include "game/match/background_results.h"
#include "tests/match_world.h"
#include "tests/screen_cells.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::cells;
using test::MatchWorld;

// Round 2 (rows 28..54): match j of each division is slot 2j - 1 at home to
// slot 2j; the user's club (division 3, slot 1) plays match 19 at home and
// won its live match 6 - 5, a score no background match can have.
struct ResultsWorld : MatchWorld {
  ResultsWorld() {
    for (int d = 1; d <= 3; ++d)
      for (int s = 1; s <= kDivisionSize; ++s) st.slotKeys(s, d) = st.clubKeys[GameState::positionOf(s, d)];
    st.roundRow = 28;
    for (int m = 1; m <= kRoundMatches; ++m) {
      const int j = (m - 1) % 9 + 1;
      st.fixtures(27 + m, 1) = 2 * j - 1;
      st.fixtures(27 + m, 2) = 2 * j;
    }
    st.liveScore[1] = 6;
    st.liveScore[2] = 5;
  }
  // The title bar the matchday draws before the first division.
  void titleBar() {
    game.scr.color(kReportScreen);
    game.scr.cls();
    game.scr.color(kTitleBar);
    game.scr.printAt(1, 1, spaces(29) + cp("ΑΠΟΤΕΛΕΣΜΑΤΑ Α' ΕΘΝΙΚΗΣ") + spaces(28));
  }
  void showAll() {
    titleBar();
    showDivisionResults(game, "A", 1, 9, 1, 7);
    showDivisionResults(game, "B", 10, 18, 2, -2);
    showDivisionResults(game, cp("Γ"), 19, 27, 3, -11);
  }
};

int fg(const test::RecordingConsole::Wait& w, int row, int col) { return w.attrAt(row, col) & 0x0F; }
int bg(const test::RecordingConsole::Wait& w, int row, int col) { return (w.attrAt(row, col) >> 4) & 0x07; }

std::string name(const GameState& st, int position) { return utf8(st.clubs[position].name); }
std::string form(int n) { return " " + std::to_string(n) + " "; }

TEST(ResultsDisplay, EachDivisionOnRowsEightToSixteenColouredByOutcome) {
  ResultsWorld w;
  for (int i = 0; i < 3; ++i) w.con.pushKey(keys::space);
  settleRound(w.game);
  const GameState settled = w.st;
  const Random chance = w.game.rng;
  w.showAll();
  ASSERT_EQ(w.con.waits.size(), 3u);
  EXPECT_TRUE(w.st == settled);  // the screens only draw
  EXPECT_EQ(w.game.rng.next(), Random(chance).next());

  // Foreground of (home name, away name, home goals, away goals) by outcome.
  struct Colours {
    int home, away;
  };
  const Colours byKind[4] = {{}, {7, 0}, {2, 2}, {0, 7}};
  int kindsSeen[4] = {};
  const char* letters[3] = {"A", "B", "Γ"};
  for (int d = 1; d <= 3; ++d) {
    const auto& screen = w.con.waits[d - 1];
    SCOPED_TRACE("division " + std::to_string(d));
    EXPECT_EQ(test::lineOf(screen.screen, 1),
              std::string(29, ' ') + "ΑΠΟΤΕΛΕΣΜΑΤΑ " + letters[d - 1] + "' ΕΘΝΙΚΗΣ" + std::string(28, ' '));
    EXPECT_EQ(cells(test::lineOf(screen.screen, 19), 32, 21), "Spacebar για συνέχεια");
    for (int j = 1; j <= 9; ++j) {
      const int m = 9 * (d - 1) + j, row = 7 + j;
      const int h = w.st.roundScores(m, 1), a = w.st.roundScores(m, 2);
      const int home = 18 * (d - 1) + 2 * j - 1;
      const std::string expected = std::string(16, ' ') + " " + name(w.st, home) + "  -  " + name(w.st, home + 1) +
                                   "   " + form(h) + "  -  " + form(a);
      EXPECT_EQ(cells(test::lineOf(screen.screen, row), 1, 66), expected) << "row " << row;
      const int kind = resultKind(h, a);
      ++kindsSeen[kind];
      const int cols[4] = {18, 38, 57, 65};  // home name, away name, home goals, away goals
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(fg(screen, row, cols[c]), c % 2 == 0 ? byKind[kind].home : byKind[kind].away)
            << "row " << row << " col " << cols[c];
        EXPECT_EQ(bg(screen, row, cols[c]), 4) << "row " << row;  // background 12 shows red
      }
    }
  }
  // The seed gives every outcome, so every colour rule above was checked.
  EXPECT_GT(kindsSeen[1], 0);
  EXPECT_GT(kindsSeen[2], 0);
  EXPECT_GT(kindsSeen[3], 0);
  // The user's line carries the live score, coloured as a home win.
  EXPECT_EQ(cells(test::lineOf(w.con.waits[2].screen, 8), 17, 50),
            " Αστέρας Βέροιας  -  Πανθρακικός        6   -   5 ");
  EXPECT_EQ(fg(w.con.waits[2], 8, 57), 7);
}

TEST(ResultsDisplay, TheRoundIsSettledAndBookedInScreenOrder) {
  ResultsWorld w, twin;
  const auto userBlockBefore = w.st.players;
  settleRound(w.game);
  // The same draws in the same order as settling the 27 matches one by one.
  for (int m = 1; m <= kRoundMatches; ++m) settleMatch(twin.game, m, (m - 1) / 9 + 1);
  EXPECT_EQ(w.st.roundScores, twin.st.roundScores);
  EXPECT_EQ(w.st.clubs, twin.st.clubs);
  EXPECT_EQ(w.st.players, twin.st.players);
  EXPECT_EQ(w.game.rng.next(), twin.game.rng.next());

  EXPECT_EQ(w.st.roundScores(19, 1), 6);
  EXPECT_EQ(w.st.roundScores(19, 2), 5);
  for (int pos = 1; pos <= kClubs; ++pos) {
    const Club& c = w.st.clubs[pos];
    const int m = (pos - 1) / 18 * 9 + ((pos - 1) % 18) / 2 + 1;
    const bool home = pos % 2 == 1;
    EXPECT_EQ(c.goalsFor, w.st.roundScores(m, home ? 1 : 2)) << pos;
    EXPECT_EQ(c.goalsAgainst, w.st.roundScores(m, home ? 2 : 1)) << pos;
    EXPECT_EQ(c.points, 3 * (c.homeWins + c.awayWins) + c.homeDraws + c.awayDraws) << pos;
    EXPECT_EQ(c.homeWins + c.homeDraws + c.homeLosses + c.awayWins + c.awayDraws + c.awayLosses, 1) << pos;
  }
  // The live match credits the user's scorers itself: no background goals.
  for (int r = w.userFirst(); r < w.userFirst() + kBlockSize; ++r)
    EXPECT_EQ(w.st.players[r].goals, userBlockBefore[r].goals) << r;
}

TEST(ResultsDisplay, OnlySpaceMovesOn) {
  ResultsWorld w;
  w.titleBar();
  for (auto k : {keys::escape, keys::enter, platform::Key{'x'}, keys::f1}) w.con.pushKey(k);
  EXPECT_THROW(showDivisionResults(w.game, "A", 1, 9, 1, 7), platform::ScriptExhausted);
  EXPECT_EQ(w.con.waits.size(), 5u);  // four ignored keys, then a fifth wait

  ResultsWorld again;
  again.titleBar();
  for (auto k : {keys::escape, keys::enter, keys::space}) again.con.pushKey(k);
  showDivisionResults(again.game, "A", 1, 9, 1, 7);
  EXPECT_EQ(again.con.keysLeft(), 0u);
}

}  // namespace
}  // namespace zav
