// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/season/matchday.h"

#include <optional>
#include <utility>

#include "game/finance/loans.h"
#include "game/match/background_results.h"
#include "game/match/cup.h"
#include "game/match/live_match.h"
#include "game/match/results_display.h"
#include "game/match/squad_check.h"
#include "game/season/expired_contracts.h"
#include "game/season/manager_fate.h"
#include "game/season/pools_settlement.h"
#include "game/season/season_end.h"
#include "game/season/weekly_finances.h"
#include "game/shell/books.h"
#include "game/shell/boxes.h"
#include "game/shell/format.h"
#include "game/shell/main_screen.h"
#include "game/shell/tones.h"

namespace zav {

namespace {

constexpr int kEleven = 11;
constexpr int kCupRounds = 6;
// Holding exactly this many shares still keeps the job. A new game starts with 1600000, so selling
// more than 100000 of them is enough to be fired.
constexpr double kFiringShares = 1500000;
constexpr double kBankruptCash = -200000000;

// Absence alone is not enough: a blank record can also show 0 there, and nobody would come on.
bool available(const Player& p) { return p.absence == 0 && !p.empty(); }

void refuseAbsentStarter(Game& g) {
  drawBox(g, 6, 10, 8, 68, singleFrame(), "");
  g.scr.printAt(7, 12, cp("Δεν μπορείς να κατεβάσεις τιμωριμένο η τραυματία παίκτη"));
  g.con.waitKey();
  clearToBackground(g, 6, 10, 8, 68);
}

// Entry k is the number of ties in cup round k. The seventh entry exists because playMatchday also
// reads entry k + 1, which for round 6 is 7.
void rebuildCupRoundTies(GameState& st) {
  const int ties[] = {22, 16, 8, 4, 2, 1, 1};
  for (int k = 1; k <= 7; ++k) st.cupRoundTies[k] = ties[k - 1];
}

// Matchday 5 gives round 1 and 30 gives round 6. The lower bound keeps out matchday 0, which also
// divides by 5 without remainder.
bool isCupWeek(int matchday) {
  return matchday % kFirstCupMatchday == 0 && matchday / kFirstCupMatchday >= 1 &&
         matchday / kFirstCupMatchday <= kCupRounds;
}

// The live match takes the home side first. First player and name travel as a pair, so the one
// swap for an away match cannot separate a club's name from its players.
void playUserMatch(Game& g, const UserFixture& fx) {
  GameState& st = g.st;
  st.venue = fx.atHome ? Venue::home : Venue::away;
  const int opponentSlot = fx.atHome ? fx.away : fx.home;
  st.opponentName = st.slotNames(opponentSlot, st.division);
  st.opponentFirstPlayer = firstPlayerOf(st.slotKeys(opponentSlot, st.division));
  std::pair<int, Text> home{st.userFirstPlayer, st.teamName};
  std::pair<int, Text> away{st.opponentFirstPlayer, st.opponentName};
  if (!fx.atHome) std::swap(home, away);
  playLiveMatch(g, home.first, away.first, home.second, away.second, leagueStatusText(st.matchday, st.venue));
}

void clearWeekFlags(GameState& st) {
  st.poolsPlayedThisWeek = 0;
  st.racePlayedThisWeek = 0;
  st.betPlacedThisWeek = 0;
  st.boughtThisWeek = 0;
}

// The first match number and the last argument add up to 8 in each call (1 + 7, 10 - 2, 19 - 11),
// so a change to one needs a change to the other. The title is padded to 80 characters.
void showRoundResults(Game& g) {
  g.scr.color(kReportScreen);
  g.scr.cls();
  g.scr.color(kTitleBar);
  g.scr.printAt(1, 1, spaces(29) + cp("ΑΠΟΤΕΛΕΣΜΑΤΑ Α' ΕΘΝΙΚΗΣ") + spaces(28));
  showDivisionResults(g, "A", 1, 9, 1, 7);
  showDivisionResults(g, "B", 10, 18, 2, -2);
  showDivisionResults(g, cp("Γ"), 19, 27, 3, -11);
}

// The club is found by name, so teamName must match its entry in clubs; with no match the old
// points stay.
void refreshUserPoints(GameState& st) {
  for (int k = 1; k <= kClubs; ++k)
    if (st.clubs[k].name == st.teamName) {
      st.userPoints = st.clubs[k].points;
      return;
    }
}

// showGameOver does not return, so a manager who fails both tests sees the firing screen. Values
// exactly on a limit survive.
void testManagerSurvival(Game& g) {
  const GameState& st = g.st;
  if (st.squadSize < kEleven || st.sharesHeld < kFiringShares) showGameOver(g, GameOverKind::fired);
  if (st.cash < kBankruptCash || st.loanInstalment > kBankruptInstalment) showGameOver(g, GameOverKind::bankrupt);
}

// A pairing stored as 3, 7 becomes 7, 3, which lets the second half use the same rows with the
// venues reversed. A second call would undo it, so it belongs to the middle of the season alone.
void turnFixturesForSecondHalf(GameState& st) {
  for (int row = 1; row <= kFixtureRows; ++row) std::swap(st.fixtures(row, 1), st.fixtures(row, 2));
}

// roundRow is the first fixture row of the current round and moves together with matchday; after
// matchday 17 it goes back to 1 for the reversed fixtures.
void moveCalendarOn(Game& g) {
  GameState& st = g.st;
  if (st.matchday == kMatchdays) {
    runSeasonEnd(g);
  } else if (st.matchday == kMidSeasonMatchday) {
    st.roundRow = 1;
    turnFixturesForSecondHalf(st);
    st.matchday = kMidSeasonMatchday + 1;
    midSeasonStadiumCheck(g);
  } else {
    st.matchday += 1;
    st.roundRow += kRoundMatches;
    paintMainScreen(g);
  }
}

}  // namespace

// Number and padding always fill three characters, 7 with two spaces and 12 with one, so the venue
// stays in its column.
Text leagueStatusText(int matchday, Venue venue) {
  Text number = digits(matchday);
  return cp(" Αγώνας Πρωταθλ. │  Αγωνιστική : ") + number + cp("η") + spaces(3 - static_cast<int>(number.size())) +
         cp("  │ ") + venueWord(venue) + "  ";
}

bool absentStarterToReplace(const GameState& st) {
  bool absentStarter = false;
  for (int i = 0; i < kEleven; ++i) absentStarter = absentStarter || st.players[st.userFirstPlayer + i].absence != 0;
  if (!absentStarter || st.squadSize <= kEleven) return false;
  // With no fit substitute left the squad screen cannot mend the eleven, so
  // the week is played as it stands rather than refused for ever.
  for (int i = kEleven; i < st.squadSize; ++i)
    if (available(st.players[st.userFirstPlayer + i])) return true;
  return false;
}

void checkSquadAfterMatchday(Game& g) { checkSquadAfterMatch(g.st, drawsFrom(g.rng)); }

// In a cup week the round returns without moving the calendar. The next press finds
// cupPlayedThisWeek at 1 and goes on to the league; without that test matchday 5 would offer the
// cup again at each press.
void playMatchday(Game& g) {
  GameState& st = g.st;
  if (absentStarterToReplace(st)) {
    refuseAbsentStarter(g);
    return;
  }
  if (st.cupPlayedThisWeek == 1) {
    playLeagueMatchday(g);
    return;
  }
  rebuildCupRoundTies(st);
  if (isCupWeek(st.matchday)) {
    const int k = st.matchday / kFirstCupMatchday;
    // On matchday 10, k is 2: round 2 is played with 16 ties and 8 follow in the next round.
    playCupRound(g, digits(k), st.cupRoundTies[k], st.cupRoundTies[k + 1]);
    paintMainScreen(g);
    return;
  }
  playLeagueMatchday(g);
}

void playLeagueMatchday(Game& g) {
  GameState& st = g.st;
  // A club missing from its own round means the tables disagree: nothing of
  // the week is played rather than a round booked without the user's match.
  std::optional<UserFixture> fx = userFixture(st);
  if (!fx) {
    refuseBeep(g);
    return;
  }
  // Cleared only once the fixture is found, so a refused week keeps its cup marked as played.
  st.cupPlayedThisWeek = 0;
  playUserMatch(g, *fx);
  applyLoanPenalty(st);
  bookUserMatchResult(g);  // the bet of this week pays before its flag is cleared
  // The pools are settled further down, when poolsPlayedThisWeek is already 0, so settlePools
  // cannot learn from that flag whether a coupon was filled.
  clearWeekFlags(st);
  // The record is indexed by matchday, so it must be written before moveCalendarOn changes the
  // number.
  st.seasonRecord(st.matchday, kRecordHomeGoals) = st.liveScore[1];
  st.seasonRecord(st.matchday, kRecordAwayGoals) = st.liveScore[2];
  st.seasonRecord(st.matchday, kRecordCrowd) = st.attendance;
  settleRound(g);
  showRoundResults(g);
  // Has to follow settleRound, so that the points copied include this round.
  refreshUserPoints(st);
  showPoolsResults(g, settlePools(g));
  showWeeklyStatement(g, closeWeekAccounts(g));
  checkSquadAfterMatchday(g);
  reviewExpiredContracts(g);
  drawNewBetOdds(g);
  cutCashToWholeDrachmas(st);
  st.accountPageStale = 0;
  // Comes after the week's accounts and the contract review, since both can decide it: releasing a
  // player from a squad of 11 leaves 10 and gets the manager fired.
  testManagerSurvival(g);
  moveCalendarOn(g);
}

}  // namespace zav
