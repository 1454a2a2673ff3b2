// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/finance/shares.h"

#include <algorithm>
#include <cmath>

#include "game/finance/amount_keys.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/books.h"
#include "game/shell/menu.h"
#include "game/shell/money.h"
#include "game/shell/tones.h"
#include "game/shell/widgets.h"

namespace zav {

double mostSharesToBuy(const GameState& st) {
  // At a price of 0 or below the cash sets no limit to derive, so nothing is
  // offered; otherwise the cash must pay for at least one share.
  if (st.sharePrice <= 0 || st.cash <= st.sharePrice) return 0;
  double most = std::floor(st.cash / st.sharePrice);
  if (st.sharesHeld + most > kTotalShares) most = kTotalShares - st.sharesHeld;
  return std::max(most, 0.0);
}

namespace {

// What `amount` shares fetch at the current price: a price of 0 or below
// brings nothing rather than costing the seller.
// What the books can take of it is what the sale brings.
double saleValue(const GameState& st, double amount) { return heldMoney(amount * std::max(st.sharePrice, 0.0)); }

}  // namespace

void buyShares(GameState& st, double amount) {
  double cost = amount * st.sharePrice;
  st.sharesHeld += amount;
  bookExpense(st, kOutSharePurchase, cost);
}

void sellShares(GameState& st, double amount) {
  double takings = saleValue(st, amount);
  st.sharesHeld -= amount;
  bookIncome(st, kInShareSale, takings);
}

namespace {

enum ShareItem { buy = 1, sell = 2 };

// A money or share figure padded with blanks to 15 characters (a longer one
// is shown whole).
Text padded(double amount) {
  Text t = formatThousands(amount);
  if (t.size() < 15) t += spaces(15 - static_cast<int>(t.size()));
  return t;
}

void drawShareState(Game& g) {
  const GameState& st = g.st;
  Screen& s = g.scr;
  s.color(kBoxText);
  s.printAt(7, 28, padded(st.sharesHeld));
  s.printAt(8, 28, formatThousands(st.sharePrice) + cp(" δρχ."));
  s.printAt(9, 28, padded(st.cash));
}

// The amount of a trade, stepped up to `most`; Enter trades it, Esc trades
// nothing. The boxes are wiped afterwards, their shadow row with them, and
// the menu the screen was opened from, which the wipe may reach, is drawn
// again.
void tradeShares(Game& g, ShareItem side, double most) {
  Screen& s = g.scr;
  GameState& st = g.st;
  drawBox(g, 15, 10, 17, 35, singleFrame(), "");
  drawBox(g, 15, 41, 17, 66, singleFrame(), "");
  s.printAt(16, 12, cp("ΜΕΤΟΧΕΣ : 0"));
  s.printAt(16, 43, cp("ΤΙΜΗ : 0"));
  double p = 0;
  for (;;) {
    platform::Key key = g.con.waitKey();
    if (key == platform::keys::escape) break;
    if (key == platform::keys::enter) {
      if (side == buy)
        buyShares(st, p);
      else
        sellShares(st, p);
      break;
    }
    int steps = amountKeySteps(key);
    if (steps == 0) continue;
    p = stepAmount(p, 500.0 * steps, most);
    s.printAt(16, 22, spaces(9));
    s.printAt(16, 22, formatThousands(p));
    // The value is wiped over the box's whole inside: the largest the books
    // hold has 15 columns, one more than the 14 wiped before.
    s.printAt(16, 50, spaces(16));
    s.printAt(16, 50, formatThousands(side == buy ? p * st.sharePrice : saleValue(st, p)));
  }
  clearToBackground(g, 15, 10, 17, 66);
  redrawOpenMenu(g);
}

}  // namespace

void showShares(Game& g) {
  Screen& s = g.scr;
  drawBox(g, 3, 10, 12, 43, singleFrame(), "0510");
  s.printAt(4, 11, cp("ΚΑΤΑΣΤΑΣΗ ΜΕΤΟΧΩΝ"));
  s.printAt(6, 11, cp("ΣΥΝΟΛΟ ΜΕΤΟΧΩΝ : 3.000.000"));
  s.printAt(7, 11, cp("ΣΥΝΟΛΟ ΚΑΤΟΧΗΣ :"));
  s.printAt(8, 11, cp("ΤΙΜΗ ΜΕΤΟΧΗΣ   :"));
  s.printAt(9, 11, cp("ΧΡΗΜΑΤΑ        :"));
  static const ChoiceItems items = {{cp(" ΑΓΟΡΑ ")}, {cp(" ΠΩΛΗΣΗ "), 8}};
  int item = buy;
  for (;;) {
    drawShareState(g);
    const std::optional<int> chosen =
        selectItem(g, items, {.flow = ChoiceFlow::alongRow, .row = 11, .column = 15}, item);
    if (!chosen) return;
    item = *chosen;
    double most = item == buy ? mostSharesToBuy(g.st) : g.st.sharesHeld;
    if (most <= 0) {  // nothing to buy with, all shares held, or none to sell
      refuseBeep(g);
      continue;
    }
    tradeShares(g, static_cast<ShareItem>(item), most);
  }
}

}  // namespace zav
