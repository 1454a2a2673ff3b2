// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/cup.h"

#include <algorithm>

#include "game/match/cup_screens.h"
#include "game/match/live_match.h"
#include "game/match/squad_check.h"
#include "game/shell/format.h"

namespace zav {

namespace {

// Plays one cup round and fills the ties of the next. playCupRound draws a score for each tie,
// replaces the user's with the live result, collects the winners and pairs them. The cupTies table
// is the shared state: its rows hold this round's clubs and then the next round's, so the results
// must be shown and the winners read before pairNextCupRound overwrites them. drawCupFirstRound
// fills the table and its byes for a new season.
constexpr int kStatusWidth = 48;

bool isFirstRound(int round) { return round == 1; }

// A club of the cup by its position: its name and first player record.
const Text& clubName(const GameState& st, int position) { return st.clubs[position].name; }
int firstPlayerOfClub(const GameState& st, int position) { return firstPlayerOf(st.clubKeys[position]); }

}  // namespace

int cupRoundTies(int round) {
  static constexpr int kTies[kCupRounds + 1] = {22, 16, 8, 4, 2, 1, 1};
  // Round 1 reads index 0 and round 7 index 6; the clamp keeps other rounds inside the table.
  return kTies[std::clamp(round, 1, kCupRounds + 1) - 1];
}

void drawCupFirstRound(Cup& cup, const Draw& draw) {
  Array1<int, kClubs> drawn{};
  for (int c = 1; c <= kCupTies; ++c) {
    int a, b;
    for (;;) {
      do {
        a = draw(53) + 1;
        b = draw(53) + 1;
      } while (a == b);
      // Only rows before c are compared, as the later ones may still hold an older draw. At the
      // last tie 42 of the 53 numbers are taken, so 11 are left to find a pair.
      bool taken = false;
      for (int t = 1; t < c && !taken; ++t)
        taken = cup.cupTies(t, kTieHome) == a || cup.cupTies(t, kTieAway) == a || cup.cupTies(t, kTieHome) == b ||
                cup.cupTies(t, kTieAway) == b;
      if (!taken) break;
    }
    cup.cupTies(c, kTieHome) = a;
    cup.cupTies(c, kTieAway) = b;
    drawn[a] = a;
    drawn[b] = b;
  }
  int row = 0;
  // Forty-four of the 54 clubs are drawn, so ten fill the bye column.
  for (int k = 1; k <= kClubs; ++k)
    if (drawn[k] == 0 && row < kCupTies) cup.cupTies(++row, kTieBye) = k;
}

void drawCupScores(Cup& cup, int ties, const Draw& below) {
  for (int i = 1; i <= ties; ++i) {
    int s1, s2;
    do {
      s1 = below(kCupGoalRange) + 1;
      s2 = below(kCupGoalRange) + 1;
    } while (s1 == s2);
    cup.cupTies(i, kTieHomeGoals) = s1;
    cup.cupTies(i, kTieAwayGoals) = s2;
  }
}

int userCupTie(const GameState& st, int ties) {
  for (int i = 1; i <= ties; ++i)
    if (clubName(st, st.cupTies(i, kTieHome)) == st.teamName || clubName(st, st.cupTies(i, kTieAway)) == st.teamName) return i;
  // Ties count from 1, so 0 can serve as false in playCupRound.
  return 0;
}

Text cupStatusText(int round, Venue venue) {
  return fixed(cp(" Αγώνας Κυπέλλου. │ ") + digits(round) + cp("ος γύρος κυπέλλου") + cp(" │ ") + venueWord(venue) + "  ",
               kStatusWidth);
}

void playUserCupTie(Game& g, int round, int tie, const CupLiveMatch& liveMatch) {
  GameState& st = g.st;
  const int club1 = st.cupTies(tie, kTieHome), club2 = st.cupTies(tie, kTieAway);
  const bool atHome = clubName(st, club1) == st.teamName;
  const int opponent = atHome ? club2 : club1;
  // A level score survives the last-minute decider only when the side drawn
  // had a full goal list; the whole match is then played again.
  PlayedMatch played;
  do {
    st.venue = atHome ? Venue::home : Venue::away;
    st.opponentName = clubName(st, opponent);
    st.opponentFirstPlayer = firstPlayerOfClub(st, opponent);
    const int homeFirst = atHome ? st.userFirstPlayer : st.opponentFirstPlayer;
    const int awayFirst = atHome ? st.opponentFirstPlayer : st.userFirstPlayer;
    const Text homeName = atHome ? st.teamName : st.opponentName;
    const Text awayName = atHome ? st.opponentName : st.teamName;
    played = liveMatch(g, homeFirst, awayFirst, homeName, awayName, cupStatusText(round, st.venue));
    st.boughtThisWeek = 0;
  } while (played.score[kHome] == played.score[kAway]);
  // These replace the goals drawCupScores gave the tie; the loop ends only when they differ, so
  // there is a winner.
  st.cupTies(tie, kTieHomeGoals) = played.score[kHome];
  st.cupTies(tie, kTieAwayGoals) = played.score[kAway];
}

CupClubs bookCupWinners(GameState& st, int round, int ties) {
  CupClubs left{};
  // No tie is level by now, so one not won by the home side went to the away side. Places past the
  // clubs still in stay 0.
  for (int i = 1; i <= ties; ++i)
    left[i] = st.cupTies(i, kTieHomeGoals) > st.cupTies(i, kTieAwayGoals) ? st.cupTies(i, kTieHome) : st.cupTies(i, kTieAway);
  if (st.matchday == kFinalMatchday && ties >= 1) st.cupHolder = clubName(st, left[1]);
  // The clubs with a bye join the winners of the first round, right after
  // them, so the pairing never reads a club that is out.
  if (isFirstRound(round))
    for (int m = 1; m <= kFirstRoundByes; ++m) left[ties + m] = st.cupTies(m, kTieBye);
  return left;
}

void pairNextCupRound(Cup& cup, const CupClubs& left, int clubsLeft, int nextTies) {
  // After the final one club is left: there is no next round to pair.
  if (2 * nextTies > clubsLeft) return;
  // After round 1 there are 32 clubs for 16 ties: left[1] meets left[17], and the byes in 23 to 32
  // meet the winners in 7 to 16.
  for (int m = 1; m <= nextTies; ++m) {
    cup.cupTies(m, kTieHome) = left[m];
    cup.cupTies(m, kTieAway) = left[nextTies + m];
  }
}

CupClubs playCupRound(Game& g, int round, int ties, int nextTies, const CupLiveMatch& liveMatch) {
  GameState& st = g.st;
  // The table holds 22 ties; a round never has more.
  const int n = std::clamp(ties, 0, kCupTies);
  const int next = std::clamp(nextTies, 0, kCupTies);
  const Draw below(g.rng);
  st.cupPlayedThisWeek = 1;
  showCupDraw(g, round, n);
  drawCupScores(st, n, below);
  // Comes after drawCupScores, which would otherwise overwrite the live score.
  if (int tie = userCupTie(st, n)) playUserCupTie(g, round, tie, liveMatch);
  showCupResults(g, round, n);
  const CupClubs left = bookCupWinners(st, round, n);
  // The byes count here too: 22 + 10 = 32 is just enough for 16 ties, while 22 alone would make
  // pairNextCupRound return without pairing.
  pairNextCupRound(st, left, n + (isFirstRound(round) ? kFirstRoundByes : 0), next);
  checkSquadAfterMatch(st, below);
  g.con.waitKey();
  return left;
}

CupClubs playCupRound(Game& g, int round, int ties, int nextTies) {
  return playCupRound(g, round, ties, nextTies, playLiveMatch);
}

}  // namespace zav
