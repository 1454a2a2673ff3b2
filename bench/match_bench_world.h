// SPDX-License-Identifier: GPL-3.0-or-later
// The world the live-match benchmarks play in: 54 named clubs of 13 players
// each, the user's club (position 37, records 721..) at home to position 38.
#pragma once

#include "game/finance/stadium.h"
#include "game/match/live_match.h"
#include "game/shell/game.h"

namespace zav::bench {

// Every figure comes from the record number, not from a random source, so each run starts with the
// same squads.
inline void fillMatchWorld(GameState& st, int speed) {
  for (int c = 1; c <= kClubs; ++c) {
    st.clubs[c].name = fixed(cp("Ομάδα ") + digits(c), kNameWidth);
    const int first = GameState::firstPlayerOfPosition(c);
    for (int r = first; r < first + 13; ++r) {
      Player& p = st.players[r];
      p.name = fixed(cp("Παίκτης ") + digits(r), kPlayerWidth);
      p.position = cp("Μ");
      // Ability spans 0 to 10 and stamina 50 to 99: record 721 gets 6 and 71.
      p.ability = r % 11;
      p.stamina = 50 + r % 50;
      p.experience = r % 60;
      p.contract = 34;
      // The added 1 keeps this within 1 to 14, never 0.
      p.abilityProgress = 1 + r % 14;
    }
  }
  // Must follow the loop, which sets the club names.
  st.syncSlotNamesFromClubs();
  st.saveSlot = "0";
  st.division = 3;
  st.userSlot = 1;
  st.userFirstPlayer = GameState::firstPlayerOfPosition(37);
  st.squadSize = 13;
  st.teamName = st.clubs[37].name;
  st.venue = Venue::home;
  // Tenths of a second per match minute: 5 gives 0.5 s.
  st.matchSpeed = speed;
  resetStadium(st);
}

inline void playBenchMatch(Game& g) {
  // Static, so repeated matches don't pay for the text conversion again.
  static const Text status = fixed(cp(" Αγώνας Πρωταθλ. │  Αγωνιστική : 1η    │ Εντός  "), 48);
  // Needs fillMatchWorld first; home side precedes away.
  playLiveMatch(g, GameState::firstPlayerOfPosition(37), GameState::firstPlayerOfPosition(38), g.st.clubs[37].name,
                g.st.clubs[38].name, status);
}

}  // namespace zav::bench
