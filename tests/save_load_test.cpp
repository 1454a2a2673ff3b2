// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "game/files/base_data.h"
#include "game/files/load_game.h"
#include "game/files/save_game.h"
#include "game/finance/stadium.h"
#include "game/shell/boxes.h"
#include "game/shell/main_screen.h"
#include "game/shell/menu.h"
#include "game/menu_table.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Bytes;
using test::GameFixture;

Bytes goldenFile(const std::string& name) {
  std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The game the files of tests/golden describe (make_golden.py writes them
// from the file formats).
GameState goldenState() {
  GameState st;
  st.saveSlot = "7";
  for (int k = 1; k <= kClubs; ++k) st.clubs[k].name = fixed(cp("Ομάδα ") + digits(k), 15);
  st.clubs[23].name = fixed(cp("Ολυμπιακός"), 15);  // the user's club, slot 5 of the second division
  st.clubs[1].name = fixed(cp("ΑΕΚ"), 15);
  for (int i = 1; i <= 9; ++i) st.clubs[1].counter(i) = i;
  st.clubs[54].name = fixed(cp("Ηρακλής Ψαχνών"), 15);
  st.clubs[54].goalsFor = 300;
  st.clubs[54].points = -2;
  st.syncSlotNamesFromClubs();
  st.players[1] = {fixed(cp("Παπαδόπουλος"), 14), cp("Ε"), 7, 88, 3, 1, 12, 34, 0, 15};
  st.players[1080] = {fixed(cp("Κ.Ζ"), 14), cp("Α"), 1, 2, 3, 4, 5, 6, 7, 300};
  st.transferList[1] = {cp("Ντουμανάκης"), cp("Μ")};
  st.transferList[2] = {cp("Βερβελίδης"), "M"};
  st.roundRow = 28;
  st.division = 2;
  st.year = 3;
  st.matchday = 19;
  st.squadSize = 14;
  st.instalmentsLeft = 4;
  st.userFirstPlayer = 441;
  st.managerContractYears = 2;
  st.matchSpeed = 5;
  st.userSlot = 5;
  st.cash = -1234567.75;
  st.loanInstalment = 2500000.5;
  st.teamName = fixed(cp("Ολυμπιακός"), 15);
  st.sharePrice = 99.5;
  st.sharesHeld = 1600000;
  st.instalmentPaidThisWeek = 1;
  st.betOdds = 7;
  st.racePlayedThisWeek = 1;
  st.cupPlayedThisWeek = 1;
  st.ticketPrice = 150;
  st.poolsCoupon[1] = "/X2";
  st.poolsCoupon[2] = "X  ";
  st.accounts[kInPlayerSale] = 1500;
  st.accounts[kInGate] = 25000.5;
  st.accounts[kOutWages] = -250.25;
  st.stadiumCells[1] = cp("  Χαλίκι   ");
  st.stadiumCells[4] = cp("───────────");
  st.groundPlaces = 1000;
  st.seasonRecord(1, kRecordHost) = 5;
  st.seasonRecord(1, kRecordHomeGoals) = 2;
  st.seasonRecord(1, kRecordAwayGoals) = 1;
  st.seasonRecord(1, kRecordCrowd) = 12000.5;
  st.seasonRecord(34, kRecordVisitor) = 7;
  for (int r = 1; r <= kCupTies; ++r) {
    st.cupTies(r, kTieHome) = r;
    st.cupTies(r, kTieAway) = r + 22;
    st.cupTies(r, kTieHomeGoals) = 9;  // not saved
    st.cupTies(r, kTieAwayGoals) = r % 3;
    st.cupTies(r, kTieBye) = r <= 10 ? 44 + r : 0;
  }
  for (int r = 1; r <= kFixtureRows; ++r) {
    st.fixtures(r, 1) = r % 18 + 1;
    st.fixtures(r, 2) = (r + 5) % 18 + 1;
  }
  return st;
}

// What a load of `saved` turns `base` into: the saved tables and scalars
// replace their own, money loses its fractions, transfer-list surnames lose
// their padding; everything the save does not hold stays.
GameState afterLoad(const GameState& saved, GameState base) {
  base.clubs = saved.clubs;
  base.syncSlotNamesFromClubs();
  for (int p = 1; p <= kClubPlayers; ++p) base.players[p] = saved.players[p];
  for (int e = 1; e <= kTransferEntries; ++e)
    base.transferList[e] = {trim(saved.transferList[e].surname), fixed(saved.transferList[e].position, 1)};
  base.fixtures = saved.fixtures;
  for (int t = 1; t <= kCupTies; ++t)
    for (int c : {kTieHome, kTieAway, kTieAwayGoals, kTieBye}) base.cupTies(t, c) = saved.cupTies(t, c);
  base.seasonRecord = saved.seasonRecord;
  base.accounts = saved.accounts;
  base.stadiumCells = saved.stadiumCells;
  base.groundPlaces = saved.groundPlaces;
  base.poolsCoupon = saved.poolsCoupon;
  base.teamName = saved.teamName;
  base.cupHolder = saved.cupHolder;
  base.cash = std::trunc(saved.cash);
  base.loanInstalment = std::trunc(saved.loanInstalment);
  base.sharePrice = saved.sharePrice;
  base.sharesHeld = saved.sharesHeld;
  for (int GameState::*field :
       {&GameState::division, &GameState::year, &GameState::matchday, &GameState::roundRow, &GameState::userSlot,
        &GameState::userFirstPlayer, &GameState::squadSize, &GameState::managerContractYears,
        &GameState::matchSpeed, &GameState::instalmentsLeft, &GameState::instalmentPaidThisWeek,
        &GameState::ticketPrice, &GameState::betOdds, &GameState::cupPlayedThisWeek, &GameState::boughtThisWeek,
        &GameState::poolsPlayedThisWeek, &GameState::racePlayedThisWeek, &GameState::betPlacedThisWeek})
    base.*field = saved.*field;
  return base;
}

// A state that differs from a busy game in everything a save leaves alone.
GameState otherGame() {
  GameState st;
  test::fillBusyGame(st, '5', 1);
  st.players[1200].name = fixed("outside", 14);
  st.cupDrawn[3] = 17;
  st.cupRoundTies[2] = 16;
  st.poolsResults[4] = "X";
  st.userPoints = 44;
  return st;
}

void expectGoldenSave() {
  GameFixture f(false);
  f.game.st = goldenState();
  saveGame(f.game);
  for (const char* name : {"OMSAV.7", "ONSAV.7", "metsav.7", "metsav2.7", "kypsav.7"}) {
    ASSERT_TRUE(f.folder.has(name)) << name;
    EXPECT_EQ(f.folder.readFile(name), goldenFile(name)) << name;
  }
  EXPECT_TRUE(f.folder.has("HISTORY.7"));  // created empty by the first save
  EXPECT_TRUE(f.folder.readFile("HISTORY.7").empty());
  EXPECT_EQ(f.files.list().size(), 7u);  // the slot and the folder's lock file: no temporaries, marker or write-test file
  EXPECT_TRUE(f.folder.has(platform::kFolderLockFile));
  EXPECT_EQ(f.game.st, goldenState());   // saving changes nothing in the game
}

TEST(SaveFiles, GoldenBytes) { expectGoldenSave(); }

TEST(SaveFiles, GoldenFilesLoadInAnyLetterCase) {
  GameFixture f(false);
  const char* stored[][2] = {{"omsav.7", "OMSAV.7"},     {"ONSAV.7", "ONSAV.7"},   {"METSAV.7", "metsav.7"},
                             {"MetSav2.7", "metsav2.7"}, {"KYPSAV.7", "kypsav.7"}};
  for (auto& s : stored) f.folder.writeFile(s[0], goldenFile(s[1]));
  f.folder.writeFile("history.7", {});
  GameState loaded;
  EXPECT_EQ(loadSlotFiles(f.game, '7', loaded), "");
  GameState expected = afterLoad(goldenState(), GameState());
  EXPECT_EQ(expected.transferList[3].position, " ");  // an empty entry's position byte as stored
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(loaded.cash, -1234567);
  EXPECT_EQ(loaded.transferList[20].surname, "");
}

// Only a hand-edited metsav2 holds cash with a fraction: the load cuts it to
// whole drachmas (towards zero, as every matchday does), so a save and a load
// give back the same game.
TEST(SaveFiles, CashWithAFractionIsCutToWholeDrachmasWhenLoaded) {
  for (const char* cash : {"-1234567.75", "1234567.5", ".25", "-0.5"}) {
    SCOPED_TRACE(cash);
    GameFixture f(false);
    for (const char* name : {"OMSAV.7", "ONSAV.7", "metsav.7", "kypsav.7"}) f.folder.writeFile(name, goldenFile(name));
    const Bytes golden = goldenFile("metsav2.7");
    std::string texts(golden.begin(), golden.end());
    size_t first = texts.find(',') + 1;
    texts.replace(first, texts.find(',', first) - first, cash);
    f.folder.writeFile("metsav2.7", Bytes(texts.begin(), texts.end()));
    f.folder.writeFile("HISTORY.7", {});
    GameState loaded;
    ASSERT_EQ(loadSlotFiles(f.game, '7', loaded), "");
    EXPECT_EQ(loaded.cash, std::trunc(std::stod(cash)));
    f.game.st = loaded;
    f.game.st.saveSlot = "7";
    saveGame(f.game);
    GameState again;
    ASSERT_EQ(loadSlotFiles(f.game, '7', again), "");
    EXPECT_EQ(again, loaded);
  }
}

// The capacity is held as a number: a cell written another way (by hand, in
// any spacing) loads as the same number, and the next save writes it in the
// ground's own form.
TEST(SaveFiles, TheCapacityIsReadAsItsNumberAndSavedInTheGroundsForm) {
  for (const char* cell : {"1000       ", "   1000    ", "  1 000    "}) {
    SCOPED_TRACE(cell);
    GameFixture f(false);
    for (const char* name : {"OMSAV.7", "ONSAV.7", "metsav.7", "kypsav.7"}) f.folder.writeFile(name, goldenFile(name));
    const Bytes golden = goldenFile("metsav2.7");
    std::string texts(golden.begin(), golden.end());
    const std::string stored = "\"   1000    \"";
    const size_t at = texts.find(stored);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(texts.find(stored, at + 1), std::string::npos);
    texts.replace(at + 1, 11, cell);
    f.folder.writeFile("metsav2.7", Bytes(texts.begin(), texts.end()));
    f.folder.writeFile("HISTORY.7", {});
    GameState loaded;
    ASSERT_EQ(loadSlotFiles(f.game, '7', loaded), "");
    EXPECT_EQ(stadiumPlaces(loaded), 1000);
    f.game.st = loaded;
    f.game.st.saveSlot = "7";
    saveGame(f.game);
    EXPECT_EQ(f.folder.readFile("metsav2.7"), golden);
  }
}

// A folder that holds a slot's files twice, in two letter cases (an older
// copy put next to the game's own): after a save only the new files are
// left, so the load cannot take a stale one for the slot's.
TEST(SaveFiles, SaveReplacesEverySpellingOfItsFiles) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '3', 0);
  saveGame(f.game);
  for (const char* name : {"OMSAV.3", "ONSAV.3", "metsav.3", "metsav2.3", "kypsav.3"}) {
    std::string other = name;  // every letter in the other case
    for (char& c : other) c = static_cast<char>(c ^ (std::isalpha(static_cast<unsigned char>(c)) ? 0x20 : 0));
    f.folder.writeFile(other, f.folder.readFile(name));
  }
  GameState saved;
  test::fillBusyGame(saved, '3', 1);
  f.game.st = saved;
  saveGame(f.game);
  EXPECT_EQ(f.files.list().size(), 7u);  // with the folder's lock file
  GameState loaded;
  ASSERT_EQ(loadSlotFiles(f.game, '3', loaded), "");
  EXPECT_EQ(loaded, afterLoad(saved, GameState()));
}

// metsav2 as an older writer left it: ".5", "+25000.5", "-3", " 1.2e4 ".
void expectHandwrittenLoads() {
  GameFixture f(false);
  for (const char* name : {"OMSAV.7", "ONSAV.7", "metsav.7", "kypsav.7"}) f.folder.writeFile(name, goldenFile(name));
  f.folder.writeFile("METSAV2.7", goldenFile("handwritten_metsav2.7"));
  f.folder.writeFile("HISTORY.7", {});
  GameState loaded;
  ASSERT_EQ(loadSlotFiles(f.game, '7', loaded), "");
  EXPECT_EQ(loaded.sharePrice, 0.5);
  EXPECT_EQ(loaded.accounts[kInGate], 25000.5);
  EXPECT_EQ(loaded.accounts[kOutWages], -3);
  EXPECT_EQ(loaded.seasonRecord(1, kRecordCrowd), 12000);
  EXPECT_EQ(loaded.cash, -1234567);
  EXPECT_EQ(loaded.teamName, fixed(cp("Ολυμπιακός"), 15));
}

TEST(SaveFiles, HandwrittenNumbersLoad) { expectHandwrittenLoads(); }

TEST(SaveFiles, NumbersUnderAGreekLocale) {
  // Greek writes a decimal comma: a locale-bound reader would take ".5" as 0.
  test::GreekLocale greek;
  if (!greek.use()) GTEST_SKIP() << "el_GR.UTF-8 is neither installed nor buildable with localedef here";
  EXPECT_EQ(std::strtod(".5", nullptr), 0.0);  // the locale really is in force
  expectHandwrittenLoads();
  expectGoldenSave();
}

TEST(SaveAndLoad, RoundTripThroughTheMenu) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '3');
  ASSERT_TRUE(f.game.st.transferList[6].surname.empty());
  ASSERT_NE(f.game.st.cash, std::trunc(f.game.st.cash));
  const GameState saved = f.game.st;
  paintMainScreen(f.game);
  dispatchMenuItem(f.game, MenuItem::saveGame);
  EXPECT_TRUE(f.con.tones().empty());  // the save is silent

  f.game.st = otherGame();
  const GameState before = f.game.st;
  f.keys({'3', keys::enter});
  dispatchMenuItem(f.game, MenuItem::loadGame);
  GameState expected = afterLoad(saved, before);
  expected.saveSlot = "3";
  expected.accountPageStale = 1;
  expected.lastError = 0;
  EXPECT_EQ(f.game.st, expected);
  EXPECT_EQ(f.game.st.cash, -12345678);
  EXPECT_EQ(f.game.st.loanInstalment, 3333333);
  EXPECT_EQ(f.row(2, 7, 15), utf8(saved.teamName));
  EXPECT_EQ(f.row(5, 22, 1), "☺");  // the slot box is wiped
}

TEST(SaveAndLoad, NamesWithQuotesAndCommasSurvive) {
  // Club names are typed freely in the renaming screen, and metsav2 quotes
  // them without escaping.
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '3');
  f.game.st.teamName = fixed("A\",1,\"B", 15);
  f.game.st.clubs[GameState::positionOf(4, 2)].name = f.game.st.teamName;
  f.game.st.syncSlotNamesFromClubs();
  f.game.st.cupHolder = "\",\"x\",";
  saveGame(f.game);
  GameState loaded;
  ASSERT_EQ(loadSlotFiles(f.game, '3', loaded), "");
  EXPECT_EQ(loaded.teamName, f.game.st.teamName);
  EXPECT_EQ(loaded.cupHolder, f.game.st.cupHolder);
  EXPECT_EQ(loaded.boughtThisWeek, f.game.st.boughtThisWeek);
  EXPECT_EQ(loaded.ticketPrice, f.game.st.ticketPrice);
}

TEST(SaveAndLoad, EscapeAtTheSlotQuestionChangesNothing) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '3');
  paintMainScreen(f.game);
  auto screen = f.con.page(0);
  const GameState before = f.game.st;
  f.keys({keys::escape});
  loadGame(f.game);
  EXPECT_EQ(f.game.st, before);
  EXPECT_EQ(f.con.page(0), screen);
}

// A saved slot 3 with one of its files spoilt: the load shows the box naming
// the file and the game in memory is untouched.
TEST(SaveAndLoad, DamagedSlotIsRefusedWholly) {
  using Edit = std::function<void(Bytes&)>;
  auto record = [](int r, int v) { return Edit([=](Bytes& b) { putInt16(b, static_cast<size_t>(r - 1) * 2, v); }); };
  auto cupValue = [](int r, int half, int v) {
    return Edit([=](Bytes& b) { putInt16(b, static_cast<size_t>(r - 1) * 4 + 2 * half, v); });
  };
  auto text = [](std::function<void(std::string&)> change) {
    return Edit([=](Bytes& b) {
      std::string s(b.begin(), b.end());
      change(s);
      b.assign(s.begin(), s.end());
    });
  };
  // Line n (from 0) of metsav2 replaced by `value`.
  auto line = [&](int n, const char* value) {
    return text([=](std::string& s) {
      size_t at = 0;
      for (int i = 0; i < n; ++i) at = s.find("\r\n", at) + 2;
      s.replace(at, s.find("\r\n", at) - at, value);
    });
  };
  const int seasonRecordLine = 1 + kCouponLines + 16 + 9;  // matchday 1, column 1
  auto clubName = [](int k, const char* name) {
    return Edit([=](Bytes& b) {
      Text t = fixed(cp(name), 15);
      std::copy(t.begin(), t.end(), b.begin() + (k - 1) * kClubSaveRecord);
    });
  };
  struct Case {
    const char* file;
    Edit edit;
    const char* shown;
  } cases[] = {
      {"OMSAV.3", clubName(30, "Ομάδα 1"), "Omsav.3"},  // two clubs of one name
      {"OMSAV.3", clubName(22, "Άλλη"), "Metsav2.3"},   // the user's slot no longer carries teamName
      {"metsav.3", record(10, 0), "Metsav.3"},         // match speed 0
      {"metsav.3", record(10, 51), "Metsav.3"},        // match speed 51
      {"metsav.3", record(8, 1), "Metsav2.3"},         // the first club's block, not the user's
      {"metsav2.3", line(seasonRecordLine, "19"), "Metsav2.3"},       // an opponent in slot 19
      {"metsav2.3", line(seasonRecordLine + 1, "-1"), "Metsav2.3"},   // or -1
      {"metsav2.3", line(seasonRecordLine + 5, "2.5"), "Metsav2.3"},  // or between two slots
      {"kypsav.3",
       [](Bytes& b) {  // slot 4 of the second division plays nobody in the current round (rows 91..99)
         for (int r = 91; r <= 99; ++r)
           for (int half = 0; half < 2; ++half) {
             size_t at = static_cast<size_t>(2 * kCupTies + r - 1) * 4 + 2 * half;
             if (readInt16(b, at) == 4) putInt16(b, at, 5);
           }
       },
       "Kypsav.3"},
      // A name with a line end would split its line of metsav2 or the history.
      {"OMSAV.3", [](Bytes& b) { b[40 * kClubSaveRecord + 2] = '\n'; }, "Omsav.3"},
      {"ONSAV.3", [](Bytes& b) { b[500 * kPlayerSaveRecord] = '\r'; }, "Onsav.3"},
      {"ONSAV.3", [](Bytes& b) { b[(kClubPlayers + 2) * kPlayerSaveRecord + 1] = '\n'; }, "Onsav.3"},  // transfer list
      {"OMSAV.3", [](Bytes& b) { b.pop_back(); }, "Omsav.3"},
      {"ONSAV.3", [](Bytes& b) { b.push_back(' '); }, "Onsav.3"},
      {"metsav.3", record(3, 4), "Metsav.3"},        // division 4
      {"metsav.3", record(3, 0), "Metsav.3"},        // division 0
      {"metsav.3", record(5, 35), "Metsav.3"},       // matchday 35
      {"metsav.3", record(5, 0), "Metsav.3"},        // matchday 0
      {"metsav.3", record(6, 21), "Metsav.3"},       // 21 players
      {"metsav.3", record(6, -1), "Metsav.3"},       // -1 players
      {"metsav.3", record(8, 722), "Metsav.3"},      // not a club's first player
      {"metsav.3", record(1, 29), "Metsav.3"},       // not the first row of a round
      {"metsav.3", [](Bytes& b) { b.resize(18); }, "Metsav.3"},
      {"metsav2.3", text([](std::string& s) { s.erase(s.rfind("\r\n", s.size() - 3) + 2); }), "Metsav2.3"},
      {"metsav2.3", text([](std::string& s) { s.insert(0, "\r\n"); }), "Metsav2.3"},
      {"metsav2.3", text([](std::string& s) { s.replace(0, 1, "19"); }), "Metsav2.3"},  // userSlot 19
      {"metsav2.3", text([](std::string& s) { s.replace(0, 1, "0"); }), "Metsav2.3"},   // userSlot 0
      {"metsav2.3", text([](std::string& s) { s.replace(s.find("\r\n"), 0, ",0"); }), "Metsav2.3"},  // 16 items
      {"metsav2.3", text([](std::string& s) { s.replace(s.find(','), 1, ""); }), "Metsav2.3"},       // 14 items
      {"metsav2.3", text([](std::string& s) { s.replace(s.rfind("\r\n", s.size() - 3) + 2, 1, "x"); }),
       "Metsav2.3"},  // not a number
      {"metsav2.3", text([](std::string& s) { s.replace(s.find("\"/X2\""), 5, "/X2"); }), "Metsav2.3"},  // unquoted
      {"kypsav.3", [](Bytes& b) { b.erase(b.end() - 4, b.end()); }, "Kypsav.3"},
      {"kypsav.3", cupValue(3, 1, 55), "Kypsav.3"},    // a cup club outside 1..54
      {"kypsav.3", cupValue(22, 0, 0), "Kypsav.3"},
      {"kypsav.3", cupValue(22 + 4, 1, 0), "Kypsav.3"},  // a first-round bye missing
      {"kypsav.3", cupValue(44 + 459, 0, 19), "Kypsav.3"},  // a fixture slot outside 1..18
      {"kypsav.3", cupValue(45, 1, 0), "Kypsav.3"},
  };
  for (const auto& c : cases) {
    GameFixture f(false);
    test::fillBusyGame(f.game.st, '3');
    saveGame(f.game);
    Bytes b = f.folder.readFile(c.file);
    c.edit(b);
    f.folder.writeFile(c.file, b);
    f.game.st = otherGame();
    const GameState before = f.game.st;
    f.keys({'3', keys::enter});
    EXPECT_THROW(loadGame(f.game), platform::ScriptExhausted) << c.file;  // waiting on the box
    EXPECT_EQ(f.game.st, before) << c.file << " " << c.shown;
    EXPECT_EQ(trim(f.row(7, 24, 36)), "Το αρχείο " + std::string(c.shown)) << f.con.screenText();
    EXPECT_EQ(trim(f.row(8, 24, 36)), "είναι κατεστραμμένο") << f.con.screenText();
  }
}

TEST(SaveAndLoad, DamagedBoxFitsItsMessageAndCancels) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '3');
  saveGame(f.game);
  f.folder.writeFile("metsav2.3", {'x'});
  paintMainScreen(f.game);
  const auto screen = f.con.page(0);
  const GameState before = f.game.st;
  f.keys({'3', keys::enter});
  EXPECT_THROW(loadGame(f.game), platform::ScriptExhausted);
  // On two lines inside the disk box's own frame.
  EXPECT_EQ(f.row(7, 23, 38), "│        Το αρχείο Metsav2.3         │");
  EXPECT_EQ(f.row(8, 23, 38), "│        είναι κατεστραμμένο         │");
  EXPECT_EQ(f.row(5, 23, 1), "┌");
  EXPECT_EQ(f.row(5, 60, 1), "┐");
  EXPECT_EQ(f.row(11, 23, 1), "└");
  EXPECT_EQ(f.row(11, 60, 1), "┘");
  EXPECT_EQ(f.row(10, 34, 18), " Eντάξει  Aκύρωση ");

  f.con.page(0) = screen;
  f.keys({'3', keys::enter, keys::escape});
  loadGame(f.game);
  EXPECT_EQ(f.game.st, before);
  EXPECT_EQ(f.con.page(0), screen);  // the load's box went with it
}

TEST(SaveAndLoad, SlotWithoutItsHistoryIsRefused) {
  GameFixture f(false);
  test::fillBusyGame(f.game.st, '3');
  saveGame(f.game);
  std::filesystem::remove(std::filesystem::path(f.folder.path()) / "HISTORY.3");
  f.game.st = otherGame();
  GameState expected = f.game.st;
  expected.lastError = 53;
  f.keys({'3', keys::enter});
  EXPECT_THROW(loadGame(f.game), platform::ScriptExhausted);
  EXPECT_EQ(f.row(7, 26, 31), "Το αρχείο History.3 δεν βρέθηκε");
  f.keys({'3', keys::enter, keys::escape});
  loadGame(f.game);
  EXPECT_EQ(f.game.st, expected);
}

}  // namespace
}  // namespace zav
