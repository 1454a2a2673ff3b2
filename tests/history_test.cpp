// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/files/history.h"
#include "game/files/save_game.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

// What the history keeps of the finished season `season`.
SeasonHonours finishedSeason(int season, const char* champion, int points, int goals) {
  // cupHolder is left unset, so a test that needs a cup winner has to fill it in itself.
  SeasonHonours st;
  st.season = season;
  st.divisions[1] = {fixed(cp(champion), 15), points, fixed(cp("Σαραβάκος"), 14), goals};
  st.divisions[2] = {fixed(cp("Καλαμάτα"), 15), 7, fixed(cp("Κ.Ηλιάδης"), 14), 0};
  // Both figures are as wide as their columns: 100000 takes all six places, so the scorer's name
  // follows it with no space between.
  st.divisions[3] = {fixed(cp("Ιωνικός"), 15), 100000, fixed(cp("Μπαλαούρας"), 14), 999};
  return st;
}

TEST(HistoryRecord, FiveLinesOfSixtyOneCharacters) {
  SeasonHonours st = finishedSeason(1, "ΑΕΚ", 52, 17);
  st.cupHolder = fixed(cp("Ολυμπιακός"), 15);
  auto t = historyTexts(st);
  EXPECT_EQ(utf8(t[1]), "ΧΡΟΝΙΑ ΚΑΤΗΓΟΡΙΑ ΠΡΩΤΑΘΛΗΤΗΣ     ΒΑΘΜΟΙ  HISCORER        ΓΚΟΛ");
  EXPECT_EQ(utf8(t[2]), "   1       Α'    ΑΕΚ               52    Σαραβάκος        17 ");
  EXPECT_EQ(utf8(t[3]), "   1       Β'    Καλαμάτα          7     Κ.Ηλιάδης        0  ");
  EXPECT_EQ(utf8(t[4]), "   1       Γ'    Ιωνικός           100000Μπαλαούρας       999");
  // The line still comes to 61: 14 blanks, 13 for the label, the holder filled to 15, then 19 more
  // blanks.
  EXPECT_EQ(utf8(t[5]), std::string(14, ' ') + "ΚΥΠΕΛΟΥΧΟΣ : Ολυμπιακός" + std::string(24, ' '));
  for (const Text& line : t) EXPECT_EQ(line.size(), 61u);

  st.cupHolder.clear();  // no final yet
  EXPECT_EQ(utf8(historyTexts(st)[5]), std::string(14, ' ') + "ΚΥΠΕΛΟΥΧΟΣ : " + std::string(34, ' '));
  platform::Bytes file;
  appendHistory(st, file);
  // Each line takes 65 bytes, a quote, 61 characters, a quote, CR and LF, and five of them make
  // 325.
  ASSERT_EQ(file.size(), 325u);
  for (int line = 0; line < 5; ++line) {
    EXPECT_EQ(file[line * 65], '"');
    EXPECT_EQ(file[line * 65 + 62], '"');
    EXPECT_EQ(file[line * 65 + 63], '\r');
    EXPECT_EQ(file[line * 65 + 64], '\n');
  }
}

// Three season-end saves of slot 2, then the screen from the menu.
struct ThreeSeasons : GameFixture {
  ThreeSeasons() : GameFixture(false) {
    test::fillBusyGame(game.st, '2');
    const char* champions[] = {"Πρώτος", "Δεύτερος", "Τρίτος"};
    for (int s = 0; s < 3; ++s) {
      // The year is already the next one when a season is saved: season 1 goes in with year 2, and
      // the game is left in year 4.
      game.st.year = s + 2;
      saveSeasonEnd(game, finishedSeason(s + 1, champions[s], 50 + s, 20 + s));
    }
    paintMainScreen(game);
  }
  // The season on the screen's first division line.
  std::string seasonShown() const { return row(12, 8, 4); }
};

TEST(HistoryScreen, CyclesThroughTheSeasonsUntilEscape) {
  ThreeSeasons h;
  EXPECT_EQ(h.folder.readFile("HISTORY.2").size(), 3 * 325u);
  const auto screen = h.con.page(0);
  const char* expected[] = {"   1", "   2", "   3", "   1", "   2"};
  // With no Escape among the keys, the screen runs out of script and throws, leaving on page 0 the
  // record reached after `pressed` keys. Three keys wrap round to season 1, four show season 2.
  for (int pressed = 0; pressed < 5; ++pressed) {
    // The throw in the pass before left a history record drawn, so each pass starts again from the
    // main screen.
    h.con.page(0) = screen;
    for (int k = 0; k < pressed; ++k) h.keys({k % 2 ? keys::enter : 'x'});
    EXPECT_THROW(dispatchMenuItem(h.game, MenuItem::history), platform::ScriptExhausted);
    EXPECT_EQ(h.seasonShown(), expected[pressed]) << pressed;
  }
  EXPECT_EQ(h.row(11, 8, 61), "ΧΡΟΝΙΑ ΚΑΤΗΓΟΡΙΑ ΠΡΩΤΑΘΛΗΤΗΣ     ΒΑΘΜΟΙ  HISCORER        ΓΚΟΛ");
  // Column 25 is the champion's place, 17 characters into a line that starts at column 8.
  EXPECT_EQ(h.row(12, 25, 8), "Δεύτερος");
  EXPECT_EQ(h.con.bgAt(12, 8), 4);
  EXPECT_EQ(h.row(10, 7, 1), "┌");

  h.con.page(0) = screen;
  h.keys({' ', keys::escape});
  dispatchMenuItem(h.game, MenuItem::history);
  EXPECT_EQ(h.con.page(0), screen);
}

TEST(HistoryScreen, EveryRecordChecksTheFileFirst) {
  ThreeSeasons h;
  h.keys({' '});
  // The file goes away while the first record is on the screen.
  h.files.fault = [&](const std::string& op, const std::string& name) {
    // The queued space holds the fault back: the first lookup finds the file, and only the one
    // after the key is read fails.
    if (op == "find" && name == "history.2" && h.con.keysLeft() == 0)
      throw platform::FileError(platform::fileError::notFound, "gone");
  };
  EXPECT_THROW(dispatchMenuItem(h.game, MenuItem::history), platform::ScriptExhausted);  // waiting on the box
  EXPECT_EQ(h.row(7, 26, 31), "Το αρχείο history.2 δεν βρέθηκε");
}

TEST(HistoryScreen, MenuSaveKeepsTheHistoryAndTheItemWaitsForYearTwo) {
  ThreeSeasons h;
  const auto history = h.folder.readFile("HISTORY.2");
  dispatchMenuItem(h.game, MenuItem::saveGame);
  EXPECT_EQ(h.folder.readFile("HISTORY.2"), history);

  // Year 1 has no finished season to show, so the item answers with the 100 Hz tone alone.
  h.game.st.year = 1;
  dispatchMenuItem(h.game, MenuItem::history);
  ASSERT_EQ(h.con.tones().size(), 1u);
  EXPECT_EQ(h.con.tones()[0].hz, 100);
}

TEST(HistoryScreen, MissingFileShowsTheDiskCheck) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '6');
  paintMainScreen(f.game);
  const auto screen = f.con.page(0);
  // No key is queued, so the call throws while the message is up and its text can be read from the
  // page.
  EXPECT_THROW(showHistory(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(7, 26, 31), "Το αρχείο history.6 δεν βρέθηκε");
  f.con.page(0) = screen;
  f.keys({keys::escape});
  showHistory(f.game);
  EXPECT_EQ(f.con.page(0), screen);
}

TEST(HistoryScreen, EmptyFileWaitsForEscape) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '6');
  f.folder.writeFile("HISTORY.6", {});
  paintMainScreen(f.game);
  const auto screen = f.con.page(0);
  f.keys({' ', ' ', keys::escape});
  showHistory(f.game);
  // Had either space closed the screen, keys would be left over; none left means only the Escape
  // ended it.
  EXPECT_EQ(f.con.keysLeft(), 0u);
  EXPECT_EQ(f.con.page(0), screen);
}

}  // namespace
}  // namespace zav
