// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/base_data.h"
#include "game/files/rename.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/season/new_game.h"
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
    // The count goes up before the throw, so a refused write counts too. The hook reads failWrites
    // at each operation, so a test can set it after construction. It holds this, so a Renaming
    // must stay where it was built.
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
    // Records are 15 bytes, counted from 1: record 8 starts at byte 105. The data must fill the
    // whole record, or the tail of the old one would stay in the expected bytes.
    Bytes want = before;
    std::copy(data.begin(), data.end(), want.begin() + (record - 1) * 15);
    EXPECT_EQ(folder.readFile(file), want);
  }
};

TEST(RenameClubs, PageDownThenRenameRewritesRecordEight) {
  Renaming r;
  // The list shows seven clubs on rows 7 to 13, so one page down from club 1 puts club 8 on row 7
  // as the current one.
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

  // The exception left the list on the page. Putting the first page back gives the second visit a
  // clean background to restore.
  r.con.page(0) = r.screen;
  r.keys({keys::escape});
  dispatchMenuItem(r.game, MenuItem::renameClubs);
  EXPECT_EQ(r.con.page(0), r.screen);
}

TEST(RenameClubs, FifteenCharactersFillTheField) {
  Renaming r;
  r.keys({keys::down, keys::enter});
  // Exactly 15 characters, so the record gets no padding, and the next record would show any byte
  // too many.
  r.type("Αθλητική Ένωσηx");
  r.keys({keys::enter, keys::escape});
  dispatchMenuItem(r.game, MenuItem::renameClubs);
  r.expectOnlyRecordChanged("zbldom.gnr", r.clubsBefore, 2, cp("Αθλητική Ένωσηx"));
}

TEST(RenamePlayers, LastPlayerOfTheLastClubKeepsItsPosition) {
  Renaming r;
  // Six pages lead to club 43. A full seventh would put 50 on top, but the list stops at 48 so
  // that its last row is club 54.
  for (int i = 0; i < 7; ++i) r.keys({keys::pageDown});  // clubs 48..54, club 48 current
  for (int i = 0; i < 6; ++i) r.keys({keys::down});      // club 54
  // Up from the first player wraps round to the thirteenth. With 13 players a club, that is record
  // 53 * 13 + 13 = 702.
  r.keys({keys::enter, keys::up, keys::enter});          // player 13
  r.type("Νέος");
  r.keys({keys::enter});
  EXPECT_THROW(dispatchMenuItem(r.game, MenuItem::renamePlayers), platform::ScriptExhausted);  // the player list again
  // A player record is 14 bytes of name and one position letter. The short name is padded to 14 so
  // that the letter stays in the last byte.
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
  // After the rename the player list is open again, so Escape goes back to the clubs and Enter
  // opens club 1 afresh. Player 1 on row 6 must then be current, not player 3 on row 8.
  r.keys({keys::enter, keys::escape, keys::enter});  // back to the clubs, club 1 again
  EXPECT_THROW(renameInBaseData(r.game, kRenamePlayers), platform::ScriptExhausted);
  EXPECT_EQ(r.row(8, 31, 14), "Τρίτος        ");
  EXPECT_EQ(r.con.bgAt(8, 31), 4);
  EXPECT_EQ(r.con.bgAt(6, 31), 7);
}

TEST(Renaming, BlankNameOrEscapeWritesNothing) {
  // Each script closes what it opened: one Escape for an open name field, one for the player list
  // and one for the club list. A blank name ended with Enter closes the field by itself.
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
    // Comparing the files alone would miss a rewrite of the same bytes; the count does not.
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
  // The first Escape answers the error box, the second leaves the club list.
  again.keys({keys::enter, keys::escape, keys::escape});
  renameInBaseData(again.game, kRenameClubs);
  EXPECT_EQ(again.folder.readFile("zbldom.gnr"), again.clubsBefore);
  // The name in memory must not run ahead of the file when the write fails.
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
    // As many tones as names means the last one was refused and its field is still open. Two names
    // with one tone, as in the second case, end in the list and need no extra Escape.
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
  // Typed without another Enter on the list, because the refusal left the second club's field
  // open.
  r.type("Σύλλογος 1");  // the first club's old name is free now
  r.keys({keys::enter, keys::escape});
  renameInBaseData(r.game, kRenameClubs);
  EXPECT_EQ(r.con.tones().size(), 1u);
  // Two records change here, so the expected file is built by hand: record 1 at byte 0, record 2
  // at byte 15.
  Bytes want = r.clubsBefore;
  Text first = fixed(cp("Νέος"), 15), second = fixed(cp("Σύλλογος 1"), 15);
  std::copy(first.begin(), first.end(), want.begin());
  std::copy(second.begin(), second.end(), want.begin() + 15);
  EXPECT_EQ(r.folder.readFile("zbldom.gnr"), want);
}

// A second game renaming in the same folder: its own console over its own
// view of the folder.
struct OtherGame {
  explicit OtherGame(const test::TempFolder& folder) : files(folder.path()) {}
  platform::HeadlessConsole con;
  platform::DiskFiles files;
  Game game{con, files};

  // Renames club `club` to `name` (the field left should the name be
  // refused), then leaves the list.
  void renameClub(int club, const std::string& name) {
    for (int k = 1; k < club; ++k) con.pushKey(keys::down);
    con.pushKey(keys::enter);
    con.pushText(name);
    for (platform::Key k : {keys::enter, keys::escape, keys::escape}) con.pushKey(k);
    renameInBaseData(game, kRenameClubs);
  }
};

const Text kDupName = fixed(cp("DUPNAME"), 15);

// How many clubs of the base file carry `name`.
int clubsNamed(const Bytes& clubs, const Text& name) {
  int n = 0;
  for (int k = 0; k < 54; ++k) n += platform::readTextField(clubs, static_cast<size_t>(k) * 15, 15) == name;
  return n;
}

// A new game over the folder as it is: the base files read whole and
// checked, a game in slot 5.
void expectANewGameStarts(const test::TempFolder& folder) {
  OtherGame fresh(folder);
  for (platform::Key k : {platform::Key('5'), keys::enter, keys::enter}) fresh.con.pushKey(k);
  EXPECT_NO_THROW(startNewGame(fresh.game));
  EXPECT_EQ(fresh.game.st.saveSlot, "5");
}

// Game A opens the club list; game B renames club 2 to DUPNAME; game A then
// renames club 1 to DUPNAME. A's list was read before B's rename, but the
// name is checked again on the file as read under the folder's lock: it is
// refused as any name in use is (the tone, the field offered again), A's
// list shows B's name, and a new game starts over the file.
TEST(RenameClubs, ANameAnotherGameGaveMeanwhileIsRefused) {
  Renaming a;
  OtherGame b(a.folder);
  bool bRenamed = false;
  a.files.fault = [&](const std::string& op, const std::string&) {
    if (op == "lock" && !bRenamed) {
      bRenamed = true;
      b.renameClub(2, "DUPNAME");
    }
  };
  a.keys({keys::enter});
  a.type("DUPNAME");
  a.keys({keys::enter});
  EXPECT_THROW(renameInBaseData(a.game, kRenameClubs), platform::ScriptExhausted);  // the field offered again
  ASSERT_TRUE(bRenamed);
  ASSERT_EQ(a.con.tones().size(), 1u);
  EXPECT_EQ(a.con.tones()[0].hz, 100);
  EXPECT_EQ(a.row(7, 51, 15), "···············");
  EXPECT_EQ(a.row(8, 11, 15), "DUPNAME        ");  // the list as the file has it now
  EXPECT_EQ(a.game.st.clubs[2].name, kDupName);
  a.expectOnlyRecordChanged("zbldom.gnr", a.clubsBefore, 2, kDupName);
  // A free name is taken from there.
  a.files.fault = nullptr;
  a.keys({keys::enter});
  a.type("Νέος");
  a.keys({keys::enter, keys::escape});
  renameInBaseData(a.game, kRenameClubs);
  Bytes clubs = a.folder.readFile("zbldom.gnr");
  EXPECT_EQ(platform::readTextField(clubs, 0, 15), fixed(cp("Νέος"), 15));
  EXPECT_EQ(clubsNamed(clubs, kDupName), 1);
  expectANewGameStarts(a.folder);
}

// Game B's whole rename of club 2 to DUPNAME before every file operation
// of game A's rename of club 1 to the same name (all the moments B can come
// in, since each write holds the folder from its read to its rename): one
// club carries the name afterwards, the file is sound and a new game starts.
TEST(RenameClubs, TwoGamesGivingOneNameLeaveItToOneClubWhateverTheOrder) {
  int operations = 0;
  {
    Renaming dry;
    dry.files.fault = [&](const std::string&, const std::string&) { ++operations; };
    dry.keys({keys::enter});
    dry.type("DUPNAME");
    dry.keys({keys::enter, keys::escape, keys::escape});
    renameInBaseData(dry.game, kRenameClubs);
  }
  ASSERT_GT(operations, 4);
  int refusedA = 0, refusedB = 0;
  for (int at = 1; at <= operations + 1; ++at) {
    SCOPED_TRACE("game B before operation " + std::to_string(at) + " of game A");
    Renaming a;
    OtherGame b(a.folder);
    int seen = 0;
    bool bRenamed = false;
    a.files.fault = [&](const std::string&, const std::string&) {
      if (++seen < at || bRenamed || a.files.folderLocked()) return;  // while A holds the folder, B waits
      bRenamed = true;
      b.renameClub(2, "DUPNAME");
    };
    a.keys({keys::enter});
    a.type("DUPNAME");
    a.keys({keys::enter, keys::escape, keys::escape});
    renameInBaseData(a.game, kRenameClubs);
    if (!bRenamed) b.renameClub(2, "DUPNAME");  // after A's whole rename
    const Bytes clubs = a.folder.readFile("zbldom.gnr");
    EXPECT_TRUE(clubNamesSound(clubs));
    EXPECT_EQ(clubsNamed(clubs, kDupName), 1);
    refusedA += !a.con.tones().empty();
    refusedB += !b.con.tones().empty();
    EXPECT_EQ(a.con.tones().size() + b.con.tones().size(), 1u);
    expectANewGameStarts(a.folder);
  }
  EXPECT_GT(refusedA, 0);
  EXPECT_GT(refusedB, 0);
}

// A base file damaged by another hand between the screen's read and its
// write (a club name twice, as an older game could leave it; a line end in
// a player's name) is found on the file as read under the lock: the program
// ends naming it, as every reader of the file does, and nothing is written.
TEST(Renaming, AFileDamagedMeanwhileEndsTheGameAndIsNotWritten) {
  struct Case {
    int mode;
    const char* file;
    size_t at;  // where the damage goes
    Text damage;
  } cases[] = {
      {kRenameClubs, "zbldom.gnr", 4 * 15, fixed(cp("Σύλλογος 3"), 15)},
      {kRenamePlayers, "zbldon.gnr", 40 * 15 + 3, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Renaming r;
    Bytes damaged = r.folder.readFile(c.file);
    std::copy(c.damage.begin(), c.damage.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.at));
    r.files.fault = [&](const std::string& op, const std::string&) {
      if (op == "lock") r.folder.writeFile(c.file, damaged);
    };
    r.keys({keys::enter});
    if (c.mode == kRenamePlayers) r.keys({keys::enter});
    r.type("Νέο");
    r.keys({keys::enter, keys::escape, keys::escape, keys::escape});
    try {
      renameInBaseData(r.game, c.mode);
      ADD_FAILURE() << "the rename went on";
    } catch (const ProgramEnd& e) {
      EXPECT_EQ(e.status, 1);
      EXPECT_NE(e.message.find(std::string(c.file) + " είναι κατεστραμμένο"), std::string::npos) << e.message;
    }
    EXPECT_EQ(r.folder.readFile(c.file), damaged);
    EXPECT_FALSE(r.folder.has(std::string("~") + c.file));
  }
}

TEST(Renaming, RefusedWhileAGameIsInProgress) {
  Renaming r;
  // A save slot that is set marks a game in progress. No keys are queued, so an item that opened
  // its list would throw ScriptExhausted instead of returning.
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
  // One Escape is enough to cancel, and the error code stays in the state afterwards.
  r.keys({keys::escape});
  renameInBaseData(r.game, kRenameClubs);
  EXPECT_EQ(r.con.page(0), r.screen);
  EXPECT_EQ(r.game.st.lastError, 53);
}

}  // namespace
}  // namespace zav
