// SPDX-License-Identifier: GPL-3.0-or-later
// The manager's fate: the board's review when his contract runs out (job
// offers from other clubs, or a renewal where he is), taking a new job, and
// the game-over screens when he is fired or the club goes bankrupt.
#pragma once

#include "game/match/draws.h"
#include "game/shell/game.h"

namespace zav {

enum class GameOverKind { fired = 1, bankrupt = 2 };

// Once a season, at its end: a season comes off the manager's contract; when
// none is left, clubs of the division his points earn may offer him a job
// (one or two offers), and without an offer or after declining them his own
// club renews him for a year.
void reviewManagerContract(Game& g);
// The same with the chances handed in: `draw(n)` gives 0..n - 1.
void reviewManagerContract(Game& g, const Draw& draw);

// The division whose clubs make offers for a season's points: 1 above 60 and
// below 102, 2 above 50 and below 60, 3 above 40 and below 50; 0 = no offer.
int offeringDivision(int points);

// The manager moves to the club at `slot` of `division` on a contract of
// `years`: his old reserves go onto the transfer list while it has room, the
// new club comes with fresh money, shares, no loan and a bare stadium.
void takeJob(GameState& st, int slot, int division, int years, const Draw& draw);

// The animated game-over screen, until a key; then the program ends with the
// terminal restored (ProgramEnd). Nothing is saved.
[[noreturn]] void showGameOver(Game& g, GameOverKind kind);

}  // namespace zav
