// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/season_setup.h"

#include "game/files/base_data.h"
#include "game/match/cup.h"

namespace zav {

// Rebuilds the season's shared tables, then derives the user's opponents from them. The seeding
// comes before the cup draw, which uses the generator, and `clubKeys` are filled before the slot
// keys copied from them. buildSeasonRecord needs the fixtures read here.
void prepareSeason(Game& g) {
  GameState& st = g.st;
  g.rng.seedFromTime(g.con.timeOfDay());
  for (int k = 1; k <= kClubs; ++k) st.clubKeys[k] = clubKeyOf(k);
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) st.slotKeys(s, d) = st.clubKeys[GameState::positionOf(s, d)];
  drawCupFirstRound(st, g.rng);
  for (auto& club : st.clubs)
    for (int i = 1; i <= 9; ++i) club.counter(i) = 0;
  readFixtures(g);
}

void buildSeasonRecord(GameState& st) {
  st.seasonRecord.fill(0.0);
  for (int q = 1; q <= 17; ++q) {
    // Each matchday has 27 rows, nine per division: matchday 2 in division 2 starts at 27 + 9 + 1
    // = 37. The return match, 17 matchdays later, swaps host and visitor.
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
