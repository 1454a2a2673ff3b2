// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/new_game.h"

#include <utility>

#include "game/files/base_data.h"
#include "game/finance/stadium.h"
#include "game/season/season_setup.h"
#include "game/shell/books.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/widgets.h"

namespace zav {
namespace {

namespace keys = platform::keys;

constexpr int kBasePlayersPerClub = 13;
constexpr double kNewGameCash = 200000000;

// Every club gets its 13 players from zbldon.gnr with a fresh ability and
// stamina (drawn in that order); offsets 14..20 are emptied.
void dealPlayers(Game& g, const std::vector<BasePlayer>& base) {
  size_t next = 0;
  for (int k = 1; k <= kClubs; ++k)
    for (int j = 1; j <= kBlockSize; ++j) {
      Player& p = g.st.players[kBlockSize * (k - 1) + j];
      p = Player{};
      if (j > kBasePlayersPerClub) continue;
      p.name = base[next].name;
      p.position = base[next].position;
      ++next;
      p.ability = g.rng.below(10);
      p.stamina = g.rng.below(50) + 50;
      p.contract = 34;
    }
}

void takeSlotNames(Game& g, const Array1<Text, kClubs>& names) {
  for (int s = 1; s <= kDivisionSize; ++s)
    for (int d = 1; d <= 3; ++d) g.st.slotNames(s, d) = names[GameState::positionOf(s, d)];
  g.con.flushKeys();  // keys pressed while the names were read
}

int divisionOfColumn(int column) { return (column - 10) / 23 + 1; }

// The club-choice screen: three columns of 18 names, a cursor that wraps
// round at every edge, Enter chooses. Returns (slot, division).
std::pair<int, int> chooseClub(Game& g) {
  Screen& s = g.scr;
  s.color({Pc::brown, Pc::blue});
  s.cls();
  s.color({Pc::lightRed, Pc::red});
  s.printAt(1, 1, spaces(23) + cp("Αρχή νέου παιχνιδιού.Διάλεξε Ομάδα") + spaces(23));
  s.printAt(25, 1, spaces(25) + Text{24, 25, 26, 27} + cp(" - Κίνηση. ENTER - Επιλογή") + spaces(25));
  s.color({Pc::black, Pc::brown});
  for (int row = 5; row <= 22; ++row)
    for (int column : {10, 33, 56}) s.printAt(row, column, g.st.slotNames(row - 4, divisionOfColumn(column)));
  int row = 5, column = 10;
  auto show = [&](Pc bg) {
    s.color({Pc::black, bg});
    s.printAt(row, column, g.st.slotNames(row - 4, divisionOfColumn(column)));
  };
  show(Pc::lightGrey);
  for (;;) {
    platform::Key key = g.con.waitKey();
    if (key == keys::enter) break;
    if (key != keys::up && key != keys::down && key != keys::left && key != keys::right) continue;
    show(Pc::brown);
    if (key == keys::up) row = row == 5 ? 22 : row - 1;
    if (key == keys::down) row = row == 22 ? 5 : row + 1;
    if (key == keys::left) column = column == 10 ? 56 : column - 23;
    if (key == keys::right) column = column == 56 ? 10 : column + 23;
    show(Pc::lightGrey);
  }
  return {row - 4, divisionOfColumn(column)};
}

// The chosen club changes places with the third division's first club: the
// names of the two slots, and the names, positions and abilities of their
// thirteen players.
void moveToThirdDivisionSlot1(GameState& st, int slot, int division) {
  if (slot == 1 && division == 3) return;  // already there: nothing moves
  int first = firstPlayerOf(st.slotKeys(slot, division));
  std::swap(st.slotNames(slot, division), st.slotNames(1, 3));
  for (int w = 1; w <= kBasePlayersPerClub; ++w) {
    Player& a = st.players[first + w - 1];
    Player& b = st.players[720 + w];
    std::swap(a.name, b.name);
    std::swap(a.position, b.position);
    std::swap(a.ability, b.ability);
  }
}

void setStartingValues(Game& g) {
  GameState& st = g.st;
  openBooks(st, kNewGameCash);
  st.squadSize = 13;
  st.ticketPrice = 100;
  st.matchday = 1;
  st.roundRow = 1;
  st.division = 3;
  st.teamName = st.slotNames(1, 3);
  st.userFirstPlayer = GameState::firstPlayerOfPosition(GameState::positionOf(1, 3));
  st.year = 1;
  st.sharePrice = 100;
  st.sharesHeld = 1600000;
  resetStadium(st);
  st.cupPlayedThisWeek = st.boughtThisWeek = st.poolsPlayedThisWeek = st.racePlayedThisWeek =
      st.betPlacedThisWeek = 0;
  st.loanInstalment = 0;
  st.instalmentsLeft = 0;
  st.instalmentPaidThisWeek = 0;
  st.cupHolder.clear();
  // Nothing of a game played before in this run carries over: a coupon it
  // filled would be settled (and could pay) in the new game's first week,
  // and its account items would show on the new game's first statement.
  for (auto& mark : st.poolsCoupon) mark = spaces(3);
  emptyStatement(st);
  st.betOdds = kLowestBetOdds + g.rng.below(kBetOddsDrawn);
  st.userPoints = 0;
  st.managerContractYears = 1;
  st.matchSpeed = 5;
}

}  // namespace

void startNewGame(Game& g) {
  drawBox(g, 4, 20, 6, 59, singleFrame(), "");
  g.scr.printAt(5, 22, cp("ΔΩΣΕ ΤΗΝ ΘΕΣΗ ΤΟΥ ΠΑΙΧΝΙΔΙΟΥ (0-9):"));
  const std::optional<Text> slot = editField(g, {.row = 5, .column = 57, .width = 1, .kind = FieldKind::digits});
  if (!slot) {
    copyPage(g, 2, 0);
    return;
  }
  // The names are read before anything changes: a base file that cannot be
  // read and is given up in its box leaves the game as it was.
  auto players = readBasePlayers(g, 1, kBasePlayers);
  auto names = players ? readClubNames(g) : std::nullopt;
  if (!names) {
    copyPage(g, 2, 0);
    return;
  }
  g.st.saveSlot = *slot;
  prepareSeason(g);
  dealPlayers(g, *players);
  takeSlotNames(g, *names);
  auto [chosenSlot, chosenDivision] = chooseClub(g);
  moveToThirdDivisionSlot1(g.st, chosenSlot, chosenDivision);
  setStartingValues(g);
  buildSeasonRecord(g);
  g.st.syncClubsFromSlotNames();
  copyPage(g, 2, 0);
  drawStatusValues(g);
}

}  // namespace zav
