// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/team/contracts.h"
#include "game/team/squad_screen.h"
#include "tests/match_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Key;

// The user's club of 15 named players on the main screen, the transfer list
// holding three names.
struct Squad : test::MatchWorld {
  Squad() {
    st.cash = 50000000;
    for (int r = 1; r <= 3; ++r) st.transferList[r] = {fixed(cp("Ελεύθερος ") + digits(r), 14), cp("Α")};
    paintMainScreen(game);
    mainScreen = con.screenText();
  }
  std::string mainScreen;

  Player& at(int position) { return st.players[st.userFirstPlayer + position - 1]; }
  std::vector<Player> squad() {
    std::vector<Player> v;
    for (int p = 1; p <= st.squadSize; ++p) v.push_back(at(p));
    return v;
  }
  // Runs menu item `item` over the scripted keys; all of them must be read.
  void item(MenuItem item, std::initializer_list<Key> ks) {
    for (Key k : ks) con.pushKey(k);
    dispatchMenuItem(game, item);
    EXPECT_EQ(con.keysLeft(), 0u);
  }
  // The same through the menu bar: the "Ομάδα" menu and the item's hotkey.
  void throughMenu(char hotkey, std::initializer_list<Key> ks) {
    for (Key k : {keys::right, keys::right, keys::right, keys::right, keys::enter, Key(hotkey)}) con.pushKey(k);
    for (Key k : ks) con.pushKey(k);
    EXPECT_THROW(runMainMenu(game), platform::ScriptExhausted);
  }
  // Page 0 at the `n`-th wait for a key (from 0).
  std::string shown(size_t n, int row) const { return test::lineOf(con.waits.at(n).screen, row); }
  // Columns col .. col + width - 1 of a row of a kept screen.
  static std::string cells(const test::RecordingConsole::Wait& w, int row, int col, int width) {
    Text t;
    for (int c = col; c < col + width; ++c) t += static_cast<char>(w.page[static_cast<size_t>((row - 1) * 80 + c - 1)].ch);
    return utf8(t);
  }
  std::string shown(size_t n, int row, int col, int width) const { return cells(con.waits.at(n), row, col, width); }
  // The first screen that waited for a key while showing `text`.
  const test::RecordingConsole::Wait& showing(const std::string& text) const { return con.waitShowing(text); }
  bool beeped() const { return con.tones().size() == 1 && con.tones()[0].hz == 100; }
};

// Down `n` times, then Enter.
std::vector<Key> pick(int n) {
  std::vector<Key> v(static_cast<size_t>(n), keys::down);
  v.push_back(keys::enter);
  return v;
}

TEST(SquadScreen, TableOfTheSquadInEveryMode) {
  struct Case {
    char hotkey;
    const char* prompt;
  } cases[] = {
      {'A', "                Διάλεξε παίκτη που θες να αλλάξεις.   Esc-Έξοδος                "},
      {'S', "                Διάλεξε παίκτη που θες να ανανεώσεις. Esc-Έξοδος                "},
      {'P', "                Διάλεξε παίκτη που θες να πουλήσεις.  Esc-Έξοδος                "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hotkey);
    Squad f;
    f.st.squadSize = 20;
    for (int p = 16; p <= 20; ++p) f.at(p) = f.at(p - 5), f.at(p).name = fixed(cp("Νέος ") + digits(p), 14);
    Player& first = f.at(1);
    first.ability = 10, first.stamina = 100, first.goals = 12, first.cards = 3, first.experience = 100;
    first.contract = -1;
    f.throughMenu(c.hotkey, {keys::escape});
    ASSERT_GE(f.con.waits.size(), 2u);
    size_t at = f.con.waits.size() - 2;  // the list, before the Escape that leaves it
    EXPECT_EQ(f.shown(at, 1), "ΟΝΟΜΑ           ΘΕΣΗ   ΙΚΑΝΟΤΗΤΑ   ΑΝΤΟΧΗ   ΓΚΟΛ   ΚΑΡΤΕΣ  ΕΜΠΕΙΡΙΑ   ΣΥΜΒΟΛΑΙΟ ");
    EXPECT_EQ(f.shown(at, 2), std::string(37, ' ') + "ΒΑΣΙΚΟΙ" + std::string(36, ' '));
    EXPECT_EQ(f.shown(at, 3), "Σαββίδης          Μ        10       100      12       3       100          -1   ");
    EXPECT_EQ(f.shown(at, 13), "Ρήγας             Α         2        81       3       2        11          34   ");
    EXPECT_EQ(f.shown(at, 14), std::string(32, ' ') + "ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ" + std::string(33, ' '));
    EXPECT_EQ(f.shown(at, 15, 1, 14), "Σταμάτης      ");
    EXPECT_EQ(f.shown(at, 23, 1, 14), "Νέος 20       ");  // twenty players fill rows 3..13 and 15..23
    EXPECT_EQ(f.shown(at, 24), std::string(80, ' '));
    EXPECT_EQ(f.shown(at, 25), c.prompt);
    const auto& page = f.con.waits[at];
    auto fg = [&](int r, int col) { return page.attrAt(r, col) & 0x0F; };
    auto bg = [&](int r, int col) { return (page.attrAt(r, col) >> 4) & 0x07; };
    EXPECT_EQ(bg(1, 1), 7);
    EXPECT_EQ(bg(2, 1), 6);
    EXPECT_EQ(fg(14, 1), 7);
    EXPECT_EQ(bg(14, 1), 1);
    EXPECT_EQ(bg(3, 1), 7);   // the current choice, black on light grey
    EXPECT_EQ(bg(4, 1), 2);   // the others black on green
    EXPECT_EQ(bg(4, 20), 2);  // the table itself
    EXPECT_EQ(bg(25, 1), 6);
  }
}

TEST(SquadScreen, LeavingRestoresTheMainScreen) {
  for (MenuItem item : {MenuItem::lineUp, MenuItem::contracts, MenuItem::sellPlayer}) {
    Squad f;
    f.item(item, {keys::escape});
    EXPECT_EQ(f.con.screenText(), f.mainScreen) << item;
    EXPECT_FALSE(f.con.waits.empty());
  }
}

TEST(SquadScreen, Refusals) {
  struct Case {
    MenuItem item;
    bool inGame;
    int squadSize;
    bool opens;
  } cases[] = {
      {MenuItem::lineUp, false, 15, false},    {MenuItem::contracts, false, 15, false},
      {MenuItem::sellPlayer, false, 15, false}, {MenuItem::lineUp, true, 11, false},
      {MenuItem::sellPlayer, true, 11, false},  {MenuItem::contracts, true, 11, true},
      {MenuItem::lineUp, true, 12, true},       {MenuItem::sellPlayer, true, 12, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Squad f;
    if (!c.inGame) f.st.saveSlot.clear();
    f.st.squadSize = c.squadSize;
    for (int p = c.squadSize + 1; p <= 20; ++p) f.at(p) = Player{};
    GameState before = f.st;
    if (c.opens) f.con.pushKey(keys::escape);
    dispatchMenuItem(f.game, c.item);
    EXPECT_EQ(f.beeped(), !c.opens);
    EXPECT_EQ(f.con.waits.empty(), !c.opens);
    EXPECT_TRUE(f.st == before);
  }
}

TEST(SquadScreen, SquadOfElevenShowsTheEmptyBench) {
  Squad f;
  f.st.squadSize = 11;
  for (int p = 12; p <= 20; ++p) f.at(p) = Player{};
  f.item(MenuItem::contracts, {keys::escape});
  EXPECT_EQ(f.shown(0, 14), std::string(32, ' ') + "ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ" + std::string(33, ' '));
  EXPECT_EQ(f.shown(0, 15), std::string(80, ' '));
}

TEST(LineUp, SwapsKeepEveryAttributeWithItsPlayer) {
  struct Case {
    int starterDowns;  // in the first choice, from position 1
    std::vector<Key> second;
    int starter, substitute;  // squad positions exchanged
  } cases[] = {
      {2, pick(1), 3, 13},
      {0, pick(0), 1, 12},
      {10, {keys::end, keys::enter}, 11, 15},
      {11, pick(3), 1, 15},  // the first choice wraps after position 11: the bench is not offered
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.starter);
    Squad f;
    f.at(c.substitute).absence = 3;  // no check of absences here: the matchday refuses them
    std::vector<Player> before = f.squad();
    for (Key k : pick(c.starterDowns)) f.con.pushKey(k);
    for (Key k : c.second) f.con.pushKey(k);
    f.item(MenuItem::lineUp, {keys::escape});
    std::vector<Player> expected = before;
    std::swap(expected[static_cast<size_t>(c.starter - 1)], expected[static_cast<size_t>(c.substitute - 1)]);
    EXPECT_EQ(f.squad(), expected);
    EXPECT_EQ(f.at(c.starter).abilityProgress, before[static_cast<size_t>(c.substitute - 1)].abilityProgress);
    // The second choice lists the substitutes from row 15 under its own prompt.
    const auto& second = f.showing("βάλεις στην θέση");
    EXPECT_EQ(test::lineOf(second.screen, 25),
              "            Διάλεξε παίκτη που θες να βάλεις στην θέση του.Esc-Έξοδος           ");
    EXPECT_EQ(Squad::cells(second, 15, 1, 14), utf8(before[11].name));
    EXPECT_EQ(second.attrAt(15, 1), platform::makeAttr(0, 7));  // the first substitute highlighted
  }
}

TEST(LineUp, HighlightStaysAndEscapeInTheSecondChoiceLeaves) {
  Squad f;
  std::vector<Player> before = f.squad();
  // Starter 4 with substitute 12, then Enter at once takes starter 4 again;
  // Escape in the second choice leaves the whole screen.
  for (Key k : pick(3)) f.con.pushKey(k);
  for (Key k : pick(0)) f.con.pushKey(k);
  f.item(MenuItem::lineUp, {keys::enter, keys::escape});
  std::swap(before[3], before[11]);
  EXPECT_EQ(f.squad(), before);
  EXPECT_EQ(f.con.screenText(), f.mainScreen);
}

TEST(LineUp, AbsentStarterFixedFromTheMenu) {
  Squad f;
  f.at(7).absence = 2;
  Player hurt = f.at(7), fit = f.at(14);
  f.throughMenu('A', {keys::down, keys::down, keys::down, keys::down, keys::down, keys::down, keys::enter,
                      keys::down, keys::down, keys::enter, keys::escape});
  EXPECT_EQ(f.at(7), fit);
  EXPECT_EQ(f.at(14), hurt);
  for (int p = 1; p <= 11; ++p) EXPECT_EQ(f.at(p).absence, 0) << p;
}

TEST(RenewContract, PriceLimitAndAccounts) {
  struct Case {
    int contract;
    double cash;
    const char* typed;  // entries, each closed by Enter; a refused one is asked again
    int contractAfter;
    double paid;
  } cases[] = {
      {95, 50000000, "9\r5\r", 100, 2000000},     // at most 100 matchdays
      {20, 4000000, "11\r10\r", 30, 4000000},     // no more than the cash pays for
      {20, 399999, "1\r0\r", 20, 0},              // 0 is accepted and changes nothing
      {-1, 50000000, "12\r", 11, 4800000},        // a contract run past 0
      {34, 50000000, "\x1b", 34, 0},              // Escape: nothing changed
      {34, 50000000, "\r", 34, 0},                // a blank field is Escape
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Squad f;
    f.at(2).contract = c.contract;
    f.st.cash = c.cash;
    f.st.accounts[kOutContracts] = 800000;  // an earlier renewal this week
    for (Key k : pick(1)) f.con.pushKey(k);
    for (const char* t = c.typed; *t; ++t) f.con.pushKey(static_cast<unsigned char>(*t));
    f.item(MenuItem::contracts, {keys::escape});
    EXPECT_EQ(f.at(2).contract, c.contractAfter);
    EXPECT_EQ(f.st.cash, c.cash - c.paid);
    EXPECT_EQ(f.st.accounts[kOutContracts], 800000 + c.paid);
    EXPECT_EQ(Squad::cells(f.showing("Πόσο συμβόλαιο"), 7, 25, 34), "│ Πόσο συμβόλαιο τον κλείνης:··  │");
  }
}

TEST(RenewContract, HighlightStaysOnTheSamePlayer) {
  Squad f;
  for (Key k : pick(13)) f.con.pushKey(k);  // squad position 14, below the substitutes' bar
  f.item(MenuItem::contracts, {'5', keys::enter, keys::enter, '6', keys::enter, keys::escape});
  EXPECT_EQ(f.at(14).contract, 45);
  EXPECT_EQ(f.st.accounts[kOutContracts], 11 * kContractCostPerMatchday);
}

// Club position of a name shown on the offer box.
int clubNamed(const GameState& st, const std::string& shown) {
  for (int k = 1; k <= kClubs; ++k)
    if (shown == " " + utf8(trimRight(st.clubs[k].name)) + " ενδιαφέρετε.") return k;
  return 0;
}

TEST(Sale, TheBuyerTakesThePlayerAndTheSquadClosesUp) {
  for (int sold : {3, 12, 15}) {
    SCOPED_TRACE(sold);
    Squad f;
    f.st.accounts[kInPlayerSale] = 1000000;
    std::vector<Player> before = f.squad();
    for (Key k : pick(sold - 1)) f.con.pushKey(k);
    f.item(MenuItem::sellPlayer, {keys::enter});  // " NAI "
    // The offer box over the list: the buyer, the offer, the question.
    const auto& box = f.showing("Δέχεσαι;");
    const std::string offerRow = Squad::cells(box, 6, 33, 22);
    std::string interested = Squad::cells(box, 5, 26, 29);
    int buyer = clubNamed(f.st, interested.substr(0, interested.find_last_not_of(' ') + 1));
    ASSERT_NE(buyer, 0) << interested;
    EXPECT_NE(buyer, test::MatchWorld::kUserClub);
    ASSERT_EQ(offerRow.substr(0, 12), "δίνει  ");  // five Greek letters of two bytes each, two blanks
    int offer = std::stoi(offerRow.substr(12));
    int ability = before[static_cast<size_t>(sold - 1)].ability;
    EXPECT_GE(offer, ability * 30 + 1);
    EXPECT_LE(offer, ability * 30 + 9);
    EXPECT_EQ(offerRow, "δίνει  " + std::to_string(offer) + "  εκ." +
                            std::string(static_cast<size_t>(11 - (std::to_string(offer).size() + 1)), ' '));
    EXPECT_EQ(Squad::cells(box, 7, 31, 19), "Δέχεσαι;  NAI  OXI ");
    EXPECT_EQ(f.st.cash, 50000000 + offer * 1000000.0);
    EXPECT_EQ(f.st.accounts[kInPlayerSale], 1000000 + offer * 1000000.0);

    int b = GameState::firstPlayerOfPosition(buyer) + 12;
    EXPECT_EQ(f.st.players[b], before[static_cast<size_t>(sold - 1)]);  // with all his attributes
    EXPECT_EQ(f.st.transferList[4].surname, fixed(cp("Παίκτης ") + digits(b), 14));
    EXPECT_EQ(f.st.squadSize, 14);
    std::vector<Player> expected = before;
    expected[static_cast<size_t>(sold - 1)] = before.back();
    expected.pop_back();
    EXPECT_EQ(f.squad(), expected);
    EXPECT_TRUE(f.at(15).empty());
    EXPECT_EQ(f.con.screenText(), f.mainScreen);  // the screen ends after the sale
  }
}

TEST(Sale, RefusedOffersChangeNothing) {
  for (Key answer : {keys::right, keys::escape}) {
    Squad f;
    GameState before = f.st;
    for (Key k : pick(4)) f.con.pushKey(k);
    f.con.pushKey(answer);
    if (answer == keys::right) f.con.pushKey(keys::enter);
    f.item(MenuItem::sellPlayer, {keys::escape});
    EXPECT_TRUE(f.st == before);
  }
}

TEST(Sale, FullTransferListRefusesBeforeAnyOffer) {
  Squad f;
  for (int r = 1; r <= kTransferEntries; ++r) f.st.transferList[r] = {fixed(cp("Χωρίς ") + digits(r), 14), "A"};
  GameState before = f.st;
  Random rngBefore = f.game.rng;
  for (Key k : pick(2)) f.con.pushKey(k);
  f.item(MenuItem::sellPlayer, {keys::escape});
  EXPECT_TRUE(f.beeped());
  EXPECT_TRUE(f.st == before);
  EXPECT_EQ(f.game.rng.next(), rngBefore.next());  // no club and no offer drawn
  for (const auto& w : f.con.waits) EXPECT_EQ(w.screen.find("Δέχεσαι;"), std::string::npos);
  EXPECT_EQ(test::lineOf(f.con.waits.back().screen, 25).find("                Διάλεξε"), 0u);  // back to the list
}

TEST(Sale, TheLastFreeRowOfTheTransferListTakesTheThirteenth) {
  Squad f;
  for (int r = 1; r <= kTransferEntries - 1; ++r) f.st.transferList[r] = {fixed(cp("Χωρίς ") + digits(r), 14), "A"};
  f.item(MenuItem::sellPlayer, {keys::enter, keys::enter});
  EXPECT_TRUE(f.con.tones().empty());
  EXPECT_EQ(f.st.squadSize, 14);
  EXPECT_EQ(f.st.transferList[20].surname.substr(0, 8), cp("Παίκτης "));  // the buyer's thirteenth
  EXPECT_EQ(f.st.transferList[19].surname, fixed(cp("Χωρίς 19"), 14));
}

TEST(Sale, BuyerIsNeverTheUsersClub) {
  // Every club but one shares the user's name: the one left is the buyer.
  Squad f;
  for (int k = 1; k <= kClubs; ++k) f.st.clubs[k].name = f.st.teamName;
  f.st.clubs[9].name = fixed(cp("Μόνος"), kNameWidth);
  f.item(MenuItem::sellPlayer, {keys::enter, keys::enter});
  EXPECT_EQ(f.st.squadSize, 14);
  EXPECT_EQ(f.st.players[GameState::firstPlayerOfPosition(9) + 12].name, fixed(cp("Σαββίδης"), 14));

  // With no other club at all the sale is refused, not waited for.
  Squad none;
  for (int k = 1; k <= kClubs; ++k) none.st.clubs[k].name = none.st.teamName;
  none.item(MenuItem::sellPlayer, {keys::enter, keys::escape});
  EXPECT_TRUE(none.beeped());
  EXPECT_EQ(none.st.squadSize, 15);
}

TEST(Sale, BlankThirteenthOfTheBuyerPutsNobodyOnTheList) {
  Squad f;
  for (int k = 1; k <= kClubs; ++k) f.st.players[GameState::firstPlayerOfPosition(k) + 12].name = fixed("", 14);
  auto list = f.st.transferList;
  f.item(MenuItem::sellPlayer, {keys::enter, keys::enter});
  EXPECT_EQ(f.st.transferList, list);
  EXPECT_EQ(f.st.squadSize, 14);
}

TEST(Sale, ABuyerShortOfThirteenFillsItsFirstHole) {
  // Club 9, the only buyer, has lost its twelfth player (a manager left it
  // with a small squad): the sold player fills that hole, its thirteenth
  // stays and nobody goes onto the transfer list.
  Squad f;
  for (int k = 1; k <= kClubs; ++k) f.st.clubs[k].name = f.st.teamName;
  f.st.clubs[9].name = fixed(cp("Μόνος"), kNameWidth);
  int first = GameState::firstPlayerOfPosition(9);
  f.st.players[first + 11] = Player{};
  Player thirteenth = f.st.players[first + 12];
  Player sold = f.at(1);
  auto list = f.st.transferList;
  f.item(MenuItem::sellPlayer, {keys::enter, keys::enter});
  EXPECT_EQ(f.st.players[first + 11], sold);
  EXPECT_EQ(f.st.players[first + 12], thirteenth);
  EXPECT_EQ(f.st.transferList, list);
  EXPECT_EQ(f.st.squadSize, 14);
}

}  // namespace
}  // namespace zav
