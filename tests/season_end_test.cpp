// SPDX-License-Identifier: GPL-3.0-or-later
// The turn of the season: the moves between divisions as rules over a small
// world, then a whole season played to its end and into the next year.
#include "game/season/season_end.h"

#include <algorithm>
#include <vector>

#include "game/files/load_game.h"
#include "game/season/matchday.h"
#include "tests/match_world.h"
#include "tests/screen_cells.h"
#include "tests/season_world.h"

namespace zav {
namespace {

using test::SeasonWorld;

// 54 named clubs with 13 named players each, and final tables in which
// these clubs finished where the rules test them.
struct FinalTables {
  GameState st;
  // Club positions: first-division leader, second-division top three,
  // third-division top three; first-division bottom three, second's, third's.
  static constexpr int kLeader = 5;
  static constexpr int kUp[6] = {21, 25, 19, 39, 54, 45};
  // Entry i of kUp changes places with entry i of kDown: 21 with 16, 25 with 2, 19 with 11, then
  // 39 with 22, 54 with 26 and 45 with 30. The tests below pair the two arrays by index, so
  // reordering one alone breaks their expectations.
  static constexpr int kDown[6] = {16, 2, 11, 22, 26, 30};
  static constexpr int kThirdBottom[3] = {40, 41, 42};

  FinalTables() {
    for (int k = 1; k <= kClubs; ++k) {
      st.clubs[k].name = fixed("Club " + std::to_string(k), kNameWidth);
      st.clubKeys[k] = clubKeyOf(k);
      for (int j = 0; j < kBlockSize; ++j) {
        Player& p = st.players[GameState::firstPlayerOfPosition(k) + j];
        const int r = GameState::firstPlayerOfPosition(k) + j;
        // Only the first 13 records of a block get a name; the rest keep their default one, so the
        // moves are also tried on unnamed records.
        if (j < 13) p.name = fixed("P" + std::to_string(r), kPlayerWidth);
        p.position = j % 2 ? "A" : "M";
        // 97 is prime and larger than any attribute number, so two players match in an attribute
        // only when their record numbers differ by a multiple of 97. With blocks of 20, players at
        // the same place in two clubs never do: records 301 and 401, which open positions 16 and
        // 21, get 10 and 13 for attribute 1. A record left unmoved therefore shows.
        for (int a = 1; a <= 8; ++a) p.attribute(a) = (r * a) % 97;
      }
    }
    // The clubs must have their names by now, since the division view is built from them.
    st.syncSlotNamesFromClubs();
    for (int s = 1; s <= kDivisionSize; ++s)
      for (int d = 1; d <= 3; ++d) st.slotKeys(s, d) = st.clubKeys[GameState::positionOf(s, d)];
    // Each division's table: the named places, the other clubs between them.
    place(kLeader, 1);
    // With j = 1 this puts 21 first in the second division and 39 first in the third. The index j
    // - 1 reaches the upper pair of divisions and j + 2 the lower pair.
    for (int j = 1; j <= 3; ++j) {
      place(kUp[j - 1], j);
      place(kUp[j + 2], j);
      place(kDown[j - 1], bottomPlace(j));
      place(kDown[j + 2], bottomPlace(j));
      place(kThirdBottom[j - 1], bottomPlace(j));
    }
    for (int d = 1; d <= 3; ++d) {
      tables[d].division = d;
      int next = 1;
      // The clubs not named above fill the free places in slot order; a place holding 0 is free.
      // In the first division slot 5 already leads, so slot 1 comes second, slot 2 is skipped as
      // placed near the bottom, and slot 3 comes third.
      for (int s = 1; s <= kDivisionSize; ++s) {
        bool placed = false;
        for (int p = 1; p <= kDivisionSize; ++p) placed = placed || tables[d].slots[p] == s;
        if (placed) continue;
        while (tables[d].slots[next] != 0) ++next;
        tables[d].slots[next] = s;
      }
    }
  }
  Tables tables;
  void place(int position, int at) {
    // The position alone picks the table: 25 gives 24 / 18 + 1 = 2 and 24 % 18 + 1 = 7, slot 7 of
    // the second division.
    tables[(position - 1) / kDivisionSize + 1].slots[at] = (position - 1) % kDivisionSize + 1;
  }
  Text name(int position) const { return st.clubs[position].name; }
  void userAt(int position) {
    st.teamName = name(position);
    st.division = (position - 1) / kDivisionSize + 1;
    st.userFirstPlayer = GameState::firstPlayerOfPosition(position);
    // A small known sum, so that the promotion bonus of 20000000 reads as 20001000 and an
    // unchanged balance as 1000.
    st.cash = 1000;
  }
};

TEST(SeasonEndMoves, EachMovingClubTakesTheSlotOfTheOneItChangesWith) {
  FinalTables t;
  const GameState before = t.st;
  exchangeDivisionSlots(t.st, t.tables);
  std::vector<std::pair<int, int>> moved;  // (position, the club now standing there)
  for (int i = 0; i < 6; ++i) {
    moved.push_back({FinalTables::kDown[i], FinalTables::kUp[i]});
    moved.push_back({FinalTables::kUp[i], FinalTables::kDown[i]});
  }
  for (int d = 1; d <= 3; ++d)
    for (int s = 1; s <= kDivisionSize; ++s) {
      const int k = GameState::positionOf(s, d);
      int expect = k;
      // A position that is in no pair keeps its own club, so the test also catches a move too
      // many.
      for (auto [at, club] : moved)
        if (at == k) expect = club;
      EXPECT_EQ(t.st.slotNames(s, d), before.clubs[expect].name) << "position " << k;
    }
}

TEST(SeasonEndMoves, PlayerRecordsGoWithTheClubButTheProgressStays) {
  FinalTables t;
  const GameState before = t.st;
  exchangePlayerRecords(t.st, t.tables);
  std::vector<int> from(kClubs + 1);
  for (int k = 1; k <= kClubs; ++k) from[k] = k;
  for (int i = 0; i < 6; ++i) {
    // Both directions are written, making the map a set of swaps: from[16] is 21 and from[21] is
    // 16, while the other clubs map to themselves.
    from[FinalTables::kDown[i]] = FinalTables::kUp[i];
    from[FinalTables::kUp[i]] = FinalTables::kDown[i];
  }
  for (int k = 1; k <= kClubs; ++k)
    for (int j = 0; j < kBlockSize; ++j) {
      const Player& now = t.st.players[GameState::firstPlayerOfPosition(k) + j];
      const Player& was = before.players[GameState::firstPlayerOfPosition(from[k]) + j];
      // The record at the same place before the exchange. The progress is compared with this one,
      // while name, position and attributes 1 to 7 are compared with the arriving club's.
      const Player& sameRecord = before.players[GameState::firstPlayerOfPosition(k) + j];
      EXPECT_EQ(now.name, was.name) << k << "/" << j;
      EXPECT_EQ(now.position, was.position) << k << "/" << j;
      for (int a = 1; a <= 7; ++a) EXPECT_EQ(now.attribute(a), was.attribute(a)) << k << "/" << j << " attr " << a;
      EXPECT_EQ(now.abilityProgress, sameRecord.abilityProgress) << k << "/" << j;
    }
}

TEST(SeasonEndMoves, TheUsersOwnMove) {
  struct Case {
    const char* why;
    int position;
    int division;
    int firstPlayer;
    double cash;
  } cases[] = {
      {"second in the second division: up, with the bonus", 25, 1, GameState::firstPlayerOfPosition(2), 20001000},
      {"first in the third: up, with the bonus", 39, 2, GameState::firstPlayerOfPosition(22), 20001000},
      {"17th in the first: down, no money", 2, 2, GameState::firstPlayerOfPosition(25), 1000},
      {"16th in the second: down", 22, 3, GameState::firstPlayerOfPosition(39), 1000},
      {"the champion stays", 5, 1, GameState::firstPlayerOfPosition(5), 1000},
      {"mid-table stays", 30 - 1, 2, GameState::firstPlayerOfPosition(29), 1000},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, because moveUserClub changes the division, first player and
    // cash it is given.
    FinalTables t;
    t.userAt(c.position);
    moveUserClub(t.st, t.tables);
    EXPECT_EQ(t.st.division, c.division) << c.why;
    EXPECT_EQ(t.st.userFirstPlayer, c.firstPlayer) << c.why;
    EXPECT_EQ(t.st.cash, c.cash) << c.why;
  }
}

TEST(SeasonEndMoves, TheThirdDivisionsBottomThreeAndNoneElse) {
  // Besides the three bottom clubs: the third division's leader (39), one from its middle (37),
  // and clubs from the bottom of the first (11) and second (30), where a low finish must not
  // count.
  for (int position : {40, 41, 42, 39, 37, 11, 30}) {
    FinalTables t;
    t.userAt(position);
    EXPECT_EQ(finishedBottomOfThirdDivision(t.st, t.tables), position >= 40 && position <= 42) << position;
  }
}

TEST(SeasonEnd, BottomOfTheThirdDivisionIsFiredBeforeAnythingMoves) {
  SeasonWorld w;
  GameState& st = w.st;
  st.matchday = 34;
  // The whole third division gets ten wins and 30 points, then the user's club is set back to
  // nothing, which leaves it alone at the foot of the table.
  for (int k = 37; k <= 54; ++k) st.clubs[k].homeWins = 10, st.clubs[k].points = 30;
  st.clubs[st.userPosition()].homeWins = 0;
  st.clubs[st.userPosition()].points = 0;
  const auto names = st.slotNames;
  EXPECT_THROW(runSeasonEnd(w.game), ProgramEnd);
  EXPECT_NE(w.con.gameOverScreen.find("σε απόλυσε"), std::string::npos);
  EXPECT_EQ(st.slotNames, names);
  // The dismissal must come before the save as well as before the moves, so slot 4 has no file.
  EXPECT_FALSE(w.folder.has("OMSAV.4"));
  EXPECT_EQ(st.year, 1);
}

// The multiset of player names in a club's block.
std::vector<Text> squadOf(const GameState& st, int position) {
  std::vector<Text> names;
  for (int j = 0; j < kBlockSize; ++j) names.push_back(st.players[GameState::firstPlayerOfPosition(position) + j].name);
  // Sorting drops the order within the block but keeps repeated names, so two squads compare equal
  // only with the same names the same number of times.
  std::sort(names.begin(), names.end());
  return names;
}

int positionNamed(const GameState& st, const Text& name) {
  // Looks in the division view, not in st.clubs, and gives the lowest matching position, or 0 when
  // the name is absent. Position 20 is read as slot 2 of division 2.
  for (int k = 1; k <= kClubs; ++k)
    if (st.slotNames((k - 1) % 18 + 1, (k - 1) / 18 + 1) == name) return k;
  return 0;
}

TEST(WholeSeason, ToItsEndAndTheFirstMatchdayOfTheNext) {
  SeasonWorld w;
  GameState& st = w.st;
  w.playUntil(34);
  ASSERT_FALSE(HasFailure());
  // A full copy, since the week played next overwrites the tables, fixtures and cup holder that
  // the checks below compare against.
  const GameState before = st;
  ASSERT_FALSE(before.cupHolder.empty());  // the final was at matchday 30
  // Drops the screens of the season so far, so the searches below find only those of its last
  // week.
  w.con.waits.clear();
  w.playWeek();

  // The screens of the season end, in order.
  const auto& con = w.con;
  int scorers = con.waitShowing("Οι Πρώτοι Σκόρερς Από Κάθε Κατηγορία.");
  int movements = con.waitShowing(" ΠΡΟΒΙΒΑΣΜΟΙ/ΥΠΟΒΙΒΑΣΜΟΙ");
  // The search starts at the movements screen, as the same key prompt may have been shown earlier.
  int last = con.waitShowing("Πάτησε ένα πλήκτρο.", movements);
  ASSERT_GE(scorers, 0);
  EXPECT_LT(scorers, movements);
  EXPECT_LT(movements, last);
  // Each row of the movements: the club that went up and the one it changed
  // places with, from neighbouring divisions; each now stands where the
  // other stood.
  for (int row : {6, 7, 8, 14, 15, 16}) {
    const std::string line = test::lineOf(con.waits[movements], row);
    // Names are cut by cells, not bytes, because a Greek letter takes two bytes in UTF-8; cp then
    // turns them back into the game's own text for the lookup.
    const Text up = cp(test::cells(line, 8, 15)), down = cp(test::cells(line, 57, 15));
    // Rows 6 to 8 hold the exchanges between the first and second divisions, rows 14 to 16 those
    // between the second and third.
    const int upper = row < 10 ? 1 : 2;
    EXPECT_EQ((positionNamed(before, up) - 1) / kDivisionSize + 1, upper + 1) << row;
    EXPECT_EQ((positionNamed(before, down) - 1) / kDivisionSize + 1, upper) << row;
    EXPECT_EQ(positionNamed(st, up), positionNamed(before, down)) << row;
    EXPECT_EQ(positionNamed(st, down), positionNamed(before, up)) << row;
  }

  // Every club keeps its own players; the champion keeps its slot.
  for (int k = 1; k <= kClubs; ++k) {
    // Clubs are followed by name, since their positions may have changed; st.clubs and the
    // division view must then agree on where the club stands.
    const int now = positionNamed(st, before.clubs[k].name);
    ASSERT_GT(now, 0) << k;
    EXPECT_EQ(squadOf(st, now), squadOf(before, k)) << utf8(before.clubs[k].name);
    EXPECT_EQ(st.clubs[now].name, before.clubs[k].name);
  }
  EXPECT_EQ(st.slotNames(st.userSlot, st.division), st.teamName);
  EXPECT_EQ(st.userFirstPlayer, GameState::firstPlayerOfPosition(st.userPosition()));

  // The new season: calendar, tables, cup, form.
  EXPECT_EQ(st.year, 2);
  EXPECT_EQ(st.matchday, 1);
  EXPECT_EQ(st.roundRow, 1);
  EXPECT_EQ(st.cupPlayedThisWeek, 0);
  EXPECT_TRUE(st.cupHolder.empty());
  for (int k = 1; k <= kClubs; ++k) EXPECT_EQ(w.played(k) + st.clubs[k].points + st.clubs[k].goalsFor, 0) << k;
  // The new calendar has the two sides of each fixture reversed. Only the old second column is
  // compared with the new first.
  for (int r = 1; r <= kFixtureRows; ++r) EXPECT_EQ(st.fixtures(r, 1), before.fixtures(r, 2)) << r;
  for (int r = 1; r <= kClubPlayers; ++r) {
    const Player& p = st.players[r];
    EXPECT_TRUE(p.ability >= 0 && p.ability <= 9 && p.stamina >= 50 && p.stamina <= 99) << r;
    EXPECT_EQ(p.goals + p.cards + p.experience + p.absence, 0) << r;
    // The user's own block is left out: the contract value of 50 is expected of the other clubs'
    // players only.
    if (r < st.userFirstPlayer || r >= st.userFirstPlayer + kBlockSize) {
      EXPECT_EQ(p.contract, 50) << r;
    }
  }

  // Saved with the season's history record, once; the slot loads back.
  const platform::Bytes file = w.folder.readFile("HISTORY.4");
  // Five times the 65 bytes of the heading line.
  EXPECT_EQ(file.size(), 325u);
  const std::string history = utf8(std::string(file.begin(), file.end()));
  // Line 2 (after the 65 bytes of the heading and its quote): season 1, Α'
  // and the champion in characters 18..32.
  const Text divisionLine(file.begin() + 66, file.begin() + 66 + 61);
  EXPECT_EQ(utf8(divisionLine.substr(0, 17)), "   1       Α'    ") << history;
  const Text champion = divisionLine.substr(17, 15);
  ASSERT_GT(positionNamed(st, champion), 0) << history;
  // The first division's winner neither rises nor falls, so it is found at the same position in
  // both worlds.
  EXPECT_EQ(positionNamed(st, champion), positionNamed(before, champion));
  // The name comes from the copy, because the new season has already emptied st.cupHolder.
  EXPECT_NE(history.find("ΚΥΠΕΛΟΥΧΟΣ : " + utf8(before.cupHolder)), std::string::npos) << history;
  platform::HeadlessConsole other;
  Game loaded(other, w.files);
  // The keys are queued before loadGame runs, which takes them as its answers: slot 4, then enter.
  // The second game has its own console but shares the files, so what it holds comes from the
  // saved slot.
  other.pushKey('4');
  other.pushKey(platform::keys::enter);
  loadGame(loaded);
  EXPECT_EQ(loaded.st.saveSlot, "4");
  EXPECT_EQ(loaded.st.year, 2);
  EXPECT_EQ(loaded.st.players, st.players);
  EXPECT_EQ(loaded.st.clubs, st.clubs);
  EXPECT_EQ(loaded.st.teamName, st.teamName);

  // And the next year's first matchday.
  w.playWeek();
  EXPECT_EQ(st.year, 2);
  EXPECT_EQ(st.matchday, 2);
  for (int k = 1; k <= kClubs; ++k) EXPECT_EQ(w.played(k), 1) << k;
  // The size is unchanged after another week: playing on adds no second record for the finished
  // season.
  EXPECT_EQ(w.folder.readFile("HISTORY.4").size(), 325u);
}

}  // namespace
}  // namespace zav
