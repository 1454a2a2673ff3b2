// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/absences.h"

#include <algorithm>

#include "game/shell/boxes.h"
#include "game/team/squad_screen.h"

namespace zav {
namespace {

constexpr int kStatusWidth = 40;
constexpr int kStatusColumn = 25;

}  // namespace

Text absenceStatus(const Player& p) {
  // Absence is tested first, so a tired player who is also out shows only his weeks. The number's
  // own sign position supplies the space before it.
  if (p.absence != 0) return cp("θα λείπει για") + numberText(p.absence) + cp(" εβδομάδες");
  // The tests run from the lowest limit up: 39 is urgent, 40 to 49 needs rest, and 50 or more is
  // in good form.
  if (p.stamina < 40) return cp("χρειάζεται επειγόντως ξεκούραση");
  if (p.stamina < 50) return cp("χρειάζεται ξεκούραση");
  return cp("είναι σε καλή κατάσταση");
}

void showAbsences(Game& g) {
  GameState& st = g.st;
  copyPage(g, 0, 2);
  Screen& s = g.scr;
  s.color(kSquadList);
  s.cls();
  s.color(kTableHeader);
  s.printAt(1, 1, cp("ΟΝΟΜΑ") + spaces(19) + cp("Kατάσταση") + spaces(47));
  drawSquadBars(g);
  s.color(kPromptLine);
  s.printAt(25, 1, spaces(24) + cp("Πάτησε ένα πλήκτρο για συνέχεια.") + spaces(24));
  // The squad never holds more than its block's twenty records.
  const int players = std::clamp(st.squadSize, 0, kBlockSize);
  // The texts are kept in the game state, and entries beyond the current squad size are not
  // rewritten.
  for (int p = 1; p <= players; ++p)
    st.absenceTexts[p] = fixed(absenceStatus(st.players[st.userFirstPlayer + p - 1]), kStatusWidth);
  s.color(kSquadList);
  for (int p = 1; p <= players; ++p) {
    const Text name = fixed(st.players[st.userFirstPlayer + p - 1].name, kPlayerWidth);
    // A 14-column name plus 25 - 1 - 14 = 10 spaces puts the status at column 25.
    s.printAt(squadRow(p), 1, name + spaces(kStatusColumn - 1 - kPlayerWidth) + st.absenceTexts[p]);
  }
  g.con.waitKey();
  copyPage(g, 2, 0);
}

}  // namespace zav
