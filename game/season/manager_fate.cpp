// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/manager_fate.h"

#include "game/finance/stadium.h"
#include "game/shell/books.h"
#include "game/shell/boxes.h"
#include "game/shell/widgets.h"
#include "game/team/transfer_list.h"

namespace zav {

namespace {

constexpr int kFirstReserve = 14;  // squad positions 14..20 are the reserves
constexpr int kNewContract = 34;   // matchdays on every contract of the new club

void offerRenewal(Game& g) {
  drawBox(g, 10, 15, 12, 65, singleFrame(), "");
  g.scr.printAt(11, 17, cp("Η ομάδα σου σου κλείνη άλλο ένα χρόνο συμβόλαιο"));
  g.st.managerContractYears = 1;
  g.con.waitKey();
}

// The offer box; true when the manager accepts.
bool acceptsOffer(Game& g, int slot, int division, int years) {
  drawBox(g, 10, 19, 13, 60, singleFrame(), "");
  g.scr.printAt(11, 21, trimRight(g.st.slotNames(slot, division)) + cp(" σε ζητάει για") + numberForm(years) +
                            cp("χρόνια"));
  g.scr.printAt(12, 29, cp("Δέχεσαι;"));
  return answeredYes(g, 12, 39);
}

}  // namespace

int offeringDivision(int points) {
  if (points > 60 && points < 102) return 1;
  if (points > 50 && points < 60) return 2;
  if (points > 40 && points < 50) return 3;
  return 0;
}

void reviewManagerContract(Game& g) { reviewManagerContract(g, drawsFrom(g.rng)); }

void reviewManagerContract(Game& g, const Draw& draw) {
  GameState& st = g.st;
  --st.managerContractYears;
  int tries = draw(2) + 1;
  // A contract already at 0 or below (an old slot) counts as run out too.
  if (st.managerContractYears > 0) return;
  int division = offeringDivision(st.userPoints);
  for (;;) {
    int slot = draw(kDivisionSize) + 1;  // the manager's own club may be the one asking
    int years = draw(2) + 1;
    if (division == 0) {
      offerRenewal(g);
      return;
    }
    if (acceptsOffer(g, slot, division, years)) {
      takeJob(st, slot, division, years, draw);
      return;
    }
    if (--tries == 0) division = 0;  // no more offers: the own club renews
  }
}

void takeJob(GameState& st, int slot, int division, int years, const Draw& draw) {
  // The reserves leave the old club for the transfer list, in order, while
  // rows are free; those that find no row stay in the old club's records.
  int oldFirst = st.userFirstPlayer;
  for (int k = kFirstReserve; k <= kBlockSize; ++k) {
    Player& p = st.players[oldFirst + k - 1];
    if (!p.empty() && !putOnTransferList(st, p)) break;
  }
  closeUpBlock(st, oldFirst);

  st.managerContractYears = years;
  st.teamName = st.slotNames(slot, division);
  openBooks(st, draw(30000000) + 190000000.0);
  st.sharePrice = draw(20) + 110;
  st.sharesHeld = draw(100000) + 1610000.0;
  st.userFirstPlayer = firstPlayerOf(st.slotKeys(slot, division));
  st.userSlot = slot;
  st.division = division;
  st.instalmentsLeft = 0;
  st.loanInstalment = 0;
  st.instalmentPaidThisWeek = 0;
  resetStadium(st);  // gravel, 1000 places, ticket price 100

  for (int k = 0; k < kBlockSize; ++k) st.players[st.userFirstPlayer + k].contract = kNewContract;
  // A computer club's 13 players are the new squad; any reserves it still
  // holds from an earlier move (or the manager's own, renewed where he is)
  // join them, so nobody stands outside the squad in its own block.
  st.squadSize = closeUpBlock(st, st.userFirstPlayer);
}

}  // namespace zav
