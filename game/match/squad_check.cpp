// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/squad_check.h"

namespace zav {
namespace {

constexpr int kTiredStamina = 30;  // below this a fit player gets injured
constexpr int kInjuryWeeks = 9;

}  // namespace

void checkSquadAfterMatch(GameState& st, const Draw& below) {
  for (int k = 1; k <= st.squadSize; ++k) {
    Player& p = st.players[st.userFirstPlayer + k - 1];
    if (p.cards >= 3) {
      p.cards -= 3;
      p.absence = 1;
    }
    const int weeks = below(kInjuryWeeks) + 1;
    // A suspension set just above makes absence 1, so that man is not injured as well.
    if (p.stamina < kTiredStamina && p.absence == 0) p.absence = weeks;
  }
}

}  // namespace zav
