// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/team/contracts.h"

#include "game/shell/books.h"

namespace zav {

double contractPrice(int matchdays) { return matchdays * kContractCostPerMatchday; }

bool extendContract(GameState& st, Player& p, int matchdays) {
  const double price = contractPrice(matchdays);
  // Both tests come before any change, so a refusal leaves everything as it was. A price equal to
  // the cash passes, and so does reaching the limit exactly: 95 left plus 5 is accepted, plus 6
  // refused.
  if (price > st.cash || p.contract + matchdays > kMaxContract) return false;
  bookExpense(st, kOutContracts, price);
  p.contract += matchdays;
  return true;
}

void renewExpiredContract(GameState& st, Player& p, int matchdays) {
  p.contract = matchdays;
  bookOffStatement(st, OffStatement::expiredContractRenewed, contractPrice(matchdays));
}

}  // namespace zav
