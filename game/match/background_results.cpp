// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/background_results.h"

namespace zav {

// Settles the 27 matches of a round. settleRound goes through them in order; settleMatch gets a
// score from drawMatchScore and passes it to recordMatchResult, which adds to both clubs'
// counters. The user's match takes its score from st.liveScore, so that match has to be played
// first. Because the counters are added to, settling a round twice would count it twice.
int resultKind(int homeGoals, int awayGoals) {
  if (awayGoals < homeGoals) return kHomeWin;
  if (awayGoals == homeGoals) return kDrawResult;
  return kAwayWin;
}

namespace {

int homeSlotOf(const GameState& st, int match) { return st.fixtures(st.roundRow + match - 1, 1); }
int awaySlotOf(const GameState& st, int match) { return st.fixtures(st.roundRow + match - 1, 2); }

// Each goal goes to a record 2..10 past the club's first: squad positions
// 3..11, whoever holds them (absences and empty records are not looked at).
void creditBackgroundScorers(Game& g, int slot, int division, int goals) {
  int first = firstPlayerOf(g.st.slotKeys(slot, division));
  for (int goal = 1; goal <= goals; ++goal) {
    // below(9) gives 0 to 8, so k runs from 2 to 10. Each goal is drawn anew, and one player can
    // get several.
    int k = g.rng.below(9) + 2;
    g.st.players[first + k].goals += 1;
  }
}

}  // namespace

MatchScore drawMatchScore(Game& g, int match, int division) {
  GameState& st = g.st;
  int h = homeSlotOf(st, match), a = awaySlotOf(st, match);
  MatchScore s;
  // Drawn before the user's match is recognised, so every match takes these two numbers from
  // g.rng.
  s.homeGoals = g.rng.below(kBackgroundGoalRange);
  s.awayGoals = g.rng.below(kBackgroundGoalRange);
  if (st.slotNames(h, division) == st.teamName || st.slotNames(a, division) == st.teamName) {
    // liveScore holds the home goals first, whichever side the user plays.
    s.homeGoals = st.liveScore[1];
    s.awayGoals = st.liveScore[2];
    s.userMatch = true;
  }
  st.roundScores(match, 1) = s.homeGoals;
  st.roundScores(match, 2) = s.awayGoals;
  s.kind = resultKind(s.homeGoals, s.awayGoals);
  return s;
}

void recordMatchResult(Game& g, int match, int clubOffset, int division, int kind, int homeGoals, int awayGoals,
                       bool userMatch) {
  GameState& st = g.st;
  int h = homeSlotOf(st, match), a = awaySlotOf(st, match);
  Club& home = st.clubs[clubOffset + h];
  Club& away = st.clubs[clubOffset + a];
  home.goalsFor += homeGoals;
  home.goalsAgainst += awayGoals;
  away.goalsFor += awayGoals;
  away.goalsAgainst += homeGoals;
  switch (kind) {
    case kHomeWin:
      home.homeWins += 1;
      home.points += 3;
      away.awayLosses += 1;
      break;
    case kDrawResult:
      home.homeDraws += 1;
      home.points += 1;
      away.awayDraws += 1;
      away.points += 1;
      break;
    default:
      home.homeLosses += 1;
      away.awayWins += 1;
      away.points += 3;
      break;
  }
  if (userMatch) return;  // the live match credits the user's scorers itself
  creditBackgroundScorers(g, h, division, homeGoals);
  creditBackgroundScorers(g, a, division, awayGoals);
}

MatchScore settleMatch(Game& g, int match, int division) {
  MatchScore s = drawMatchScore(g, match, division);
  // The offset skips the clubs of the higher divisions: with 18 clubs in each, division 3 starts
  // after 36.
  recordMatchResult(g, match, kDivisionSize * (division - 1), division, s.kind, s.homeGoals, s.awayGoals,
                    s.userMatch);
  return s;
}

void settleRound(Game& g) {
  // Nine matches per division: m = 9 gives 1, m = 10 gives 2 and m = 27 gives 3.
  for (int m = 1; m <= kRoundMatches; ++m) settleMatch(g, m, (m - 1) / 9 + 1);
}

}  // namespace zav
