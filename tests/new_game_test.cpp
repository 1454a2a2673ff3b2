// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/new_game.h"
#include "game/finance/stadium.h"
#include "game/season/season_setup.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

// A game just started on the small base data, on the main screen.
struct NewGame : GameFixture {
  NewGame() : GameFixture(false) {
    test::writeBaseData(folder);
    initialiseGame(game);
    paintMainScreen(game);
  }
  // The slot question answered with `slot`, then the club chosen with `moves`.
  void start(char slot, std::initializer_list<platform::Key> moves) {
    keys({slot, keys::enter});
    keys(moves);
    keys({keys::enter});
    dispatchMenuItem(game, MenuItem::newGame);
  }
  Text base(const char* name, int n) const { return fixed(cp(name) + digits(n), 14); }
};

TEST(NewGameScreen, EscapeAtTheSlotQuestionChangesNothing) {
  NewGame n;
  const GameState before = n.game.st;
  const auto screen = n.con.page(0);
  n.keys({keys::escape});
  dispatchMenuItem(n.game, MenuItem::newGame);
  EXPECT_EQ(n.game.st, before);
  EXPECT_EQ(n.con.page(0), screen);
}

TEST(NewGameScreen, NothingOfAnEarlierGameCarriesOver) {
  NewGame n;
  n.game.st.saveSlot = "2";  // a game in progress, with a coupon and a week's money
  for (auto& mark : n.game.st.poolsCoupon) mark = "1X2";
  for (int i = 1; i <= kStatementItems; ++i) n.game.st.accounts[i] = 1000.0 * i;
  n.start('3', {});
  EXPECT_EQ(n.game.st.saveSlot, "3");
  for (const auto& mark : n.game.st.poolsCoupon) EXPECT_EQ(mark, "   ");
  for (double item : n.game.st.accounts) EXPECT_EQ(item, 0);
}

TEST(NewGameScreen, ClubChoiceLayout) {
  NewGame n;
  n.keys({'4', keys::enter, keys::down});
  EXPECT_THROW(dispatchMenuItem(n.game, MenuItem::newGame), platform::ScriptExhausted);
  EXPECT_EQ(n.row(1), std::string(23, ' ') + "Αρχή νέου παιχνιδιού.Διάλεξε Ομάδα" + std::string(23, ' '));
  EXPECT_EQ(n.row(25), std::string(25, ' ') + "↑↓→← - Κίνηση. ENTER - Επιλογή" + std::string(25, ' '));
  EXPECT_EQ(n.con.fgAt(1, 1), 12);
  EXPECT_EQ(n.con.bgAt(25, 1), 4);
  EXPECT_EQ(n.row(5, 10, 15), "Σύλλογος 1     ");
  EXPECT_EQ(n.row(22, 56, 15), "Σύλλογος 54    ");
  EXPECT_EQ(n.row(13, 33, 15), "Σύλλογος 27    ");
  EXPECT_EQ(n.con.bgAt(5, 10), 6);  // the cursor moved down
  EXPECT_EQ(n.con.bgAt(6, 10), 7);
  EXPECT_EQ(n.con.fgAt(6, 10), 0);
  EXPECT_EQ(n.con.bgAt(3, 3), 1);   // cleared brown on blue
  EXPECT_EQ(n.game.st.saveSlot, "4");  // the game is in progress before the choice
}

TEST(NewGameScreen, CursorWrapsAtEveryEdge) {
  struct Case {
    std::initializer_list<platform::Key> moves;
    int club;  // position of the chosen club
  } cases[] = {
      {{keys::up}, 18},
      {{keys::left}, 37},
      {{keys::left, keys::up}, 54},
      {{keys::right, keys::right, keys::right, keys::down}, 2},
      {{keys::escape, 'x', keys::right}, 19},  // Escape and other keys are ignored
  };
  for (const auto& c : cases) {
    NewGame n;
    n.start('1', c.moves);
    EXPECT_EQ(n.game.st.teamName, fixed(cp("Σύλλογος ") + digits(c.club), 15)) << c.club;
    EXPECT_EQ(n.game.st.clubs[37].name, n.game.st.teamName);
  }
}

TEST(NewGameSetUp, ThirdDivisionFirstClubStaysWhereItIs) {
  NewGame n;
  n.start('2', {keys::right, keys::right});
  const GameState& st = n.game.st;
  // The draws in their order: the season set-up's (same clock, same seed),
  // then ability and stamina of each player in turn, then the odds.
  NewGame replay;
  prepareSeason(replay.game);
  Random& rng = replay.game.rng;
  for (int k = 1; k <= kClubs; ++k) EXPECT_EQ(st.clubs[k].name, fixed(cp("Σύλλογος ") + digits(k), 15)) << k;
  for (int k = 1; k <= kClubs; ++k)
    for (int j = 1; j <= 20; ++j) {
      const Player& p = st.players[20 * (k - 1) + j];
      if (j <= 13) {
        EXPECT_EQ(p.name, n.base("Παίκτης ", 13 * (k - 1) + j));
        EXPECT_EQ(p.ability, rng.below(10));
        EXPECT_EQ(p.stamina, rng.below(50) + 50);
        EXPECT_EQ(p.contract, 34);
        EXPECT_EQ(p.goals + p.cards + p.experience + p.absence + p.abilityProgress, 0);
      } else {
        EXPECT_EQ(p, Player{});
      }
    }
  EXPECT_EQ(st.betOdds, 4 + rng.below(10));
}

TEST(NewGameSetUp, ChosenClubAndItsPlayersMoveToTheThirdDivision) {
  // The same start twice (same clock, same draws): once keeping the third
  // division's first club, once choosing the first division's third club.
  NewGame stay, move;
  stay.start('5', {keys::right, keys::right});
  move.start('5', {keys::down, keys::down});
  const GameState& a = stay.game.st;
  const GameState& b = move.game.st;
  EXPECT_EQ(b.slotNames(1, 3), fixed(cp("Σύλλογος 3"), 15));
  EXPECT_EQ(b.slotNames(3, 1), fixed(cp("Σύλλογος 37"), 15));
  EXPECT_EQ(b.clubs[3].name, b.slotNames(3, 1));
  EXPECT_EQ(b.teamName, b.slotNames(1, 3));
  for (int w = 1; w <= 13; ++w) {
    // Names, positions and abilities change places; the rest stays with the record.
    EXPECT_EQ(b.players[720 + w].name, a.players[40 + w].name);
    EXPECT_EQ(b.players[720 + w].position, a.players[40 + w].position);
    EXPECT_EQ(b.players[720 + w].ability, a.players[40 + w].ability);
    EXPECT_EQ(b.players[720 + w].stamina, a.players[720 + w].stamina);
    EXPECT_EQ(b.players[40 + w].name, a.players[720 + w].name);
    EXPECT_EQ(b.players[40 + w].ability, a.players[720 + w].ability);
  }
  EXPECT_EQ(b.players[721].name, move.base("Παίκτης ", 27));
  EXPECT_EQ(b.players[41].position, cp("Α"));  // record 469 of zbldon.gnr
}

TEST(NewGameSetUp, StartingValuesAndStatusLine) {
  NewGame n;
  n.start('7', {keys::up});
  const GameState& st = n.game.st;
  EXPECT_EQ(st.saveSlot, "7");
  EXPECT_EQ(st.division, 3);
  EXPECT_EQ(st.year, 1);
  EXPECT_EQ(st.matchday, 1);
  EXPECT_EQ(st.roundRow, 1);
  EXPECT_EQ(st.userSlot, 1);
  EXPECT_EQ(st.userFirstPlayer, 721);
  EXPECT_EQ(st.squadSize, 13);
  EXPECT_EQ(st.cash, 200000000);
  EXPECT_EQ(st.sharePrice, 100);
  EXPECT_EQ(st.sharesHeld, 1600000);
  EXPECT_EQ(st.ticketPrice, 100);
  EXPECT_EQ(st.managerContractYears, 1);
  EXPECT_EQ(st.matchSpeed, 5);
  EXPECT_TRUE(st.betOdds >= 4 && st.betOdds <= 13);
  EXPECT_EQ(st.cupHolder, "");
  const char* cells[] = {"  Χαλίκι   ", "           ", "   0       ", "───────────", "   1000    ",
                         "   0       ", "   0       ", "───────────", "   1000    "};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(utf8(stadiumEntryText(st, i)), cells[i - 1]) << i;
  // The season record of slot 1 of the third division (rows 19..27 of a round).
  EXPECT_EQ(st.seasonRecord(1, kRecordVisitor) + st.seasonRecord(1, kRecordHost), st.fixtures(19, 1) == 1 ? st.fixtures(19, 2) : st.fixtures(19, 1));
  EXPECT_EQ(n.row(2), "OΜΑΔΑ:Σύλλογος 18       ΚΑΤΗΓΟΡΙΑ: 3      ΧΡΟΝΙΑ: 1        ΑΓΩΝΙΣΤΙΚΗ: 1        ");
  EXPECT_EQ(n.row(25, 2, 8), " Εξοδος ");  // the main screen is back
}

TEST(NewGameSetUp, KeepsWhatANewGameDoesNotReset) {
  NewGame n;
  n.start('1', {});
  GameState& st = n.game.st;
  st.transferList[12] = {cp("Πωλημένος"), cp("Α")};
  st.accountPageStale = 1;
  st.players[35].name = fixed("extra", 14);  // offset 15 of club 2
  st.players[35].stamina = 70;
  n.con.cell(1, 3, 3).ch = 'Q';
  n.start('1', {keys::down});
  EXPECT_EQ(st.transferList[12].surname, cp("Πωλημένος"));
  EXPECT_EQ(st.accountPageStale, 1);
  EXPECT_EQ(n.con.cell(1, 3, 3).ch, 'Q');
  EXPECT_EQ(st.players[35], Player{});
}

}  // namespace
}  // namespace zav

namespace zav {
namespace {

TEST(NewGameFromTheMenus, StartSaveLoadAndLeaveWithTheShippedData) {
  test::GameFixture f(true);
  f.keys({platform::keys::space, platform::keys::enter});  // title, open "Εξοδος"
  f.keys({'n', '0', platform::keys::enter, platform::keys::enter});  // new game in slot 0, first club
  f.keys({'s'});                                                      // save
  f.keys({'f', '0', platform::keys::enter});                          // load it back
  f.keys({'e'});
  try {
    startUp(f.con, f.files);
    FAIL() << "only the exit item ends the run";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(f.con.keysLeft(), 0u);
  for (const char* name : {"OMSAV.0", "ONSAV.0", "metsav.0", "metsav2.0", "kypsav.0", "HISTORY.0"})
    EXPECT_TRUE(f.folder.has(name)) << name;
  EXPECT_TRUE(f.con.tones().empty());  // nothing was refused
}

}  // namespace
}  // namespace zav
