// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/expired_contracts.h"

#include <algorithm>

#include "game/shell/boxes.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"
#include "game/team/contracts.h"
#include "game/team/squad_screen.h"
#include "game/team/transfer_list.h"

namespace zav {
namespace {

// Asks the length of the new contract until it is not 0 (Escape and a blank
// entry count as 0) and pays it at once.
void keepPlayer(Game& g, Player& p) {
  drawBox(g, 11, 16, 13, 48, singleFrame(), "");
  g.scr.printAt(12, 18, cp("Πόσο συμβόλαιο του κλείνης;"));
  int length = 0;
  while (length == 0)
    length = typedNumber(editField(g, {.row = 12, .column = 45, .width = 2, .kind = FieldKind::digits}));
  renewExpiredContract(g.st, p, length);
}

void askAbout(Game& g, Player& p) {
  drawBox(g, 10, 10, 13, 48, singleFrame(), "");
  g.scr.printAt(11, 11, cp("Το συμβόλαιο του ") + fixed(p.name, kPlayerWidth) + cp(" έληξε"));
  g.scr.printAt(12, 11, cp("Τον θέλεις στην ομάδα σου;(ν/ο)"));
  for (;;) {
    platform::Key key = g.con.waitKey();
    if (key == 'n') return keepPlayer(g, p);
    if (key == 'o') {
      // With the transfer list full he stays, still out of contract, and is
      // asked about again next week.
      if (!putOnTransferList(g.st, p)) refuseBeep(g);
      return;
    }
  }
}

}  // namespace

void reviewExpiredContracts(Game& g) {
  GameState& st = g.st;
  int size = std::clamp(st.squadSize, 0, kBlockSize);
  bool changed = false;
  for (int i = 1; i <= size; ++i) {
    Player& p = st.players[st.userFirstPlayer + i - 1];
    // Contracts also run down in cup matches, so one may pass 0 unseen.
    if (p.empty() || p.contract > 0) continue;
    changed = true;
    askAbout(g, p);
  }
  // Released players leave blank records: the rest move up (attributes 1..7
  // with them, the ability progress staying with each record).
  if (changed) st.squadSize = closeUpBlock(st, st.userFirstPlayer);
}

}  // namespace zav
