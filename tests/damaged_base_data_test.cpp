// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged base files end the program, naming the file, with nothing in the
// game folder written or changed: wherever a base file is read, and on the
// real program on a pseudo-terminal.

#include <sys/stat.h>

#include <map>

#include "game/files/base_data.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "game/season/new_game.h"
#include "game/season/season_setup.h"
#include "game/start_up.h"
#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Bytes;
using test::GameFixture;
using Folder = std::map<std::string, Bytes>;

// Every file of the folder with its bytes (what is no regular file, by its
// type: a FIFO is never opened).
Folder snapshot(const test::TempFolder& folder) {
  Folder files;
  for (const auto& entry : test::fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    const auto type = test::fs::symlink_status(entry.path()).type();
    files[name] = type == test::fs::file_type::regular ? folder.readFile(name) : Bytes{static_cast<uint8_t>(type)};
  }
  return files;
}

using Damage = std::function<void(Bytes&)>;
Damage setValue(int record, int half, int value) {
  return [=](Bytes& b) { putInt16(b, static_cast<size_t>(record - 1) * 4 + 2 * half, value); };
}

struct DamagedFile {
  const char* file;
  const char* what;
  Damage damage;
};

const DamagedFile kDamaged[] = {
    {kFixtureFile, "cut to 100 bytes", [](Bytes& b) { b.resize(100); }},
    {kFixtureFile, "one byte short", [](Bytes& b) { b.pop_back(); }},
    {kFixtureFile, "a record too long", [](Bytes& b) { b.insert(b.end(), {1, 0, 2, 0}); }},
    {kFixtureFile, "home slot 0", setValue(1, 0, 0)},
    {kFixtureFile, "away slot 19", setValue(459, 1, 19)},
    {kFixtureFile, "slot 257 (high byte set)", setValue(200, 0, 257)},
    {kFixtureFile, "a slot twice in round 9, division 2",
     [](Bytes& b) { putInt16(b, (27 * 8 + 9 + 4 - 1) * 4, readInt16(b, (27 * 8 + 9 + 3 - 1) * 4 + 2)); }},
    {kClubFile, "one byte short", [](Bytes& b) { b.pop_back(); }},
    {kClubFile, "a record too long", [](Bytes& b) { b.insert(b.end(), 15, ' '); }},
    {kClubFile, "clubs 7 and 30 of one name",
     [](Bytes& b) { std::copy(b.begin() + 6 * 15, b.begin() + 7 * 15, b.begin() + 29 * 15); }},
    // A name with a line end would split its line of the slot's text files.
    {kClubFile, "a line feed in club 1's name", [](Bytes& b) { b[5] = '\n'; }},
    {kClubFile, "a carriage return in club 54's name", [](Bytes& b) { b[53 * 15] = '\r'; }},
    {kPlayerFile, "a line feed in player 300's name", [](Bytes& b) { b[299 * 15 + 13] = '\n'; }},
    {kPlayerFile, "a record short", [](Bytes& b) { b.erase(b.end() - 15, b.end()); }},
    {kPlayerFile, "one byte too long", [](Bytes& b) { b.push_back(' '); }},
};

// A base file's name that holds no regular file: damaged as much as a file
// of the wrong size.
struct NoFile {
  const char* what;
  std::function<void(const std::string& path)> plant;
};
const NoFile kNoFiles[] = {
    {"a folder", [](const std::string& p) { test::fs::create_directory(p); }},
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a link to /dev/zero", [](const std::string& p) { test::fs::create_symlink("/dev/zero", p); }},
    {"a loop of links",
     [](const std::string& p) {
       test::fs::create_symlink(p + ".other", p);
       test::fs::create_symlink(p, p + ".other");
     }},
};

// A folder as a player leaves it: the shipped base data, a saved slot 3
// with its history, and slot 4's interrupted save (temporaries, no marker),
// which the start-up would otherwise roll back.
struct PlayedFolder : GameFixture {
  PlayedFolder() {
    test::fillBusyGame(game.st, '3');
    saveSeasonEnd(game, SeasonHonours{});
    folder.writeFile(temporaryName(kClubsFile, '4'), Bytes(10, 'x'));
    game.st = GameState();
    con.clearTones();
  }
};

struct Place {
  const char* name;
  std::vector<std::string> reads;  // the base files read there
  std::function<void(PlayedFolder&)> run;
};

const Place kPlaces[] = {
    {"start-up", {kFixtureFile}, [](PlayedFolder& f) { startUp(f.con, f.files); }},
    // At a season end the set-up runs before the season's save.
    {"season set-up", {kFixtureFile}, [](PlayedFolder& f) { prepareSeason(f.game); }},
    {"new game",
     {kFixtureFile, kClubFile, kPlayerFile},
     [](PlayedFolder& f) {
       f.keys({'5', keys::enter});
       startNewGame(f.game);
     }},
    {"renaming clubs", {kClubFile}, [](PlayedFolder& f) { renameInBaseData(f.game, kRenameClubs); }},
    {"renaming players",
     {kPlayerFile},
     [](PlayedFolder& f) {
       f.keys({keys::enter});
       renameInBaseData(f.game, kRenamePlayers);
     }},
};

TEST(DamagedBaseFiles, EndTheProgramWhereverReadAndChangeNothing) {
  struct Spoiled {
    std::string file, what;
    std::function<void(PlayedFolder&)> spoil;
  };
  std::vector<Spoiled> spoiled;
  for (const DamagedFile& d : kDamaged)
    spoiled.push_back({d.file, d.what, [d](PlayedFolder& f) {
                         Bytes data = f.folder.readFile(d.file);
                         d.damage(data);
                         f.folder.writeFile(d.file, data);
                       }});
  for (const char* file : {kFixtureFile, kClubFile, kPlayerFile})
    for (const NoFile& n : kNoFiles)
      spoiled.push_back({file, n.what, [file, n](PlayedFolder& f) {
                           test::fs::remove(f.folder.path() + "/" + file);
                           n.plant(f.folder.path() + "/" + file);
                         }});
  for (const Place& place : kPlaces)
    for (const Spoiled& d : spoiled) {
      if (std::find(place.reads.begin(), place.reads.end(), d.file) == place.reads.end()) continue;
      SCOPED_TRACE(std::string(place.name) + ": " + d.file + " " + d.what);
      PlayedFolder f;
      d.spoil(f);
      const Folder before = snapshot(f.folder);
      try {
        place.run(f);
        ADD_FAILURE() << "went on with a damaged file";
      } catch (const ProgramEnd& end) {
        EXPECT_NE(end.status, 0);
        EXPECT_NE(end.message.find("Το αρχείο " + d.file + " είναι κατεστραμμένο"), std::string::npos) << end.message;
        EXPECT_NE(end.message.find(d.file + " is damaged"), std::string::npos) << end.message;
      } catch (const platform::ScriptExhausted&) {
        ADD_FAILURE() << "went on with a damaged file (waiting for a key)";
      }
      EXPECT_EQ(snapshot(f.folder), before);
    }
}

TEST(DamagedBaseFiles, SoundFilesOfOtherShapesAreTaken) {
  Bytes fixtures = platform::DiskFiles(test::baseDataFolder()).read(kFixtureFile);
  ASSERT_TRUE(fixturesSound(fixtures));
  // Any order of the nine matches, and either side of a match, will do.
  std::swap_ranges(fixtures.begin(), fixtures.begin() + 4, fixtures.begin() + 8 * 4);
  std::swap_ranges(fixtures.begin() + 20 * 4, fixtures.begin() + 20 * 4 + 2, fixtures.begin() + 20 * 4 + 2);
  EXPECT_TRUE(fixturesSound(fixtures));
  EXPECT_TRUE(fixturesSound(test::syntheticFixtures()));

  Bytes clubs = platform::DiskFiles(test::baseDataFolder()).read(kClubFile);
  EXPECT_TRUE(clubNamesSound(clubs));
  // Names that only begin alike are different clubs; blanks on the right
  // never tell two clubs apart.
  Text longer = fixed(trimRight(platform::readTextField(clubs, 0, 15)) + "B", 15);
  std::copy(longer.begin(), longer.end(), clubs.begin() + 15);
  EXPECT_TRUE(clubNamesSound(clubs));
  EXPECT_TRUE(sameClubName(cp("ΑΕΚ"), cp("ΑΕΚ   ")));
  EXPECT_FALSE(sameClubName(cp("ΑΕΚ"), cp(" ΑΕΚ")));
}

// The real program in a folder with a cut fixture list, or a folder in the
// fixture list's place, on a pseudo-terminal.
TEST(DamagedBaseFiles, TheRealProgramEndsWithTheMessageOnTheRestoredTerminal) {
  for (bool folderInstead : {false, true}) {
    SCOPED_TRACE(folderInstead ? "a folder" : "a cut file");
    test::TempFolder folder;
    for (const char* name : {kFixtureFile, kClubFile, kPlayerFile})
      folder.writeFile(name, platform::DiskFiles(test::baseDataFolder()).read(name));
    Bytes cut = folder.readFile(kFixtureFile);
    cut.resize(100);
    folder.writeFile(kFixtureFile, cut);
    if (folderInstead) {
      test::fs::remove(folder.path() + "/" + kFixtureFile);
      kNoFiles[0].plant(folder.path() + "/" + kFixtureFile);
    }
    const Folder before = snapshot(folder);

    test::PtyRun run(ZAV_GAME_BINARY, folder.path());
    const int status = run.finish();
    const std::string& out = run.output();

    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string message = "Το αρχείο zbldag.gnr είναι κατεστραμμένο";
    size_t shown = out.find(message);
    ASSERT_NE(shown, std::string::npos) << out;
    EXPECT_NE(out.find("zbldag.gnr is damaged", shown), std::string::npos) << out;
    size_t restored = out.rfind("\x1b[?1049l");  // back from the game's screen to the normal one
    ASSERT_NE(restored, std::string::npos) << out;
    EXPECT_GT(shown, restored);
    EXPECT_EQ(out.find("VERSION 1.0"), std::string::npos);  // no title first
    EXPECT_EQ(snapshot(folder), before);
  }
}

}  // namespace
}  // namespace zav
