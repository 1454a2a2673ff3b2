// SPDX-License-Identifier: GPL-3.0-or-later
// Files the player may not read (no read permission): wherever the game
// reads one, the disk box names the file and says it cannot be read, and at
// start-up, where the fixture list keeps being asked for, the player can
// still leave. Permissions bind only a user who is not root, so the checks
// run as another user (tests/other_user.h): the game on the headless
// console over the real folder, and the real program on a
// pseudo-terminal.

#include <sys/stat.h>

#include "game/files/base_data.h"
#include "game/files/history.h"
#include "game/files/load_game.h"
#include "game/files/rename.h"
#include "game/files/save_game.h"
#include "game/season/new_game.h"
#include "game/start_up.h"
#include "tests/other_user.h"
#include "tests/pty_run.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

constexpr const char* kCannotBeRead = "Απαγορεύεται η ανάγνωση (errno 13)";

// A game folder with the shipped base data and a saved game in slot 3,
// handed to the user; `unreadable` (its name in the folder) may then not be
// read.
struct UnreadableFolder : GameFixture {
  UnreadableFolder(test::BoundByPermissions& user, const std::string& unreadable) {
    test::fillBusyGame(game.st, '3');
    saveGame(game);
    game.st = GameState();
    user.own(folder.path());
    ::chmod((folder.path() + "/" + unreadable).c_str(), 0);
  }
  // The disk box's two message lines, as shown.
  std::string boxLines() const { return trim(row(7, 24, 36)) + "\n" + trim(row(8, 24, 36)); }
};

struct Place {
  const char* name;
  const char* unreadable;  // the file in the folder
  const char* shown;       // the name the box gives
  std::function<void(UnreadableFolder&)> run;
};

TEST(UnreadableFiles, EveryReadNamesTheFileAndSaysItCannotBeRead) {
  const Place places[] = {
      {"the start-up", kFixtureFile, kFixtureFile, [](UnreadableFolder& f) { initialiseGame(f.game); }},
      {"a new game, the players", kPlayerFile, kPlayerFile,
       [](UnreadableFolder& f) {
         f.keys({'5', keys::enter});
         startNewGame(f.game);
       }},
      {"a new game, the clubs", kClubFile, kClubFile,
       [](UnreadableFolder& f) {
         f.keys({'5', keys::enter});
         startNewGame(f.game);
       }},
      {"the load", "metsav.3", "Metsav.3",
       [](UnreadableFolder& f) {
         f.keys({'3', keys::enter});
         loadGame(f.game);
       }},
      {"the history screen", "HISTORY.3", "history.3",
       [](UnreadableFolder& f) {
         f.game.st.saveSlot = "3";
         showHistory(f.game);
       }},
      {"renaming clubs", kClubFile, kClubFile, [](UnreadableFolder& f) { renameInBaseData(f.game, kRenameClubs); }},
      {"renaming players", kPlayerFile, kPlayerFile,
       [](UnreadableFolder& f) {
         f.keys({keys::enter});
         renameInBaseData(f.game, kRenamePlayers);
       }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    test::BoundByPermissions user;
    UnreadableFolder f(user, place.unreadable);
    // The place stops at its box, waiting for an answer.
    auto box = user.run([&] {
      try {
        place.run(f);
        return std::string("no box");
      } catch (const platform::ScriptExhausted&) {
        return f.boxLines();
      }
    });
    if (!box) GTEST_SKIP() << "no user whom file permissions bind: " << user.whyNot();
    EXPECT_EQ(*box, "Σφάλμα 75 στο αρχείο " + std::string(place.shown) + "\n" + kCannotBeRead);
  }
}

// The fixture list is asked for again after one "Aκύρωση"; two in a row end
// the program with the box's message.
TEST(UnreadableFiles, TheStartUpCanBeLeft) {
  test::BoundByPermissions user;
  UnreadableFolder f(user, kFixtureFile);
  f.keys({keys::escape, keys::enter, keys::escape, keys::right, keys::enter});
  auto end = user.run([&] {
    try {
      initialiseGame(f.game);
      return std::string("started");
    } catch (const ProgramEnd& e) {
      return std::to_string(e.status) + " " + e.message + " " + std::to_string(f.con.keysLeft());
    }
  });
  if (!end) GTEST_SKIP() << "no user whom file permissions bind: " << user.whyNot();
  EXPECT_EQ(*end, "1 Σφάλμα 75 στο αρχείο zbldag.gnr: " + std::string(kCannotBeRead) +
                      "\nzbldag.gnr could not be read: the game cannot go on without it. 0");
}

// The real program as a player starts it: the box on the terminal, two
// Escapes, and the message on the restored terminal with status 1.
TEST(UnreadableFiles, TheRealProgramsStartUpSaysItAndCanBeLeft) {
  test::BoundByPermissions user;
  test::TempFolder folder;
  for (const char* name : {kFixtureFile, kClubFile, kPlayerFile})
    test::fs::copy_file(test::baseDataFolder() + "/" + name, folder.path() + "/" + name);
  user.own(folder.path());
  ::chmod((folder.path() + "/" + kFixtureFile).c_str(), 0);
  auto reaches = user.run([] { return std::string(::access(ZAV_GAME_BINARY, X_OK) == 0 ? "yes" : "no"); });
  if (!reaches) GTEST_SKIP() << "no user whom file permissions bind: " << user.whyNot();
  if (*reaches != "yes") GTEST_SKIP() << "uid " << user.uid() << " cannot run " << ZAV_GAME_BINARY;

  test::PtyRun run([&] {
    if (!user.become() || chdir(folder.path().c_str()) != 0) return 120;
    execl(ZAV_GAME_BINARY, ZAV_GAME_BINARY, static_cast<char*>(nullptr));
    return 121;
  });
  ASSERT_TRUE(run.waitFor(kCannotBeRead)) << run.output();
  EXPECT_NE(run.output().find("Σφάλμα 75 στο αρχείο zbldag.gnr"), std::string::npos) << run.output();
  const size_t shown = run.output().size();
  run.type("\x1b");
  run.waitTyped();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a lone Escape, not a key's sequence
  run.type("\x1b");
  const int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string after = run.output().substr(shown);
  const size_t restored = after.rfind("\x1b[?1049l");
  ASSERT_NE(restored, std::string::npos) << after;
  EXPECT_NE(after.find("Σφάλμα 75 στο αρχείο zbldag.gnr: " + std::string(kCannotBeRead), restored),
            std::string::npos)
      << after;
  EXPECT_NE(after.find("zbldag.gnr could not be read", restored), std::string::npos) << after;
}

}  // namespace
}  // namespace zav
