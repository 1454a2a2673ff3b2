// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/season_setup.h"

#include "game/files/base_data.h"

namespace zav {

void prepareSeason(Game& g) {
  GameState& st = g.st;
  g.rng.seedFromTime(g.con.timeOfDay());
  for (int k = 1; k <= kClubs; ++k) st.clubKeys[k] = clubKeyOf(k);
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) st.slotKeys(s, d) = st.clubKeys[GameState::positionOf(s, d)];
  st.cupDrawn.fill(0);
  drawCupFirstRound(g);
  for (auto& club : st.clubs)
    for (int i = 1; i <= 9; ++i) club.counter(i) = 0;
  readFixtures(g);
}

void drawCupFirstRound(Game& g) {
  GameState& st = g.st;
  for (int c = 1; c <= kCupTies; ++c) {
    int a, b;
    for (;;) {
      do {
        a = g.rng.below(53) + 1;
        b = g.rng.below(53) + 1;
      } while (a == b);
      bool taken = false;
      for (int t = 1; t < c && !taken; ++t)
        taken = st.cupTies(t, kTieHome) == a || st.cupTies(t, kTieAway) == a || st.cupTies(t, kTieHome) == b || st.cupTies(t, kTieAway) == b;
      if (!taken) break;
    }
    st.cupTies(c, kTieHome) = a;
    st.cupTies(c, kTieAway) = b;
    st.cupDrawn[a] = a;
    st.cupDrawn[b] = b;
  }
  int row = 0;
  for (int k = 1; k <= kClubs; ++k)
    if (st.cupDrawn[k] == 0 && row < kCupTies) st.cupTies(++row, kTieBye) = k;
}

void buildSeasonRecord(Game& g) {
  GameState& st = g.st;
  st.seasonRecord.fill(0.0);
  for (int s = 1; s <= kDivisionSize; ++s)
    if (st.slotNames(s, st.division) == st.teamName) {
      st.userSlot = s;
      break;
    }
  for (int q = 1; q <= 17; ++q) {
    int first = 27 * (q - 1) + 9 * (st.division - 1) + 1;
    for (int r = first; r < first + 9; ++r) {
      int home = st.fixtures(r, 1), away = st.fixtures(r, 2);
      if (home == st.userSlot) {
        st.seasonRecord(q, kRecordVisitor) = away;
        st.seasonRecord(q + 17, kRecordHost) = away;
      } else if (away == st.userSlot) {
        st.seasonRecord(q, kRecordHost) = home;
        st.seasonRecord(q + 17, kRecordVisitor) = home;
      }
    }
  }
}

}  // namespace zav
