// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game in one folder, as a player who forgot one in
// another terminal has them. On the real program on two pseudo-terminals:
// saves of one slot and a load of it while the other saves, fired within a
// millisecond of each other, round after round, some of them while another
// program removes the lock file again and again; the slot must always be one
// game's save byte for byte, and a game killed in the middle must never
// leave the folder's lock taken. In the headless game: a lock held by
// another game is waited for briefly, then the box asks.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/load_game.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Bytes;
constexpr char kSlot = '3';

using Slot = std::map<std::string, Bytes>;  // the slot's six files by name

// The slot as it is on disk; a leftover temporary, marker or write-test
// file is a fault.
Slot readSlot(const test::TempFolder& folder, std::string& fault) {
  for (const auto& e : test::fs::directory_iterator(folder.path())) {
    std::string n = e.path().filename().string();
    if (n[0] == '~' || n == kWriteTestFile) fault = "left behind: " + n;
  }
  Slot slot;
  for (int f = 0; f < kSlotFiles; ++f)
    if (folder.has(savedName(f, kSlot))) slot[savedName(f, kSlot)] = folder.readFile(savedName(f, kSlot));
  return slot;
}

void writeSlot(const test::TempFolder& folder, const Slot& slot) {
  for (const auto& [name, data] : slot) folder.writeFile(name, data);
}

const std::string kTitle = "VERSION 1.0";
const std::string kBusyBox = "Άλλο παιχνίδι σώζει";

// One copy of the game on its own pseudo-terminal, playing a new game in
// slot 3 with the club at `clubRow` of the first division's column.
class Player {
 public:
  Player(const test::TempFolder& folder, int clubRow) : folder_(folder), clubRow_(clubRow) { start(); }

  // Types `keys` (a save, a load) to the game.
  void type(const std::string& keys) {
    bellsBefore_ = bells();
    run_->type(keys);
  }
  // Waits until what was typed is done: the hotkey of the rename item, which
  // a game in progress refuses with the tone (the terminal's bell), is typed
  // again and again (a save or load discards the keys typed while it runs)
  // until the bell rings. A busy box on the way is counted and answered with
  // "Eντάξει". False after 10 s.
  bool settle() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bells() <= bellsBefore_) {
      if (std::chrono::steady_clock::now() > end) return false;
      // A disk box: the busy one is answered "Eντάξει", any other
      // "Aκύρωση" (and is a fault of the test's folder).
      size_t box = run_->output().find("Aκύρωση", seenUpTo_);
      if (box != std::string::npos) {
        const bool busy = run_->output().find(kBusyBox, seenUpTo_) < box;
        (busy ? boxes : otherBoxes)++;
        seenUpTo_ = box + 1;
        run_->type(busy ? "\r" : "\x1b[C\r");
      }
      run_->type("l");
      run_->drain(15);
    }
    // The bells of the hotkeys still on their way are not the next action's,
    // and each tone lasts a clock tick: the game is at rest once no bell has
    // come for longer than that.
    for (size_t heard = 0; heard != bells();) {
      heard = bells();
      run_->drain(80);
    }
    return true;
  }
  // Keys before a game is in progress (no bell to wait for).
  void typeOnly(const std::string& keys) { run_->type(keys); }
  void kill() { run_->killNow(); }
  // A new process in the folder: the start-up settles the slot, then a new
  // game with the same club.
  void restart() {
    run_.reset();
    start();
  }
  void startNewGame() {
    size_t from = run_->output().size();
    run_->type("n3\r");
    ASSERT_TRUE(run_->waitFor("ENTER - Επιλογή", from)) << tail();
    from = run_->output().size();
    for (int i = 1; i < clubRow_; ++i) run_->type("\x1b[B");
    run_->type("\r");
    ASSERT_TRUE(run_->waitFor("ΑΓΩΝΙΣΤΙΚΗ", from)) << tail();
    run_->drain(50);
  }
  bool waitForTitle() { return run_->waitFor(kTitle); }
  const std::string& output() const { return run_->output(); }
  // The last of the output, for a failure's message.
  std::string tail() const { return output().substr(output().size() > 600 ? output().size() - 600 : 0); }
  int boxes = 0, otherBoxes = 0;

 private:
  void start() {
    run_ = std::make_unique<test::PtyRun>(ZAV_GAME_BINARY, folder_.path());
    bellsBefore_ = 0;
    seenUpTo_ = 0;
  }
  size_t bells() const {
    size_t n = 0;
    for (char c : run_->output()) n += c == '\a';
    return n;
  }
  const test::TempFolder& folder_;
  int clubRow_;
  std::unique_ptr<test::PtyRun> run_;
  size_t bellsBefore_ = 0, seenUpTo_ = 0;
};

// Removes the lock file in a tight loop while it lives, as a clean-up or a
// synchronising program might while a game holds the folder.
class LockFileRemover {
 public:
  explicit LockFileRemover(const test::TempFolder& folder)
      : path_(folder.path() + "/" + platform::kFolderLockFile), thread_([this] {
          while (!stop_)
            if (::unlink(path_.c_str()) == 0) ++removed;
        }) {}
  ~LockFileRemover() {
    stop_ = true;
    thread_.join();
  }
  std::atomic<int> removed{0};

 private:
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

int roundsWanted() {
  const char* n = std::getenv("ZAV_FOLDER_RACES");
  return n ? std::max(1, std::atoi(n)) : 60;
}

TEST(TwoGames, OneFolderSlotAlwaysOneGamesSaveAndNoLockLeftTaken) {
  test::TempFolder folder;
  for (const char* name : {"zbldag.gnr", "zbldom.gnr", "zbldon.gnr"})
    folder.writeFile(name, platform::DiskFiles(test::baseDataFolder()).read(name));
  Player a(folder, 1), b(folder, 2);
  Player* players[2] = {&a, &b};
  Slot saves[2];  // each game's save, byte for byte
  std::string fault;
  // Each game's own save, made alone.
  auto saveAlone = [&](int who) {
    players[who]->type("s");
    ASSERT_TRUE(players[who]->settle()) << players[who]->tail();
    saves[who] = readSlot(folder, fault);
    ASSERT_EQ(fault, "");
    ASSERT_EQ(saves[who].size(), 6u);
  };
  // A save alone, from its key to the slot's clubs file replaced and the
  // marker gone (each save renames a new file over the name).
  auto inodeOf = [&](const std::string& name) {
    struct stat st {};
    return ::stat((folder.path() + "/" + name).c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  std::vector<double> times;
  for (int who : {0, 1}) {
    ASSERT_TRUE(players[who]->waitForTitle());
    players[who]->typeOnly(" \r");
    players[who]->startNewGame();
    for (int i = 0; i < 3; ++i) {
      const ino_t before = inodeOf("OMSAV.3");
      const auto start = std::chrono::steady_clock::now();
      players[who]->type("s");
      while (inodeOf("OMSAV.3") == before || folder.has(commitMarkerName(kSlot)))
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
      times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      ASSERT_TRUE(players[who]->settle()) << players[who]->tail();
      saves[who] = readSlot(folder, fault);
      ASSERT_EQ(fault, "");
    }
  }
  // The quickest: the kills below spread over two such saves and a third.
  const double saveSeconds = *std::min_element(times.begin(), times.end());
  ASSERT_NE(saves[0], saves[1]);

  std::mt19937 chance(std::random_device{}());
  int races = 0, loads = 0, kills = 0, mixed = 0, wins[2] = {0, 0};
  // The slot must be one game's save: which one, or -1.
  auto whose = [&]() {
    Slot now = readSlot(folder, fault);
    for (int who : {0, 1})
      if (now == saves[who]) return who;
    return -1;
  };
  auto check = [&](const char* what, int round) {
    int w = whose();
    EXPECT_EQ(fault, "") << what << ", round " << round;
    if (w < 0) {
      ++mixed;
      ADD_FAILURE() << what << ", round " << round << ": the slot is neither game's save";
    }
    return w;
  };
  // Both save the slot at once.
  auto twoSaves = [&](int round) {
    const int first = round % 2, second = 1 - first;
    players[first]->type("s");
    players[second]->type("s");
    ASSERT_TRUE(a.settle()) << "round " << round << a.tail();
    ASSERT_TRUE(b.settle()) << "round " << round << b.tail();
    ++races;
    if (int w = check("two saves", round); w >= 0) ++wins[w];
  };
  // Game A loads the slot (its own save) while game B saves it.
  auto loadDuringSave = [&](int round) {
    writeSlot(folder, saves[0]);
    if (round % 2 == 0) {
      a.type("f3\r");
      b.type("s");
    } else {
      b.type("s");
      a.type("f3\r");
    }
    ASSERT_TRUE(a.settle()) << "round " << round << a.tail();
    ASSERT_TRUE(b.settle()) << "round " << round << b.tail();
    ++loads;
    check("a load and a save", round);
    // What A loaded, saved again alone, is one game's save too.
    a.type("s");
    ASSERT_TRUE(a.settle());
    check("the loaded game saved again", round);
    // A plays its own game again.
    writeSlot(folder, saves[0]);
    a.type("f3\r");
    ASSERT_TRUE(a.settle());
  };
  int removedRounds = 0, removals = 0, played = 0;
  const int rounds = roundsWanted();
  for (int round = 0; round < rounds && !testing::Test::HasFatalFailure(); ++round, ++played) {
    const int first = round % 2, second = 1 - first;
    switch (round % 8) {
      case 0:
      case 1:
      case 2: twoSaves(round); break;
      case 3:
      case 4: loadDuringSave(round); break;
      case 5: {  // both save, and one of them is killed on the way
        const int victim = (round / 8) % 2;
        players[first]->type("s");
        players[second]->type("s");
        std::uniform_real_distribution<double> moment(0, 3 * saveSeconds);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(chance)));
        players[victim]->kill();
        ++kills;
        // The other goes on at once: no box, no wait for a lock left taken.
        ASSERT_TRUE(players[1 - victim]->settle()) << "round " << round;
        EXPECT_TRUE(test::folderLockFree(folder)) << "round " << round;
        // The next start settles what the killed game left.
        players[victim]->restart();
        ASSERT_TRUE(players[victim]->waitForTitle());
        check("a save killed half-way, after the next start", round);
        players[victim]->typeOnly(" \r");
        players[victim]->startNewGame();
        saveAlone(victim);
        break;
      }
      case 6:
      case 7: {  // the same races while the lock file is removed again and again
        LockFileRemover remover(folder);
        if (round % 8 == 6)
          twoSaves(round);
        else
          loadDuringSave(round);
        ++removedRounds;
        removals += remover.removed;
        break;
      }
    }
  }
  if (removedRounds > 0) {
    EXPECT_GT(removals, 0) << "the lock file was never there to remove";
  }
  EXPECT_EQ(a.boxes + b.boxes, 0) << "the lock was held for longer than the brief wait";
  EXPECT_EQ(a.otherBoxes + b.otherBoxes, 0) << "a save or load met a file failure";
  std::printf(
      "[ figures  ] %d of %d rounds: %d two-save races (the slot game A's save %d times, game B's %d), %d loads during "
      "a save, %d kills, %d rounds with the lock file removed in a loop (%d removals); mixed slots %d; busy boxes "
      "%d, other boxes %d (a save alone takes %.1f ms at quickest)\n",
      played, rounds, races, wins[0], wins[1], loads, kills, removedRounds, removals, mixed, a.boxes + b.boxes,
      a.otherBoxes + b.otherBoxes, saveSeconds * 1000);
}

// The club names' file as the folder holds it: record k's name.
Text clubNameInFile(const test::TempFolder& folder, int k) {
  return platform::readTextField(folder.readFile("zbldom.gnr"), static_cast<size_t>(k - 1) * 15, 15);
}

// On the real program in two terminals: game A opens "αΛλαγή ομάδας" (the
// list shows), game B renames club 2 to DUPNAME, game A renames club 1 to
// DUPNAME: refused with the tone, the field offered again; the file keeps
// one club of each name and a new game starts from it.
TEST(TwoGames, TwoTerminalsRenamingClubsLeaveNoTwoOfOneName) {
  test::TempFolder folder;
  test::writeBaseData(folder);
  test::PtyRun a(ZAV_GAME_BINARY, folder.path()), b(ZAV_GAME_BINARY, folder.path());
  const auto bells = [](const test::PtyRun& run) { return std::count(run.output().begin(), run.output().end(), '\a'); };
  for (test::PtyRun* run : {&a, &b}) {
    ASSERT_TRUE(run->waitFor(kTitle));
    size_t from = run->output().size();
    run->type(" \r");  // the main screen, its first menu open
    ASSERT_TRUE(run->waitFor("ώσιμο παιχνιδιού", from));
    from = run->output().size();
    run->type("l");
    ASSERT_TRUE(run->waitFor("Σύλλογος 7", from));
  }
  size_t from = b.output().size();
  b.type("\x1b[B\r");
  ASSERT_TRUE(b.waitFor("Δώσε το νέο όνομα", from));
  b.type("DUPNAME\r");
  const Text dupName = fixed(cp("DUPNAME"), 15);
  for (int i = 0; i < 100 && clubNameInFile(folder, 2) != dupName; ++i) b.drain(20);
  ASSERT_EQ(clubNameInFile(folder, 2), dupName);

  from = a.output().size();
  const auto bellsBefore = bells(a);
  a.type("\r");
  ASSERT_TRUE(a.waitFor("Δώσε το νέο όνομα", from));
  a.type("DUPNAME\r");
  for (int i = 0; i < 100 && bells(a) == bellsBefore; ++i) a.drain(20);
  EXPECT_EQ(bells(a), bellsBefore + 1) << "the name was not refused";
  a.drain(200);
  EXPECT_EQ(clubNameInFile(folder, 1), fixed(cp("Σύλλογος 1"), 15));
  EXPECT_EQ(clubNameInFile(folder, 2), dupName);
  EXPECT_TRUE(clubNamesSound(folder.readFile("zbldom.gnr")));

  // Out of the field and the list, and a new game from the file.
  a.type("\x1b");
  a.drain(300);
  a.type("\x1b");
  a.drain(300);
  from = a.output().size();
  a.type("n3\r");
  ASSERT_TRUE(a.waitFor("ENTER - Επιλογή", from)) << a.output().substr(from);
  from = a.output().size();
  a.type("\r");
  EXPECT_TRUE(a.waitFor("ΑΓΩΝΙΣΤΙΚΗ", from)) << a.output().substr(from);
}

// Another game holding the folder is waited for briefly; then the box says
// so and offers to try again or to cancel, and nothing has changed.
TEST(TwoGames, AGameHoldingTheFolderIsWaitedForThenAskedAbout) {
  test::GameFixture f(false);
  f.files.lockWaitSeconds = 0.05;
  test::fillBusyGame(f.game.st, kSlot);
  saveGame(f.game);
  const Bytes before = f.folder.readFile("OMSAV.3");
  test::fillBusyGame(f.game.st, kSlot, 1);
  platform::DiskFiles other(f.folder.path());
  other.lockFolder();  // the other game, in the middle of a save
  // Cancelled: nothing saved.
  f.keys({keys::escape});
  saveGame(f.game);
  EXPECT_EQ(f.con.keysLeft(), 0u);
  EXPECT_EQ(f.folder.readFile("OMSAV.3"), before);
  // The box stays up while "Eντάξει" tries again; the other game is done
  // by then: saved.
  int locks = 0;
  bool boxShown = false;
  f.files.fault = [&](const std::string& op, const std::string&) {
    if (op != "lock" || ++locks != 2) return;
    boxShown = f.row(7).find("Άλλο παιχνίδι σώζει στην δισκέτα") != std::string::npos;
    other.unlockFolder();
  };
  f.keys({keys::enter});
  saveGame(f.game);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(f.con.keysLeft(), 0u);
  EXPECT_EQ(f.folder.readFile("OMSAV.3"), encodeSave(f.game.st)[kClubsFile]);
  f.files.fault = nullptr;
  // The load waits its turn the same way.
  other.lockFolder();
  GameState loaded;
  EXPECT_EQ(utf8(loadSlotFiles(f.game, kSlot, loaded)), "Άλλο παιχνίδι σώζει στην δισκέτα");
  other.unlockFolder();
  EXPECT_EQ(loadSlotFiles(f.game, kSlot, loaded), "");
}

}  // namespace
}  // namespace zav
