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

constexpr int kMovingClubs = 6;      // three up and three down between each pair of divisions
constexpr int kSeasonAttributes = 7;  // ability .. absence; the progress stays put
constexpr int kFreshContract = 50;

// The records are taken from the final lists and tables before the screens
// show them.
void showFinalScorersAndTables(Game& g) {
  recordTopScorers(g.st);
  recordFinalStandings(g.st);
  g.scr.color(kReportScreen);
  g.scr.cls();
  g.scr.color(kTitleLine);
  g.scr.printAt(1, 1, spaces(22) + cp("Οι Πρώτοι Σκόρερς Από Κάθε Κατηγορία.") + spaces(21));
  g.scr.printAt(25, 1, spaces(23) + cp("Esc - Συνέχεια.TAB Άλλη Κατηγορία.") + spaces(23));
  showTopScorers(g, StatsShownBy::seasonEnd);
  showStandings(g, StatsShownBy::seasonEnd);
}

bool finishedBottomOfThirdDivision(const GameState& st) {
  return st.teamName == st.bottomNames[7] || st.teamName == st.bottomNames[8] || st.teamName == st.bottomNames[9];
}

void printHighlightedIfUser(Game& g, int row, int col, const Text& name) {
  g.scr.color(name == g.st.teamName ? Pc::white : Pc::lightGrey);
  g.scr.printAt(row, col, name);
}

void showMovements(Game& g) {
  const GameState& st = g.st;
  const Text frame = singleFrame();
  g.scr.color(kReportScreen);
  g.scr.cls();
  drawBox(g, 18, 23, 24, 60, frame, "20");
  g.scr.color(kReportScreen);
  g.scr.printAt(19, 25, cp("ΚΑΤΗΓΟΡΙΑ   ΣΚΟΡΕΡ          ΓΚΟΛ"));
  g.scr.printAt(21, 29, cp("Α'"));
  g.scr.printAt(22, 29, cp("Β'"));
  g.scr.printAt(23, 29, cp("Γ'"));
  for (int t = 21; t <= 23; ++t) {
    g.scr.printAt(t, 37, st.topScorerNames[t - 20]);
    g.scr.locate(t, 53);
    g.scr.printNumber(st.topScorerGoals[t - 20]);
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
  for (int i = 1; i <= kMovingClubs; ++i) {
    printHighlightedIfUser(g, row, 8, st.honourNames[i + 1]);
    printHighlightedIfUser(g, row, 57, st.bottomNames[i]);
    row = row == 8 ? 14 : row + 1;
  }
  g.scr.color(kTitleBar);
  g.scr.printAt(1, 1, spaces(28) + cp(" ΠΡΟΒΙΒΑΣΜΟΙ/ΥΠΟΒΙΒΑΣΜΟΙ") + spaces(28));
  g.scr.printAt(25, 1, spaces(32) + cp("Space - συνέχεια") + spaces(32));
  g.scr.color(kReportScreen);
  while (g.con.waitKey() != ' ') {
  }
}

void setUpNewSeason(Game& g) {
  GameState& st = g.st;
  drawBox(g, 10, 33, 12, 46, singleFrame(), "");
  g.scr.printAt(11, 35, cp("Ένα Λεπτό."));
  prepareSeason(g);
  buildSeasonRecord(g);
  drawNewSeasonForm(g);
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
  g.con.flushKeys();
  g.con.waitKey();
  paintMainScreen(g);
}

}  // namespace

void moveUserClub(GameState& st) {
  for (int i = 2; i <= 7; ++i) {
    if (st.honourNames[i] == st.teamName) {
      st.division -= 1;
      bookOffStatement(st, OffStatement::promotionBonus, kPromotionBonus);
      st.userFirstPlayer = firstPlayerOf(st.relegatedKeys[i - 1]);
    }
    if (st.bottomNames[i - 1] == st.teamName) {
      st.division += 1;
      st.userFirstPlayer = firstPlayerOf(st.promotedKeys[i - 1]);
    }
  }
}

void exchangeDivisionSlots(GameState& st) {
  for (int s = 1; s <= kDivisionSize; ++s)
    for (int j = 1; j <= 3; ++j) {
      if (st.slotNames(s, 1) == st.bottomNames[j]) st.slotNames(s, 1) = st.honourNames[j + 1];
      if (st.slotNames(s, 2) == st.bottomNames[j + 3]) st.slotNames(s, 2) = st.honourNames[j + 4];
      if (st.slotNames(s, 2) == st.honourNames[j + 1]) st.slotNames(s, 2) = st.bottomNames[j];
      if (st.slotNames(s, 3) == st.honourNames[j + 4]) st.slotNames(s, 3) = st.bottomNames[j + 3];
    }
}

void exchangePlayerRecords(GameState& st) {
  for (int i = 1; i <= kMovingClubs; ++i) {
    const int a = firstPlayerOf(st.promotedKeys[i]);
    const int b = firstPlayerOf(st.relegatedKeys[i]);
    for (int j = 0; j < kBlockSize; ++j) {
      Player& p = st.players[a + j];
      Player& q = st.players[b + j];
      std::swap(p.name, q.name);
      std::swap(p.position, q.position);
      for (int k = 1; k <= kSeasonAttributes; ++k) std::swap(p.attribute(k), q.attribute(k));
    }
  }
}

void drawNewSeasonForm(Game& g) {
  GameState& st = g.st;
  for (int r = 1; r <= kClubPlayers; ++r) {
    Player& p = st.players[r];
    p.ability = g.rng.below(10);
    p.stamina = g.rng.below(50) + 50;
    p.goals = p.cards = p.experience = p.absence = 0;
    const bool usersOwn = r >= st.userFirstPlayer && r < st.userFirstPlayer + kBlockSize;
    if (!usersOwn) p.contract = kFreshContract;
  }
}

void runSeasonEnd(Game& g) {
  GameState& st = g.st;
  showFinalScorersAndTables(g);
  if (finishedBottomOfThirdDivision(st)) showGameOver(g, GameOverKind::fired);
  moveUserClub(st);
  exchangeDivisionSlots(st);
  exchangePlayerRecords(st);
  showMovements(g);
  reviewManagerContract(g);
  setUpNewSeason(g);
  saveGame(g, 1);
  st.cupHolder.clear();
  waitForTheNewSeason(g);
}

}  // namespace zav
