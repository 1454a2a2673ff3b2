// SPDX-License-Identifier: GPL-3.0-or-later
// The cup: one round of ties, the user's played live, the others drawn, the
// winners paired for the next round, the final crowning the holder.
#pragma once

#include <functional>

#include "game/match/live_match.h"
#include "game/shell/draws.h"
#include "game/shell/game.h"

namespace zav {

constexpr int kFinalMatchday = 30;
constexpr int kCupRounds = 6;
constexpr int kFirstRoundByes = 10;
constexpr int kCupGoalRange = 5;  // a random tie gives each side 1..5 goals

// The ties of cup round 1..6: 22, 16, 8, 4, 2, 1; and 1 after the final
// (round 7), which has no clubs left to pair.
int cupRoundTies(int round);

// The clubs still in the cup after a round, by position: the winners of its
// ties in tie order, then after the first round the ten clubs with a bye.
using CupClubs = Array1<int, kClubs>;

// The first round's draw at every season set-up: 22 ties of two clubs drawn
// 1..53 (the same club twice, or a club already drawn, is drawn again), and
// the ten clubs left over, by position, as the byes.
void drawCupFirstRound(Cup& cup, const Draw& draw);

// Plays cup round `round` (1..6) with `ties` ties, the winners filling
// `nextTies` ties of the next round: the draw screen, the scores, the user's
// tie live, the results screen, the pairing and the squad check. Returns the
// clubs still in the cup.
CupClubs playCupRound(Game& g, int round, int ties, int nextTies);
// The round of this cup week, with its ties and the next round's.
inline CupClubs playCupRound(Game& g, int round) {
  return playCupRound(g, round, cupRoundTies(round), cupRoundTies(round + 1));
}

// The user's match as the round plays it (playLiveMatch in the game).
using CupLiveMatch = std::function<PlayedMatch(Game& g, int homeFirstPlayer, int awayFirstPlayer,
                                               const Text& homeName, const Text& awayName, const Text& statusText)>;
CupClubs playCupRound(Game& g, int round, int ties, int nextTies, const CupLiveMatch& liveMatch);

// The steps of the round, for playCupRound and its tests.
// Scores 1..5 for each side of ties 1..ties, drawn again while level.
void drawCupScores(Cup& cup, int ties, const Draw& below);
// The first tie among 1..ties in which the user's club stands, 0 when it is out.
int userCupTie(const GameState& st, int ties);
// The 48-character status line of the user's match in cup round `round`.
Text cupStatusText(int round, Venue venue);
// Plays the user's tie live, again while it stays level, and books the score.
void playUserCupTie(Game& g, int round, int tie, const CupLiveMatch& liveMatch);
// The winners of ties 1..ties (the cup holder after the final) and, after the
// first round, the byes after them.
CupClubs bookCupWinners(GameState& st, int round, int ties);
// Club m still in the cup meets club nextTies + m.
void pairNextCupRound(Cup& cup, const CupClubs& left, int clubsLeft, int nextTies);

}  // namespace zav
