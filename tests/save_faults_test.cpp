// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail or stop half-way: at every file operation in turn, an
// error, a stop (the program killed: everything done so far stays) and a
// power loss (whatever was not synced is lost). Afterwards the slot must load
// as exactly the old game or the new one.
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "game/shell/main_screen.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
namespace fs = std::filesystem;
using platform::Bytes;
using test::GameFixture;
using test::TempFolder;

struct Stopped {};  // the program ends in the middle of an operation

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The game folder with a model of what is on the disk for good: a file's
// data once it is synced, the folder's names once the folder is synced.
// Syncs cost nothing here; the model stands in for them. Only the game's own
// calls count as operations (not the ones DiskFiles makes of itself).
// A power loss drops every unsynced change of the folder's names; a
// reordered loss keeps all of them but one (a disk may write them in any
// order), so a missing folder sync between two steps shows.
class FaultyFiles : public platform::DiskFiles {
 public:
  enum class Fault { none, error, stop, powerLoss, reorderedLoss };

  explicit FaultyFiles(const std::string& folder) : DiskFiles(folder) {
    Call call(*this, nullptr);
    for (const auto& name : DiskFiles::list()) {
      int inode = nextInode_++;
      durableData_[inode] = DiskFiles::read(name);
      current_[lower(name)] = {name, inode};
    }
    durable_ = current_;
  }

  Fault fault = Fault::none;
  int faultAt = 0;  // the operation (counted from 1) that fails
  int operations = 0;
  int lostChange = 0;         // reordered loss: the unsynced name change that is lost (from 0)
  size_t changesAtLoss = 0;   // unsynced name changes there were when it struck

  // Everything not synced is lost (but for the name changes a reordered loss
  // keeps): the folder is put back to the model.
  void losePower() {
    Call call(*this, nullptr);
    std::map<std::string, Entry> kept = durable_;
    if (fault == Fault::reorderedLoss) {
      changesAtLoss = changes_.size();
      for (size_t i = 0; i < changes_.size(); ++i)
        if (static_cast<int>(i) != lostChange)
          for (const auto& [key, entry] : changes_[i]) {
            if (entry)
              kept[key] = *entry;
            else
              kept.erase(key);
          }
    }
    for (const auto& name : DiskFiles::list()) fs::remove(fs::path(folder()) / name);
    for (const auto& [key, entry] : kept) {
      const Bytes& data = durableData_[entry.inode];
      std::ofstream(fs::path(folder()) / entry.name, std::ios::binary)
          .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    current_ = durable_ = kept;
    changes_.clear();
  }

  std::optional<std::string> find(const std::string& n) override {
    Call call(*this, "find");
    return DiskFiles::find(n);
  }
  std::vector<std::string> list() override {
    Call call(*this, "list");
    return DiskFiles::list();
  }
  Bytes readAtMost(const std::string& n, size_t max) override {
    Call call(*this, "read");
    return DiskFiles::readAtMost(n, max);
  }
  void write(const std::string& n, const Bytes& d) override {
    Call call(*this, "write");
    DiskFiles::write(n, d);
    created(n);
  }
  void checkReplaceable(const std::vector<std::string>& n) override {
    Call call(*this, "replaceable");
    DiskFiles::checkReplaceable(n);
  }
  void sync(const std::string& n) override {
    Call call(*this, "sync");
    auto it = current_.find(lower(n));
    if (it == current_.end()) throw platform::FileError(53, "sync of a missing file");
    durableData_[it->second.inode] = DiskFiles::read(n);
  }
  void syncFolder() override {
    Call call(*this, "syncFolder");
    durable_ = current_;
    changes_.clear();
  }
  void rename(const std::string& a, const std::string& b) override {
    Call call(*this, "rename");
    DiskFiles::rename(a, b);
    Entry moved = current_.at(lower(a));
    current_.erase(lower(a));
    auto old = current_.find(lower(b));
    moved.name = old != current_.end() ? old->second.name : b;
    current_[lower(b)] = moved;
    changes_.push_back({{lower(a), std::nullopt}, {lower(b), moved}});
  }
  void remove(const std::string& n) override {
    Call call(*this, "remove");
    DiskFiles::remove(n);
    current_.erase(lower(n));
    changes_.push_back({{lower(n), std::nullopt}});
  }

 protected:
  // Taking the lock is an operation that may fail (another game holds it)
  // or be the moment the program stops.
  void takeLock() override {
    Call call(*this, "lock");
    DiskFiles::takeLock();
  }

 private:
  struct Entry {
    std::string name;
    int inode;
  };
  // One operation's changes of the folder's names: a name and what it now
  // stands for (nothing: removed).
  using NameChange = std::vector<std::pair<std::string, std::optional<Entry>>>;

  // One call from outside; the fault strikes before it does anything.
  struct Call {
    Call(FaultyFiles& f, const char* op) : files(f), outer(!f.busy_) {
      if (!outer) return;
      files.busy_ = true;
      if (op) files.strike(op);
    }
    ~Call() {
      if (outer) files.busy_ = false;
    }
    FaultyFiles& files;
    bool outer;
  };

  void strike(const std::string& op) {
    if (++operations != faultAt) return;
    switch (fault) {
      case Fault::error:
        busy_ = false;
        throw platform::FileError(op == "write" ? 61 : op == "lock" ? 55 : 57, "injected at " + op);
      case Fault::stop: busy_ = false; throw Stopped{};
      case Fault::powerLoss:
      case Fault::reorderedLoss: busy_ = false; losePower(); throw Stopped{};
      case Fault::none: break;
    }
  }
  // A write makes a new file (whatever had the name is unlinked), and its
  // data is not on the disk for good before it is synced.
  void created(const std::string& n) {
    int inode = nextInode_++;
    durableData_[inode] = {};
    current_[lower(n)] = {*DiskFiles::find(n), inode};
    changes_.push_back({{lower(n), current_[lower(n)]}});
  }

  std::map<std::string, Entry> current_, durable_;
  std::vector<NameChange> changes_;  // since the last folder sync, in order
  std::map<int, Bytes> durableData_;
  int nextInode_ = 1;
  bool busy_ = false;
};

using Folder = std::map<std::string, Bytes>;  // lower-case name -> content

// The folder's files but its lock file, which belongs to no slot.
Folder snapshot(const std::string& path) {
  Folder out;
  for (const auto& e : fs::directory_iterator(path)) {
    if (lower(e.path().filename().string()) == lower(platform::kFolderLockFile)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[lower(e.path().filename().string())] = Bytes(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

void restore(const std::string& path, const Folder& files) {
  for (const auto& e : fs::directory_iterator(path)) fs::remove(e.path());
  for (const auto& [name, data] : files)
    std::ofstream(fs::path(path) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// One game in a folder: the console, the files and the game over them.
struct Run {
  explicit Run(const std::string& path) : files(path), game(con, files) {}
  platform::HeadlessConsole con;
  FaultyFiles files;
  Game game;
};

GameState oldGame() {
  GameState st;
  test::fillBusyGame(st, '3', 0);
  return st;
}

GameState newGame() {
  GameState st;
  test::fillBusyGame(st, '3', 1);
  return st;
}

// The menu's save (mode 0), or the season end's (mode 1) with the season
// the game has just finished, its first-division champion club 1 with 61
// points.
void saveInMode(Game& g, int mode) {
  if (mode == 0) return saveGame(g);
  SeasonHonours finished;
  finished.season = g.st.year - 1;
  finished.divisions[1] = {g.st.clubs[1].name, 61, {}, 0};
  finished.cupHolder = g.st.cupHolder;
  saveSeasonEnd(g, finished);
}

struct SweepCount {
  int faults = 0, oldGames = 0, newGames = 0;
};

// Every operation of a save in `mode` over a slot that holds the old game,
// with each kind of fault.
SweepCount sweep(int mode) {
  TempFolder base;
  {
    Run r(base.path());
    r.game.st = oldGame();
    saveInMode(r.game, mode);  // the old game, with a history record in mode 1
  }
  const Folder oldFiles = snapshot(base.path());
  int operations;
  {
    Run r(base.path());
    r.game.st = newGame();
    saveInMode(r.game, mode);
    operations = r.files.operations;
  }
  const Folder newFiles = snapshot(base.path());
  EXPECT_NE(oldFiles, newFiles);
  EXPECT_EQ(oldFiles.size(), 6u);

  SweepCount count;
  // One save with `fault` at operation `at` (past the last one: the power
  // goes off right after the save); returns the unsynced name changes a
  // reordered loss met, 0 when it had nothing to reorder.
  auto tryFault = [&](FaultyFiles::Fault fault, int at, int lostChange) -> size_t {
    restore(base.path(), oldFiles);
    bool reportedDone = false;
    size_t changes = 0;
    {
      Run r(base.path());
      r.game.st = newGame();
      r.files.fault = fault;
      r.files.faultAt = at;
      r.files.lostChange = lostChange;
      r.con.pushKey(keys::escape);  // the box of a failure: cancel (the menu save) or insist (season end)
      try {
        saveInMode(r.game, mode);
        reportedDone = r.con.keysLeft() == 1;  // no box was shown
        // The power goes off right afterwards: what the save left must be
        // on the disk for good.
        r.files.losePower();
      } catch (const Stopped&) {
      }
      changes = r.files.changesAtLoss;
    }
    if (fault == FaultyFiles::Fault::reorderedLoss && changes == 0) return 0;  // a plain power loss
    ++count.faults;
    Run after(base.path());
    if (at % 2) recoverSaveSlots(after.game);  // start-up; otherwise the load itself settles the slot
    GameState loaded;
    EXPECT_EQ(loadSlotFiles(after.game, '3', loaded), "") << "fault " << static_cast<int>(fault) << " at " << at;
    Folder now = snapshot(base.path());
    now.erase("vuvu_rul.es");  // a write test cut short leaves its empty file
    if (now == oldFiles) {
      ++count.oldGames;
      EXPECT_FALSE(reportedDone) << "at " << at;
    } else if (now == newFiles) {
      ++count.newGames;
    } else {
      ADD_FAILURE() << "mode " << mode << ": fault " << static_cast<int>(fault) << " at operation " << at
                    << " (lost change " << lostChange << ") left neither the old nor the new slot ";
    }
    return changes;
  };
  for (auto fault : {FaultyFiles::Fault::error, FaultyFiles::Fault::stop, FaultyFiles::Fault::powerLoss})
    for (int at = 1; at <= operations; ++at) tryFault(fault, at, 0);
  for (int at = 1; at <= operations + 1; ++at)
    for (size_t lost = 0, changes = 1; lost < changes; ++lost)
      changes = tryFault(FaultyFiles::Fault::reorderedLoss, at, static_cast<int>(lost));
  return count;
}

TEST(SaveFaults, EveryOperationLeavesTheOldOrTheNewGame) {
  for (int mode : {0, 1}) {
    SweepCount c = sweep(mode);
    EXPECT_GT(c.oldGames, 0) << mode;
    EXPECT_GT(c.newGames, 0) << mode;
    EXPECT_EQ(c.oldGames + c.newGames, c.faults) << mode;
    std::cout << "[ figures  ] mode " << mode << ": " << c.faults << " injected faults, " << c.oldGames
              << " left the old game, " << c.newGames << " the new one\n";
  }
}

TEST(SaveFaults, FailedWriteShowsTheReasonAndKeepsTheOldSlot) {
  GameFixture f(false);
  f.game.st = oldGame();
  saveGame(f.game);
  const Folder before = snapshot(f.folder.path());
  f.game.st = newGame();
  paintMainScreen(f.game);
  const auto screen = f.con.page(0);
  f.files.fault = [](const std::string& op, const std::string& name) {
    if (op == "write" && name == "~metsav2.3") throw platform::FileError(61, "disk full");
  };
  f.keys({keys::enter});  // "Eντάξει": try again, the disk is still full
  EXPECT_THROW(saveGame(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(7, 27, 30), "Δεν υπάρχει χώρος στην δισκέτα");
  EXPECT_EQ(snapshot(f.folder.path()), before);  // temporaries gone, old slot as it was
  f.con.page(0) = screen;
  f.keys({keys::escape});
  saveGame(f.game);
  EXPECT_EQ(f.game.st.lastError, 61);
  EXPECT_EQ(f.con.page(0), screen);
  EXPECT_EQ(snapshot(f.folder.path()), before);
}

// The write fails before the commit point and the clean-up cannot even look
// for the marker: the slot is settled by the recovery (at once, or after
// "Eντάξει" when the first clean-up fails too), but the save was not made and
// must not pass for done.
TEST(SaveFaults, SaveRolledBackByTheRecoveryIsNotTakenForDone) {
  for (bool settledOnRetry : {false, true}) {
    GameFixture f(false);
    f.game.st = oldGame();
    saveGame(f.game);
    const Folder before = snapshot(f.folder.path());
    f.game.st = newGame();
    int markerLooks = 0, removals = 0;
    f.files.fault = [&](const std::string& op, const std::string& name) {
      if (op == "write" && name == "~metsav2.3") throw platform::FileError(61, "disk full");
      if (op == "find" && name == "~COMMIT.3" && ++markerLooks == 1) throw platform::FileError(71, "drive not ready");
      if (settledOnRetry && op == "remove" && name == "~OMSAV.3" && ++removals == 1)
        throw platform::FileError(71, "drive not ready");
    };
    if (settledOnRetry) f.keys({keys::enter});
    EXPECT_THROW(saveGame(f.game), platform::ScriptExhausted) << settledOnRetry;  // the box is up
    EXPECT_EQ(f.con.keysLeft(), 0u);
    EXPECT_EQ(f.row(7, 27, 30), "Δεν υπάρχει χώρος στην δισκέτα") << settledOnRetry;
    EXPECT_EQ(snapshot(f.folder.path()), before) << settledOnRetry;
  }
}

TEST(SaveFaults, SeasonEndSaveInsistsUntilTheDiskCheckPasses) {
  for (int mode : {0, 1}) {
    GameFixture f(false);
    f.game.st = oldGame();
    f.files.pinnedFree = std::optional<uint64_t>(39999);
    f.keys({keys::escape, keys::escape});  // "Aκύρωση" twice
    f.files.fault = [&](const std::string& op, const std::string& name) {
      if (op == "write" && name == kWriteTestFile && f.con.keysLeft() == 0) f.files.pinnedFree.reset();  // space freed
    };
    saveInMode(f.game, mode);
    EXPECT_EQ(f.con.keysLeft(), mode == 0 ? 1u : 0u);
    EXPECT_EQ(f.folder.has("OMSAV.3"), mode == 1);
    EXPECT_EQ(f.folder.has("HISTORY.3") ? f.folder.readFile("HISTORY.3").size() : 0u, mode == 1 ? 325u : 0u);
  }
}

TEST(SaveFaults, StartUpFinishesOrRollsBackAnInterruptedSave) {
  GameFixture f(true);
  // Slot 2 stopped after its commit point, slot 5 before it.
  f.folder.writeFile("OMSAV.2", {'o', 'l', 'd'});
  f.folder.writeFile("~OMSAV.2", {'n', 'e', 'w'});
  f.folder.writeFile("~kypsav.2", {'k'});
  f.folder.writeFile("~COMMIT.2", {});
  f.folder.writeFile("ONSAV.5", {'o', 'l', 'd'});
  f.folder.writeFile("~ONSAV.5", {'h', 'a', 'l', 'f'});
  initialiseGame(f.game);
  EXPECT_EQ(f.folder.readFile("OMSAV.2"), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(f.folder.readFile("kypsav.2"), (Bytes{'k'}));
  EXPECT_EQ(f.folder.readFile("ONSAV.5"), (Bytes{'o', 'l', 'd'}));
  for (const char* gone : {"~OMSAV.2", "~kypsav.2", "~COMMIT.2", "~ONSAV.5"}) EXPECT_FALSE(f.folder.has(gone)) << gone;
}

// A real disk that fills up: a 128 KB tmpfs holding the old save and a file
// that leaves a little over the 40000 bytes the disk check asks for.
TEST(SaveFaults, RealFullDiskGivesCode61AndKeepsTheOldSlot) {
  TempFolder folder;
  if (::geteuid() != 0 || ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=128k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount(path.c_str()); }
  } unmount{folder.path()};
  platform::HeadlessConsole con;
  platform::DiskFiles files(folder.path());
  Game g(con, files);
  g.st = oldGame();
  saveGame(g);
  const Folder before = snapshot(folder.path());
  ASSERT_EQ(before.size(), 6u);
  uint64_t free = *files.freeBytes();
  ASSERT_GT(free, 48000u) << "the tmpfs is too small for the test";
  files.write("filler", Bytes(free - 44 * 1024, 'f'));
  ASSERT_GE(*files.freeBytes(), static_cast<uint64_t>(kMinFreeBytes));

  g.st = newGame();
  EXPECT_THROW(saveGame(g), platform::ScriptExhausted);  // waiting on the box
  EXPECT_EQ(g.st.lastError, 61);
  EXPECT_EQ(con.rowText(7, 27, 30), "Δεν υπάρχει χώρος στην δισκέτα");
  Folder after = snapshot(folder.path());
  after.erase("filler");
  EXPECT_EQ(after, before);
  std::cout << "[ figures  ] full tmpfs: save refused with code " << g.st.lastError << ", old slot intact\n";
}

}  // namespace
}  // namespace zav
