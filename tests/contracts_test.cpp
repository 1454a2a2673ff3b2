// SPDX-License-Identifier: GPL-3.0-or-later
// The two renewals of a contract at one price a matchday: a running one
// extended on the squad screen (held to the cash and to 100 matchdays, on the
// statement) and an expired one renewed in the week's review (a new length,
// whatever the cash, off the statement).
#include "game/team/contracts.h"

#include "tests/support.h"

namespace zav {
namespace {

TEST(Contracts, ExtendingARunningContract) {
  const struct {
    int contract;
    double cash;
    int matchdays;
    bool taken;
  } cases[] = {
      {95, 50000000, 5, true},    {95, 50000000, 6, false},  // 100 matchdays at most
      {20, 4000000, 10, true},    {20, 4000000, 11, false},  // no more than the cash pays for
      {20, 399999, 0, true},      {20, -1, 0, false},        // 0 costs nothing, but not with no money
      {-1, 50000000, 12, true},                              // a contract already run past 0
  };
  for (const auto& c : cases) {
    GameState st;
    st.cash = c.cash;
    st.accounts[kOutContracts] = 800000;  // an earlier renewal this week
    Player p;
    p.contract = c.contract;
    EXPECT_EQ(extendContract(st, p, c.matchdays), c.taken) << c.contract << " + " << c.matchdays;
    const double paid = c.taken ? c.matchdays * kContractCostPerMatchday : 0;
    EXPECT_EQ(p.contract, c.contract + (c.taken ? c.matchdays : 0));
    EXPECT_EQ(st.cash, c.cash - paid);
    EXPECT_EQ(st.accounts[kOutContracts], 800000 + paid);
  }
}

TEST(Contracts, RenewingAnExpiredContract) {
  GameState st;
  st.cash = -5000000;  // the review asks whatever the money
  Player p;
  p.contract = -2;
  const auto items = st.accounts;
  renewExpiredContract(st, p, 12);
  EXPECT_EQ(p.contract, 12);  // the new length, not added to what was left
  EXPECT_EQ(st.cash, -5000000 - 4800000);
  EXPECT_EQ(st.accounts, items);
}

}  // namespace
}  // namespace zav
