// SPDX-License-Identifier: GPL-3.0-or-later
// Things planted in the game folder by a user, a synchronising program or a
// mistake, against every place that reads or writes it: links to a file
// outside the folder (there all along, or made again and again while the
// game writes), folders, FIFOs, links to /dev/zero, loops of links, huge
// files. Whatever stands there, the file a link points to is never written,
// the game neither hangs nor ends, a refusal names the file in the disk box
// with nothing changed, and no read takes more than its format allows.
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <map>
#include <thread>

#include "game/files/base_data.h"
#include "game/files/error_trap.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "game/season/new_game.h"
#include "game/start_up.h"
#include "helpview/help_text.h"
#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
namespace fs = std::filesystem;
using platform::Bytes;

Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A console that answers every disk box itself with "Aκύρωση" and notes its
// message; a place that asks again and again (the season-end save, the
// fixture list) is given up after a few boxes.
class BoxAnsweringConsole : public platform::HeadlessConsole {
 public:
  std::vector<std::string> boxes;  // rows 7 and 8 of each box (the message's two lines), UTF-8
  platform::Key waitKey() override {
    if (rowText(10, 34, 18) == " Eντάξει  Aκύρωση ") {
      boxes.push_back(rowText(7) + "\n" + rowText(8));
      if (++boxesThisRun_ > 3) throw platform::ScriptExhausted();
      return keys::escape;
    }
    return HeadlessConsole::waitKey();
  }
  void newRun() { boxesThisRun_ = 0; }

 private:
  int boxesThisRun_ = 0;
};

// The real folder, noting the most any one read took.
class MeasuredFiles : public platform::DiskFiles {
 public:
  using DiskFiles::DiskFiles;
  size_t largestRead = 0;
  Bytes readAtMost(const std::string& n, size_t max) override {
    Bytes b = DiskFiles::readAtMost(n, max);
    largestRead = std::max(largestRead, b.size());
    return b;
  }
};

GameState busyGame(int seed) {
  GameState st;
  test::fillBusyGame(st, '3', seed);
  return st;
}

// The season the busy game has just finished, its first-division champion
// club 1.
SeasonHonours finishedSeason(const GameState& st) {
  SeasonHonours season;
  season.season = st.year - 1;
  season.divisions[1].champion = st.clubs[1].name;
  season.cupHolder = st.cupHolder;
  return season;
}

// A folder as a player leaves it: the base data, slot 3 with a game saved at
// a season end (so with a history record), and another game in memory.
struct Played {
  Played() {
    files.lockWaitSeconds = 0.05;
    test::writeBaseData(folder);
    game.st = busyGame(0);
    saveSeasonEnd(game, finishedSeason(game.st));
    game.st = busyGame(1);
    con.boxes.clear();
  }
  test::TempFolder folder, elsewhere;
  BoxAnsweringConsole con;
  MeasuredFiles files{folder.path()};
  Game game{con, files};

  std::string path(const std::string& name) const { return folder.path() + "/" + name; }
  // Every regular file of the folder but `except` and the lock file.
  std::map<std::string, Bytes> regularFiles(const std::string& except = "") const {
    std::map<std::string, Bytes> out;
    for (const auto& e : fs::directory_iterator(folder.path())) {
      std::string n = e.path().filename().string();
      if (n == except || n == platform::kFolderLockFile || !fs::is_regular_file(fs::symlink_status(e.path())))
        continue;
      out[n] = folder.readFile(n);
    }
    return out;
  }
};

enum class Kind { link, folder, fifo, zeroLink, loop, huge };
constexpr Kind kKinds[] = {Kind::link, Kind::folder, Kind::fifo, Kind::zeroLink, Kind::loop, Kind::huge};
const char* kindName(Kind k) {
  switch (k) {
    case Kind::link: return "a link to a file outside";
    case Kind::folder: return "a folder";
    case Kind::fifo: return "a FIFO";
    case Kind::zeroLink: return "a link to /dev/zero";
    case Kind::loop: return "a loop of links";
    case Kind::huge: return "a 2 GiB file";
  }
  return "";
}

constexpr uint64_t kHugeBytes = uint64_t{2} << 30;

// Plants `kind` at `name`. A link leads outside to what the name held
// (moved there), or to a file of its own when the name held nothing.
void plant(Played& f, const std::string& name, Kind kind) {
  const std::string p = f.path(name);
  const std::string outside = f.elsewhere.path() + "/outside";
  switch (kind) {
    case Kind::link:
      if (fs::exists(p))
        fs::rename(p, outside);
      else
        f.elsewhere.writeFile("outside", {'o', 'u', 't'});
      fs::create_symlink(outside, p);
      return;
    case Kind::folder: fs::remove(p); fs::create_directory(p); f.folder.writeFile(name + "/inside", {1}); return;
    case Kind::fifo: fs::remove(p); ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); return;
    case Kind::zeroLink: fs::remove(p); fs::create_symlink("/dev/zero", p); return;
    case Kind::loop:
      fs::remove(p);
      fs::create_symlink(name + ".other", p);
      fs::create_symlink(name, p + ".other");
      return;
    case Kind::huge: {
      fs::remove(p);
      { std::ofstream touch(p); }
      fs::resize_file(p, kHugeBytes);
      return;
    }
  }
}

enum class Outcome { done, refused, ended };

struct Place {
  const char* name;
  std::vector<std::string> names;     // what it reads or writes in the folder
  std::vector<std::string> rewrites;  // what it writes anew (a link there becomes a file)
  std::function<void(Played&)> run;
  std::function<void(Played&)> expectDone;  // what it leaves when it went through
};

const Text kNewClubName = fixed(cp("Νέος Σύλλογος"), kNameWidth);
const Text kNewPlayerName = fixed(cp("Νέος Παίκτης"), kPlayerWidth);

void expectSlotHolds(Played& f, const GameState& st) {
  SaveImage image = encodeSave(st);
  for (int file = 0; file < kSavedFiles; ++file)
    EXPECT_EQ(f.folder.readFile(savedName(file, '3')), image[static_cast<size_t>(file)]) << savedName(file, '3');
}

const std::vector<Place>& places() {
  static const std::vector<Place> all = {
      {"the menu save",
       {kWriteTestFile, "~OMSAV.3", "~COMMIT.3", "OMSAV.3", "HISTORY.3", platform::kFolderLockFile},
       {"OMSAV.3"},
       [](Played& f) { saveGame(f.game); },
       [](Played& f) { expectSlotHolds(f, busyGame(1)); }},
      {"the season-end save",
       {kWriteTestFile, "~HISTORY.3", "OMSAV.3", "HISTORY.3", platform::kFolderLockFile},
       {"OMSAV.3", "HISTORY.3"},
       [](Played& f) { saveSeasonEnd(f.game, finishedSeason(f.game.st)); },
       [](Played& f) {
         expectSlotHolds(f, busyGame(1));
         // The history it read (through a link, as the case may be) and
         // the finished season's record after it.
         Bytes record;
         appendHistory(finishedSeason(busyGame(1)), record);
         Bytes history = f.folder.readFile("HISTORY.3");
         ASSERT_GT(history.size(), record.size());
         EXPECT_TRUE(std::equal(record.begin(), record.end(), history.end() - static_cast<long>(record.size())));
       }},
      {"the disk check",
       {kWriteTestFile, platform::kFolderLockFile},
       {},
       [](Played& f) {
         if (checkDisk(f.game, "") != 0) throw platform::ScriptExhausted();
       },
       [](Played& f) { EXPECT_FALSE(fs::exists(fs::symlink_status(f.path(kWriteTestFile)))); }},
      {"renaming a club",
       {kClubFile, "~zbldom.gnr", platform::kFolderLockFile},
       {kClubFile},
       [](Played& f) {
         f.game.st = GameState();
         f.con.pushKey(keys::enter);
         f.con.pushText(utf8(kNewClubName));
         f.con.pushKey(keys::enter);
         f.con.pushKey(keys::escape);
         renameInBaseData(f.game, kRenameClubs);
       },
       [](Played& f) { EXPECT_EQ(platform::readTextField(f.folder.readFile(kClubFile), 0, 15), kNewClubName); }},
      {"renaming a player",
       {kPlayerFile, "~zbldon.gnr", platform::kFolderLockFile},
       {kPlayerFile},
       [](Played& f) {
         f.game.st = GameState();
         for (platform::Key k : {keys::enter, keys::enter}) f.con.pushKey(k);
         f.con.pushText(utf8(kNewPlayerName));
         for (platform::Key k : {keys::enter, keys::escape, keys::escape}) f.con.pushKey(k);
         renameInBaseData(f.game, kRenamePlayers);
       },
       [](Played& f) {
         Bytes players = f.folder.readFile(kPlayerFile);
         EXPECT_EQ(platform::readTextField(players, 0, 14), kNewPlayerName);
         EXPECT_EQ(players[14], static_cast<uint8_t>(cp("Α")[0]));  // the position byte stays
       }},
      {"the load",
       {"OMSAV.3", "HISTORY.3", "~COMMIT.3", platform::kFolderLockFile},
       {},
       [](Played& f) {
         f.game.st = GameState();
         f.con.pushKey('3');
         f.con.pushKey(keys::enter);
         loadGame(f.game);
         if (f.game.st.saveSlot != "3") throw platform::ScriptExhausted();
       },
       [](Played& f) { EXPECT_EQ(encodeSave(f.game.st), encodeSave(busyGame(0))); }},
      {"the history screen",
       {"HISTORY.3"},
       {},
       [](Played& f) {
         f.game.st = busyGame(0);
         f.con.pushKey(keys::space);
         f.con.pushKey(keys::escape);
         showHistory(f.game);
       },
       [](Played& f) { EXPECT_EQ(f.con.keysLeft(), 0u); }},
      {"the start-up",
       {"~COMMIT.3", kFixtureFile},
       {},
       [](Played& f) { initialiseGame(f.game); },
       [](Played& f) { EXPECT_FALSE(fs::exists(fs::symlink_status(f.path("~COMMIT.3")))); }},
      {"a new game",
       {kClubFile, kPlayerFile},
       {},
       [](Played& f) {
         f.game.st = GameState();
         for (platform::Key k : {platform::Key('5'), keys::enter, keys::enter}) f.con.pushKey(k);
         startNewGame(f.game);
         if (f.game.st.saveSlot != "5") throw platform::ScriptExhausted();
       },
       [](Played& f) { EXPECT_EQ(f.game.st.saveSlot, "5"); }},
  };
  return all;
}

bool madeByTheGame(const std::string& name) { return name[0] == '~' || name == kWriteTestFile; }
// A slot's commit marker and temporaries ("~COMMIT.3", "~OMSAV.3").
bool slotLeftOver(const std::string& name) { return name[0] == '~' && name.find(".gnr") == std::string::npos; }
bool isSave(const Place& p) { return std::string(p.name).find("save") != std::string::npos; }

// What the place must make of `kind` at `name`.
Outcome expected(const Place& place, const std::string& name, Kind kind) {
  const std::string where = place.name;
  // The lock is the folder's own: what stands at the lock file's name (kept
  // for older games, which it keeps from saving) is passed by.
  if (name == platform::kFolderLockFile) return Outcome::done;
  // What an earlier save left is settled only when the game could have
  // written it (a regular file); anything else keeps the slot as it is.
  if (slotLeftOver(name)) return kind == Kind::huge ? Outcome::done : Outcome::refused;
  // Names the game makes afresh: whatever stood there is removed first, but
  // a folder cannot be.
  if (madeByTheGame(name)) return kind == Kind::folder ? Outcome::refused : Outcome::done;
  // A slot file a save renames over: anything but a folder is replaced.
  if (isSave(place) && name == "OMSAV.3") return kind == Kind::folder ? Outcome::refused : Outcome::done;
  if (kind == Kind::link) return Outcome::done;  // read through
  // A base file longer than its size, or no regular file at all, is a
  // damaged base file, which ends the game.
  if (name.find(".gnr") != std::string::npos) return Outcome::ended;
  // The menu save and the load only look that a history is there.
  if (kind == Kind::huge && name == "HISTORY.3" && (where == "the menu save" || where == "the load"))
    return Outcome::done;
  return Outcome::refused;
}

struct Seen {
  Outcome outcome = Outcome::done;
  std::string end;        // the message of an end
  bool insisted = false;  // the place kept asking until given up
};

Seen runPlace(Played& f, const Place& place) {
  f.con.newRun();
  Seen seen;
  try {
    place.run(f);
  } catch (const platform::ScriptExhausted&) {
    seen.outcome = Outcome::refused;
    seen.insisted = true;
  } catch (const ProgramEnd& e) {
    seen = {Outcome::ended, e.message, false};
  }
  if (seen.outcome == Outcome::done && !f.con.boxes.empty()) seen.outcome = Outcome::refused;
  return seen;
}

struct OutsideFile {
  explicit OutsideFile(const std::string& p) : path(p) {
    if (::stat(p.c_str(), &st) == 0) data = readAll(p);
  }
  bool unchanged() const {
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0) return data.empty();
    return readAll(path) == data && now.st_mtim.tv_sec == st.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == st.st_mtim.tv_nsec;
  }
  std::string path;
  struct stat st {};
  Bytes data;
};

TEST(PlantedFiles, EveryPlaceThatReadsOrWritesTheFolder) {
  int cases = 0;
  for (const Place& place : places())
    for (const std::string& name : place.names)
      for (Kind kind : kKinds) {
        SCOPED_TRACE(std::string(place.name) + ", " + kindName(kind) + " at " + name);
        Played f;
        plant(f, name, kind);
        const auto before = f.regularFiles(name);
        const auto planted = fs::symlink_status(f.path(name)).type();
        const OutsideFile outside(f.elsewhere.path() + "/outside");
        Seen seen = runPlace(f, place);
        ++cases;
        const Outcome want = expected(place, name, kind);
        EXPECT_EQ(static_cast<int>(seen.outcome), static_cast<int>(want)) << seen.end;
        EXPECT_TRUE(outside.unchanged()) << "the file outside was written";
        // Never more than a format allows (the history's largest is the
        // most any read may take).
        EXPECT_LE(f.files.largestRead, kMaxHistoryBytes + 1);
        if (seen.outcome == Outcome::done) {
          place.expectDone(f);
          // What the game wrote at a link's name is a file of its own.
          if (kind == Kind::link && std::count(place.rewrites.begin(), place.rewrites.end(), name)) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.path(name))));
          }
          if (name == platform::kFolderLockFile) {
            EXPECT_EQ(fs::symlink_status(f.path(name)).type(), planted) << "the lock took away what was planted";
          }
        } else if (seen.outcome == Outcome::refused) {
          ASSERT_FALSE(f.con.boxes.empty());
          EXPECT_NE(lower(f.con.boxes.front()).find(lower(name)), std::string::npos) << f.con.boxes.front();
          EXPECT_EQ(f.regularFiles(name), before) << "a refusal changed the folder";
          EXPECT_EQ(fs::symlink_status(f.path(name)).type(), planted) << "a refusal removed what was planted";
          // A slot the start-up cannot settle is left as it is, and the game starts.
          if (std::string(place.name) == "the start-up" && name[0] == '~') {
            EXPECT_FALSE(seen.insisted);
          }
        } else {
          EXPECT_NE(seen.end.find(name + " είναι κατεστραμμένο"), std::string::npos) << seen.end;
          EXPECT_EQ(f.regularFiles(name), before);
        }
      }
  std::printf("[ figures  ] %d planted files against %zu places\n", cases, places().size());
}

// What an interrupted save leaves beside things planted at its names: the
// start-up finishes or rolls back the slot only over regular files, as the
// game writes them. Otherwise the disk box names what it met, "Aκύρωση"
// starts the game, and nothing was renamed or removed (a link renamed over
// OMSAV.3 would lose the save).
TEST(PlantedFiles, AnInterruptedSaveIsSettledOnlyOverTheGamesOwnFiles) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> leftOvers;  // name, what stands there
    const char* named;
  } cases[] = {
      {{{"~COMMIT.3", "link"}, {"~OMSAV.3", "link"}}, "~COMMIT.3"},
      {{{"~COMMIT.3", "fifo"}, {"~OMSAV.3", "file"}}, "~COMMIT.3"},
      {{{"~COMMIT.3", "file"}, {"~OMSAV.3", "file"}, {"~kypsav.3", "link"}}, "~kypsav.3"},
      {{{"~COMMIT.3", "file"}, {"~OMSAV.3", "file"}, {"~kypsav.3", "folder"}}, "~kypsav.3"},
      {{{"~COMMIT.3", "file"}, {"~HISTORY.3", "loop"}}, "~HISTORY.3"},
      {{{"~OMSAV.3", "file"}, {"~kypsav.3", "link"}}, "~kypsav.3"},
      {{{"~OMSAV.3", "file"}, {"~kypsav.3", "empty folder"}}, "~kypsav.3"},
  };
  const Place& startUp = places()[7];
  ASSERT_EQ(std::string(startUp.name), "the start-up");
  for (const Case& c : cases) {
    Played f;
    std::string trace;
    for (const auto& [name, what] : c.leftOvers) {
      trace += what + " at " + name + "; ";
      if (what == "file")
        f.folder.writeFile(name, {'n', 'e', 'w'});
      else if (what == "empty folder")
        fs::create_directory(f.path(name));
      else
        plant(f, name, what == "link" ? Kind::link : what == "fifo" ? Kind::fifo : what == "loop" ? Kind::loop : Kind::folder);
    }
    SCOPED_TRACE(trace);
    const auto before = f.regularFiles();
    const OutsideFile outside(f.elsewhere.path() + "/outside");
    Seen seen = runPlace(f, startUp);
    EXPECT_EQ(static_cast<int>(seen.outcome), static_cast<int>(Outcome::refused)) << seen.end;
    EXPECT_FALSE(seen.insisted);
    EXPECT_EQ(f.con.boxes.size(), 1u);
    const std::string box = f.con.boxes.empty() ? "" : f.con.boxes[0];
    EXPECT_NE(box.find(std::string("Το αρχείο ") + c.named + " "), std::string::npos) << box;
    EXPECT_NE(box.find("είναι κατεστραμμένο", box.find('\n')), std::string::npos) << box;
    EXPECT_EQ(f.regularFiles(), before) << "the slot was changed";
    for (const auto& [name, what] : c.leftOvers)
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(f.path(name))), what == "file") << name;
    EXPECT_TRUE(outside.unchanged());
  }
}

// A game killed during its write test leaves the test's empty file: the
// next start takes it away, and only if it is a regular file.
TEST(PlantedFiles, AWriteTestLeftByAKilledGameGoesAtTheNextStart) {
  for (const char* what : {"file", "link", "folder", "fifo"}) {
    SCOPED_TRACE(what);
    Played f;
    if (std::string(what) == "file")
      f.folder.writeFile(lower(kWriteTestFile), {});
    else
      plant(f, kWriteTestFile, what == std::string("link") ? Kind::link : what == std::string("fifo") ? Kind::fifo : Kind::folder);
    const OutsideFile outside(f.elsewhere.path() + "/outside");
    const auto before = f.regularFiles();
    Seen seen = runPlace(f, places()[7]);
    EXPECT_EQ(static_cast<int>(seen.outcome), static_cast<int>(Outcome::done)) << seen.end;
    EXPECT_TRUE(f.con.boxes.empty());
    const bool file = std::string(what) == "file";
    EXPECT_EQ(fs::exists(fs::symlink_status(f.path(file ? lower(kWriteTestFile) : kWriteTestFile))), !file);
    auto expected = before;
    if (file) expected.erase(lower(kWriteTestFile));
    EXPECT_EQ(f.regularFiles(), expected) << "only the write test's own file goes";
    EXPECT_TRUE(outside.unchanged());
  }
}

// A link made again and again at a name while the game writes there: the
// file outside is never written and the game goes on, telling any failure
// with a file's name; once the link stops coming back, the place works.
TEST(PlantedFiles, LinksMadeAgainAndAgainWhileTheGameWrites) {
  struct Case {
    const char* place;
    const char* name;
  } cases[] = {{"the menu save", "~OMSAV.3"},        {"the menu save", "~COMMIT.3"},
               {"the menu save", "OMSAV.3"},         {"the menu save", kWriteTestFile},
               {"the season-end save", "~HISTORY.3"}, {"the disk check", kWriteTestFile},
               {"renaming a club", "~zbldom.gnr"},   {"renaming a club", kClubFile}};
  int runs = 0, refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + ", " + c.name);
    const Place& place = *std::find_if(places().begin(), places().end(),
                                       [&](const Place& p) { return std::string(p.name) == c.place; });
    Played f;
    // The link leads to a copy of what the name holds, or to a file of its own.
    const std::string p = f.path(c.name);
    const bool held = fs::exists(p);
    const Bytes original = held ? readAll(p) : Bytes{'o', 'u', 't'};
    f.elsewhere.writeFile("outside", original);
    const OutsideFile outside(f.elsewhere.path() + "/outside");
    struct Planter {
      std::atomic<bool> stop{false};
      std::thread thread;
      ~Planter() {
        stop = true;
        if (thread.joinable()) thread.join();
      }
    } planter;
    planter.thread = std::thread([&] {
      while (!planter.stop) {
        ::unlink(p.c_str());
        ::symlink(outside.path.c_str(), p.c_str());
      }
    });
    for (int i = 0; i < 25; ++i, ++runs) {
      f.con.boxes.clear();
      f.game.st = busyGame(1 + i % 2);
      Seen seen = runPlace(f, place);
      ASSERT_NE(static_cast<int>(seen.outcome), static_cast<int>(Outcome::ended)) << seen.end;
      if (seen.outcome == Outcome::refused) ++refusals;
      for (const auto& box : f.con.boxes) EXPECT_NE(box.find("αρχείο"), std::string::npos) << box;
    }
    planter.stop = true;
    planter.thread.join();
    EXPECT_TRUE(outside.unchanged()) << "the file outside was written";
    ::unlink(p.c_str());
    if (held) f.folder.writeFile(c.name, original);
    f.con.boxes.clear();
    f.game.st = busyGame(1);
    ASSERT_EQ(static_cast<int>(runPlace(f, place).outcome), static_cast<int>(Outcome::done));
    place.expectDone(f);
  }
  std::printf("[ figures  ] %d runs with a link made again and again, %d told a failure\n", runs, refusals);
}

// Reading a link to /dev/zero or a huge file at every file a load, a save or
// the history screen reads takes no memory to speak of.
TEST(PlantedFiles, MemoryStaysBounded) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (const Place& place : places())
    for (const std::string name : {"OMSAV.3", "HISTORY.3"})
      for (Kind kind : {Kind::zeroLink, Kind::huge}) {
        if (!std::count(place.names.begin(), place.names.end(), name)) continue;
        Played f;
        plant(f, name, kind);
        runPlace(f, place);
        EXPECT_LE(f.files.largestRead, kMaxHistoryBytes + 1) << place.name << ", " << name;
      }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kB more at the peak";
}

// The help viewer's file: what is no file is refused at once by name, a huge
// one is read no further than its 4 MiB; the real viewer on a terminal ends
// with its message instead of hanging in the open of a FIFO.
TEST(PlantedFiles, TheHelpViewerNeverHangsOnItsFile) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(kindName(kind));
    Played f;
    plant(f, helpview::kHelpFileName, kind);
    try {
      helpview::HelpText text = helpview::readHelpFile(f.files);
      EXPECT_TRUE(kind == Kind::link || kind == Kind::huge);
      EXPECT_LE(f.files.largestRead, helpview::kMaxReadBytes);
      EXPECT_LE(text.lines.size(), static_cast<size_t>(helpview::kMaxLines));
    } catch (const platform::FileError& e) {
      EXPECT_EQ(e.code(), platform::fileError::damaged);
      EXPECT_EQ(e.name(), helpview::kHelpFileName);
    }
  }
#ifdef ZAV_HELPVIEW
  Played f;
  plant(f, helpview::kHelpFileName, Kind::fifo);
  test::PtyRun run(ZAV_HELPVIEW, f.folder.path());
  const int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(run.output().find(helpview::kHelpFileName), std::string::npos) << run.output();
#endif
}

}  // namespace
}  // namespace zav
