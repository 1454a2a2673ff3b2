// SPDX-License-Identifier: GPL-3.0-or-later
// The club's business on the team screens: the absences list, buying a
// player from another club, and this week's opponent with the match bet.
#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/team/absences.h"
#include "game/team/opponent.h"
#include "game/team/squad_screen.h"
#include "game/team/transfer_market.h"
#include "tests/match_world.h"
#include "tests/screen_cells.h"

namespace zav {
namespace {

namespace keys = platform::keys;
using platform::Key;

constexpr double kEarlier = 123;  // an amount of the week the screen must replace

// The user's club (position 37, 15 players) on the main screen, playing away
// at position 38 in round 2 of the third division, with two names on the
// transfer list.
struct Market : test::MatchWorld {
  Market() {
    for (int d = 1; d <= 3; ++d)
      for (int s = 1; s <= kDivisionSize; ++s) st.slotKeys(s, d) = clubKeyOf(GameState::positionOf(s, d));
    st.roundRow = 28;
    const int third = st.roundRow + 18;
    for (int m = 0; m < 9; ++m) st.fixtures(third + m, 1) = 3 + 2 * m, st.fixtures(third + m, 2) = 4 + 2 * m;
    st.fixtures(third + 4, 1) = 2;  // Πανθρακικός at home to the user
    st.fixtures(third + 4, 2) = 1;
    st.fixtures(third + 8, 1) = 11;  // the slots the row above took
    st.fixtures(third + 8, 2) = 12;
    st.cash = 50000000;
    st.betOdds = 7;
    st.accounts[kOutPlayerPurchase] = st.accounts[kOutBetStake] = kEarlier;
    st.transferList[1] = {fixed(cp("Ντουμανάκης"), 14), cp("Μ")};
    st.transferList[2] = {cp("Βερβελίδης"), "M"};
    paintMainScreen(game);
    mainScreen = con.screenText();
  }
  std::string mainScreen;

  Player& squad(int position) { return st.players[st.userFirstPlayer + position - 1]; }
  // Runs menu item `item` as the menu loop does; every key must be read.
  void item(MenuItem item, std::vector<Key> ks) {
    for (Key k : ks) con.pushKey(k);
    dispatchMenuItem(game, item);
    EXPECT_EQ(con.keysLeft(), 0u) << "item " << item;
  }
  // The same through the menu bar: `rights` presses of Right from menu 1,
  // Enter to open the menu and the item's hotkey.
  void throughMenu(int rights, char hotkey, std::vector<Key> ks) {
    for (int i = 0; i < rights; ++i) con.pushKey(keys::right);
    con.pushKey(keys::enter);
    con.pushKey(Key(hotkey));
    for (Key k : ks) con.pushKey(k);
    EXPECT_THROW(runMainMenu(game), platform::ScriptExhausted);
  }
  std::string line(size_t wait, int row, int col = 1, int width = 80) const {
    return test::cells(test::lineOf(con.waits.at(wait).screen, row), col, width);
  }
  // The first wait for a key whose screen shows `text`.
  size_t firstShowing(const std::string& text) const {
    for (size_t i = 0; i < con.waits.size(); ++i)
      if (con.waits[i].screen.find(text) != std::string::npos) return i;
    ADD_FAILURE() << "no screen showed " << text;
    return 0;
  }
  bool beepedOnce() const { return con.tones().size() == 1 && con.tones()[0].hz == 100 && con.tones()[0].ticks == 1; }
};

// A UTF-8 text filled with spaces to `width` cells.
std::string padded(const char* text, int width) { return utf8(fixed(cp(text), width)); }
// One line of the absences list.
std::string absenceLine(const char* name, const char* status) {
  return padded(name, 14) + std::string(10, ' ') + padded(status, 40) + std::string(16, ' ');
}

std::vector<Key> times(Key k, int n) { return std::vector<Key>(static_cast<size_t>(n), k); }
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---------------------------------------------------------------- absences

TEST(Absences, StatusOfEveryKindOfPlayer) {
  struct Case {
    int absence, stamina;
    const char* status;
  } cases[] = {
      {1, 90, "θα λείπει για 1 εβδομάδες"},  // one week still takes the plural
      {12, 10, "θα λείπει για 12 εβδομάδες"},  // an absent player's stamina is never mentioned
      {-2, 90, "θα λείπει για-2 εβδομάδες"},
      {0, 0, "χρειάζεται επειγόντως ξεκούραση"},
      {0, 39, "χρειάζεται επειγόντως ξεκούραση"},
      {0, 40, "χρειάζεται ξεκούραση"},
      {0, 49, "χρειάζεται ξεκούραση"},
      {0, 50, "είναι σε καλή κατάσταση"},
  };
  for (const Case& c : cases) {
    Player p;
    p.absence = c.absence;
    p.stamina = c.stamina;
    EXPECT_EQ(utf8(absenceStatus(p)), c.status) << c.absence << " " << c.stamina;
  }
}

TEST(Absences, TheSquadInItsTwoGroupsUntilAKey) {
  Market f;
  f.st.squadSize = 20;
  for (int p = 16; p <= 20; ++p) f.squad(p) = f.squad(p - 5), f.squad(p).name = fixed(cp("Νέος ") + digits(p), 14);
  f.squad(1).absence = 3;
  f.squad(2).stamina = 39;
  f.squad(11).stamina = 45;
  f.squad(12).absence = 1;
  f.squad(20).stamina = 50;
  f.throughMenu(4, 'O', {'x'});
  const size_t list = f.firstShowing("Πάτησε ένα πλήκτρο");
  EXPECT_EQ(f.line(list, 1), "ΟΝΟΜΑ                   Kατάσταση" + std::string(47, ' '));
  EXPECT_EQ(f.line(list, 2), std::string(37, ' ') + "ΒΑΣΙΚΟΙ" + std::string(36, ' '));
  EXPECT_EQ(f.line(list, 3), absenceLine("Σαββίδης", "θα λείπει για 3 εβδομάδες"));
  EXPECT_EQ(f.line(list, 4), absenceLine("Κ.Παππάς", "χρειάζεται επειγόντως ξεκούραση"));
  EXPECT_EQ(f.line(list, 13), absenceLine("Ρήγας", "χρειάζεται ξεκούραση"));
  EXPECT_EQ(f.line(list, 14), std::string(32, ' ') + "ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ" + std::string(33, ' '));
  EXPECT_EQ(f.line(list, 15), absenceLine("Σταμάτης", "θα λείπει για 1 εβδομάδες"));
  EXPECT_EQ(f.line(list, 16), absenceLine("Τσιόλης", "είναι σε καλή κατάσταση"));
  EXPECT_EQ(f.line(list, 23), absenceLine("Νέος 20", "είναι σε καλή κατάσταση"));
  EXPECT_EQ(f.line(list, 24), std::string(80, ' '));
  EXPECT_EQ(f.line(list, 25), std::string(24, ' ') + "Πάτησε ένα πλήκτρο για συνέχεια." + std::string(24, ' '));
  const auto& w = f.con.waits[list];
  EXPECT_EQ(w.attrAt(1, 1), 0x70);   // 0 on 7
  EXPECT_EQ(w.attrAt(2, 1), 0x60);   // 0 on 6
  EXPECT_EQ(w.attrAt(3, 30), 0x20);  // 0 on green
  EXPECT_EQ(w.attrAt(14, 1), 0x17);  // 7 on 9 shows on blue
  EXPECT_EQ(w.attrAt(25, 1), 0x60);
  EXPECT_EQ(utf8(f.st.absenceTexts[1]), "θα λείπει για 3 εβδομάδες               ");
  // The key goes back to the menu as it was.
  EXPECT_EQ(test::lineOf(f.con.screenText(), 5), test::lineOf(f.mainScreen, 5));
}

TEST(Absences, SquadOfElevenLeavesTheSubstitutesEmpty) {
  Market f;
  f.st.squadSize = 11;
  for (int p = 12; p <= 20; ++p) f.squad(p) = Player{};
  f.item(MenuItem::absences, {keys::space});
  EXPECT_EQ(f.line(0, 13, 1, 14), "Ρήγας         ");
  EXPECT_EQ(f.line(0, 14, 33, 15), "ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ");
  EXPECT_EQ(f.line(0, 15), std::string(80, ' '));
  EXPECT_EQ(f.con.screenText(), f.mainScreen);
}

// ---------------------------------------------------------------- buying

TEST(TransferMarket, BuyingAPlayerThroughTheMenu) {
  Market f;
  f.game.rng.seed(11);
  Random mirror = f.game.rng;
  const Player wanted = f.st.players[3];  // club 1's third player
  const int price = wanted.ability * 30 + mirror.below(9) + 1;
  // Menu 4, "Αγορά Παίκτη"; club 1; its third player; "NAI".
  f.throughMenu(3, 'A', {keys::enter, keys::down, keys::down, keys::enter, keys::enter});
  // Waits: the club list, the player list at each key, the price.
  const size_t list = f.firstShowing("Όμιλος 7"), players = list + 1, offer = list + 4;
  EXPECT_EQ(f.line(list, 6, 9, 17), "┌───────────────┐");
  EXPECT_EQ(f.line(list, 7, 9, 17), "│Όμιλος 1       ↑");
  EXPECT_EQ(f.line(list, 8, 9, 17), "│Όμιλος 2       ░");
  EXPECT_EQ(f.line(list, 9, 9, 17), "│Όμιλος 3       ▒");
  EXPECT_EQ(f.line(list, 13, 9, 17), "│Όμιλος 7       ↓");
  EXPECT_EQ(f.line(list, 14, 9, 17), "└───────────────┘");
  const auto& w = f.con.waits[list];
  EXPECT_EQ(w.attrAt(7, 10), 0x70);  // the current club, 0 on 7
  EXPECT_EQ(w.attrAt(8, 10), 0x47);  // the others, 7 on red
  EXPECT_EQ(w.attrAt(8, 25), 0x47);  // the thumb
  EXPECT_EQ(w.attrAt(7, 25), 0x30);  // the arrows, 0 on 11 (cyan)

  EXPECT_EQ(f.line(players, 3, 29, 16), "┌──────────────┐");
  EXPECT_EQ(f.line(players, 4, 29, 16), "│ΟΝΟΜΑ         │");
  EXPECT_EQ(f.line(players, 5, 29, 16), "├──────────────┤");
  EXPECT_EQ(f.line(players, 6, 29, 16), "│Παίκτης 1     │");
  EXPECT_EQ(f.line(players, 18, 29, 16), "│Παίκτης 13    │");
  EXPECT_EQ(f.line(players, 19, 29, 16), "└──────────────┘");
  EXPECT_EQ(f.con.waits[players].attrAt(4, 30), 0x60);

  // The details of the third player and the price asked for him.
  const Text number = numberForm(price);
  ASSERT_EQ(wanted.ability, 10);
  EXPECT_EQ(f.line(offer, 4, 50, 29), "┌───────────────────────────┐");
  EXPECT_EQ(f.line(offer, 5, 50, 29), "│ΟΝΟΜΑ : " + padded("Παίκτης 3", 14) + "     │");
  EXPECT_EQ(f.line(offer, 6, 50, 29), "│ΘΕΣΗ  : Ε   ΙΚΑΝΟΤΗΤΑ: 10  │");
  EXPECT_EQ(f.line(offer, 7, 50, 29), "│ΑΝΤΟΧΗ: 53  ΕΜΠΕΙΡΙΑ : 3   │");
  EXPECT_EQ(f.line(offer, 8, 50, 29), "│ΓΚΟΛ  : 3   ΚΙΤΡΙΝΕΣ : 0   │");
  EXPECT_EQ(f.line(offer, 9, 50, 29), "└───────────────────────────┘");
  EXPECT_EQ(f.line(offer, 13, 50, 28), "│ Η ομάδα του θέλει" + utf8(number) + "εκ.│");
  EXPECT_EQ(f.line(offer, 14, 50, 28), "│" + std::string(9, ' ') + "Δέχεσαι" + std::string(10, ' ') + "│");
  EXPECT_EQ(f.line(offer, 15, 59, 10), " NAI  OXI ");

  // The purchase: the money, the squad's new sixteenth player, the seller's
  // replacement from the transfer list and the list moved up.
  EXPECT_EQ(f.st.cash, 50000000 - price * 1000000.0);
  EXPECT_EQ(f.st.accounts[kOutPlayerPurchase], price * 1000000.0);
  EXPECT_EQ(f.st.squadSize, 16);
  EXPECT_EQ(f.st.boughtThisWeek, 1);
  Player bought = wanted;
  bought.contract = 34, bought.absence = 0, bought.abilityProgress = 0;
  EXPECT_EQ(f.squad(16), bought);
  Player replacement;
  replacement.name = fixed(cp("Ντουμανάκης"), 14), replacement.position = cp("Μ");
  replacement.ability = 2, replacement.stamina = 80, replacement.contract = 50;
  EXPECT_EQ(f.st.players[3], replacement);
  EXPECT_EQ(f.st.transferList[1], (TransferEntry{cp("Βερβελίδης"), "M"}));
  for (int r = 2; r <= kTransferEntries; ++r) EXPECT_TRUE(f.st.transferList[r].surname.empty()) << r;
  for (int row : {5, 13}) EXPECT_EQ(test::lineOf(f.con.screenText(), row), test::lineOf(f.mainScreen, row));
  // Once a week.
  f.con.clearTones();
  f.item(MenuItem::buyPlayer, {});
  EXPECT_TRUE(f.beepedOnce());
}

TEST(TransferMarket, DecliningAndReopeningDrawsANewPrice) {
  Market f;
  f.game.rng.seed(3);
  Random mirror = f.game.rng;
  const int ability = f.st.players[741].ability;
  const int first = ability * 30 + mirror.below(9) + 1, second = ability * 30 + mirror.below(9) + 1;
  ASSERT_NE(first, second) << "pick a seed whose two draws differ";
  GameState before = f.st;
  // Club 38 (Πανθρακικός): PgDn five times shows clubs 36..42 with 36 current.
  std::vector<Key> ks = times(keys::pageDown, 5) + std::vector<Key>{keys::down, keys::down, keys::enter};
  ks = ks + std::vector<Key>{keys::enter, keys::right, keys::enter};  // first player, "OXI"
  ks = ks + std::vector<Key>{keys::enter, keys::escape};              // again, Escape
  ks = ks + std::vector<Key>{keys::escape, keys::escape};             // the players, the clubs
  f.item(MenuItem::buyPlayer, ks);
  // Waits 9 and 10 show the first offer (before Right, before Enter), 12
  // the second.
  const std::pair<size_t, int> offers[] = {{9, first}, {10, first}, {12, second}};
  for (auto [wait, price] : offers) {
    EXPECT_EQ(f.line(wait, 13, 51, 26), " Η ομάδα του θέλει" + utf8(numberForm(price)) + "εκ.") << wait;
    EXPECT_EQ(f.line(wait, 5, 59, 14), "Αλεξίου       ") << wait;
  }
  // After "OXI" the boxes are gone and the same player is highlighted.
  const size_t afterNo = 11;  // PgDn ×5, Down ×2, Enter; the player; the price, Right, Enter
  EXPECT_EQ(f.line(afterNo, 6, 30, 14), "Αλεξίου       ");
  EXPECT_EQ(f.con.waits[afterNo].attrAt(6, 30), 0x70);
  EXPECT_EQ(f.line(afterNo, 5, 50, 29), f.line(0, 5, 50, 29));
  EXPECT_EQ(f.line(afterNo, 13, 50, 28), f.line(0, 13, 50, 28));
  // The club list kept its place: 36..42 with 38 current.
  EXPECT_EQ(f.line(afterNo, 7, 10, 15), "Όμιλος 36      ");
  EXPECT_EQ(f.line(afterNo, 9, 10, 15), "Πανθρακικός    ");
  EXPECT_EQ(f.con.waits[afterNo].attrAt(9, 10), 0x70);
  EXPECT_TRUE(f.st == before);
  EXPECT_EQ(f.con.screenText(), f.mainScreen);
}

TEST(TransferMarket, TheOwnClubAndAnEmptyRecordCannotBeBought) {
  Market f;
  f.st.players[741 + 12] = Player{};  // Πανθρακικός's thirteenth record is empty
  GameState before = f.st;
  // The user's own club, 37: Enter does nothing.
  std::vector<Key> ks = times(keys::pageDown, 5) + std::vector<Key>{keys::down, keys::enter};
  // Next club: its empty thirteenth record beeps and the list stays.
  ks = ks + std::vector<Key>{keys::down, keys::enter, keys::end, keys::enter, keys::escape, keys::escape};
  f.item(MenuItem::buyPlayer, ks);
  EXPECT_TRUE(f.beepedOnce());
  EXPECT_TRUE(f.st == before);
  for (size_t i = 0; i < f.con.waits.size(); ++i) {
    if (f.line(i, 8, 10, 15) != "Αστέρας Βέροιας" || f.con.waits[i].attrAt(8, 10) != 0x70) continue;
    EXPECT_EQ(f.line(i + 1, 4, 30, 5), f.line(0, 4, 30, 5)) << "no player list for the own club";
  }
  EXPECT_EQ(f.con.screenText(), f.mainScreen);
}

TEST(TransferMarket, Refusals) {
  struct Case {
    const char* what;
    bool inGame;
    int squadSize, bought;
    bool opens;
  } cases[] = {
      {"no game", false, 15, 0, false},   {"full squad", true, 20, 0, false},
      {"bought this week", true, 15, 1, false}, {"nineteen players", true, 19, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Market f;
    if (!c.inGame) f.st.saveSlot.clear();
    f.st.squadSize = c.squadSize;
    f.st.boughtThisWeek = c.bought;
    for (int p = 16; p <= c.squadSize; ++p) f.squad(p) = f.squad(p - 5);
    GameState before = f.st;
    EXPECT_EQ(transferMarketRefused(f.st), !c.opens);
    f.item(MenuItem::buyPlayer, c.opens ? std::vector<Key>{keys::escape} : std::vector<Key>{});
    EXPECT_EQ(f.beepedOnce(), !c.opens);
    EXPECT_EQ(f.con.waits.empty(), !c.opens);
    EXPECT_TRUE(f.st == before);
    EXPECT_EQ(f.con.screenText(), f.mainScreen);
  }
}

TEST(TransferMarket, PurchaseRules) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> setUp;
    double cashAfter;
    Text replacementName, replacementPosition;
  } cases[] = {
      {"price above the cash", [](GameState& st) { st.cash = 1000000; }, 1000000 - 95000000.0,
       fixed(cp("Ντουμανάκης"), 14), cp("Μ")},
      {"full transfer list",
       [](GameState& st) {
         for (int r = 1; r <= kTransferEntries; ++r)
           st.transferList[r] = {fixed(cp("Ελεύθερος ") + digits(r), 14), "E"};
       },
       50000000 - 95000000.0, fixed(cp("Ελεύθερος 1"), 14), "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Market f;
    c.setUp(f.st);
    const Array1<TransferEntry, kTransferEntries> list = f.st.transferList;
    Player& seller = f.st.players[90];
    seller.goals = 9, seller.cards = 2, seller.absence = 4, seller.abilityProgress = 7, seller.contract = 3;
    const Player before = seller;
    ASSERT_TRUE(buyPlayer(f.st, 90, 95));
    EXPECT_EQ(f.st.cash, c.cashAfter);
    EXPECT_EQ(f.st.accounts[kOutPlayerPurchase], 95000000.0);
    // He keeps his goals and cards, with a fresh contract and no absence.
    const Player& bought = f.squad(16);
    EXPECT_EQ(bought.name, before.name);
    EXPECT_EQ(bought.goals, 9);
    EXPECT_EQ(bought.cards, 2);
    EXPECT_EQ(bought.ability, before.ability);
    EXPECT_EQ(bought.stamina, before.stamina);
    EXPECT_EQ(bought.experience, before.experience);
    EXPECT_EQ(bought.contract, 34);
    EXPECT_EQ(bought.absence, 0);
    EXPECT_EQ(bought.abilityProgress, 0);
    EXPECT_EQ(seller.name, c.replacementName);
    EXPECT_EQ(seller.position, c.replacementPosition);
    EXPECT_EQ(seller.ability + seller.goals + seller.cards + seller.experience + seller.absence, 2);
    EXPECT_EQ(seller.abilityProgress, 0);
    EXPECT_EQ(seller.stamina, 80);
    EXPECT_EQ(seller.contract, 50);
    for (int r = 1; r < kTransferEntries; ++r) EXPECT_EQ(f.st.transferList[r], list[r + 1]) << r;
    EXPECT_EQ(f.st.transferList[kTransferEntries], TransferEntry{});
  }
}

// With the transfer list empty nobody takes the bought player's place: the
// seller's players close up behind him, so his block keeps no hole and no
// nameless man plays in his eleven.
TEST(TransferMarket, AnEmptyTransferListClosesUpTheSeller) {
  Market f;
  f.st.transferList = Array1<TransferEntry, kTransferEntries>{};
  const int first = GameState::firstPlayerOfPosition(5);  // record 90 is the tenth of club 5
  std::vector<Player> before;
  for (int j = 0; j < kBlockSize; ++j) before.push_back(f.st.players[first + j]);
  for (int j = 0; j < kBlockSize; ++j) f.st.players[first + j].abilityProgress = 100 + j;
  int named = 0;
  while (named < kBlockSize && !before[named].empty()) ++named;
  ASSERT_GT(named, 10);  // the tenth is followed by a man who moves up
  const Player bought = before[9];
  ASSERT_TRUE(buyPlayer(f.st, 90, 95));
  EXPECT_EQ(f.squad(16).name, bought.name);
  for (int j = 0; j < 9; ++j) EXPECT_EQ(f.st.players[first + j].name, before[j].name) << j;
  for (int j = 9; j < named - 1; ++j) {
    const Player& p = f.st.players[first + j];
    EXPECT_EQ(p.name, before[j + 1].name) << j;
    EXPECT_EQ(p.position, before[j + 1].position) << j;
    for (int a = 1; a <= 7; ++a) EXPECT_EQ(p.attribute(a), before[j + 1].attribute(a)) << j << " " << a;
    // The progress stays with the record; the bought man's record starts again.
    EXPECT_EQ(p.abilityProgress, j == 9 ? 0 : 100 + j) << j;
  }
  for (int j = named - 1; j < kBlockSize; ++j) EXPECT_TRUE(f.st.players[first + j].empty()) << j;
  EXPECT_EQ(f.st.cash, 50000000 - 95000000.0);
  EXPECT_EQ(f.st.transferList, (Array1<TransferEntry, kTransferEntries>{}));
}

TEST(TransferMarket, APurchaseThatWouldBreakTheTablesChangesNothing) {
  struct Case {
    const char* what;
    int squadSize, record;
  } cases[] = {
      {"twenty players already", 20, 90},
      {"a record of the user's own club", 15, 725},
      {"an empty record", 15, 115},
      {"no club's record", 15, 1081},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Market f;
    f.st.squadSize = c.squadSize;
    for (int p = 16; p <= c.squadSize; ++p) f.squad(p) = f.squad(p - 5);
    GameState before = f.st;
    EXPECT_FALSE(buyPlayer(f.st, c.record, 50));
    EXPECT_TRUE(f.st == before);
  }
}

// ---------------------------------------------------------------- opponent

TEST(Opponent, HisThirteenPlayersTheOddsTheVenueAndTheFixture) {
  Market f;
  f.st.players[741 + 12] = Player{};  // an empty record still takes its line
  f.st.players[741].ability = 10, f.st.players[741].contract = -1;
  GameState before = f.st;
  // Menu 6, "αΝτίπαλος"; keys other than Space are ignored.
  f.throughMenu(5, 'N', {'x', keys::enter, keys::escape, keys::space});
  const size_t view = f.firstShowing("Πάτησε το Space");
  EXPECT_EQ(f.line(view, 1), "ΟΝΟΜΑ           ΘΕΣΗ   ΙΚΑΝΟΤΗΤΑ   ΑΝΤΟΧΗ   ΓΚΟΛ   ΚΑΡΤΕΣ  ΕΜΠΕΙΡΙΑ   ΣΥΜΒΟΛΑΙΟ ");
  EXPECT_EQ(f.line(view, 2), std::string(37, ' ') + "ΒΑΣΙΚΟΙ" + std::string(36, ' '));
  for (int h = 0; h < 13; ++h) {
    const int row = h <= 10 ? h + 3 : h + 4;
    EXPECT_EQ(f.line(view, row), utf8(squadRowText(f.st.players[741 + h]))) << h;
  }
  EXPECT_EQ(f.line(view, 3), "Αλεξίου           Ε        10        91       1       0        21          -1   ");
  EXPECT_EQ(f.line(view, 14), std::string(32, ' ') + "ΑΝΑΠΛΗΡΩΜΑΤΙΚΟΙ" + std::string(33, ' '));
  auto zero = [](int width) { return std::string(static_cast<size_t>(width - 1), ' ') + "0"; };
  EXPECT_EQ(f.line(view, 16), std::string(19, ' ') + zero(10) + " " + zero(9) + " " + zero(7) + " " + zero(7) + " " +
                                  zero(9) + " " + zero(11) + "   ");
  EXPECT_EQ(f.line(view, 17), std::string(80, ' '));
  EXPECT_EQ(f.line(view, 19), "         Πιθανότητες: 7 /1" + std::string(54, ' '));
  EXPECT_EQ(f.line(view, 20), "         Εκτός" + std::string(66, ' '));
  EXPECT_EQ(f.line(view, 21), "         Πανθρακικός       -   Αστέρας Βέροιας" + std::string(34, ' '));
  EXPECT_EQ(f.line(view, 25), std::string(32, ' ') + "Πάτησε το Space" + std::string(33, ' '));
  EXPECT_EQ(f.con.waits[view].attrAt(3, 1), 0x20);
  EXPECT_EQ(f.con.waits[view].attrAt(25, 1), 0x60);
  EXPECT_EQ(f.line(view + 3, 19), f.line(view, 19));  // still there until Space
  EXPECT_EQ(f.st.venue, Venue::away);
  EXPECT_EQ(f.st.opponentFirstPlayer, 741);
  before.venue = f.st.venue;
  EXPECT_TRUE(f.st == before);  // nothing else changes
  EXPECT_EQ(test::lineOf(f.con.screenText(), 10), test::lineOf(f.mainScreen, 10));
}

TEST(Opponent, AtHomeTheUserComesFirst) {
  Market f;
  const int row = f.st.roundRow + 18 + 4;
  std::swap(f.st.fixtures(row, 1), f.st.fixtures(row, 2));
  f.st.venue = Venue::away;
  f.item(MenuItem::opponent, {keys::space});
  EXPECT_EQ(f.line(0, 20, 10, 6), "Εντός ");
  EXPECT_EQ(f.line(0, 21, 10, 38), "Αστέρας Βέροιας   -   Πανθρακικός     ");
  EXPECT_EQ(f.st.venue, Venue::home);
  EXPECT_EQ(f.con.screenText(), f.mainScreen);
}

TEST(Opponent, TheStakeBar) {
  struct Case {
    std::vector<Key> keys;
    double stake;  // 0: nothing staked
  } cases[] = {
      {{keys::enter}, 2000000},
      {{keys::right, keys::right, keys::right, keys::enter}, 8000000},
      {{keys::right, keys::right, keys::right, keys::right, keys::enter}, 10000000},
      {{keys::left, keys::enter}, 16000000},  // Left from the first wraps to the last
      {{keys::end, keys::enter}, 16000000},
      {{keys::right, keys::escape}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stake);
    Market f;
    GameState before = f.st;
    f.throughMenu(1, 'O', c.keys);
    const size_t bar = f.firstShowing("16εκ.");
    EXPECT_EQ(f.line(bar, 25),
              "        2εκ.    4εκ.    6εκ.    8εκ.    10εκ.    12εκ.    14εκ.    16εκ.        ");
    EXPECT_EQ(f.con.waits[bar].attrAt(25, 7), 0x70);  // item 1 highlighted
    EXPECT_EQ(f.con.waits[bar].attrAt(25, 15), 0x60);
    EXPECT_EQ(f.con.waits[bar].attrAt(25, 1), 0x60);
    EXPECT_EQ(f.line(bar, 19, 10, 17), "Πιθανότητες: 7 /1");
    if (c.stake > 0) {
      before.cash -= c.stake;
      before.accounts[kOutBetStake] = c.stake;
      before.betPlacedThisWeek = 1;
    }
    before.venue = f.st.venue;
    before.opponentFirstPlayer = f.st.opponentFirstPlayer;
    EXPECT_TRUE(f.st == before) << "cash " << f.st.cash << " stake " << f.st.accounts[kOutBetStake];
    EXPECT_EQ(test::lineOf(f.con.screenText(), 10), test::lineOf(f.mainScreen, 10));
  }
}

TEST(Opponent, TheStakeIsTakenEvenIntoDebt) {
  Market f;
  f.st.cash = 1000000;
  f.item(MenuItem::bet, {keys::end, keys::enter});
  EXPECT_EQ(f.st.cash, -15000000);
  EXPECT_EQ(f.st.accounts[kOutBetStake], 16000000);
}

TEST(Opponent, Refusals) {
  struct Case {
    const char* what;
    std::function<void(GameState&)> setUp;
    bool viewOpens, betOpens;
  } cases[] = {
      {"no game", [](GameState& st) { st.saveSlot.clear(); }, false, false},
      {"bet placed this week", [](GameState& st) { st.betPlacedThisWeek = 1; }, true, false},
      // Tables that hold no match of the user's this week.
      {"no fixture of the user",
       [](GameState& st) {
         st.fixtures(st.roundRow + 22, 1) = 13;
         st.fixtures(st.roundRow + 22, 2) = 14;
       },
       false, false},
      {"opponent's key names no club",
       [](GameState& st) { st.slotKeys(2, 3) = fixed(" 1075", kKeyWidth); }, false, false},
  };
  for (const Case& c : cases) {
    for (OpponentView view : {OpponentView::opponent, OpponentView::bet}) {
      SCOPED_TRACE(std::string(c.what) + (view == OpponentView::opponent ? " opponent" : " bet"));
      Market f;
      c.setUp(f.st);
      GameState before = f.st;
      const bool opens = view == OpponentView::opponent ? c.viewOpens : c.betOpens;
      f.con.pushKey(opens ? (view == OpponentView::opponent ? keys::space : keys::escape) : keys::space);
      dispatchMenuItem(f.game, view == OpponentView::opponent ? MenuItem::opponent : MenuItem::bet);
      EXPECT_EQ(f.beepedOnce(), !opens);
      EXPECT_EQ(f.con.keysLeft(), opens ? 0u : 1u);
      before.venue = f.st.venue;
      before.opponentFirstPlayer = f.st.opponentFirstPlayer;
      EXPECT_TRUE(f.st == before);
      EXPECT_EQ(f.con.screenText(), f.mainScreen);
    }
  }
}

}  // namespace
}  // namespace zav
