// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/files.h"
#include "platform/headless_console.h"
#include "tests/other_user.h"
#include "tests/support.h"

namespace zav {
namespace {

using platform::Bytes;
using platform::DiskFiles;
using platform::FileError;

// The code (and name) of the FileError `op` throws; 0 when it throws none.
template <typename Op>
std::pair<int, std::string> failureOf(Op&& op) {
  try {
    op();
  } catch (const FileError& e) {
    return {e.code(), e.name()};
  }
  return {0, ""};
}

TEST(DiskFiles, NamesMatchWhateverTheirLetterCase) {
  test::TempFolder t;
  DiskFiles files(t.path());
  t.writeFile("OMSAV.3", {1, 2});
  EXPECT_EQ(files.find("Omsav.3"), "OMSAV.3");
  EXPECT_EQ(files.read("omsav.3"), (Bytes{1, 2}));
  EXPECT_FALSE(files.find("Omsav.4"));
  // A rename onto another spelling replaces it rather than adding a second.
  t.writeFile("new.tmp", {7});
  files.rename("NEW.TMP", "omsav.3");
  EXPECT_EQ(t.readFile("OMSAV.3"), (Bytes{7}));
  EXPECT_EQ(files.list().size(), 1u);
  // A write makes its file afresh under the name it is given.
  files.write("omsav.3", {9});
  files.write("omsav.3", {8});
  EXPECT_EQ(t.readFile("omsav.3"), (Bytes{8}));
}

// What a user, another program or a mistake may leave at a name.
struct Planted {
  const char* what;
  std::function<void(const std::string& path, const std::string& outside)> plant;
};

const Planted kPlanted[] = {
    {"a link to an outside file", [](auto& p, auto& out) { test::fs::create_symlink(out, p); }},
    {"a hard link to an outside file", [](auto& p, auto& out) { test::fs::create_hard_link(out, p); }},
    {"a dangling link", [](auto& p, auto&) { test::fs::create_symlink("/nonexistent/zav", p); }},
    {"a link to itself", [](auto& p, auto&) { test::fs::create_symlink(test::fs::path(p).filename(), p); }},
    {"a link to /dev/zero", [](auto& p, auto&) { test::fs::create_symlink("/dev/zero", p); }},
    {"a FIFO", [](auto& p, auto&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a stale file", [](auto& p, auto&) { std::ofstream(p) << "stale"; }},
};

TEST(DiskFiles, WritesMakeTheirFileAfreshWhateverStoodAtTheName) {
  for (const Planted& planted : kPlanted) {
    SCOPED_TRACE(planted.what);
    test::TempFolder t, elsewhere;
    DiskFiles files(t.path());
    elsewhere.writeFile("outside", {'o', 'u', 't'});
    const std::string outside = elsewhere.path() + "/outside";
    planted.plant(t.path() + "/~OMSAV.3", outside);
    files.write("~OMSAV.3", {1, 2, 3});
    files.sync("~OMSAV.3");
    struct stat st {};
    ASSERT_EQ(::lstat((t.path() + "/~OMSAV.3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_nlink, 1u);  // a file of its own
    EXPECT_EQ(t.readFile("~OMSAV.3"), (Bytes{1, 2, 3}));
    EXPECT_EQ(elsewhere.readFile("outside"), (Bytes{'o', 'u', 't'}));
  }
  // What a write cannot take away is named.
  test::TempFolder t;
  DiskFiles files(t.path());
  test::fs::create_directory(t.path() + "/VUVU_RUL.ES");
  EXPECT_EQ(failureOf([&] { files.write("VUVU_RUL.ES", {}); }), std::make_pair(54, std::string("VUVU_RUL.ES")));
}

TEST(DiskFiles, ReadsNeverBlockRefuseWhatIsNoFileAndStopAtTheirLimit) {
  test::TempFolder t, elsewhere;
  DiskFiles files(t.path());
  elsewhere.writeFile("outside", {'o', 'u', 't'});
  const std::string outside = elsewhere.path() + "/outside";
  struct Case {
    const char* planted;  // kPlanted's entry
    int code;             // what a read of the name gives
  } cases[] = {{"a link to an outside file", 0}, {"a dangling link", 53}, {"a link to itself", 54},
               {"a link to /dev/zero", 54},      {"a FIFO", 54}};
  int n = 0;
  for (const Case& c : cases)
    for (const Planted& planted : kPlanted)
      if (std::string(planted.what) == c.planted) {
        SCOPED_TRACE(c.planted);
        const std::string name = "OMSAV." + std::to_string(n++);
        planted.plant(t.path() + "/" + name, outside);
        EXPECT_EQ(failureOf([&] { files.readAtMost(name, 1000); }).first, c.code);
        EXPECT_EQ(failureOf([&] { files.readAtMost(name, 0); }).first, c.code);  // the disk check's test
        if (c.code == 0) {
          EXPECT_EQ(files.readAtMost(name, 1000), (Bytes{'o', 'u', 't'}));  // read through
        }
        EXPECT_EQ(failureOf([&] { files.sync(name); }).first, 54);  // never through a link
      }
  test::fs::create_directory(t.path() + "/Omsav.9");
  EXPECT_EQ(failureOf([&] { files.readAtMost("OMSAV.9", 1000); }), std::make_pair(54, std::string("OMSAV.9")));
  // A huge file is read only as far as asked.
  {
    std::ofstream big(t.path() + "/big");
  }
  test::fs::resize_file(t.path() + "/big", uint64_t{1} << 32);
  EXPECT_EQ(files.readAtMost("big", 1837).size(), 1837u);
}

TEST(DiskFiles, RenamesReplaceLinksAndNameWhatTheyCannotReplace) {
  test::TempFolder t, elsewhere;
  DiskFiles files(t.path());
  elsewhere.writeFile("outside", {'o'});
  test::fs::create_symlink(elsewhere.path() + "/outside", t.path() + "/OMSAV.3");
  files.write("~OMSAV.3", {5});
  files.checkReplaceable({"OMSAV.3"});
  files.rename("~OMSAV.3", "omsav.3");
  EXPECT_FALSE(test::fs::is_symlink(t.path() + "/OMSAV.3"));
  EXPECT_EQ(t.readFile("OMSAV.3"), (Bytes{5}));
  EXPECT_EQ(elsewhere.readFile("outside"), (Bytes{'o'}));
  // A folder at the name, in any letter case, is found before a rename.
  test::fs::create_directory(t.path() + "/kypsav.3");
  EXPECT_EQ(failureOf([&] { files.checkReplaceable({"OMSAV.3", "KYPSAV.3"}); }),
            std::make_pair(54, std::string("kypsav.3")));
  files.write("~kypsav.3", {6});
  EXPECT_EQ(failureOf([&] { files.rename("~kypsav.3", "KYPSAV.3"); }).first, 54);
  EXPECT_EQ(failureOf([&] { files.remove("kypsav.3"); }), std::make_pair(54, std::string("kypsav.3")));
}

// An older game of this folder: its lock is an flock on the lock file
// alone, the name checked to still lead to the file locked.
class OlderGamesLock {
 public:
  explicit OlderGamesLock(const test::TempFolder& folder) : path_(folder.path() + "/" + platform::kFolderLockFile) {}
  ~OlderGamesLock() { release(); }
  bool take() {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat held {}, named {};
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &held) == 0 &&
        ::lstat(path_.c_str(), &named) == 0 && held.st_ino == named.st_ino)
      return true;
    release();
    return false;
  }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

TEST(DiskFiles, TheFolderLockKeepsOutAnotherHolderUntilReleasedAsOftenAsTaken) {
  test::TempFolder t;
  DiskFiles mine(t.path()), other(t.path());  // two holders exclude each other as two games do
  other.lockWaitSeconds = 0.05;
  auto otherTakes = [&] {
    auto failure = failureOf([&] { other.lockFolder(); });
    if (failure.first == 0) other.unlockFolder();
    return failure;
  };
  mine.lockFolder();
  mine.lockFolder();
  EXPECT_EQ(otherTakes(), std::make_pair(55, std::string(platform::kFolderLockFile)));
  mine.unlockFolder();
  EXPECT_EQ(otherTakes().first, 55);
  mine.unlockFolder();
  EXPECT_FALSE(mine.folderLocked());
  EXPECT_EQ(otherTakes().first, 0);
  {
    platform::FolderLock lock(mine);
    EXPECT_EQ(otherTakes().first, 55);
  }
  EXPECT_EQ(otherTakes().first, 0);
  // The lock file removed (a clean-up, a synchronising program) while the
  // folder is held: the lock is the folder's, and still keeps the other out.
  mine.lockFolder();
  ASSERT_TRUE(t.has(platform::kFolderLockFile));
  test::fs::remove(t.path() + "/" + platform::kFolderLockFile);
  EXPECT_EQ(otherTakes().first, 55);
  mine.unlockFolder();
  EXPECT_EQ(otherTakes().first, 0);
}

// An older game locks the lock file alone: a game and an older one in one
// folder keep each other out; a stale lock file an older game left is only
// a file, locked as it is.
TEST(DiskFiles, TheFolderLockAndAnOlderGamesLockExcludeEachOther) {
  test::TempFolder t;
  t.writeFile(platform::kFolderLockFile, {});  // left by an older game
  DiskFiles mine(t.path());
  mine.lockWaitSeconds = 0.05;
  OlderGamesLock older(t);
  mine.lockFolder();
  EXPECT_FALSE(older.take());
  mine.unlockFolder();
  ASSERT_TRUE(older.take());
  EXPECT_EQ(failureOf([&] { mine.lockFolder(); }), std::make_pair(55, std::string(platform::kFolderLockFile)));
  EXPECT_FALSE(mine.folderLocked());
  older.release();
  EXPECT_EQ(failureOf([&] { mine.lockFolder(); }).first, 0);
  mine.unlockFolder();
}

// Whatever stands at the lock file's name keeps no game from the folder's
// lock, which still keeps out another game; what a link leads to is never
// touched and the thing is left where it is (it keeps older games from
// saving at all, so there is nothing else to keep out).
TEST(DiskFiles, TheFolderLockHoldsWhateverStandsAtTheLockFilesName) {
  test::TempFolder t, elsewhere;
  elsewhere.writeFile("outside", {'o'});
  DiskFiles mine(t.path()), other(t.path());
  other.lockWaitSeconds = 0.05;
  const std::string lockFile = t.path() + "/" + platform::kFolderLockFile;
  for (const Planted& planted : kPlanted) {
    SCOPED_TRACE(planted.what);
    test::fs::remove(lockFile);
    planted.plant(lockFile, elsewhere.path() + "/outside");
    struct stat before {};
    ASSERT_EQ(::lstat(lockFile.c_str(), &before), 0);
    EXPECT_EQ(failureOf([&] { mine.lockFolder(); }).first, 0);
    EXPECT_TRUE(mine.folderLocked());
    EXPECT_EQ(failureOf([&] { other.lockFolder(); }).first, 55);
    mine.unlockFolder();
    struct stat after {};
    ASSERT_EQ(::lstat(lockFile.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(elsewhere.readFile("outside"), (Bytes{'o'}));
  }
}

TEST(DiskFiles, FailuresCarryTheGameCodes) {
  test::TempFolder t;
  DiskFiles files(t.path());
  EXPECT_EQ(failureOf([&] { files.read("missing.1"); }).first, 53);
  EXPECT_EQ(failureOf([&] { files.remove("missing.1"); }).first, 53);
  // Never outside the folder: a name the game never makes is its own fault.
  EXPECT_EQ(failureOf([&] { files.read("../etc/passwd"); }), std::make_pair(52, std::string("../etc/passwd")));
  EXPECT_TRUE(FileError(52, "").programmingError());
  if (geteuid() != 0) {  // root writes through permissions
    ::chmod(t.path().c_str(), 0555);
    EXPECT_EQ(failureOf([&] { files.write("VUVU_RUL.ES", {}); }).first, 70);
    ::chmod(t.path().c_str(), 0755);
  }
  struct Case {
    int err, code;
  } cases[] = {{ENOENT, 53}, {EIO, 57},    {ENOSPC, 61}, {EDQUOT, 61}, {EACCES, 70},
               {EROFS, 70},  {ENXIO, 71},  {ENOMEDIUM, 71}, {ELOOP, 54}, {EISDIR, 54},
               {EBADF, 75},  {ENOMEM, 75}, {ESTALE, 75}};
  for (const auto& c : cases) EXPECT_EQ(platform::errorCodeForErrno(c.err), c.code) << c.err;
  // The system's own number travels with the game's code.
  const std::string longName(300, 'x');
  try {
    files.write(longName, {});
    ADD_FAILURE() << "a name longer than the system allows was written";
  } catch (const FileError& e) {
    EXPECT_EQ(e.code(), 75);
    EXPECT_EQ(e.systemError(), ENAMETOOLONG);
    EXPECT_EQ(e.name(), longName);
  }
  EXPECT_TRUE(FileError(61, "").expected());
  EXPECT_FALSE(FileError(75, "").expected());
  EXPECT_TRUE(files.freeBytes().has_value());
}

// What the folder refuses for permission, as a user it binds meets it: a
// read refused is an access error (75) naming the file with the system's
// number, never the write-protected disk, which a write refused still is.
TEST(DiskFiles, AReadRefusedForPermissionIsNoWriteProtectedDisk) {
  test::BoundByPermissions user;
  test::TempFolder t;
  t.writeFile("zbldag.gnr", {1, 2, 3});
  user.own(t.path());
  ::chmod((t.path() + "/zbldag.gnr").c_str(), 0);
  auto met = user.run([&] {
    DiskFiles files(t.path());
    auto told = [&](const char* what, auto&& op) {
      try {
        op();
        return std::string(what) + ": none\n";
      } catch (const FileError& e) {
        return std::string(what) + ": " + std::to_string(e.code()) + " " + e.name() + " " +
               std::to_string(e.systemError()) + "\n";
      }
    };
    std::string said = told("read", [&] { files.readAtMost("zbldag.gnr", 1837); });
    said += told("check", [&] { files.readAtMost("ZBLDAG.GNR", 0); });
    said += told("kind", [&] { if (!files.isRegularFile("zbldag.gnr")) throw FileError(0, "not regular"); });
    ::chmod(t.path().c_str(), 0555);
    said += told("write", [&] { files.write("VUVU_RUL.ES", {}); }).substr(0, 10);
    ::chmod(t.path().c_str(), 0300);  // the folder may not be looked through
    said += told("list", [&] { files.list(); }).substr(0, 9);
    said += told("find", [&] { files.find("ZBLDAG.GNR"); });
    return said;
  });
  if (!met) GTEST_SKIP() << "no user whom file permissions bind: " << user.whyNot();
  EXPECT_EQ(*met,
            "read: 75 zbldag.gnr 13\n"
            "check: 75 ZBLDAG.GNR 13\n"
            "kind: none\n"
            "write: 70 "
            "list: 75 "
            "find: 75 ZBLDAG.GNR 13\n");
  EXPECT_STREQ(platform::systemErrorReason(EACCES), "Απαγορεύεται η ανάγνωση");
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
