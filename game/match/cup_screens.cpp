// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/cup_screens.h"

#include "game/match/cup.h"

namespace zav {

namespace {

// Draws the cup's two full-screen tables, the draw of a round and its results, from the ties held
// in the game state. Both start with openCupScreen, which clears the screen and fills rows 1 and
// 2, so tie i always lands on row i + 2. The cells of cupTies hold club positions, which clubName
// turns into names cut or padded to one width, and the fixed columns depend on that width.
constexpr Pc kBackground = Pc::lightRed;

// The blanks and the 19-character prompt add up to 80 columns (30 + 19 + 31), so the bar covers
// the whole row.
void pressAKeyBar(Game& g) {
  g.scr.color(kPromptLine);
  g.scr.printAt(25, 1, spaces(30) + cp("Πάτησε ένα πλήκτρο.") + spaces(31));
}

const Text& clubName(const GameState& st, int position) { return st.clubs[position].name; }

// A cleared screen with the title bar on row 1 and the column headings on row 2.
void openCupScreen(Game& g, const Text& title, const Text& headings) {
  Screen& scr = g.scr;
  scr.color({Pc::lightGrey, kBackground});
  scr.cls();
  scr.color(kTitleBar);
  scr.printAt(1, 1, title);
  scr.color(kSectionBar);
  scr.printAt(2, 1, headings);
}

}  // namespace

void showCupDraw(Game& g, const Text& round, int ties) {
  GameState& st = g.st;
  Screen& scr = g.scr;
  openCupScreen(g, spaces(32) + cp("ΚΛΗΡΩΣΗ ΚΥΠΕΛΛΟΥ") + spaces(32),
                cp(" ΑΓΩΝΑΣ       ΟΜΑΔΑ 1") + spaces(11) + cp("ΟΜΑΔΑ 2") + spaces(15) + cp("ΑΝΕΥ ΑΓΩΝΟΣ") + spaces(15));
  scr.color({Pc::lightGrey, kBackground});
  for (int i = 1; i <= ties; ++i) {
    Text number = digits(i);
    // One-digit numbers get a leading blank so the names line up: the home name starts at column
    // 15 and the away name at 33, under their headings.
    if (number.size() < 2) number = " " + number;
    scr.printAt(i + 2, 1, number + cp("ος αγώνας : ") + fixed(clubName(st, st.cupTies(i, kTieHome)), kNameWidth) + " - " +
                              fixed(clubName(st, st.cupTies(i, kTieAway)), kNameWidth));
  }
  if (round == "1")
    for (int m = 1; m <= kFirstRoundByes; ++m)
      scr.printAt(m + 2, 55, fixed(clubName(st, st.cupTies(m, kTieBye)), kNameWidth));
  pressAKeyBar(g);
  scr.color({Pc::lightGrey, kBackground});
  g.con.waitKey();
}

void showCupResults(Game& g, const Text& round, int ties) {
  GameState& st = g.st;
  Screen& scr = g.scr;
  // The round's digit goes over the X of the title.
  Text title = spaces(19) + cp("ΑΠΟΤΕΛΕΣΜΑΤΑ Xου ΓΥΡΟΥ ΤΟΥ ΚΥΠΕΛΛΟΥ ΕΛΛΑΔΟΣ") + spaces(18);
  // Index 32 counts from zero: 19 blanks, the 12-letter word and a space come before the X. A
  // one-character round keeps the title's width; a longer one would overwrite the letters after
  // it.
  title.replace(32, round.size(), round);
  openCupScreen(g, title,
                spaces(17) + cp("ΟΜΑΔΑ 1") + spaces(11) + cp("ΟΜΑΔΑ 2") + spaces(14) + cp("ΣΚΟΡ") + spaces(20));
  pressAKeyBar(g);
  for (int i = 1; i <= ties; ++i) {
    const int row = i + 2;
    const Text home = fixed(clubName(st, st.cupTies(i, kTieHome)), kNameWidth);
    const Text away = fixed(clubName(st, st.cupTies(i, kTieAway)), kNameWidth);
    const int homeGoals = st.cupTies(i, kTieHomeGoals), awayGoals = st.cupTies(i, kTieAwayGoals);
    scr.color({Pc::brown, kBackground});
    // The whole line goes down in brown first, and the winner is then printed again over it. Home
    // name 18..32, away name from 36, home goals from 55 and away goals from 61; the last column
    // relies on numberForm giving three columns for the home goals.
    scr.printAt(row, 18, home + " - " + away + spaces(4) + numberForm(homeGoals) + " - " + numberForm(awayGoals));
    scr.color({Pc::lightGrey, kBackground});
    // Both tests are strict, so a level score leaves the line entirely brown.
    if (homeGoals > awayGoals) {
      scr.printAt(row, 18, home);
      scr.printAt(row, 55, numberForm(homeGoals));
    } else if (awayGoals > homeGoals) {
      scr.printAt(row, 36, away);
      scr.printAt(row, 61, numberForm(awayGoals));
    }
  }
}

}  // namespace zav
