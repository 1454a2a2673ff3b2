#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/headless_console.h"
#include "tests/support.h"

namespace zav {
namespace {

using platform::Bytes;
using platform::DiskFiles;
using platform::FileError;

TEST(DiskFiles, NamesMatchWhateverTheirLetterCase) {
  test::TempFolder t;
  DiskFiles files(t.path());
  t.writeFile("OMSAV.3", {1, 2});
  EXPECT_EQ(files.find("Omsav.3"), "OMSAV.3");
  EXPECT_EQ(files.read("omsav.3"), (Bytes{1, 2}));
  EXPECT_FALSE(files.find("Omsav.4"));
  // Writing under another spelling updates the one file.
  files.write("Omsav.3", {9});
  EXPECT_EQ(t.readFile("OMSAV.3"), (Bytes{9}));
  EXPECT_FALSE(t.has("Omsav.3"));
  // A rename onto another spelling replaces it rather than adding a second.
  t.writeFile("new.tmp", {7});
  files.rename("NEW.TMP", "omsav.3");
  EXPECT_EQ(t.readFile("OMSAV.3"), (Bytes{7}));
  EXPECT_EQ(files.list().size(), 1u);
}

TEST(DiskFiles, RecordsAreWrittenInPlace) {
  test::TempFolder t;
  DiskFiles files(t.path());
  files.write("zbldom.gnr", Bytes(45, 'a'));
  files.writeRecord("ZBLDOM.GNR", 15, 2, Bytes(15, 'b'));
  Bytes want(45, 'a');
  for (int i = 15; i < 30; ++i) want[static_cast<size_t>(i)] = 'b';
  EXPECT_EQ(t.readFile("zbldom.gnr"), want);
  EXPECT_EQ(files.readRecord("zbldom.gnr", 15, 3), Bytes(15, 'a'));
  files.append("zbldom.gnr", {'z'});
  EXPECT_EQ(t.readFile("zbldom.gnr").size(), 46u);
}

TEST(DiskFiles, FailuresCarryTheGameCodes) {
  test::TempFolder t;
  DiskFiles files(t.path());
  auto codeOf = [](auto&& op) {
    try {
      op();
    } catch (const FileError& e) {
      return e.code();
    }
    return 0;
  };
  EXPECT_EQ(codeOf([&] { files.read("missing.1"); }), 53);
  EXPECT_EQ(codeOf([&] { files.remove("missing.1"); }), 53);
  EXPECT_EQ(codeOf([&] { files.read("../etc/passwd"); }), 53);  // never outside the folder
  if (geteuid() != 0) {  // root writes through permissions
    ::chmod(t.path().c_str(), 0555);
    EXPECT_EQ(codeOf([&] { files.write("VUVU_RUL.ES", {}); }), 70);
    ::chmod(t.path().c_str(), 0755);
  }
  struct Case {
    int err, code;
  } cases[] = {{ENOENT, 53}, {EIO, 57}, {ENOSPC, 61}, {EDQUOT, 61}, {EACCES, 70}, {EROFS, 70},
               {ENXIO, 71},  {ENOMEDIUM, 71}, {EBADF, 75}, {ENOMEM, 75}};
  for (const auto& c : cases) EXPECT_EQ(platform::errorCodeForErrno(c.err), c.code) << c.err;
  EXPECT_TRUE(FileError(61, "").expected());
  EXPECT_FALSE(FileError(75, "").expected());
  EXPECT_TRUE(files.freeBytes().has_value());
}

TEST(HeadlessConsole, VirtualClockJumpsToDeadlinesAndTimedKeys) {
  platform::HeadlessConsole con;
  EXPECT_FALSE(con.waitKeyUntil(0.5));
  EXPECT_DOUBLE_EQ(con.monotonicSeconds(), 0.5);
  con.pushKey('+', 0.7);
  con.pushKey('-', 3.0);
  EXPECT_FALSE(con.pollKey());  // not before 0.7
  EXPECT_EQ(con.waitKeyUntil(1.0), '+');
  EXPECT_DOUBLE_EQ(con.monotonicSeconds(), 0.7);
  EXPECT_FALSE(con.waitKeyUntil(1.0));
  EXPECT_EQ(con.waitKey(), '-');
  EXPECT_DOUBLE_EQ(con.monotonicSeconds(), 3.0);
  EXPECT_THROW(con.waitKey(), platform::ScriptExhausted);
  con.tone(100, 1);
  ASSERT_EQ(con.tones().size(), 1u);
  EXPECT_NEAR(con.monotonicSeconds(), 3.0 + 1 / 18.2, 1e-9);
}

}  // namespace
}  // namespace zav
