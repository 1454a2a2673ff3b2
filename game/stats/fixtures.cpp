// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats/fixtures.h"

#include "game/shell/boxes.h"
#include "game/stats/stats_text.h"

namespace zav {
namespace {

// "Home - Away" of a row of the current round, in the row's division.
Text pairing(const GameState& st, int row, int division) {
  return slotClubName(st, st.fixtures(row, 1), division) + " - " + slotClubName(st, st.fixtures(row, 2), division);
}

}  // namespace

void showFixtures(Game& g) {
  GameState& st = g.st;
  // The round's rows are read from roundRow on; one outside the list (a
  // damaged calendar) shows no fixtures rather than rows past its end.
  const bool roundFits = st.roundRow >= 1 && st.roundRow + kRoundMatches - 1 <= kFixtureRows;
  auto match = [&](int offset, int division) {
    return roundFits ? pairing(st, st.roundRow + offset, division) : spaces(2 * kNameWidth + 3);
  };
  copyPage(g, 0, 2);
  Screen& s = g.scr;
  s.color(kPlainText);
  s.cls();
  const Text bar = repeat(cp("═")[0], 78);
  const Text side = cp("║");
  s.printAt(1, 1, cp("╔") + bar + cp("╗"));
  s.locate(1, 30);
  s.printNumber(st.matchday);
  s.print(cp("η αγωνιστική "));
  s.printAt(2, 1, side + spaces(78) + side);
  s.printAt(3, 1, cp("║ ╔════════════ Α'Εθνική ═══════════╗  ╔════════════ Β'Εθνική ═══════════╗     ║"));
  for (int k = 1; k <= 9; ++k)
    s.printAt(3 + k, 1, cp("║ ║") + match(k - 1, 1) + cp("║  ║") + match(k + 8, 2) + cp("║     ║"));
  s.printAt(13, 1, cp("║ ╚═════════════════════════════════╝  ╚═════════════════════════════════╝     ║"));
  s.printAt(14, 1, side + spaces(19) + cp("╔══════════ Γ' Εθνική ════════════╗") + spaces(24) + side);
  for (int k = 1; k <= 9; ++k)
    s.printAt(14 + k, 1, side + spaces(19) + side + match(k + 17, 3) + side + spaces(24) + side);
  s.printAt(24, 1, side + spaces(19) + cp("╚═════════════════════════════════╝") + spaces(24) + side);
  s.printAt(25, 1, cp("╚") + bar + cp("╝"));
  g.con.waitKey();
  copyPage(g, 2, 0);
}

}  // namespace zav
