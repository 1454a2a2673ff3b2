// SPDX-License-Identifier: GPL-3.0-or-later
// The rest of the round: every league match but the user's gets a plain
// random score, every one of the 27 results is booked into both clubs'
// counters, and background goals are credited to random players. The round
// is settled whole before the results screens show it, the draws in the
// order of the screens' lines: division A' matches 1-9, then B' 10-18, then
// C' 19-27.
#pragma once

#include "game/shell/game.h"

namespace zav {

constexpr int kBackgroundGoalRange = 5;  // each side scores 0..4

constexpr int kHomeWin = 1;
constexpr int kDrawResult = 2;
constexpr int kAwayWin = 3;

// 1 home win, 2 draw, 3 away win.
int resultKind(int homeGoals, int awayGoals);

struct MatchScore {
  int homeGoals = 0;
  int awayGoals = 0;
  int kind = kDrawResult;
  bool userMatch = false;
};

// Match m (1..27) of the current round in `division`: draws home then away
// goals (both draws made for every match), takes `liveScore` instead when the
// user's club plays in it, stores `roundScores`(m) and derives the result kind.
MatchScore drawMatchScore(Game& g, int match, int division);

// Books one result into the nine counters of both clubs (H = clubOffset +
// home slot, A = clubOffset + away slot) and, unless it is the user's match,
// credits each goal to one of squad positions 3..11 of the scoring club.
void recordMatchResult(Game& g, int match, int clubOffset, int division, int kind, int homeGoals, int awayGoals,
                       bool userMatch);

// Both steps for match m of `division`.
MatchScore settleMatch(Game& g, int match, int division);

// The whole round after the user's live match: matches 1..27 settled in
// order, each in its division.
void settleRound(Game& g);

}  // namespace zav
