// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/opponent.h"

#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"
#include "game/team/squad_screen.h"

namespace zav {
namespace {

constexpr int kOpponentRecords = 13;
constexpr ChoiceColours kStakeColours{kPromptLine, kHighlight};

// The user's match in his division's nine rows of the current round: sets
// `venue` and `opponentFirstPlayer` and returns the fixture text, or
// the empty text when no row holds the user's club.
Text findOpponent(GameState& st) {
  // When there is no fixture, venue and opponentFirstPlayer keep their earlier values, so the
  // caller must test for the empty text before using either.
  const std::optional<UserFixture> fx = userFixture(st);
  if (!fx) return "";
  const Text& homeName = st.slotNames(fx->home, st.division);
  const Text& awayName = st.slotNames(fx->away, st.division);
  st.venue = fx->atHome ? Venue::home : Venue::away;
  // The opponent is the other side of the fixture: the away slot when the user plays at home,
  // otherwise the home slot.
  st.opponentFirstPlayer = firstPlayerOf(st.slotKeys(fx->atHome ? fx->away : fx->home, st.division));
  return homeName + "   -   " + awayName;
}

bool opponentRecordsExist(const GameState& st) {
  // The whole run of thirteen records must fit, not just its first: starting at 101, the last one
  // read is 113.
  return st.opponentFirstPlayer >= 1 && st.opponentFirstPlayer + kOpponentRecords - 1 <= kClubPlayers;
}

// Reads the opponent's first record and the venue from the state, where findOpponent has just set
// them.
void drawOpponent(Game& g, const Text& fixture) {
  const GameState& st = g.st;
  Screen& s = g.scr;
  drawTableFrame(g);
  s.color(kSquadList);
  for (int h = 0; h < kOpponentRecords; ++h)
    s.printAt(squadRow(h + 1), 1, squadRowText(st.players[st.opponentFirstPlayer + h]));
  s.printAt(19, 10, cp("Πιθανότητες:") + numberForm(st.betOdds) + "/1");
  s.printAt(20, 10, venueWord(st.venue));
  s.printAt(21, 10, fixture);
}

void waitForSpace(Game& g) {
  while (g.con.waitKey() != platform::keys::space) {
  }
}

}  // namespace

void placeBet(GameState& st, int s) {
  // Choice 3, for example, stakes 6,000,000. The choice is not checked here, so the caller keeps
  // it within 1..kStakes.
  const double stake = s * kStakeStep;
  bookExpense(st, kOutBetStake, stake);
  st.betPlacedThisWeek = 1;
}

void showOpponent(Game& g, OpponentView view) {
  GameState& st = g.st;
  const Text fixture = findOpponent(st);
  // The order matters: findOpponent has to succeed before the record range means anything for this
  // week. Both tests come before the page is saved, so a refusal leaves the screen as it was.
  if (fixture.empty() || !opponentRecordsExist(st)) {
    refuseBeep(g);  // the tables hold no match of the user's this week
    return;
  }
  copyPage(g, 0, 2);
  drawOpponent(g, fixture);
  Screen& s = g.scr;
  s.color(kPromptLine);
  if (view == OpponentView::opponent) {
    s.printAt(25, 1, spaces(32) + cp("Πάτησε το Space") + spaces(33));
    waitForSpace(g);
  } else {
    s.printAt(25, 1, spaces(80));
    // An item's position is the stake number passed to placeBet, so the labels must stay in steps
    // of kStakeStep: the third reads 6 million and books 3 × 2 million.
    static const ChoiceItems stakes = {{cp("  2εκ.  ")},  {cp("  4εκ.  ")},  {cp("  6εκ.  ")},  {cp("  8εκ.  ")},
                                       {cp("  10εκ.  ")}, {cp("  12εκ.  ")}, {cp("  14εκ.  ")}, {cp("  16εκ.  ")}};
    const std::optional<int> chosen =
        selectItem(g, stakes, {.flow = ChoiceFlow::alongRow, .row = 25, .column = 7, .colours = kStakeColours}, 1);
    // An empty result places no bet, and the screen closes as usual.
    if (chosen && *chosen <= kStakes) placeBet(st, *chosen);
  }
  copyPage(g, 2, 0);
}

}  // namespace zav
