// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/transfer_market.h"

#include "game/shell/boxes.h"
#include "game/shell/books.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"
#include "game/team/player_sale.h"
#include "game/team/transfer_list.h"

namespace zav {
namespace {

namespace keys = platform::keys;

constexpr int kListTop = 7, kListColumn = 10;  // the club list; its bar follows the names
constexpr int kClubPlayersShown = 13;  // a club fields its first thirteen records

// The replacement a club takes for a player it sells: the first name of the
// transfer list, young and modest.
constexpr int kReplacementAbility = 2;
constexpr int kReplacementStamina = 80;
constexpr int kReplacementContract = 50;
constexpr int kNewContract = 34;

bool isUsersClub(const GameState& st, int position) {
  return st.clubs[position].name == st.teamName || firstPlayerOf(st.clubKeys[position]) == st.userFirstPlayer;
}

bool isUsersRecord(const GameState& st, int record) {
  return record >= st.userFirstPlayer && record < st.userFirstPlayer + kBlockSize;
}

void drawDetails(Game& g, const Player& p) {
  Screen& s = g.scr;
  drawBox(g, 4, 50, 9, 78, singleFrame(), "");
  s.printAt(5, 51, cp("ΟΝΟΜΑ :"));
  s.printAt(6, 51, cp("ΘΕΣΗ  :     ΙΚΑΝΟΤΗΤΑ:"));
  s.printAt(7, 51, cp("ΑΝΤΟΧΗ:     ΕΜΠΕΙΡΙΑ :"));
  s.printAt(8, 51, cp("ΓΚΟΛ  :     ΚΙΤΡΙΝΕΣ :"));
  s.printAt(5, 59, fixed(p.name, kPlayerWidth));
  s.printAt(6, 59, fixed(p.position, 1));
  s.printAt(6, 73, numberForm(p.ability));
  s.printAt(7, 58, numberForm(p.stamina));
  s.printAt(7, 73, numberForm(p.experience));
  s.printAt(8, 58, numberForm(p.goals));
  s.printAt(8, 73, numberForm(p.cards));
}

// The details and the price, drawn anew each time; true when the player was
// bought.
bool offerPlayer(Game& g, int record) {
  GameState& st = g.st;
  drawDetails(g, st.players[record]);
  drawBox(g, 12, 50, 16, 77, singleFrame(), "");
  const int price = playerPrice(st.players[record].ability, g.rng);
  g.scr.printAt(13, 52, cp("Η ομάδα του θέλει") + numberForm(price) + cp("εκ."));
  g.scr.printAt(14, 60, cp("Δέχεσαι"));
  if (answeredYes(g, 15, 59)) {
    if (buyPlayer(st, record, price)) return true;
    refuseBeep(g);
  }
  clearToBackground(g, 12, 50, 16, 77);
  clearToBackground(g, 4, 50, 9, 78);
  return false;
}

// The thirteen players of club `position`; `current` is the player
// highlighted and stays with the screen. True when one was bought.
bool chooseFromClub(Game& g, int position, int& current) {
  GameState& st = g.st;
  const int first = firstPlayerOf(st.clubKeys[position]);
  if (first < 1 || first + kClubPlayersShown - 1 > kClubPlayers) {
    refuseBeep(g);  // a club key that names no club's records
    return false;
  }
  drawBox(g, 3, 29, 19, 44, singleFrame(), "05");
  g.scr.color(kHeading);
  g.scr.printAt(4, 30, cp("ΟΝΟΜΑ") + spaces(9));
  ChoiceItems names;
  for (int i = 0; i < kClubPlayersShown; ++i) names.push_back({fixed(st.players[first + i].name, kPlayerWidth)});
  for (;;) {
    const std::optional<int> chosen =
        selectItem(g, names, {.flow = ChoiceFlow::downColumn, .row = 6, .column = 30}, current);
    if (!chosen) {
      clearToBackground(g, 3, 29, 19, 45);
      return false;
    }
    current = *chosen;
    const int record = first + current - 1;
    if (st.players[record].empty()) {
      refuseBeep(g);  // a record nobody fills has no one to sell
      continue;
    }
    if (offerPlayer(g, record)) return true;
  }
}

}  // namespace

bool transferMarketRefused(const GameState& st) {
  return !st.gameInProgress() || st.squadSize == kBlockSize || st.boughtThisWeek == 1;
}

void showTransferMarket(Game& g) {
  GameState& st = g.st;
  ScrollList clubs = openClubList(g, kListTop, kListColumn);
  int player = 1;
  for (;;) {
    const platform::Key key = g.con.waitKey();
    if (key == keys::up || key == keys::down || key == keys::pageUp || key == keys::pageDown) {
      scrollList(g, clubs, key);
    } else if (key == keys::escape) {
      return;
    } else if (key == keys::enter && !isUsersClub(st, clubs.current)) {
      if (chooseFromClub(g, clubs.current, player)) return;
    }
  }
}

bool buyPlayer(GameState& st, int record, int price) {
  if (st.squadSize < 0 || st.squadSize >= kBlockSize || record < 1 || record > kClubPlayers) return false;
  if (isUsersRecord(st, record) || st.players[record].empty()) return false;
  const double money = price * 1000000.0;
  bookExpense(st, kOutPlayerPurchase, money);

  Player& seller = st.players[record];
  Player& bought = st.players[st.userFirstPlayer + st.squadSize];
  bought = seller;
  bought.contract = kNewContract;
  bought.absence = 0;
  bought.abilityProgress = 0;

  const TransferEntry& next = st.transferList[1];
  seller = Player{};
  seller.name = fixed(next.surname, kPlayerWidth);
  seller.position = fixed(next.position, 1);
  seller.ability = kReplacementAbility;
  seller.stamina = kReplacementStamina;
  seller.contract = kReplacementContract;
  for (int k = 1; k < kTransferEntries; ++k) st.transferList[k] = st.transferList[k + 1];
  st.transferList[kTransferEntries] = TransferEntry{};
  // With nobody on the list the seller is left one short: his players close
  // up behind the empty record, so no nameless man stands in his eleven.
  if (seller.empty()) closeUpBlock(st, GameState::firstPlayerOfPosition((record - 1) / kBlockSize + 1));

  st.boughtThisWeek = 1;
  st.squadSize += 1;
  return true;
}

}  // namespace zav
