// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>

#include "game/files/error_trap.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

TEST(DiskCheck, ExistingFilePassesUnseen) {
  GameFixture f(false);
  f.folder.writeFile("OMSAV.3", {1, 2, 3});
  f.scr.color({Pc::lightGrey, Pc::blue});
  f.scr.printAt(7, 1, "under the box");
  auto before = f.con.page(0);
  EXPECT_EQ(checkDisk(f.game, "Omsav.3"), 0);  // any letter case finds it
  EXPECT_EQ(f.con.page(0), before);
  EXPECT_EQ(f.game.st.lastError, 0);
}

TEST(DiskCheck, MissingFileOffersRetryAndCancel) {
  GameFixture f(false);
  auto before = f.con.page(0);
  f.keys({keys::escape});
  EXPECT_EQ(checkDisk(f.game, "Omsav.3"), 1);
  EXPECT_EQ(f.game.st.lastError, 53);
  EXPECT_EQ(f.con.page(0), before);  // restored exactly
  EXPECT_EQ(f.con.page(3), before);

}

TEST(DiskCheck, RetryPassesOnceTheFileIsThere) {
  GameFixture f(false);
  f.keys({keys::enter});  // "Eντάξει" while the box shows
  f.files.fault = [&](const std::string& op, const std::string&) {
    // The retry's lookup happens after the answer: the file is now there.
    if (op == "find" && f.con.keysLeft() == 0) f.folder.writeFile("OMSAV.3", {});
  };
  EXPECT_EQ(checkDisk(f.game, "Omsav.3"), 0);
  EXPECT_EQ(f.game.st.lastError, 0);
  EXPECT_EQ(f.row(7, 27, 29), std::string(29, ' '));  // the screen came back
}

TEST(DiskCheck, MessageIsCentredOnRowSeven) {
  GameFixture f(false);
  f.keys({keys::right, keys::enter});  // "Aκύρωση"
  f.files.fault = [&](const std::string& op, const std::string&) {
    if (op == "find" && f.con.keysLeft() == 1) {
      EXPECT_EQ(f.row(7, 27, 29), "Το αρχείο Omsav.3 δεν βρέθηκε");
      EXPECT_EQ(f.row(10, 34, 18), " Eντάξει  Aκύρωση ");
      EXPECT_EQ(f.row(9, 23, 1), "├");
    }
  };
  EXPECT_EQ(checkDisk(f.game, "Omsav.3"), 1);
}

// A failure the game has no words for: the first line as always, the
// system's reason under it, both inside the box, which widens to the
// longer; the box goes again afterwards.
TEST(DiskCheck, UnexpectedFailureGivesTheSystemsReasonInsideTheBox) {
  GameFixture f(false);
  auto before = f.con.page(0);
  f.keys({keys::enter, keys::escape});  // "Eντάξει", then "Aκύρωση"
  bool looked = false;
  f.files.fault = [&](const std::string& op, const std::string& name) {
    if (op == "write" && f.con.keysLeft() == 1) {  // the retry, with the box up
      EXPECT_EQ(f.row(6, 22, 40), "│" + std::string(38, ' ') + "│");
      EXPECT_EQ(f.row(7, 22, 40), "│   Σφάλμα 75 στο αρχείο VUVU_RUL.ES   │");
      EXPECT_EQ(f.row(8, 22, 40), "│ Το αρχείο είναι σε χρήση (errno 16)  │");
      EXPECT_EQ(f.row(9, 22, 1), "├");
      EXPECT_EQ(f.row(10, 34, 18), " Eντάξει  Aκύρωση ");
      looked = true;
    }
    if (op == "write") throw platform::FileError(75, name, "remove VUVU_RUL.ES: busy", EBUSY);
  };
  EXPECT_EQ(checkDisk(f.game, ""), 1);
  EXPECT_TRUE(looked);
  EXPECT_EQ(f.game.st.lastError, 75);
  EXPECT_EQ(f.con.page(0), before);
}

TEST(DiskCheck, WriteTestAndFreeSpace) {
  struct Case {
    uint64_t free;
    int result;
    int error;
  } cases[] = {{39999, 1, 61}, {40000, 0, 0}};
  for (const auto& c : cases) {
    GameFixture f(false);
    f.files.pinnedFree = std::optional<uint64_t>(c.free);
    f.keys({keys::escape});
    EXPECT_EQ(checkDisk(f.game, ""), c.result);
    EXPECT_EQ(f.game.st.lastError, c.error);
    EXPECT_FALSE(f.folder.has("VUVU_RUL.ES"));
  }
}

// The write test's own file taken away between its creation and its
// removal (by a game that found no lock to keep to): the disk took the
// write, so the test passes, with no box and nothing left behind.
TEST(DiskCheck, WriteTestFileGoneBeforeItsRemovalIsNoFailure) {
  GameFixture f(false);
  auto before = f.con.page(0);
  f.keys({keys::escape});  // would give up a box, had one come
  f.files.fault = [&](const std::string& op, const std::string& name) {
    if (op == "remove" && name == "VUVU_RUL.ES") test::fs::remove(f.folder.path() + "/VUVU_RUL.ES");
  };
  EXPECT_EQ(checkDisk(f.game, ""), 0);
  EXPECT_EQ(f.game.st.lastError, 0);
  EXPECT_EQ(f.con.page(0), before);
  EXPECT_EQ(f.con.keysLeft(), 1u);
  EXPECT_FALSE(f.folder.has("VUVU_RUL.ES"));
}

TEST(DiskCheck, WriteProtectedFolder) {
  GameFixture f(false);
  f.files.fault = [](const std::string& op, const std::string& name) {
    if (op == "write" && name == "VUVU_RUL.ES") throw platform::FileError(70, "read-only");
  };
  f.keys({keys::escape});
  EXPECT_EQ(checkDisk(f.game, ""), 1);
  EXPECT_EQ(f.game.st.lastError, 70);
}

// Every failure of the folder is caught and told in the disk box, naming
// the file where the table's own message does not; only a name the game
// should never have asked for ends the program, naming it.
TEST(ErrorTrap, FailuresAreToldWithTheirFileAndOnlyTheGamesOwnFaultEndsIt) {
  GameFixture f(false);
  EXPECT_TRUE(trapped(f.game, [] {}));
  struct Case {
    int code;
    const char* met;      // the name the failure met
    int err;              // the system's error number behind it
    const char* message;  // for a save of OMSAV.3 (or the write test, asking for no file)
    const char* reason;   // its second line
    const char* asked = "OMSAV.3";
  } cases[] = {
      {53, "~OMSAV.3", ENOENT, "Το αρχείο OMSAV.3 δεν βρέθηκε", ""},
      {57, "OMSAV.3", EIO, "Χαλασμένη δισκέτα στο DRIVE", ""},
      {61, "OMSAV.3", 0, "Δεν υπάρχει χώρος στην δισκέτα", ""},
      {54, "omsav.3", ELOOP, "Το αρχείο omsav.3", "είναι κατεστραμμένο"},
      {55, "ZAVLAKOS.LCK", 0, "Άλλο παιχνίδι σώζει στην δισκέτα", ""},
      {75, "~OMSAV.3", 0, "Σφάλμα 75 στο αρχείο ~OMSAV.3", ""},
      {75, "", 0, "Σφάλμα 75 στο αρχείο OMSAV.3", ""},
      // The reason, on the box's second line.
      {75, "~OMSAV.3", EXDEV, "Σφάλμα 75 στο αρχείο ~OMSAV.3", "Το αρχείο είναι σε άλλο δίσκο (errno 18)"},
      {75, "OMSAV.3", EMFILE, "Σφάλμα 75 στο αρχείο OMSAV.3", "Πάρα πολλά ανοιχτά αρχεία (errno 24)"},
      {75, "", EPROTO, "Σφάλμα 75 στο αρχείο OMSAV.3", "Σφάλμα του συστήματος (errno 71)"},
      // A file that may not be read.
      {75, "OMSAV.3", EACCES, "Σφάλμα 75 στο αρχείο OMSAV.3", "Απαγορεύεται η ανάγνωση (errno 13)"},
      // The write test asks for no file: the name the failure met is told.
      {53, "VUVU_RUL.ES", ENOENT, "Το αρχείο VUVU_RUL.ES δεν βρέθηκε", "", ""},
      {54, "VUVU_RUL.ES", EISDIR, "Το αρχείο VUVU_RUL.ES", "είναι κατεστραμμένο", ""},
      {75, "VUVU_RUL.ES", EBUSY, "Σφάλμα 75 στο αρχείο VUVU_RUL.ES", "Το αρχείο είναι σε χρήση (errno 16)", ""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(trapped(f.game, [&] { throw platform::FileError(c.code, c.met, "failed", c.err); }));
    EXPECT_EQ(f.game.st.lastError, c.code);
    const Text want = cp(c.message) + (*c.reason ? '\n' + cp(c.reason) : Text());
    EXPECT_EQ(lastFailureMessage(f.game, c.asked), want) << utf8(lastFailureMessage(f.game, c.asked));
  }
  // Every reason the system may give is Greek the screen can show, and its
  // line fits the widest box.
  for (int err = 1; err < 134; ++err) {
    const std::string reason = platform::systemErrorReason(err);
    EXPECT_EQ(utf8(cp(reason)), reason) << err;
    EXPECT_LE(cp(reason).size() + std::string(" (errno 133)").size(), 76u) << err;
  }
  try {
    trapped(f.game, [] { throw platform::FileError(52, "a/b", "bad name"); });
    FAIL();
  } catch (const ProgramEnd& e) {
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.message.find("Exit ERRcode =  52"), std::string::npos);
    EXPECT_NE(e.message.find("a/b"), std::string::npos);
  }
  EXPECT_EQ(f.row(2, 25, 28), "Abnormal program termination");
  EXPECT_EQ(f.row(3, 30, 19), "Exit ERRcode =  52 ");
  EXPECT_EQ(f.row(4, 30, 9), "File: a/b");
}

}  // namespace
}  // namespace zav
