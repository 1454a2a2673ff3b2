// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/development.h"

#include <algorithm>
#include <utility>

namespace zav {

namespace {
constexpr int kEleven = 11;
constexpr int kProgressStep = 15;  // progress points per ability level
}  // namespace

void weeklyPlayerUpdate(GameState& st, int club, const Draw& below) {
  const int f = GameState::firstPlayerOfPosition(club);
  for (int i = f; i < f + kEleven; ++i) {
    Player& p = st.players[i];
    p.stamina -= below(7);
    p.experience += below(3);
    p.contract -= 1;
    p.absence -= 1;
    p.abilityProgress += below(4);
    if (p.abilityProgress >= kProgressStep) {
      p.abilityProgress = 0;
      p.ability += 1;
    }
    p.ability = std::min(p.ability, kBestAbility);
    p.stamina = std::max(p.stamina, 0);
    p.experience = std::min(p.experience, 100);
    p.absence = std::max(p.absence, 0);
  }
  for (int i = f + kEleven; i < f + kBlockSize; ++i) {
    Player& p = st.players[i];
    p.stamina += below(7);
    p.experience -= below(3);
    p.contract -= 1;
    p.absence -= 1;
    p.abilityProgress -= below(4);
    if (p.abilityProgress <= 0) {
      p.abilityProgress = kProgressStep;
      p.ability -= 1;
    }
    p.ability = std::max(p.ability, 0);
    p.stamina = std::min(p.stamina, 100);
    p.experience = std::max(p.experience, 0);
    p.absence = std::max(p.absence, 0);
  }
}

void computerClubUpkeep(GameState& st, int club, const Draw& below) {
  const int f = GameState::firstPlayerOfPosition(club);
  // The week's bookings fall on places 2..11; the first record is never booked here.
  for (int n = below(6); n > 0; --n) st.players[f + below(10) + 1].cards += 1;

  for (int i = f; i < f + kEleven; ++i) {
    Player& p = st.players[i];
    if (p.cards >= 3) {
      p.cards -= 3;
      p.absence = 1;
    }
    if (p.stamina <= 40) p.stamina = below(15) + 51;
  }

  // A suspended starter makes way for each fit substitute in turn, so with
  // both substitutes fit the thirteenth ends in the eleven and the twelfth
  // back on the bench. An empty bench place (a club left with twelve when the
  // manager moved on) is nobody: it never goes into the eleven.
  for (int j = f; j < f + kEleven; ++j) {
    if (st.players[j].absence != 1) continue;
    for (int bench : {f + 11, f + 12})
      if (st.players[bench].absence == 0 && !st.players[bench].empty()) std::swap(st.players[j], st.players[bench]);
  }

  for (int i = f; i < f + kEleven; ++i)
    if (st.players[i].absence >= 1) st.players[i].absence = 0;
}

}  // namespace zav
