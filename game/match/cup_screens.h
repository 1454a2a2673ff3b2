// SPDX-License-Identifier: GPL-3.0-or-later
// The cup's two screens: the draw of the round before it is played and the
// results after it, each waiting for a key.
#pragma once

#include "game/shell/game.h"

namespace zav {

// Ties 1..ties with both clubs, and in round "1" the ten clubs with a bye.
void showCupDraw(Game& g, const Text& round, int ties);
// Ties 1..ties with their scores, the winner's name and goals lit.
void showCupResults(Game& g, const Text& round, int ties);

}  // namespace zav
