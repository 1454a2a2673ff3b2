// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/base_data.h"
#include "game/files/rename.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Bytes;
using test::GameFixture;

// The main screen before any game, over the small base data.
struct Renaming : GameFixture {
  Renaming() : GameFixture(false) {
    test::writeBaseData(folder);
    paintMainScreen(game);
    screen = con.page(0);
    clubsBefore = folder.readFile("zbldom.gnr");
    playersBefore = folder.readFile("zbldon.gnr");
    files.fault = [this](const std::string& op, const std::string& name) {
      if (op == "write") ++writes;
      if (op == "write" && failWrites) throw platform::FileError(70, "write-protected " + name);
    };
  }
  platform::Page screen;
  Bytes clubsBefore, playersBefore;
  int writes = 0;
  bool failWrites = false;

  // `file` holds `before` except record `record`, which holds `data`.
  void expectOnlyRecordChanged(const char* file, const Bytes& before, int record, const std::string& data) {
    Bytes want = before;
    std::copy(data.begin(), data.end(), want.begin() + (record - 1) * 15);
    EXPECT_EQ(folder.readFile(file), want);
  }
};

TEST(RenameClubs, PageDownThenRenameRewritesRecordEight) {
  Renaming r;
  r.keys({keys::pageDown, keys::enter});
  r.type("Νέα Σμύρνη");
  r.keys({keys::enter});
  EXPECT_THROW(dispatchMenuItem(r.game, MenuItem::renameClubs), platform::ScriptExhausted);  // back in the club list
  r.expectOnlyRecordChanged("zbldom.gnr", r.clubsBefore, 8, cp("Νέα Σμύρνη     "));
  EXPECT_EQ(r.game.st.clubs[8].name, cp("Νέα Σμύρνη     "));
  EXPECT_EQ(r.row(7, 11, 15), "Νέα Σμύρνη     ");  // the highlighted entry shows it
  EXPECT_EQ(r.con.bgAt(7, 11), 7);
  EXPECT_EQ(r.row(12, 11, 16), "Σύλλογος 13    ▒");
  EXPECT_EQ(r.row(13, 11, 16), "Σύλλογος 14    ↓");
  EXPECT_EQ(r.row(7, 30, 1), "☺");  // the name box is gone

  r.con.page(0) = r.screen;
  r.keys({keys::escape});
  dispatchMenuItem(r.game, MenuItem::renameClubs);
  EXPECT_EQ(r.con.page(0), r.screen);
}

TEST(RenameClubs, FifteenCharactersFillTheField) {
  Renaming r;
  r.keys({keys::down, keys::enter});
  r.type("Αθλητική Ένωσηx");
  r.keys({keys::enter, keys::escape});
  dispatchMenuItem(r.game, MenuItem::renameClubs);
  r.expectOnlyRecordChanged("zbldom.gnr", r.clubsBefore, 2, cp("Αθλητική Ένωσηx"));
}

TEST(RenamePlayers, LastPlayerOfTheLastClubKeepsItsPosition) {
  Renaming r;
  for (int i = 0; i < 7; ++i) r.keys({keys::pageDown});  // clubs 48..54, club 48 current
  for (int i = 0; i < 6; ++i) r.keys({keys::down});      // club 54
  r.keys({keys::enter, keys::up, keys::enter});          // player 13
  r.type("Νέος");
  r.keys({keys::enter});
  EXPECT_THROW(dispatchMenuItem(r.game, MenuItem::renamePlayers), platform::ScriptExhausted);  // the player list again
  r.expectOnlyRecordChanged("zbldon.gnr", r.playersBefore, 702, fixed(cp("Νέος"), 14) + cp("Μ"));
  EXPECT_EQ(r.row(18, 31, 14), "Νέος          ");  // read back, still current
  EXPECT_EQ(r.con.bgAt(18, 31), 7);
  EXPECT_EQ(r.row(6, 31, 14), "Παίκτης 690   ");
  EXPECT_EQ(r.row(4, 31, 14), "ΟΝΟΜΑ         ");
  EXPECT_EQ(r.con.bgAt(4, 31), 6);

  r.con.page(0) = r.screen;
  r.keys({keys::escape, keys::escape});
  dispatchMenuItem(r.game, MenuItem::renamePlayers);
  EXPECT_EQ(r.con.page(0), r.screen);
}

TEST(RenamePlayers, ChoosingTheClubAgainStartsAtItsFirstPlayer) {
  Renaming r;
  r.keys({keys::enter, keys::down, keys::down, keys::enter});  // club 1, player 3
  r.type("Τρίτος");
  r.keys({keys::enter, keys::escape, keys::enter});  // back to the clubs, club 1 again
  EXPECT_THROW(renameInBaseData(r.game, kRenamePlayers), platform::ScriptExhausted);
  EXPECT_EQ(r.row(8, 31, 14), "Τρίτος        ");
  EXPECT_EQ(r.con.bgAt(8, 31), 4);
  EXPECT_EQ(r.con.bgAt(6, 31), 7);
}

TEST(Renaming, BlankNameOrEscapeWritesNothing) {
  struct Case {
    int mode;
    std::initializer_list<platform::Key> keys;
  } cases[] = {
      {kRenameClubs, {keys::enter, ' ', ' ', keys::enter, keys::escape}},
      {kRenameClubs, {keys::enter, 'a', keys::escape, keys::escape}},
      {kRenamePlayers, {keys::enter, keys::enter, ' ', keys::enter, keys::escape, keys::escape}},
      {kRenamePlayers, {keys::enter, keys::escape, keys::escape}},
  };
  for (const auto& c : cases) {
    Renaming r;
    r.keys(c.keys);
    renameInBaseData(r.game, c.mode);
    EXPECT_EQ(r.writes, 0);
    EXPECT_EQ(r.folder.readFile("zbldom.gnr"), r.clubsBefore);
    EXPECT_EQ(r.folder.readFile("zbldon.gnr"), r.playersBefore);
    EXPECT_EQ(r.con.page(0), r.screen);
  }
}

TEST(Renaming, FailedWriteIsShownAndChangesNothing) {
  Renaming r;
  r.failWrites = true;
  r.keys({keys::enter});
  r.type("Άλλο");
  r.keys({keys::enter});
  EXPECT_THROW(renameInBaseData(r.game, kRenameClubs), platform::ScriptExhausted);
  EXPECT_EQ(r.row(7, 26, 31), "Η δισκέτα είναι WRITE-PROTECTED");
  EXPECT_EQ(r.folder.readFile("zbldom.gnr"), r.clubsBefore);

  Renaming again;  // this time giving up at the box
  again.failWrites = true;
  again.keys({keys::enter});
  again.type("Άλλο");
  again.keys({keys::enter, keys::escape, keys::escape});
  renameInBaseData(again.game, kRenameClubs);
  EXPECT_EQ(again.folder.readFile("zbldom.gnr"), again.clubsBefore);
  EXPECT_EQ(again.game.st.clubs[1].name, fixed(cp("Σύλλογος 1"), 15));
}

// Clubs are told apart by their names: a name another club carries (blanks
// on the right aside) is refused with the tone and the field is offered
// again; the old name stays until a free one is typed.
TEST(RenameClubs, AnotherClubsNameIsRefusedAndTheFieldOfferedAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // each ended with Enter; Escape after the last if it was refused
    int tones;
    const char* stored;  // record 1 afterwards
  } cases[] = {
      {"the next club's name", {"Σύλλογος 2"}, 1, "Σύλλογος 1"},
      {"the last club's name, then a free one", {"Σύλλογος 54", "Νέος"}, 1, "Νέος"},
      {"with blanks on the right", {"Σύλλογος 9   "}, 1, "Σύλλογος 1"},
      {"twice refused", {"Σύλλογος 3", "Σύλλογος 4", "Σύλλογος 40"}, 3, "Σύλλογος 1"},
      {"its own name", {"Σύλλογος 1"}, 0, "Σύλλογος 1"},
      {"a name others only begin with", {"Σύλλογος"}, 0, "Σύλλογος"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Renaming r;
    r.keys({keys::enter});
    for (const std::string& name : c.typed) {
      r.type(name);
      r.keys({keys::enter});
    }
    if (c.tones == static_cast<int>(c.typed.size())) r.keys({keys::escape});  // leave the field offered again
    r.keys({keys::escape});
    renameInBaseData(r.game, kRenameClubs);
    EXPECT_EQ(static_cast<int>(r.con.tones().size()), c.tones);
    for (const auto& t : r.con.tones()) EXPECT_EQ(t.hz, 100);
    r.expectOnlyRecordChanged("zbldom.gnr", r.clubsBefore, 1, fixed(cp(c.stored), 15));
    EXPECT_EQ(r.game.st.clubs[1].name, fixed(cp(c.stored), 15));
  }
}

TEST(RenameClubs, ANameGivenEarlierInTheVisitIsTaken) {
  Renaming r;
  r.keys({keys::enter});
  r.type("Νέος");
  r.keys({keys::enter, keys::down, keys::enter});
  r.type("Νέος");
  r.keys({keys::enter});
  r.type("Σύλλογος 1");  // the first club's old name is free now
  r.keys({keys::enter, keys::escape});
  renameInBaseData(r.game, kRenameClubs);
  EXPECT_EQ(r.con.tones().size(), 1u);
  Bytes want = r.clubsBefore;
  Text first = fixed(cp("Νέος"), 15), second = fixed(cp("Σύλλογος 1"), 15);
  std::copy(first.begin(), first.end(), want.begin());
  std::copy(second.begin(), second.end(), want.begin() + 15);
  EXPECT_EQ(r.folder.readFile("zbldom.gnr"), want);
}

TEST(Renaming, RefusedWhileAGameIsInProgress) {
  Renaming r;
  r.game.st.saveSlot = "1";
  for (MenuItem item : {MenuItem::renamePlayers, MenuItem::renameClubs}) {
    r.con.clearTones();
    dispatchMenuItem(r.game, item);
    ASSERT_EQ(r.con.tones().size(), 1u);
    EXPECT_EQ(r.con.tones()[0].hz, 100);
  }
  EXPECT_EQ(r.con.page(0), r.screen);
}

TEST(Renaming, MissingClubFileCancelsUntouched) {
  Renaming r;
  std::filesystem::remove(std::filesystem::path(r.folder.path()) / "zbldom.gnr");
  r.keys({keys::escape});
  renameInBaseData(r.game, kRenameClubs);
  EXPECT_EQ(r.con.page(0), r.screen);
  EXPECT_EQ(r.game.st.lastError, 53);
}

}  // namespace
}  // namespace zav
