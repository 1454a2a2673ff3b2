// SPDX-License-Identifier: GPL-3.0-or-later
// Buying and betting in a new game on the shipped base data, then the weeks
// played with "αΓώνας": what the statement shows, what the cash holds and
// when the once-a-week items open again.
#include <cmath>

#include "game/menu_table.h"
#include "game/season/weekly_finances.h"
#include "game/shell/format.h"
#include "game/team/opponent.h"
#include "tests/match_world.h"
#include "tests/screen_cells.h"
#include "tests/season_world.h"

namespace zav {
namespace {

namespace keys = platform::keys;

// The amount an item of the weekly statement shows (row `row`, column 36),
// dots dropped.
double statementAmount(const std::string& screen, int row) {
  std::string shown = test::cells(test::lineOf(screen, row), 36, 17), digitsOnly;
  for (char c : shown)
    if (c == '-' || (c >= '0' && c <= '9')) digitsOnly += c;
  return std::stod(digitsOnly);
}

struct Week : test::SeasonWorld {
  // Plays the week's league matchday (a cup round first in a cup week) and
  // returns the statement it showed.
  std::string playLeagueWeek() {
    con.waits.clear();
    playUntil(st.matchday + 1);
    int at = -1;
    for (int i = 0; i < static_cast<int>(con.waits.size()); ++i)
      if (con.waits[i].find("Κατάσταση των επενδύσεων σου") != std::string::npos) at = i;
    EXPECT_GE(at, 0);
    return at < 0 ? "" : con.waits[static_cast<size_t>(at)];
  }
  // Whether menu item `item` only sounds the refusal tone; when it opens,
  // Escape leaves it at its first key.
  bool refused(MenuItem item) {
    con.clearTones();
    const size_t waits = con.waits.size();
    con.pushKey(keys::escape);
    dispatchMenuItem(game, item);
    const bool beeped = con.tones().size() == 1 && con.waits.size() == waits;
    EXPECT_EQ(con.keysLeft(), beeped ? 1u : 0u);
    if (beeped) con.pollKey();  // the Escape nothing read
    return beeped;
  }
};

TEST(MarketWeeks, EveryWeeksBetIsPaidOnItsOwnStake) {
  Week w;
  bool won = false, notWon = false;
  for (int week = 1; week <= 12 && !(won && notWon); ++week) {
    SCOPED_TRACE(week);
    const int s = 1 + week % 8;  // a different stake each week
    const double stake = s * 2000000.0, cashBefore = w.st.cash;
    const int odds = w.st.betOdds;
    for (int i = 1; i < s; ++i) w.con.pushKey(keys::right);
    w.con.pushKey(keys::enter);
    dispatchMenuItem(w.game, MenuItem::bet);
    ASSERT_EQ(w.st.cash, cashBefore - stake);
    ASSERT_TRUE(w.refused(MenuItem::bet));  // once a week

    const std::string statement = w.playLeagueWeek();
    const bool win = userMatchOutcome(w.st) > 0;
    (win ? won : notWon) = true;
    EXPECT_EQ(statementAmount(statement, 17), stake);  // " Στοίχημα" among the expenses
    EXPECT_EQ(statementAmount(statement, 9), win ? odds * stake : 0);
    // The cash: the stake out, the payout, the gate money in, the wages out,
    // cut to whole drachmas.
    const double gate = statementAmount(statement, 10), wages = statementAmount(statement, 20);
    EXPECT_EQ(w.st.cash, std::trunc(cashBefore - stake + (win ? odds * stake : 0) + gate - wages));
    EXPECT_FALSE(w.refused(MenuItem::bet)) << "the bet opens again next week";
  }
  EXPECT_TRUE(won && notWon) << "twelve weeks without both a win and another result";
}

TEST(MarketWeeks, AStakeOfTheGameBeforeANewOneWinsNothing) {
  Week w;
  w.con.pushKey(keys::end);
  w.con.pushKey(keys::enter);
  dispatchMenuItem(w.game, MenuItem::bet);
  ASSERT_EQ(w.st.accounts[kOutBetStake], 16000000);
  // A new game in the same run, slot 5, and its first week played without a
  // bet: the items of the game before stay, its stake pays nothing.
  for (platform::Key k : {platform::Key('5'), keys::enter, keys::enter}) w.con.pushKey(k);
  dispatchMenuItem(w.game, MenuItem::newGame);
  ASSERT_EQ(w.st.saveSlot, "5");
  ASSERT_EQ(w.st.betPlacedThisWeek, 0);
  const double cashBefore = w.st.cash;
  const std::string statement = w.playLeagueWeek();
  ASSERT_GT(userMatchOutcome(w.st), 0) << "the new game's first week is a win on this clock";
  EXPECT_EQ(statementAmount(statement, 9), 0);
  const double gate = statementAmount(statement, 10), wages = statementAmount(statement, 20);
  EXPECT_EQ(w.st.cash, std::trunc(cashBefore + gate - wages));
}

TEST(MarketWeeks, OnePurchaseAWeek) {
  Week w;
  ASSERT_EQ(w.st.squadSize, 13);
  // Club 2 of the first division, its first player, "NAI".
  for (platform::Key k : {keys::down, keys::enter, keys::enter, keys::enter}) w.con.pushKey(k);
  const double cashBefore = w.st.cash;
  const Text name = w.st.players[21].name;
  dispatchMenuItem(w.game, MenuItem::buyPlayer);
  ASSERT_EQ(w.st.squadSize, 14);
  EXPECT_EQ(w.squad(14).name, name);
  EXPECT_EQ(w.st.cash, cashBefore - w.st.accounts[kOutPlayerPurchase]);
  EXPECT_EQ(w.st.players[21].name, fixed(cp("Ντουμανάκης"), 14));
  EXPECT_TRUE(w.refused(MenuItem::buyPlayer));
  // The statement of the week shows the purchase; the next week opens the
  // market again.
  const double paid = w.st.accounts[kOutPlayerPurchase];
  const std::string statement = w.playLeagueWeek();
  EXPECT_EQ(statementAmount(statement, 12), paid);
  EXPECT_FALSE(w.refused(MenuItem::buyPlayer));
}

}  // namespace
}  // namespace zav
