// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/stats_world.h"

#include <fstream>
#include <iterator>

#include "game/season/season_setup.h"
#include "platform/record_bytes.h"

namespace zav::test {

namespace {

// Builds a repeatable league in memory and plays it up to a chosen matchday with no randomness.
// The constructor names clubs and players from these tables, loads the fixture list, then derives
// each earlier score from its row and day. Those scores feed the two clubs' tallies, the scorers'
// goals and the user's season record. Fixture rows keep their first-half order until these matches
// are played, and only then are turned round for a second-half matchday.
const char* const kTowns[18] = {"Λάρισα", "Βόλος",  "Πάτρα",  "Χανιά",   "Κόρινθος", "Τρίπολη",
                                "Καβάλα", "Σέρρες", "Δράμα",  "Ξάνθη",   "Κοζάνη",   "Άρτα",
                                "Πρέβεζα", "Ρόδος", "Σάμος",  "Νάουσα",  "Καρδίτσα", "Λαμία"};
const char* const kPrefixes[3] = {"Α.Ε. ", "Α.Ο. ", "Γ.Σ. "};
const char* const kSurnames[13] = {"Παππάς",   "Δήμου",  "Ρήγας",   "Ξανθός", "Λιάπης",
                                   "Βλάχος",   "Γκίκας", "Ζήσης",   "Ηλίας",  "Μάνος",
                                   "Καλόγηρος", "Τσιόλης", "Φωτίου"};
const char* const kInitials = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ";

// The shipped fixture list, as the season set-up reads it.
void readShippedFixtures(GameState& st) {
  std::ifstream in(baseDataFolder() + "/zbldag.gnr", std::ios::binary);
  platform::Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(b.size(), static_cast<size_t>(kFixtureRows) * 4);
  // Row r takes four bytes from offset (r - 1) * 4, home slot then away slot. The size test ends
  // the loop on a short file, since the EXPECT above reports it but does not stop.
  for (int r = 1; r <= kFixtureRows && b.size() >= static_cast<size_t>(r) * 4; ++r) {
    st.fixtures(r, 1) = platform::readInt16(b, static_cast<size_t>(r - 1) * 4);
    st.fixtures(r, 2) = platform::readInt16(b, static_cast<size_t>(r - 1) * 4 + 2);
  }
}

void book(Club& home, Club& away, int h, int a) {
  home.goalsFor += h;
  home.goalsAgainst += a;
  away.goalsFor += a;
  away.goalsAgainst += h;
  if (h > a) {
    ++home.homeWins;
    ++away.awayLosses;
    home.points += 3;
  } else if (h == a) {
    ++home.homeDraws;
    ++away.awayDraws;
    ++home.points;
    ++away.points;
  } else {
    ++home.homeLosses;
    ++away.awayWins;
    away.points += 3;
  }
}

}  // namespace

StatsWorld::StatsWorld(int matchday) : files(folder.path()), game(con, files) {
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) {
      const int pos = GameState::positionOf(s, d);
      st.clubs[pos].name = fixed(cp(kPrefixes[d - 1]) + cp(kTowns[s - 1]), kNameWidth);
      st.clubKeys[pos] = clubKeyOf(pos);
      st.slotKeys(s, d) = clubKeyOf(pos);
      const int first = GameState::firstPlayerOfPosition(pos);
      for (int k = 1; k <= 13; ++k) {
        const int rec = first + k - 1;
        // The index is taken after conversion, where a Greek letter is one character; rec % 24
        // stays within the 24 initials.
        Text initial = cp(kInitials).substr(static_cast<size_t>(rec % 24), 1);
        st.players[rec].name = fixed(initial + "." + cp(kSurnames[k - 1]), kPlayerWidth);
        st.players[rec].position = cp("Μ");
      }
    }
  st.syncSlotNamesFromClubs();
  st.saveSlot = "3";
  st.year = 3;
  st.division = kUserDivision;
  st.userSlot = kUserSlot;
  st.teamName = st.slotNames(kUserSlot, kUserDivision);
  st.userFirstPlayer = GameState::firstPlayerOfPosition(st.userPosition());
  st.squadSize = 13;
  readShippedFixtures(st);
  buildSeasonRecord(st);

  // Every matchday before this one played by a fixed rule; the user's
  // matches go into the season record with a crowd.
  for (int day = 1; day < matchday; ++day) {
    const bool secondHalf = day > 17;
    // A round is 27 rows, nine for each division in turn. Day 3 starts at row 55, and so does day
    // 20, which replays the same rows with the sides swapped.
    const int first = 27 * ((secondHalf ? day - 17 : day) - 1) + 1;
    for (int row = first; row < first + kRoundMatches; ++row) {
      const int d = (row - first) / 9 + 1;
      int homeSlot = st.fixtures(row, 1), awaySlot = st.fixtures(row, 2);
      if (secondHalf) std::swap(homeSlot, awaySlot);
      // Gives 0 to 3 home goals and 0 to 2 away goals: row 1 on day 1 ends 2-0.
      const int h = (row * 7 + day * 3) % 4, a = (row * 5 + day) % 3;
      const int homePos = GameState::positionOf(homeSlot, d), awayPos = GameState::positionOf(awaySlot, d);
      book(st.clubs[homePos], st.clubs[awayPos], h, a);
      for (int goal = 0; goal < h + a; ++goal) {
        const int pos = goal < h ? homePos : awayPos;
        // The first h goals go to the home club, the rest to the away club, so players' goals add
        // up to the club's. Scorers come from the first eleven records: that 2-0 credits offsets 2
        // and 5.
        st.players[GameState::firstPlayerOfPosition(pos) + (row + day + goal * 3) % 11].goals++;
      }
      if (d == kUserDivision && (homeSlot == kUserSlot || awaySlot == kUserSlot)) {
        st.seasonRecord(day, kRecordHomeGoals) = h;
        st.seasonRecord(day, kRecordAwayGoals) = a;
        st.seasonRecord(day, kRecordCrowd) = homeSlot == kUserSlot ? 10000 + day * 137 : 700 + day * 53;
      }
    }
  }
  st.matchday = matchday;
  if (matchday > 17) {
    // Has to follow the loop above, which does its own swap for second-half days and would
    // otherwise see the sides reversed.
    for (int r = 1; r <= kFixtureRows; ++r) std::swap(st.fixtures(r, 1), st.fixtures(r, 2));
    st.roundRow = 27 * (matchday - 18) + 1;
  } else {
    st.roundRow = 27 * (matchday - 1) + 1;
  }
}

std::string StatsWorld::clubName(int slot, int division) const {
  return utf8(trimRight(st.slotNames(slot, division)));
}

void StatsWorld::setPoints(int division, const int (&points)[18]) {
  // Clears the clubs of every division, not just `division`, and comes first so that it cannot
  // wipe the points set below.
  for (Club& c : st.clubs)
    for (int i = 1; i <= 9; ++i) c.counter(i) = 0;
  for (int s = 1; s <= kDivisionSize; ++s) st.clubs[GameState::positionOf(s, division)].points = points[s - 1];
}

}  // namespace zav::test
