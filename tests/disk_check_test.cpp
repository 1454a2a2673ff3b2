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

TEST(ErrorTrap, UnexpectedFailureEndsTheProgram) {
  GameFixture f(false);
  EXPECT_TRUE(trapped(f.game, [] {}));
  EXPECT_FALSE(trapped(f.game, [] { throw platform::FileError(57, "bad sector"); }));
  EXPECT_EQ(f.game.st.lastError, 57);
  try {
    trapped(f.game, [] { throw platform::FileError(75, "odd"); });
    FAIL();
  } catch (const ProgramEnd& e) {
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.message.find("Exit ERRcode =  75"), std::string::npos);
  }
  EXPECT_EQ(f.row(2, 25, 28), "Abnormal program termination");
  EXPECT_EQ(f.row(3, 30, 19), "Exit ERRcode =  75 ");
}

}  // namespace
}  // namespace zav
