// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak.h"

#include <cmath>
#include <functional>

#include "game/menu_table.h"
#include "game/shell/main_screen.h"
#include "game/start_up.h"
#include "tests/support.h"

namespace zav {
namespace {

using test::brokenInvariants;

// A new game on the shipped data, as the soak checks it.
struct FreshGame : test::GameFixture {
  // The keys are queued before the menu item is dispatched, because the new-game dialogue reads
  // them while it runs. The test below asserts that a game is in progress, so a dialogue that
  // wants other keys shows up there first.
  FreshGame() {
    initialiseGame(game);
    paintMainScreen(game);
    keys({'3', platform::keys::enter, platform::keys::down, platform::keys::enter});
    dispatchMenuItem(game, MenuItem::newGame);
  }
};

TEST(SoakInvariants, EachBrokenRuleIsFound) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> breakIt;
    // Text looked for in the first message only, so a case that breaks several rules depends on
    // the order in which brokenInvariants reports them.
    const char* found;
  };
  // Slot numbers in the messages run through the divisions 18 at a time, (second index - 1) * 18 +
  // first index: slotNames(4, 2) is 18 + 4 = 22 and slotKeys(1, 3) is 36 + 1 = 37. Blanking
  // transfer row 3 is reported at entry 4, the filled row after the gap.
  const Case cases[] = {
      {"slot name", [](GameState& st) { st.slotNames(4, 2) = st.slotNames(5, 2); }, "slot name 22"},
      {"slot key", [](GameState& st) { st.slotKeys(1, 3) = clubKeyOf(2); }, "slot key 37"},
      {"club key", [](GameState& st) { st.clubKeys[9] = clubKeyOf(10); }, "club key 9"},
      {"hole", [](GameState& st) { st.players[5].name = Text(kPlayerWidth, ' '); }, "club 1 has a hole"},
      {"squad size", [](GameState& st) { st.squadSize = 14; }, "squad size 14 but 13"},
      {"transfer list", [](GameState& st) { st.transferList[3].surname.clear(); }, "transfer list entry 4"},
      {"points", [](GameState& st) { st.clubs[40].homeWins = 1; }, "club 40 points"},
      {"goals", [](GameState& st) { st.clubs[20].goalsFor = 2; }, "division 2 goals"},
      {"user's slot", [](GameState& st) { st.userSlot = 2; }, "the user's slot"},
      {"blank name on the list", [](GameState& st) { st.transferList[2].surname = "   "; },
       "transfer list entry 2 is not"},
      {"long name on the list", [](GameState& st) { st.transferList[1].surname = Text(15, 'a'); }, "entry 1 is not"},
      {"no position", [](GameState& st) { st.transferList[9].position.clear(); }, "transfer list entry 9 is not"},
      {"eleven instalments", [](GameState& st) { st.instalmentsLeft = 11; st.loanInstalment = 1; },
       "11 loan instalments"},
      {"no instalments left", [](GameState& st) { st.loanInstalment = 5000000; }, "with 0 instalments left"},
      {"no instalment", [](GameState& st) { st.instalmentsLeft = 4; }, "instalment of 0.000000 with 4"},
      {"cash", [](GameState& st) { st.cash = std::nan(""); }, "not a number"},
      {"account item", [](GameState& st) { st.accounts[kOutRaceStake] = HUGE_VAL; }, "not a number"},
  };
  FreshGame f;
  ASSERT_TRUE(f.game.st.gameInProgress());
  // The untouched game has to pass first, or a message already there could be taken for the one a
  // case provokes.
  ASSERT_EQ(brokenInvariants(f.game.st), std::vector<std::string>{});
  for (const Case& c : cases) {
    // A copy for each case, so that one broken rule does not carry over into the next.
    GameState st = f.game.st;
    c.breakIt(st);
    std::vector<std::string> broken = brokenInvariants(st);
    // Must stop the test when nothing was found, since front() below needs a non-empty vector.
    ASSERT_FALSE(broken.empty()) << c.name;
    EXPECT_NE(broken.front().find(c.found), std::string::npos) << c.name << ": " << broken.front();
  }
}

// A few seasons by default; tools/soak sets ZAV_SOAK_SEASONS for the long run.
TEST(Soak, ScriptedPlayerPlaysSeasonAfterSeason) {
  test::SoakOptions o;
  o.seasons = test::soakSeasons(3);
  // A fixed seed, so that a failing run can be repeated.
  o.seed = 20261224;
  test::SoakReport r = test::runSoak(o);
  for (const std::string& f : r.failures) ADD_FAILURE() << f;
  EXPECT_EQ(r.seasons, o.seasons);
  EXPECT_EQ(r.slotsLoaded, r.seasons);
  // A season has 34 league matchdays, 18 clubs meeting twice: 2 * 17. Three seasons need at least
  // 102. It is a lower bound because a game that ends in mid-season adds matchdays without adding
  // a season.
  EXPECT_GE(r.matchdays, 34 * r.seasons);
  EXPECT_GE(r.cupRounds, 6 * r.seasons);
  // The week's business was done, not just tried.
  for (int done : {r.purchases, r.sales, r.loansTaken, r.instalmentsPaid, r.shareTrades, r.bets, r.coupons, r.races,
                   r.screensViewed})
    EXPECT_GT(done, 0);
  // The checks above don't end the test, so these totals are printed for a failed run too.
  std::printf("soak: %d seasons, %d games, %d matchdays, %d cup rounds, %d line-ups mended, %d game overs\n",
              r.seasons, r.games, r.matchdays, r.cupRounds, r.lineUpsMended, r.gameOvers);
  std::printf("soak business: %d bought, %d sold, %d loans, %d instalments, %d share trades, %d bets, %d coupons, "
              "%d races, %d screens viewed\n",
              r.purchases, r.sales, r.loansTaken, r.instalmentsPaid, r.shareTrades, r.bets, r.coupons, r.races,
              r.screensViewed);
}

}  // namespace
}  // namespace zav
