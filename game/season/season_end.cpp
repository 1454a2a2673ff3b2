// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/season_end.h"

#include <utility>

#include "game/files/save_game.h"
#include "game/season/manager_fate.h"
#include "game/season/season_setup.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/books.h"
#include "game/stats/standings.h"
#include "game/stats/top_scorers.h"

namespace zav {

namespace {

// The turn of the season works from one snapshot: runSeasonEnd takes the final tables and top
// scorers first, and the later steps derive their clubs from it. A club is recognised by the
// player block that its slot's key leads to. The exchanges swap names and player records but leave
// the slot keys alone, so a slot leads to the same block throughout, and divisionExchanges gives
// the same six pairs each time it is called. The new season is set up after the moves have been
// made and shown.
constexpr int kSeasonAttributes = 7;  // ability .. absence; the progress stays put
constexpr int kFreshContract = 50;

// The club at `slot` of `division` by its block of player records, the
// number the user's club is known by.
int blockOf(const GameState& st, int division, int slot) { return firstPlayerOf(st.slotKeys(slot, division)); }

void showFinalScorersAndTables(Game& g) {
  g.scr.color(kReportScreen);
  g.scr.cls();
  g.scr.color(kTitleLine);
  g.scr.printAt(1, 1, spaces(22) + cp("Οι Πρώτοι Σκόρερς Από Κάθε Κατηγορία.") + spaces(21));
  g.scr.printAt(25, 1, spaces(23) + cp("Esc - Συνέχεια.TAB Άλλη Κατηγορία.") + spaces(23));
  showTopScorers(g, StatsShownBy::seasonEnd);
  showStandings(g, StatsShownBy::seasonEnd);
}

// The club now at `slot` of `division`, in white when it is the user's.
void printClubAt(Game& g, int row, int col, int division, int slot) {
  const GameState& st = g.st;
  // By the time this runs moveUserClub has already pointed `userFirstPlayer` at the new block, so
  // the white name is the user's club in its new slot.
  g.scr.color(blockOf(st, division, slot) == st.userFirstPlayer ? Pc::white : Pc::lightGrey);
  g.scr.printAt(row, col, st.slotNames(slot, division));
}

// The movements, drawn once they are made: each club that went up stands at
// the slot of the one that came down, and the other way round.
void showMovements(Game& g, const FinalStandings& final) {
  const Text frame = singleFrame();
  g.scr.color(kReportScreen);
  g.scr.cls();
  drawBox(g, 18, 23, 24, 60, frame, "20");
  g.scr.color(kReportScreen);
  g.scr.printAt(19, 25, cp("ΚΑΤΗΓΟΡΙΑ   ΣΚΟΡΕΡ          ΓΚΟΛ"));
  g.scr.printAt(21, 29, cp("Α'"));
  g.scr.printAt(22, 29, cp("Β'"));
  g.scr.printAt(23, 29, cp("Γ'"));
  // Division d goes on row 20 + d, level with its label on rows 21 to 23.
  for (int d = kFirstDivision; d <= kThirdDivision; ++d) {
    g.scr.printAt(20 + d, 37, final.topScorers[d].name);
    g.scr.locate(20 + d, 53);
    g.scr.printNumber(final.topScorers[d].goals);
  }
  g.scr.printAt(2, 9, cp("ΠΡΟΒΙΒΑΖΟΝΤΑΙ") + spaces(36) + cp("ΥΠΟΒΙΒΑΖΟΝΤΑΙ"));
  drawBox(g, 3, 6, 9, 24, frame, "05");
  drawBox(g, 3, 55, 9, 73, frame, "05");
  g.scr.printAt(4, 8, cp("B'─────────> A'"));
  g.scr.printAt(4, 57, cp("Α'──────────> B'"));
  drawBox(g, 11, 6, 17, 24, frame, "13");
  drawBox(g, 11, 55, 17, 73, frame, "13");
  g.scr.printAt(12, 8, cp("Γ'─────────> Β'"));
  g.scr.printAt(12, 57, cp("Β'──────────> Γ'"));
  int row = 6;
  // The names have already been swapped, so the relegated club's old slot now holds the promoted
  // club. That is why `relegatedSlot` feeds the left column, for clubs going up, and
  // `promotedSlot` the right one.
  for (const DivisionExchange& e : divisionExchanges(final.tables)) {
    printClubAt(g, row, 8, e.upper, e.relegatedSlot);      // up
    printClubAt(g, row, 57, e.upper + 1, e.promotedSlot);  // down
    // The first three exchanges take rows 6, 7 and 8 in the upper boxes, then the row jumps to 14
    // and the other three take 14, 15 and 16 in the lower ones.
    row = row == 8 ? 14 : row + 1;
  }
  g.scr.color(kTitleBar);
  g.scr.printAt(1, 1, spaces(28) + cp(" ΠΡΟΒΙΒΑΣΜΟΙ/ΥΠΟΒΙΒΑΣΜΟΙ") + spaces(28));
  g.scr.printAt(25, 1, spaces(32) + cp("Space - συνέχεια") + spaces(32));
  g.scr.color(kReportScreen);
  while (g.con.waitKey() != ' ') {
  }
}

// Runs after the exchanges, since it reads the names and the user's block in their new places.
// prepareSeason reseeds the random generator, so the form and the odds drawn below come from the
// new seed.
void setUpNewSeason(Game& g) {
  GameState& st = g.st;
  drawBox(g, 10, 33, 12, 46, singleFrame(), "");
  g.scr.printAt(11, 35, cp("Ένα Λεπτό."));
  prepareSeason(g);
  buildSeasonRecord(g);
  drawNewSeasonForm(g);
  // The league table keeps its own copy of each name by position, so it has to be refreshed from
  // the exchanged slots.
  for (int s = 1; s <= kDivisionSize; ++s)
    for (int d = 1; d <= 3; ++d) st.clubs[GameState::positionOf(s, d)].name = st.slotNames(s, d);
  st.cupPlayedThisWeek = 0;
  st.betOdds = kLowestBetOdds + g.rng.below(kBetOddsDrawn);
  st.roundRow = 1;
  st.matchday = 1;
  st.year += 1;
}

void waitForTheNewSeason(Game& g) {
  drawBox(g, 10, 30, 12, 52, singleFrame(), "");
  g.scr.printAt(11, 32, cp("Πάτησε ένα πλήκτρο."));
  // Keys typed during the set-up are dropped, so that they do not dismiss the box before it is
  // read.
  g.con.flushKeys();
  g.con.waitKey();
  paintMainScreen(g);
}

}  // namespace

FinalStandings finalStandings(const GameState& st) {
  FinalStandings final;
  final.tables = rankDivisions(st);
  for (int d = kFirstDivision; d <= kThirdDivision; ++d) final.topScorers[d] = topScorer(st, rankScorers(st, d));
  return final;
}

// Entries 1 to 3 pair the first division with the second, entries 4 to 6 the second with the
// third. Slots come from the final tables, which the exchanges do not alter.
Array1<DivisionExchange, kDivisionExchanges> divisionExchanges(const Tables& tables) {
  Array1<DivisionExchange, kDivisionExchanges> exchanges;
  int k = 0;
  for (int upper : {kFirstDivision, kSecondDivision})
    for (int j = 1; j <= kClubsThatMove; ++j)
      exchanges[++k] = {upper, tables[upper].slotAt(bottomPlace(j)), tables[upper + 1].slotAt(j)};
  return exchanges;
}

// Compares player blocks, so it must be asked before moveUserClub changes `userFirstPlayer`.
bool finishedBottomOfThirdDivision(const GameState& st, const Tables& tables) {
  for (int j = 1; j <= kClubsThatMove; ++j)
    if (blockOf(st, kThirdDivision, tables[kThirdDivision].slotAt(bottomPlace(j))) == st.userFirstPlayer) return true;
  return false;
}

void moveUserClub(GameState& st, const Tables& tables) {
  // The block held at the start is kept for every test. A promotion changes `userFirstPlayer`
  // inside the loop, and comparing with the changed value would make the second test match at once
  // and send the club back down.
  const int users = st.userFirstPlayer;
  for (const DivisionExchange& e : divisionExchanges(tables)) {
    if (blockOf(st, e.upper + 1, e.promotedSlot) == users) {
      // Divisions count downwards: going from 3 to 2 is a promotion.
      st.division -= 1;
      bookOffStatement(st, OffStatement::promotionBonus, kPromotionBonus);
      st.userFirstPlayer = blockOf(st, e.upper, e.relegatedSlot);
    }
    if (blockOf(st, e.upper, e.relegatedSlot) == users) {
      st.division += 1;
      st.userFirstPlayer = blockOf(st, e.upper + 1, e.promotedSlot);
    }
  }
}

// Swaps the names and leaves `slotKeys` as they are; exchangePlayerRecords depends on the keys
// still leading to the old blocks.
void exchangeDivisionSlots(GameState& st, const Tables& tables) {
  for (const DivisionExchange& e : divisionExchanges(tables))
    std::swap(st.slotNames(e.relegatedSlot, e.upper), st.slotNames(e.promotedSlot, e.upper + 1));
}

void exchangePlayerRecords(GameState& st, const Tables& tables) {
  for (const DivisionExchange& e : divisionExchanges(tables)) {
    const int a = blockOf(st, e.upper + 1, e.promotedSlot);
    const int b = blockOf(st, e.upper, e.relegatedSlot);
    // The two blocks are swapped record by record, so the user's players arrive in the block that
    // moveUserClub has assigned to him.
    for (int j = 0; j < kBlockSize; ++j) {
      Player& p = st.players[a + j];
      Player& q = st.players[b + j];
      std::swap(p.name, q.name);
      std::swap(p.position, q.position);
      for (int k = 1; k <= kSeasonAttributes; ++k) std::swap(p.attribute(k), q.attribute(k));
    }
  }
}

// Must run before the exchanges, while the slots in the tables still belong to the clubs that
// finished there.
SeasonHonours seasonHonours(const GameState& st, const FinalStandings& final) {
  SeasonHonours honours;
  for (int d = kFirstDivision; d <= kThirdDivision; ++d) {
    SeasonHonours::Division& h = honours.divisions[d];
    h.champion = clubNameAt(st, final.tables[d], 1);
    h.points = clubAt(st, final.tables[d], 1).points;
    h.topScorer = final.topScorers[d].name;
    h.goals = final.topScorers[d].goals;
  }
  return honours;
}

void drawNewSeasonForm(Game& g) {
  GameState& st = g.st;
  for (int r = 1; r <= kClubPlayers; ++r) {
    Player& p = st.players[r];
    // Ability is drawn from 0 to 9 and stamina from 50 to 99, whatever the player had before.
    p.ability = g.rng.below(10);
    p.stamina = g.rng.below(50) + 50;
    p.goals = p.cards = p.experience = p.absence = 0;
    // Tests the block held after any promotion or relegation, so the squad that moved with the
    // user keeps its contracts.
    const bool usersOwn = r >= st.userFirstPlayer && r < st.userFirstPlayer + kBlockSize;
    if (!usersOwn) p.contract = kFreshContract;
  }
}

void runSeasonEnd(Game& g) {
  GameState& st = g.st;
  // The final places are taken before the screens show them.
  const FinalStandings final = finalStandings(st);
  SeasonHonours honours = seasonHonours(st, final);
  showFinalScorersAndTables(g);
  if (finishedBottomOfThirdDivision(st, final.tables)) showGameOver(g, GameOverKind::fired);
  moveUserClub(st, final.tables);
  exchangeDivisionSlots(st, final.tables);
  exchangePlayerRecords(st, final.tables);
  showMovements(g, final);
  reviewManagerContract(g);
  setUpNewSeason(g);
  // setUpNewSeason has already advanced the year, so one is taken off to name the season that has
  // just ended.
  honours.season = st.year - 1;
  honours.cupHolder = st.cupHolder;
  saveSeasonEnd(g, honours);
  // Cleared after the holder has been copied into the honours and the save made; the new season
  // starts without one.
  st.cupHolder.clear();
  waitForTheNewSeason(g);
}

}  // namespace zav
