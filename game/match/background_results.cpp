// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match/background_results.h"

namespace zav {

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
void creditBackgroundScorers(GameState& st, int slot, int division, int goals, const Draw& draw) {
  int first = firstPlayerOf(st.slotKeys(slot, division));
  for (int goal = 1; goal <= goals; ++goal) {
    int k = draw(9) + 2;
    st.players[first + k].goals += 1;
  }
}

}  // namespace

MatchScore drawMatchScore(const GameState& st, int match, int division, const Goals& userScore, const Draw& draw) {
  int h = homeSlotOf(st, match), a = awaySlotOf(st, match);
  MatchScore s;
  s.homeGoals = draw(kBackgroundGoalRange);
  s.awayGoals = draw(kBackgroundGoalRange);
  if (st.slotNames(h, division) == st.teamName || st.slotNames(a, division) == st.teamName) {
    s.homeGoals = userScore[kHome];
    s.awayGoals = userScore[kAway];
    s.userMatch = true;
  }
  s.kind = resultKind(s.homeGoals, s.awayGoals);
  return s;
}

void recordMatchResult(GameState& st, int match, int clubOffset, int division, int kind, int homeGoals,
                       int awayGoals, bool userMatch, const Draw& draw) {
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
  creditBackgroundScorers(st, h, division, homeGoals, draw);
  creditBackgroundScorers(st, a, division, awayGoals, draw);
}

MatchScore settleMatch(GameState& st, int match, int division, const Goals& userScore, const Draw& draw) {
  MatchScore s = drawMatchScore(st, match, division, userScore, draw);
  recordMatchResult(st, match, kDivisionSize * (division - 1), division, s.kind, s.homeGoals, s.awayGoals,
                    s.userMatch, draw);
  return s;
}

RoundScores settleRound(GameState& st, const Goals& userScore, const Draw& draw) {
  RoundScores scores;
  for (int m = 1; m <= kRoundMatches; ++m) {
    const MatchScore s = settleMatch(st, m, (m - 1) / 9 + 1, userScore, draw);
    scores(m, 1) = s.homeGoals;
    scores(m, 2) = s.awayGoals;
  }
  return scores;
}

}  // namespace zav
