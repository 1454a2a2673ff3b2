// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/player_sale.h"

#include <utility>

#include "game/shell/boxes.h"
#include "game/shell/books.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"
#include "game/team/transfer_list.h"

namespace zav {
namespace {

constexpr int kBuyersThirteenth = 12;  // offset of the record the sold player takes

// Any club but the user's own can buy.
bool canBuy(const GameState& st, int position) {
  return st.clubs[position].name != st.teamName && firstPlayerOf(st.clubKeys[position]) != st.userFirstPlayer;
}

bool anyBuyer(const GameState& st) {
  for (int k = 1; k <= kClubs; ++k)
    if (canBuy(st, k)) return true;
  return false;
}

int drawBuyer(Game& g) {
  int k;
  do k = g.rng.below(kClubs) + 1;
  while (!canBuy(g.st, k));
  return k;
}

// The buyer's thirteenth player goes onto the transfer list, the sold
// player takes his record with everything he carries, and the squad's last
// player fills the sold player's place. A buyer short of thirteen players
// (a club a manager left with a small squad) takes the sold player into its
// first empty record instead, so its squad keeps no hole.
void completeSale(GameState& st, int position, int buyer, int offer) {
  double money = offer * 1000000.0;
  bookIncome(st, kInPlayerSale, money);
  int first = firstPlayerOf(st.clubKeys[buyer]);
  int target = first + kBuyersThirteenth;
  for (int r = first; r < first + kBuyersThirteenth; ++r)
    if (st.players[r].empty()) {
      target = r;
      break;
    }
  Player& taken = st.players[target];
  if (!taken.empty()) putOnTransferList(st, taken);  // a free row was checked before the offer
  taken.name = fixed("", kPlayerWidth);
  taken.position = " ";
  int sold = st.userFirstPlayer + position - 1;
  std::swap(st.players[sold], taken);
  std::swap(st.players[sold], st.players[st.userFirstPlayer + st.squadSize - 1]);
  st.squadSize -= 1;
}

}  // namespace

int playerPrice(int ability, Random& rng) { return ability * 30 + rng.below(9) + 1; }

bool offerPlayerForSale(Game& g, int position) {
  GameState& st = g.st;
  if (firstFreeTransferRow(st) == 0 || !anyBuyer(st)) {
    refuseBeep(g);
    return false;
  }
  int buyer = drawBuyer(g);
  drawBox(g, 4, 25, 8, 55, singleFrame(), "");
  int offer = playerPrice(st.players[st.userFirstPlayer + position - 1].ability, g.rng);
  Screen& s = g.scr;
  s.printAt(5, 26, " " + trimRight(st.clubs[buyer].name) + cp(" ενδιαφέρετε."));
  int width = static_cast<int>(digits(offer).size()) + 1;
  s.printAt(6, 33, cp("δίνει ") + numberForm(offer) + cp(" εκ.") + spaces(std::max(0, 11 - width)));
  s.printAt(7, 31, cp("Δέχεσαι;"));
  if (!answeredYes(g, 7, 40)) return false;
  completeSale(st, position, buyer, offer);
  return true;
}

}  // namespace zav
