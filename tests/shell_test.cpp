// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using test::GameFixture;

TEST(CodePage, EveryByteRoundTripsThroughItsGlyph) {
  for (int b = 1; b < 256; ++b) {
    char32_t u = platform::cp737ToUnicode(static_cast<uint8_t>(b));
    ASSERT_EQ(platform::unicodeToCp737(u), b) << b;
  }
  EXPECT_EQ(platform::cp737ToUnicode(1), U'☺');
  EXPECT_EQ(platform::cp737ToUnicode(24), U'↑');
  EXPECT_EQ(cp("Ζαβλάκος"), "\x85\x98\x99\xa2\xe1\xa1\xa6\xaa");
  EXPECT_THROW(cp("ΐ"), std::invalid_argument);
}

TEST(GameState, ClubKeysAndFirstPlayers) {
  EXPECT_EQ(clubKeyOf(2), " 21     ");
  EXPECT_EQ(firstPlayerOf(clubKeyOf(54)), 1061);
  EXPECT_EQ(firstPlayerOf(clubKeyOf(1)), 1);
  EXPECT_EQ(GameState::firstPlayerOfPosition(GameState::positionOf(1, 3)), 721);
  Array1<int, 3> t{};
  EXPECT_THROW(t[0], std::out_of_range);
  EXPECT_THROW(t[4], std::out_of_range);
}

// A game as it stands after start-up, on the main screen.
struct MainScreen : GameFixture {
  MainScreen() : GameFixture(false) { paintMainScreen(game); }
  // Runs the menu loop over the scripted keys until they run out.
  void run() { EXPECT_THROW(runMainMenu(game), platform::ScriptExhausted); }
  bool beeped() const { return !con.tones().empty() && con.tones().back().hz == 100; }
};

TEST(MainScreenLayout, BarsDesktopAndStatusLine) {
  MainScreen m;
  EXPECT_EQ(m.row(1), std::string(36, ' ') + "Ζαβλάκος" + std::string(36, ' '));
  EXPECT_EQ(m.con.bgAt(1, 1), 7);
  EXPECT_EQ(m.row(2), "OΜΑΔΑ:                  ΚΑΤΗΓΟΡΙΑ: 0      ΧΡΟΝΙΑ: 0        ΑΓΩΝΙΣΤΙΚΗ: 0        ");
  EXPECT_EQ(m.con.charAt(2, 1), 'O');  // Latin O
  EXPECT_EQ(m.con.bgAt(2, 40), 4);
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(m.row(r), std::string() + [] {
      std::string s;
      for (int i = 0; i < 80; ++i) s += "☺";
      return s;
    }()) << r;
  EXPECT_EQ(m.row(25), "  Εξοδος      Τζόγος      Στατιστικά      Επενδύσεις      Ομάδα      Αγώνας     ");
  EXPECT_EQ(m.con.bgAt(25, 2), 7);   // the current title
  EXPECT_EQ(m.con.bgAt(25, 14), 4);
}

TEST(MainScreenLayout, StatusValuesLeaveNoStrayDigits) {
  MainScreen m;
  m.game.st.teamName = fixed(cp("Αστέρας"), 15);
  m.game.st.division = 3;
  m.game.st.matchday = 34;
  drawStatusValues(m.game);
  m.game.st.matchday = 1;
  drawStatusValues(m.game);
  EXPECT_EQ(m.row(2, 7, 15), "Αστέρας        ");
  EXPECT_EQ(m.con.charAt(2, 36), '3');
  EXPECT_EQ(m.row(2, 71, 4), " 1  ");
}

TEST(TitleScreen, OnlySpaceLeaves) {
  GameFixture f(false);
  f.keys({'a', keys::enter, keys::escape, keys::space, 'z'});
  showTitleScreen(f.game);
  EXPECT_EQ(f.con.keysLeft(), 1u);
  EXPECT_EQ(f.row(25), std::string(25, ' ') + " Πάτησε το SPACE για συνέχεια." + std::string(25, ' '));
  EXPECT_EQ(f.con.bgAt(10, 1), 3);
  for (int r = 3; r <= 6; ++r) {
    for (int c = 1; c <= 80; ++c) {
      uint8_t ch = f.con.charAt(r, c);
      ASSERT_TRUE(ch == ' ' || ch == 0xDB || ch == 0xDC || ch == 0xDF);
      if (ch != ' ') {
        ASSERT_TRUE(c >= 8 && c < 8 + 65);
      }
    }
  }
}

TEST(Menu, ArrowsWrapBetweenMenus) {
  MainScreen m;
  m.keys({keys::left});
  m.run();
  EXPECT_EQ(m.con.bgAt(25, 69), 7);  // " Αγώνας " is current
  EXPECT_EQ(m.con.bgAt(25, 2), 4);
  MainScreen n;
  n.keys({keys::left, keys::right});
  n.run();
  EXPECT_EQ(n.con.bgAt(25, 2), 7);
  EXPECT_EQ(n.con.bgAt(25, 69), 4);
  // With a box open the arrows open the neighbour at once; Escape closes nothing.
  MainScreen o;
  o.keys({keys::up, keys::right, keys::escape});
  o.run();
  EXPECT_EQ(o.row(21, 13, 10), "Προ-Πο    ");
  EXPECT_EQ(o.con.bgAt(21, 14), 7);
  EXPECT_EQ(o.row(16, 1, 21), o.row(3, 1, 21));  // menu 1's box wiped to the desktop
}

TEST(Menu, OpenBoxShowsItemsAndHotkeys) {
  MainScreen m;
  m.keys({keys::enter});
  m.run();
  EXPECT_EQ(m.row(15, 1, 19), "╔═════════════════╗");
  EXPECT_EQ(m.row(16, 2, 17), "Αλλαγή ονόματος  ");
  EXPECT_EQ(m.row(18, 1, 19), "╠═════════════════╣");
  EXPECT_EQ(m.row(23, 2, 17), "Εξοδος           ");
  EXPECT_EQ(m.con.bgAt(16, 3), 7);   // first item highlighted
  EXPECT_EQ(m.con.fgAt(17, 3), 15);  // the Λ of "αΛλαγή" is its white mark
  EXPECT_EQ(m.con.fgAt(17, 2), 0);
  EXPECT_EQ(m.con.fgAt(18, 2), 7);   // the separator keeps the frame colour
}

TEST(Menu, UpAndDownSkipSeparatorsAndWrap) {
  struct Case {
    int menusRight;
    std::vector<platform::Key> keys;
    int row;
  } cases[] = {
      {0, {keys::down, keys::down}, 19},  // from row 17 over the separator at 18
      {0, {keys::up}, 23},                // from the first item to "Εξοδος"
      {4, {keys::down, keys::down, keys::down}, 23},  // menu 5: "Συμβόλαια" over row 22
      {4, {keys::up}, 23},
  };
  for (const auto& c : cases) {
    MainScreen m;
    for (int i = 0; i < c.menusRight; ++i) m.keys({keys::right});
    m.keys({keys::enter});
    for (auto k : c.keys) m.con.pushKey(k);
    m.run();
    int highlighted = 0;
    for (int r = 16; r <= 23; ++r)
      if (m.con.bgAt(r, c.menusRight == 0 ? 5 : 58) == 7) highlighted = r;
    EXPECT_EQ(highlighted, c.row);
  }
}

TEST(Menu, HotkeysChooseOnlyInTheirMenu) {
  MainScreen m;
  m.keys({keys::enter, 's'});  // "Σώσιμο παιχνιδιού" with no game: refused
  m.run();
  EXPECT_TRUE(m.beeped());
  m.con.clearTones();
  m.keys({'B', '5', 0x98 /* α */});  // another menu's hotkey, a digit, a Greek letter
  m.run();
  EXPECT_TRUE(m.con.tones().empty());
  EXPECT_EQ(m.con.bgAt(16, 5), 7);  // highlight did not move
}

TEST(Menu, ExitItemEndsTheProgram) {
  MainScreen m;
  m.keys({keys::enter, 'e'});
  try {
    runMainMenu(m.game);
    FAIL() << "the exit item must end the program";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(m.con.bgAt(1, 1), 0);
}

TEST(Menu, RefusalConditions) {
  using enum MenuItem;
  std::set<MenuItem> all;
  for (const Menu& m : gameMenu())
    for (const MenuRow& r : m.rows)
      if (r.label) all.insert(r.name);
  ASSERT_EQ(all.size(), 26u);
  auto refusedItems = [&](const GameState& st) {
    std::set<MenuItem> out;
    for (MenuItem item : all)
      if (itemRefused(st, item)) out.insert(item);
    return out;
  };
  auto allBut = [&](std::set<MenuItem> running) {
    std::set<MenuItem> out;
    for (MenuItem item : all)
      if (!running.count(item)) out.insert(item);
    return out;
  };
  // After start-up only the renaming, load, new game and exit items run.
  auto st = std::make_unique<GameState>();
  EXPECT_EQ(refusedItems(*st), allBut({renamePlayers, renameClubs, loadGame, newGame, exit}));
  st->matchday = 2;  // the standings and scorers need only a played matchday
  EXPECT_EQ(refusedItems(*st), allBut({renamePlayers, renameClubs, loadGame, newGame, exit, standings, topScorers}));

  // A game in its second season, after a matchday, with nothing done this week.
  auto inGame = [] {
    auto g = std::make_unique<GameState>();
    g->saveSlot = "4";
    g->matchday = 2;
    g->year = 2;
    g->squadSize = 13;
    return g;
  };
  struct Case {
    const char* what;
    std::function<void(GameState&)> change;
    std::set<MenuItem> alsoRefused;
  } cases[] = {
      {"nothing done", [](GameState&) {}, {}},
      {"pools played", [](GameState& g) { g.poolsPlayedThisWeek = 1; }, {pools}},
      {"race run", [](GameState& g) { g.racePlayedThisWeek = 1; }, {horseRace}},
      {"bet placed", [](GameState& g) { g.betPlacedThisWeek = 1; }, {bet}},
      {"cup played", [](GameState& g) { g.cupPlayedThisWeek = 1; }, {}},
      {"matchday 1", [](GameState& g) { g.matchday = 1; }, {standings, topScorers, accounts}},
      {"first season", [](GameState& g) { g.year = 1; }, {history}},
      {"full squad", [](GameState& g) { g.squadSize = 20; }, {buyPlayer}},
      {"bought", [](GameState& g) { g.boughtThisWeek = 1; }, {buyPlayer}},
      {"loaded", [](GameState& g) { g.accountPageStale = 1; }, {accounts}},
      {"eleven players", [](GameState& g) { g.squadSize = 11; }, {lineUp, sellPlayer}},
      {"twelve players", [](GameState& g) { g.squadSize = 12; }, {}},
  };
  for (const auto& c : cases) {
    auto g = inGame();
    c.change(*g);
    std::set<MenuItem> want{renamePlayers, renameClubs};
    want.insert(c.alsoRefused.begin(), c.alsoRefused.end());
    EXPECT_EQ(refusedItems(*g), want) << c.what;
  }

  // A refusal is one 100 Hz tone of one clock tick, and nothing else runs:
  // the loop's own answer, whatever the screen would have done.
  for (MenuItem item : {saveGame, standings, seasonResults, absences, fixtures, matchday}) {
    MainScreen m;
    const auto before = m.con.screenText();
    dispatchMenuItem(m.game, item);
    ASSERT_EQ(m.con.tones().size(), 1u) << item;
    EXPECT_EQ(m.con.tones()[0].hz, 100);
    EXPECT_EQ(m.con.tones()[0].ticks, 1);
    EXPECT_EQ(m.con.screenText(), before) << item;
  }
}

// The help text tells the player which items wait for the season's first
// matchday: an item that refuses on matchday 1 of a game and runs on
// matchday 2 says "από τη 2η αγωνιστική" in its entry, and no other says so.
TEST(Menu, HelpTextNamesEveryItemThatWaitsForTheFirstMatchday) {
  std::ifstream in(std::filesystem::path(test::baseDataFolder()) / "zbl1.hlp", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> lines;  // UTF-8
  for (size_t start = 0, end; start < text.size(); start = end + 2) {
    end = std::min(text.find("\r\n", start), text.size());
    lines.push_back(platform::cp737ToUtf8(text.substr(start, end - start)));
  }
  // An item's entry: the line that starts with its label at column 3, and
  // the lines after it that stand in the descriptions' column, as one text.
  const std::string descriptions(20, ' ');
  auto entryOf = [&](const std::string& label) {
    std::string entry;
    for (size_t i = 0; i < lines.size() && entry.empty(); ++i) {
      if (lines[i].rfind("  " + label + " ", 0) != 0) continue;
      entry = lines[i];
      for (size_t j = i + 1; j < lines.size() && lines[j].rfind(descriptions, 0) == 0; ++j)
        entry += " " + lines[j].substr(lines[j].find_first_not_of(' '));
    }
    return entry;
  };
  auto atMatchday = [](int matchday) {
    auto st = std::make_unique<GameState>();
    st->saveSlot = "4";
    st->year = 2;
    st->squadSize = 13;
    st->matchday = matchday;
    return st;
  };
  const auto first = atMatchday(1), second = atMatchday(2);
  int waiting = 0;
  for (const Menu& m : gameMenu())
    for (const MenuRow& r : m.rows) {
      if (!r.label) continue;
      std::string label = r.label;
      label.erase(label.find_last_not_of(' ') + 1);
      const std::string entry = entryOf(label);
      ASSERT_FALSE(entry.empty()) << label << " has no entry in the help text";
      const bool waits = itemRefused(*first, r.name) && !itemRefused(*second, r.name);
      waiting += waits;
      EXPECT_EQ(entry.find("από τη 2η αγωνιστική") != std::string::npos, waits) << entry;
    }
  EXPECT_GT(waiting, 0);
}

// Every menu's box where its rows put it, each item's hotkey letter the only
// white one in its row.
TEST(Menu, EachBoxAndItsWhiteLetters) {
  struct Mark {
    int row, column;
  };
  struct Case {
    int top, left, right;
    std::vector<Mark> white;
  } cases[] = {
      {15, 1, 19, {{16, 2}, {17, 3}, {19, 2}, {20, 2}, {21, 2}, {23, 2}}},
      {20, 12, 23, {{21, 13}, {22, 13}, {23, 14}}},
      {16, 25, 38, {{17, 26}, {18, 26}, {20, 26}, {22, 26}, {23, 26}}},
      {18, 41, 55, {{19, 42}, {20, 42}, {21, 42}, {22, 42}, {23, 42}}},
      {18, 54, 68, {{19, 55}, {20, 57}, {21, 55}, {23, 55}}},
      {19, 67, 78, {{20, 68}, {21, 69}, {23, 69}}},
  };
  int menu = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(menu);
    MainScreen m;
    for (int i = 0; i < menu; ++i) m.keys({keys::right});
    m.keys({keys::enter});
    m.run();
    ++menu;
    EXPECT_EQ(m.row(c.top, c.left, 1), "╔");
    EXPECT_EQ(m.row(c.top, c.right, 1), "╗");
    EXPECT_EQ(m.row(24, c.left, 1), "╚");
    EXPECT_EQ(m.row(24, c.right, 1), "╝");
    std::vector<std::pair<int, int>> white, want;
    for (int r = c.top + 1; r <= 23; ++r)
      for (int col = c.left + 1; col < c.right; ++col)
        if (m.con.fgAt(r, col) == 15) white.emplace_back(r, col);
    for (const Mark& w : c.white) want.emplace_back(w.row, w.column);
    EXPECT_EQ(white, want);
  }
}

// Records what page 0 showed at every key the game waited for.
struct WatchedConsole : platform::HeadlessConsole {
  std::vector<platform::Page> shown;
  platform::Key waitKey() override {
    shown.push_back(page(0));
    return HeadlessConsole::waitKey();
  }
};

TEST(Menu, IncomeAndExpensesShowTheStoredStatementUntilSpace) {
  test::TempFolder folder;
  WatchedConsole con;
  platform::DiskFiles files(folder.path());
  Game g(con, files);
  g.st.saveSlot = "1";
  g.st.matchday = 5;
  paintMainScreen(g);
  g.scr.color({Pc::lightGrey, Pc::blue});
  g.scr.cls();
  g.scr.printAt(3, 20, "the last weekly statement");
  g.scr.copyPage(0, 1);
  paintMainScreen(g);
  const platform::Page mainScreen = con.page(0);
  con.pushKey(keys::escape);
  con.pushKey(keys::space);
  dispatchMenuItem(g, MenuItem::accounts);
  EXPECT_TRUE(con.tones().empty());
  ASSERT_EQ(con.shown.size(), 2u);  // Escape does not leave it
  EXPECT_EQ(con.shown[0], con.page(1));
  EXPECT_EQ(con.shown[1], con.page(1));
  EXPECT_EQ(con.page(0), mainScreen);
}

}  // namespace
}  // namespace zav

namespace zav {
namespace {

TEST(StartUp, TitleThenMainScreenThenExit) {
  GameFixture f(false);
  // The shipped fixture list under a name in capitals: found in any letter case.
  f.folder.writeFile("ZBLDAG.GNR", platform::DiskFiles(test::baseDataFolder()).read("zbldag.gnr"));
  f.keys({'x', keys::space, keys::enter});
  f.keys({keys::up, keys::enter});  // menu 1 from "Αλλαγή ονόματος" up to "Εξοδος"
  try {
    startUp(f.con, f.files);
    FAIL() << "start-up returns only by ending the program";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(f.con.keysLeft(), 0u);
}

TEST(StartUp, MissingFixtureFileShowsTheDiskCheckOnAnEmptyScreen) {
  GameFixture f(false);
  f.keys({keys::escape});
  EXPECT_THROW(startUp(f.con, f.files), platform::ScriptExhausted);
  EXPECT_NE(f.row(7).find("Το αρχείο zbldag.gnr δεν βρέθηκε"), std::string::npos);
  EXPECT_EQ(f.row(1), std::string(80, ' '));  // no title screen yet
}

}  // namespace
}  // namespace zav
