// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/cup.h"

#include <algorithm>

#include "game/match/cup_screens.h"
#include "game/match/live_match.h"
#include "game/match/squad_check.h"
#include "game/shell/format.h"

namespace zav {

namespace {

constexpr int kStatusWidth = 48;

bool isFirstRound(const Text& round) { return round == "1"; }

// A club of the cup by its position: its name and first player record.
const Text& clubName(const GameState& st, int position) { return st.clubs[position].name; }
int firstPlayerOfClub(const GameState& st, int position) { return firstPlayerOf(st.clubKeys[position]); }

}  // namespace

void drawCupScores(GameState& st, int ties, const Draw& below) {
  for (int i = 1; i <= ties; ++i) {
    int s1, s2;
    do {
      s1 = below(kCupGoalRange) + 1;
      s2 = below(kCupGoalRange) + 1;
    } while (s1 == s2);
    st.cupTies(i, kTieHomeGoals) = s1;
    st.cupTies(i, kTieAwayGoals) = s2;
  }
}

int userCupTie(const GameState& st, int ties) {
  for (int i = 1; i <= ties; ++i)
    if (clubName(st, st.cupTies(i, kTieHome)) == st.teamName || clubName(st, st.cupTies(i, kTieAway)) == st.teamName) return i;
  return 0;
}

Text cupStatusText(const Text& round, Venue venue) {
  return fixed(cp(" Αγώνας Κυπέλλου. │ ") + round + cp("ος γύρος κυπέλλου") + cp(" │ ") + venueWord(venue) + "  ",
               kStatusWidth);
}

void playUserCupTie(Game& g, const Text& round, int tie, const CupLiveMatch& liveMatch) {
  GameState& st = g.st;
  const int club1 = st.cupTies(tie, kTieHome), club2 = st.cupTies(tie, kTieAway);
  const bool atHome = clubName(st, club1) == st.teamName;
  const int opponent = atHome ? club2 : club1;
  // A level score survives the last-minute decider only when the side drawn
  // had a full goal list; the whole match is then played again.
  do {
    st.venue = atHome ? Venue::home : Venue::away;
    st.opponentName = clubName(st, opponent);
    st.opponentFirstPlayer = firstPlayerOfClub(st, opponent);
    const int homeFirst = atHome ? st.userFirstPlayer : st.opponentFirstPlayer;
    const int awayFirst = atHome ? st.opponentFirstPlayer : st.userFirstPlayer;
    const Text homeName = atHome ? st.teamName : st.opponentName;
    const Text awayName = atHome ? st.opponentName : st.teamName;
    liveMatch(g, homeFirst, awayFirst, homeName, awayName, cupStatusText(round, st.venue));
    st.boughtThisWeek = 0;
  } while (st.liveScore[1] == st.liveScore[2]);
  st.cupTies(tie, kTieHomeGoals) = st.liveScore[1];
  st.cupTies(tie, kTieAwayGoals) = st.liveScore[2];
}

void bookCupWinners(GameState& st, const Text& round, int ties) {
  for (int i = 1; i <= ties; ++i)
    st.cupDrawn[i] = st.cupTies(i, kTieHomeGoals) > st.cupTies(i, kTieAwayGoals) ? st.cupTies(i, kTieHome) : st.cupTies(i, kTieAway);
  if (st.matchday == kFinalMatchday && ties >= 1) st.cupHolder = clubName(st, st.cupDrawn[1]);
  // The clubs with a bye join the winners of the first round, right after
  // them, so the pairing never reads a club that is out.
  if (isFirstRound(round))
    for (int m = 1; m <= kFirstRoundByes; ++m) st.cupDrawn[ties + m] = st.cupTies(m, kTieBye);
}

void pairNextCupRound(GameState& st, int clubsLeft, int nextTies) {
  // After the final one club is left: there is no next round to pair.
  if (2 * nextTies > clubsLeft) return;
  for (int m = 1; m <= nextTies; ++m) {
    st.cupTies(m, kTieHome) = st.cupDrawn[m];
    st.cupTies(m, kTieAway) = st.cupDrawn[nextTies + m];
  }
}

void playCupRound(Game& g, const Text& round, int ties, int nextTies, const CupLiveMatch& liveMatch) {
  GameState& st = g.st;
  // The table holds 22 ties; a round never has more.
  const int n = std::clamp(ties, 0, kCupTies);
  const int next = std::clamp(nextTies, 0, kCupTies);
  const Draw below = drawsFrom(g.rng);
  st.cupPlayedThisWeek = 1;
  showCupDraw(g, round, n);
  drawCupScores(st, n, below);
  if (int tie = userCupTie(st, n)) playUserCupTie(g, round, tie, liveMatch);
  showCupResults(g, round, n);
  bookCupWinners(st, round, n);
  pairNextCupRound(st, n + (isFirstRound(round) ? kFirstRoundByes : 0), next);
  checkSquadAfterMatch(st, below);
  g.con.waitKey();
}

void playCupRound(Game& g, const Text& round, int ties, int nextTies) {
  playCupRound(g, round, ties, nextTies, playLiveMatch);
}

}  // namespace zav
