// SPDX-License-Identifier: GPL-3.0-or-later
// The cup's two screens: the draw of the round before it is played and the
// results after it, each waiting for a key.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Ties 1..ties of round `round` with both clubs, and in the first round the
// ten clubs with a bye.
void showCupDraw(Game& g, int round, int ties);
// Ties 1..ties with their scores, the winner's name and goals lit.
void showCupResults(Game& g, int round, int ties);

}  // namespace zav
