// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/finance/accounts_page.h"

#include "game/shell/boxes.h"

namespace zav {

// Guards and shows the kept statement: page 0 is parked on page 2, page 1 displayed until Space,
// then page 0 restored.
bool lastStatementRefused(const GameState& st) {
  return !st.gameInProgress() || st.matchday == 1 || st.accountPageStale == 1;
}

void showLastStatement(Game& g) {
  copyPage(g, 0, 2);
  copyPage(g, 1, 0);
  while (g.con.waitKey() != platform::keys::space) {
  }
  copyPage(g, 2, 0);
}

}  // namespace zav
