// SPDX-License-Identifier: GPL-3.0-or-later
// The cup: one round of ties, the user's played live, the others drawn, the
// winners paired for the next round, the final crowning the holder.
#pragma once

#include <functional>

#include "game/match/draws.h"
#include "game/shell/game.h"

namespace zav {

constexpr int kFinalMatchday = 30;
constexpr int kFirstRoundByes = 10;
constexpr int kCupGoalRange = 5;  // a random tie gives each side 1..5 goals

// Plays the cup round named `round` (one CP737 digit, "1" .. "6") with `ties`
// ties, the winners filling `nextTies` ties of the next round: the draw
// screen, the scores, the user's tie live, the results screen, the pairing
// and the squad check.
void playCupRound(Game& g, const Text& round, int ties, int nextTies);

// The user's match as the round plays it (playLiveMatch in the game).
using CupLiveMatch = std::function<void(Game& g, int homeFirstPlayer, int awayFirstPlayer, const Text& homeName,
                                        const Text& awayName, const Text& statusText)>;
void playCupRound(Game& g, const Text& round, int ties, int nextTies, const CupLiveMatch& liveMatch);

// The steps of the round, for playCupRound and its tests.
// Scores 1..5 for each side of ties 1..ties, drawn again while level.
void drawCupScores(GameState& st, int ties, const Draw& below);
// The first tie among 1..ties in which the user's club stands, 0 when it is out.
int userCupTie(const GameState& st, int ties);
// The 48-character status line of the user's cup match.
Text cupStatusText(const Text& round, Venue venue);
// Plays the user's tie live, again while it stays level, and books the score.
void playUserCupTie(Game& g, const Text& round, int tie, const CupLiveMatch& liveMatch);
// The winners into cupDrawn 1..ties, the cup holder after the final, and in
// the first round the byes after the winners (cupDrawn 23..32).
void bookCupWinners(GameState& st, const Text& round, int ties);
// Winner m meets winner nextTies + m.
void pairNextCupRound(GameState& st, int clubsLeft, int nextTies);

}  // namespace zav
