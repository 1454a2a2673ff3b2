// The manager's fate: the contract review at the end of his contract (job
// offers from other clubs, or a renewal where he is), and the game-over
// screens when he is fired or the club goes bankrupt.
#pragma once

#include "game/shell/game.h"

namespace zav {

enum class GameOverKind { fired = 1, bankrupt = 2 };

// Called after every league matchday and at the season end: when the
// manager's contract has run out, the board's review with its offers.
void reviewManagerContract(Game& g);

// The animated game-over screen; ends the program (ProgramEnd), nothing saved.
[[noreturn]] void showGameOver(Game& g, GameOverKind kind);

}  // namespace zav
