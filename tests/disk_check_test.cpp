#include "game/files/error_trap.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

TEST(DiskCheck, ExistingFilePassesUnseen) {
  GameFixture f(false);
  f.folder.writeFile("OMSAV.3", {1, 2, 3});
  f.scr.color(7, 1);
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
    const char* message;  // for a save of OMSAV.3
  } cases[] = {
      {53, "~OMSAV.3", "Το αρχείο OMSAV.3 δεν βρέθηκε"},
      {57, "OMSAV.3", "Χαλασμένη δισκέτα στο DRIVE"},
      {61, "OMSAV.3", "Δεν υπάρχει χώρος στην δισκέτα"},
      {54, "omsav.3", "Το αρχείο omsav.3 είναι κατεστραμμένο"},
      {55, "ZAVLAKOS.LCK", "Άλλο παιχνίδι σώζει στην δισκέτα"},
      {75, "~OMSAV.3", "Σφάλμα 75 στο αρχείο ~OMSAV.3"},
      {75, "", "Σφάλμα 75 στο αρχείο OMSAV.3"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(trapped(f.game, [&] { throw platform::FileError(c.code, c.met, "failed"); }));
    EXPECT_EQ(f.game.st.lastError, c.code);
    EXPECT_EQ(utf8(lastFailureMessage(f.game, "OMSAV.3")), c.message);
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
